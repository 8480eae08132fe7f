// Runs a program as a real process and captures what it writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quorelix::testing {

struct ProcessResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when the process did not exit normally
};

// `args` after the program name; `input` is its standard input; `environment`
// holds NAME, VALUE pairs set in the child only.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {},
                         const std::vector<std::pair<std::string, std::string>>& environment = {});

// Splits text into lines at "\n"; a final line end gives no empty last line.
std::vector<std::string> Lines(const std::string& text);

}  // namespace quorelix::testing
