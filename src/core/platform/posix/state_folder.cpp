// The state folder on POSIX: the XDG base directory rules, from the environment.
#include "core/platform/state_folder.h"

#include <dirent.h>
#include <sys/stat.h>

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

bool FolderHoldsFileEndingIn(const std::string& folder, std::string_view ending)
{
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return false;
    bool found = false;
    while (!found) {
        const dirent* entry = readdir(entries);
        if (entry == nullptr) break;
        const std::string_view name(entry->d_name);
        if (name.size() <= ending.size() || !name.ends_with(ending)) continue;
        if (entry->d_type == DT_REG) {
            found = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            // The file system does not say, or a link: ask for what it leads to.
            struct stat status {};
            found = stat((folder + "/" + entry->d_name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
        }
    }
    closedir(entries);
    return found;
}

}  // namespace quorelix
