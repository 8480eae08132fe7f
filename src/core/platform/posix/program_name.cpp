// Executable file name from /proc/self/exe, with the invocation name as fall-back.
#include "core/platform/program_name.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

namespace quorelix {

std::string ExecutableFileName()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string full = length > 0 ? std::string(path, static_cast<size_t>(length))
                                  : std::string(program_invocation_name ? program_invocation_name : "");
    const auto slash = full.find_last_of('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace quorelix
