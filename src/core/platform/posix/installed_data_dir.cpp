// The installed data folder, relative to /proc/self/exe.
#include "core/platform/installed_data_dir.h"

#include <unistd.h>

#include <string_view>

namespace quorelix {

// Cuts the file name off the executable's link target and appends the build-time relative path as
// text, leaving any ".." unresolved.
std::string InstalledDataDir()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink truncates silently and adds no terminator, so a completely filled buffer counts as
    // failure.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};
    const std::string_view executable(path, static_cast<size_t>(length));
    const auto slash = executable.rfind('/');
    if (slash == std::string_view::npos) return {};
    std::string dir(executable.substr(0, slash));
    dir += '/';
    dir += QUORELIX_RELATIVE_DATA_DIR;
    return dir;
}

}  // namespace quorelix
