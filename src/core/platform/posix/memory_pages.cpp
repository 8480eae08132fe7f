#include "core/platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quorelix {

bool PrefaultPagesForWriting(void* begin, std::size_t length)
{
#ifdef MADV_POPULATE_WRITE
    if (begin == nullptr || length == 0) return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return false;
    // madvise works on whole pages: from the page that holds `begin`.
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t pageStart = first - first % static_cast<std::uintptr_t>(pageSize);
    return madvise(reinterpret_cast<void*>(pageStart), length + (first - pageStart), MADV_POPULATE_WRITE) == 0;
#else
    (void)begin;
    (void)length;
    return false;
#endif
}

}  // namespace quorelix
