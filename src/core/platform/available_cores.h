// How many processor cores this process may run on (its affinity mask, so a
// program started under taskset sees the cores it was given).
#pragma once

namespace quorelix {

// At least 1.
unsigned AvailableCores();

}  // namespace quorelix
