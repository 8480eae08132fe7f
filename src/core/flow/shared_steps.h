// The step that the liquid and gas computations share.
#pragma once

namespace quorelix {

// A1, A2 from the diameters and H1, H2 from the gauge pressures, in this order.
void StoreAreasAndHeads();

}  // namespace quorelix
