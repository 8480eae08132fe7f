// Saving a file whole or not at all: every file the program writes for the
// user (sheets, CSV, reports, plots, recovery copies) goes through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorelix {

// Writes `bytes` as the file `path` (in the file system's encoding). The bytes
// go into a new file beside it; only when every write, the flush to the disk
// and the close have succeeded does that file take the old one's place (with
// the old one's permissions; through a symbolic link, the file it names). On
// any failure the old file is untouched, the new one is gone, and the reason is
// returned ("No space left on device"); nothing is returned on success.
std::optional<std::string> SaveWholeFile(const std::string& path, std::string_view bytes);

}  // namespace quorelix
