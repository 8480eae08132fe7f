// Memory that is about to be written all over, made ready ahead of the writes.
#pragma once

#include <cstddef>

namespace quorelix {

// Gives every page of [begin, begin + length) its memory now, so that the
// writes that follow take no page faults; the contents are unchanged. First
// the system is asked for all the pages in one call (one page fault each would
// cost more), then each page is written once with what it holds: on a virtual
// machine the host backs a page only when the guest first writes to it, which
// can cost microseconds a page. For a window's backing store, hundreds of
// pages all written by the first paint, this is milliseconds, worth spending
// on another thread before the paint. The memory must be writable, and
// nothing else may use it meanwhile. Returns whether the system gave the pages in one call (Linux
// 5.14 and later); the pages are written either way.
bool PreparePagesForWriting(void* begin, std::size_t length);

}  // namespace quorelix
