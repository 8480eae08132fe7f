// quorelix-cli: the calculator's Calculate for scripts and sheets of readings.
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/run_command_line.h"

int main(int argc, char** argv)
{
    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return quorelix::cli::RunCommandLine(args, stdin, stdout, stderr);
}
