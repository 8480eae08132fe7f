// An independent reading of the entry-field number grammar, for checking the
// program's reader: blanks (spaces only), an optional sign, a mantissa of
// digits with at most one separator and at least one character, an optional
// exponent ("e"/"E", optional sign, digits that may be absent), blanks.
//
// Besides whether the text matches, it works out the decimal order of
// magnitude of the value without converting it, so the caller can tell which
// matching texts lie inside the extended range and roughly what they are worth.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorelix::fuzz {

struct GrammarVerdict {
    bool matches = false;
    bool negative = false;  // a "-" sign
    bool zero = false;      // every mantissa digit is 0 (or there is none)
    // For a non-zero value: 10^(order - 1) <= |value| < 10^order, saturated
    // far outside the extended range.
    std::int64_t order = 0;
    // The same number as the C library reads it in the "C" locale:
    // sign, digits, ".", digits, "0", and "e", sign, digits when present.
    std::string normal;
};

inline GrammarVerdict ReadGrammar(std::string_view text, char separator)
{
    GrammarVerdict verdict;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) verdict.negative = text[i++] == '-';

    const size_t intStart = i;
    while (i < n && digit(text[i])) ++i;
    const size_t intEnd = i;
    bool hasSeparator = false;
    size_t fracStart = i, fracEnd = i;
    if (i < n && text[i] == separator) {
        hasSeparator = true;
        fracStart = ++i;
        while (i < n && digit(text[i])) ++i;
        fracEnd = i;
    }
    if (intEnd == intStart && !hasSeparator) return verdict;  // no mantissa

    constexpr std::int64_t kCap = 1'000'000'000'000LL;
    std::int64_t exponent = 0;
    int exponentSign = 1;
    size_t exponentDigitsStart = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        exponentSign = negativeExponent ? -1 : 1;
        exponentDigitsStart = i;
        while (i < n && digit(text[i])) {
            if (exponent < kCap) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    const size_t exponentEnd = i;
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return verdict;
    verdict.matches = true;

    verdict.normal = verdict.negative ? "-" : "";
    verdict.normal.append(text.substr(intStart, intEnd - intStart));
    verdict.normal += '.';
    verdict.normal.append(text.substr(fracStart, fracEnd - fracStart));
    verdict.normal += '0';
    if (exponentDigitsStart < exponentEnd) {
        verdict.normal += exponentSign < 0 ? "e-" : "e";
        verdict.normal.append(text.substr(exponentDigitsStart, exponentEnd - exponentDigitsStart));
    }

    // The first non-zero mantissa digit fixes the order of magnitude.
    const auto intDigits = static_cast<std::int64_t>(intEnd - intStart);
    for (size_t k = intStart; k < intEnd; ++k) {
        if (text[k] != '0') {
            verdict.order = intDigits - static_cast<std::int64_t>(k - intStart) + exponent;
            return verdict;
        }
    }
    for (size_t k = fracStart; k < fracEnd; ++k) {
        if (text[k] != '0') {
            verdict.order = -static_cast<std::int64_t>(k - fracStart) + exponent;
            return verdict;
        }
    }
    verdict.zero = true;
    return verdict;
}

}  // namespace quorelix::fuzz
