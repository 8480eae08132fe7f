// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then keeps the input as a crash), and the texts of the program's
// closed list of message boxes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quorelix::fuzz {

// Prints the failed condition and the text it concerns, then aborts.
[[noreturn]] inline void Fail(const char* what, std::string_view detail, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  on: \"", file, line, what);
    for (unsigned char c : detail) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
    std::fputs("\"\n", stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, detail) \
    ((condition) ? static_cast<void>(0) : ::quorelix::fuzz::Fail(#condition, (detail), __FILE__, __LINE__))

// The conversion error for `text`, as the error's own message (no full stop).
inline std::string ExpectedConversionMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid floating point value";
}

}  // namespace quorelix::fuzz
