// A gas reading's mass flow and inlet velocity at its flowing densities as
// the two sheet columns after the report's (and JSON's results of the same
// names). They are not report lines: each way of running a reading fills them
// from the record its Calculate left, through this one function, so the ways
// cannot differ. Empty for a liquid, and when Calculate stopped or a figure
// is not finite (core/flow/flowing_mass.h).
#pragma once

#include <array>
#include <string_view>

#include "core/numeric/fixed_number.h"
#include "core/state/calc_state.h"

namespace quorelix::cli {

inline constexpr std::array<std::string_view, 2> kFlowingColumns = {"m_dot_kg_s", "V1_at_inlet_density_m_s"};

using FlowingValueArray = std::array<std::string_view, kFlowingColumns.size()>;

class FlowingCells {
public:
    // `delimiter`: the CSV output's, between the cells of Joined.
    explicit FlowingCells(char delimiter = ',') : delimiter_(delimiter) {}

    // The cells of the reading `s` holds (`calculated`: its Calculate ran to
    // its end), printed with a point; the views point into this object until
    // the next Take.
    const FlowingValueArray& Take(const TCalcState& s, bool gas, bool calculated);
    // The same cells joined by the delimiter (numbers, which need no quotes).
    std::string_view Joined() const { return joined_; }

private:
    char delimiter_;
    std::array<char, kFlowingColumns.size() * kFixedNumberRoom> room_;
    FlowingValueArray values_{};
    std::string_view joined_;
};

}  // namespace quorelix::cli
