// The quick powers of the gas rows of a sheet: the x87's (x87/quick_power.h)
// where the type is the x87's own, and none in software, where pow correctly
// rounded is quick enough and every power goes to ReportedPow.
#pragma once

#include <optional>

#include "core/numeric/extended.h"

#if defined(QUORELIX_PORTABLE_ARITHMETIC)
namespace quorelix {

class QuickPowers {
public:
    explicit QuickPowers(double) {}
    std::optional<Extended> Power(double) const { return std::nullopt; }
};

}  // namespace quorelix
#else
#include "core/numeric/x87/quick_power.h"
#endif
