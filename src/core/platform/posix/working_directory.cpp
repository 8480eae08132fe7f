// The working directory on POSIX: getcwd.
#include "core/platform/working_directory.h"

#include <unistd.h>

namespace quorelix {

bool CopyWorkingDirectory(char* buffer, std::size_t size)
{
    return getcwd(buffer, size) != nullptr;
}

}  // namespace quorelix
