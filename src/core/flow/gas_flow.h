// Compressible (isentropic) flow through the meter:
// Q = C A2 sqrt(2k/(k-1) R T (1 - r^((k-1)/k)) / (1 - (A2/A1)^2 r^(2/k))),
// r the ratio of the absolute throat and inlet pressures.
#pragma once

#include "core/state/form_view.h"

namespace quorelix {

// Derives A1, A2, H1, H2, P1, P2 (absolute, kgf/m2), Q, W, V1, V2, refreshes
// the local density estimate, derives ro1 and ro2 and appends thirteen lines.
void ComputeGas(FormView& view);

// How the pressure ratio is raised to its two powers: by the math library, as
// the window does, or first by QuickPowers, which gives the library's
// results where they are certain and asks the library elsewhere.
enum class RatioPowers { Library, QuickWhereCertain };

// The same without the lines (result_lines.h gives them); returns the flow in
// m³/h, which the flow line shows beside Q. The view is the estimate's.
double ComputeGasQuantities(FormView& view, RatioPowers powers = RatioPowers::Library);

}  // namespace quorelix
