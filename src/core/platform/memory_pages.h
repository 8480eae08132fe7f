// Memory that is about to be written all over, made present at once.
#pragma once

#include <cstddef>

namespace quorelix {

// Asks the system to give every page of [begin, begin + length) its memory
// now, writable, in one call, instead of one page fault each on the first
// write to it; the contents are unchanged. On a virtual machine a page fault
// can cost ten microseconds, so for a window's backing store (hundreds of
// pages, all written by the first paint) this is milliseconds. Returns false
// where the system cannot do it (Linux before 5.14, other systems, memory
// that cannot be written); the pages then fault in on first use as always.
bool PrefaultPagesForWriting(void* begin, std::size_t length);

}  // namespace quorelix
