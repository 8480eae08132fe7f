// Cores from the scheduler's affinity mask, else the processors online.
#include "core/platform/available_cores.h"

#include <sched.h>

#include <thread>

namespace quorelix {

unsigned AvailableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    const unsigned online = std::thread::hardware_concurrency();
    return online > 0 ? online : 1;
}

}  // namespace quorelix
