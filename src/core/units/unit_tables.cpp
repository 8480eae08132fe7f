// The factor rule.
#include "core/units/unit_tables.h"

#include "core/platform/extended.h"

namespace quorelix {

double UnitFactor(std::span<const double> factors, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= factors.size()) return 0.0;
    return factors[static_cast<size_t>(index)];
}

long double ApplyFactorRule(long double value, std::span<const double> factors, int from, int to)
{
    // With LengthFactors, 2.6 cm to mm (3 to 4) is 2.6 * 1000 / 100 = 26. A target index outside
    // the table gives 0.
    return (Ext(value) * UnitFactor(factors, to) / UnitFactor(factors, from)).value();
}

}  // namespace quorelix
