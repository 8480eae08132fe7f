// The texts of --help and --version.
#pragma once

#include <string>

namespace quorelix::cli {

std::string HelpText();
std::string VersionText();

}  // namespace quorelix::cli
