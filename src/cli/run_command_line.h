// quorelix-cli as a whole: parses the arguments and runs one reading or a
// sheet, or prints the help or the version. Returns the exit status.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace quorelix::cli {

int RunCommandLine(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace quorelix::cli
