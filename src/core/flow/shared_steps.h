// The steps and result lines that the liquid and gas computations share.
#pragma once

#include "core/state/form_view.h"

namespace quorelix {

// A1, A2 from the diameters and H1, H2 from the gauge pressures, in this order.
void StoreAreasAndHeads();

// The first eight result lines: areas, heads, pressures and velocities.
void AppendAreaToVelocityLines(FormView& view);

}  // namespace quorelix
