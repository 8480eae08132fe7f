// An integer as decimal text, without the locale (for line numbers in messages).
#pragma once

#include <charconv>
#include <string>

namespace quorelix {

inline std::string IntegerText(long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace quorelix
