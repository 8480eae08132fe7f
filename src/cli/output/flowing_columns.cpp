// The flowing-mass cells, printed by the report's own fixed-point printer.
#include "cli/output/flowing_columns.h"

#include "core/flow/flowing_mass.h"

namespace quorelix::cli {

const FlowingValueArray& FlowingCells::Take(const TCalcState& s, bool gas, bool calculated)
{
    static_assert(kFlowingColumns.size() == 2);
    // Dropped first, since the old views point into room_, which is about to be overwritten.
    values_ = {};
    const std::optional<FlowingMass> flowing = calculated ? FlowingMassOf(s, gas) : std::nullopt;
    // Covers both a Calculate that did not finish and a FlowingMassOf without a result; either way
    // both cells are empty, never just one.
    if (!flowing) {
        room_[0] = delimiter_;  // two empty cells
        joined_ = std::string_view(room_.data(), 1);
        return values_;
    }
    char* const mass = room_.data();
    // The printer returns the end of what it wrote, where the delimiter goes; the second number
    // starts one further on.
    char* const between = WriteFixedNumber(mass, flowing->massFlow, kFlowingMassDecimals);
    *between = delimiter_;
    char* const end = WriteFixedNumber(between + 1, flowing->inletVelocity, kFlowingMassDecimals);
    values_[0] = std::string_view(mass, static_cast<size_t>(between - mass));
    values_[1] = std::string_view(between + 1, static_cast<size_t>(end - between - 1));
    joined_ = std::string_view(mass, static_cast<size_t>(end - mass));
    return values_;
}

}  // namespace quorelix::cli
