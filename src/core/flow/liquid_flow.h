// Incompressible flow through the meter: Q = C A2 sqrt(19.62 (H1 - H2) / (1 - (D2/D1)^4)).
#pragma once

#include "core/state/form_view.h"

namespace quorelix {

// Derives A1, A2, H1, H2, P1, P2 (in place, to kgf/m2), Q, W, V1, V2 from the
// inputs in CalcState and appends the ten result lines.
void ComputeLiquid(FormView& view);

// The same without the lines (result_lines.h gives them).
void ComputeLiquidQuantities();

}  // namespace quorelix
