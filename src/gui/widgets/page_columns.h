// The columns of a picture of 32-bit pixels that meet every page of memory
// its rows lie in, for asking an X server to touch that memory ahead of time
// at a small fraction of the cost of touching all of it.
#pragma once

#include <vector>

namespace quorelix {

// From `left` to `right` (both included; none when right < left): one pixel
// in every 1024, the most a 4 KiB page holds at 32 bits a pixel, and the
// last. However a row lies in memory, one of these pixels falls in each page
// the row spans.
std::vector<int> ColumnsMeetingEveryPage(int left, int right);

}  // namespace quorelix
