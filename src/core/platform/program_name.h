// The file name of the running executable, without its folder: the title of
// the math-error boxes.
#pragma once

#include <string>

namespace quorelix {

std::string ExecutableFileName();

}  // namespace quorelix
