// The legend of the input symbols that the Parameters command writes.
#pragma once

#include <array>

#include "core/state/form_view.h"

namespace quorelix {

inline constexpr std::array<const char*, 10> kParametersLegend = {
    "   D1: Inlet Diameter",        "   D2: Throat Diameter",          "   P1: Inlet Pressure",
    "   P2: Pressure at Throat",    " Patm: Atmospheric Pressure",     "Gamma: Specific Weight of Fluid",
    "    T: Local Temperature",     "    k: Ratio for Specific Heats", "    R: Gas Constant",
    "    C: Venturimeter Constant",
};

// Replaces the results panel's content with the legend.
void WriteParametersLegend(FormView& view);

}  // namespace quorelix
