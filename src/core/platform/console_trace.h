// The console trace: one line on standard output per browser start, and one
// more when a start fails. A windowed program shows no console, so the trace
// is seen only where standard output has been redirected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorelix {

// Written by the launcher when a start fails, with the system error code.
inline constexpr std::string_view kFailureTraceText = "CreateProcess() failed: ";
// Written by every caller of the launcher, with the value it returned.
inline constexpr std::string_view kLaunchTraceText = "varivado returned: ";

// The line as written: the text, the number in unsigned decimal (no sign,
// padding or grouping, whatever the locale), a newline.
std::string TraceLine(std::string_view text, std::uint32_t number);

// Writes one trace line to standard output and flushes it at once. A failed
// write (no standard output, a closed pipe) is ignored and does not end the
// program with SIGPIPE.
void WriteTraceLine(std::string_view text, std::uint32_t number);

// The caller's line after a start: "varivado returned: <value>".
inline void WriteLaunchLine(std::uint32_t value)
{
    WriteTraceLine(kLaunchTraceText, value);
}

}  // namespace quorelix
