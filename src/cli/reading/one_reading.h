// One reading on the command line, printed as the window's panel or as one
// JSON object, and the same for a reading solved backwards (--solve).
#pragma once

#include <cstdio>

#include "cli/command_line.h"

namespace quorelix::cli {

// Exit status 0, 1 or 3 (exit_status.h); 2 for a bad --nu.
int RunOneReading(const CommandLine& command, char separator, std::FILE* out, std::FILE* err);

// --solve NAME --target Q=VALUE|W=VALUE: the entry that gives the target,
// then the solved reading as RunOneReading prints it. 1 when no value in the
// physical range gives it (the reason goes to `err`), 2 for a bad target.
int RunSolvedReading(const CommandLine& command, char separator, std::FILE* out, std::FILE* err);

}  // namespace quorelix::cli
