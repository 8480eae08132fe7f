// Where the program's installed data (the theory document) lies: the data
// folder of the installation, found from the running executable's own place so
// that a relocated installation finds its data too.
#pragma once

#include <string>

namespace quorelix {

// The executable's folder followed by the build-time relative path from the
// installed programs' folder to the data folder (for /usr: "../share/quorelix").
// Empty when the executable's path cannot be read.
std::string InstalledDataDir();

}  // namespace quorelix
