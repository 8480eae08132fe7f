// The process's working directory, for the Theory document's path.
#pragma once

#include <cstddef>

namespace quorelix {

// Writes the working directory, zero-terminated, into `buffer`; returns false
// (and leaves the buffer's content undefined) when it cannot be had or does
// not fit in `size` bytes.
bool CopyWorkingDirectory(char* buffer, std::size_t size);

}  // namespace quorelix
