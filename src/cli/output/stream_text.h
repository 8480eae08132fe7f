// Writing a text to an output stream as it is, zero bytes included.
#pragma once

#include <cstdio>
#include <string_view>

namespace quorelix::cli {

inline void WriteText(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace quorelix::cli
