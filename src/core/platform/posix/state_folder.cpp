// The state folder on POSIX: the XDG base directory rules, from the environment.
#include "core/platform/state_folder.h"

#include <cstdlib>

namespace quorelix {

std::string LabRecoveryFolder()
{
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return {};
    return base + "/quorelix/recovery";
}

}  // namespace quorelix
