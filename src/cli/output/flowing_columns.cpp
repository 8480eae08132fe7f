// The flowing-mass cells, printed by the report's own fixed-point printer.
#include "cli/output/flowing_columns.h"

#include "core/flow/flowing_mass.h"

namespace quorelix::cli {

const FlowingValueArray& FlowingCells::Take(const TCalcState& s, bool gas, bool calculated)
{
    values_ = {};
    if (!calculated) return values_;
    const std::optional<FlowingMass> flowing = FlowingMassOf(s, gas);
    if (!flowing) return values_;
    char* out = room_.data();
    size_t i = 0;
    for (const double value : {flowing->massFlow, flowing->inletVelocity}) {
        char* const start = out;
        out = WriteFixedNumber(out, value, kFlowingMassDecimals);
        values_[i++] = std::string_view(start, static_cast<size_t>(out - start));
    }
    return values_;
}

}  // namespace quorelix::cli
