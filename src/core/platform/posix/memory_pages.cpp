#include "core/platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quorelix {

namespace {

bool PopulateForWriting(std::uintptr_t pageStart, std::size_t length)
{
#ifdef MADV_POPULATE_WRITE
    return madvise(reinterpret_cast<void*>(pageStart), length, MADV_POPULATE_WRITE) == 0;
#else
    (void)pageStart;
    (void)length;
    return false;
#endif
}

}  // namespace

bool PreparePagesForWriting(void* begin, std::size_t length)
{
    if (begin == nullptr || length == 0) return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return false;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    // madvise works on whole pages: from the page that holds `begin`.
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t pageStart = first - first % page;
    const bool populated = PopulateForWriting(pageStart, length + (first - pageStart));
    // One byte a page, written back as it was read; volatile, so that the
    // compiler keeps the write.
    auto* bytes = static_cast<volatile unsigned char*>(begin);
    for (std::uintptr_t at = 0; at < length; at = (first + at) / page * page + page - first) bytes[at] = bytes[at];
    return populated;
}

}  // namespace quorelix
