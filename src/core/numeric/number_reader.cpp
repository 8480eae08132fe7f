// Reading the numbers of entry fields and sheet cells.
#include "core/numeric/number_reader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/errors/errors.h"
#include "core/numeric/digit_words.h"
#include "core/numeric/exact_decimal.h"
#include "core/numeric/powers_of_ten.h"

namespace quorelix {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The parts of a text that matches the number grammar.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::string_view exponentDigits;  // empty: exponent 0
    bool exponentNegative = false;
};

std::optional<NumberParts> Scan(std::string_view text, char separator)
{
    NumberParts parts;
    size_t i = 0;
    const size_t n = text.size();
    auto digitsFrom = [&](size_t start) {
        while (i < n && IsDigit(text[i])) ++i;
        return text.substr(start, i - start);
    };
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
    parts.integerDigits = digitsFrom(i);
    bool hasSeparator = false;
    if (i < n && text[i] == separator) {
        hasSeparator = true;
        ++i;
        parts.fractionDigits = digitsFrom(i);
    }
    if (parts.integerDigits.empty() && !hasSeparator) return std::nullopt;  // no mantissa
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) parts.exponentNegative = text[i++] == '-';
        parts.exponentDigits = digitsFrom(i);  // "1e" and "1e+" have exponent 0
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    return parts;
}

// At most 19 significant digits and a power of ten up to 10^27 are exact in
// extended precision, so one multiplication or division rounds correctly.
std::optional<Extended> ExactlyRounded(const NumberParts& parts)
{
    std::uint64_t mantissa = 0;
    int significant = 0;
    for (std::string_view digits : {parts.integerDigits, parts.fractionDigits}) {
        for (char c : digits) {
            if (significant == 0 && c == '0') continue;
            if (++significant > 19) return std::nullopt;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (mantissa == 0) return parts.negative ? Extended(-0.0) : Extended(0.0);
    long exponent = 0;
    for (char c : parts.exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > 100000) return std::nullopt;
    }
    if (parts.exponentNegative) exponent = -exponent;
    exponent -= static_cast<long>(parts.fractionDigits.size());
    if (exponent < -27 || exponent > 27) return std::nullopt;
    Extended value = Extended(mantissa);
    value = exponent >= 0 ? value * kPowersOfTen[exponent] : value / kPowersOfTen[-exponent];
    return parts.negative ? -value : value;
}

// Any other number, through the exact conversion.
std::optional<Extended> ConvertedByLibrary(const NumberParts& parts)
{
    std::string normal;
    normal.reserve(parts.integerDigits.size() + parts.fractionDigits.size() + parts.exponentDigits.size() + 6);
    if (parts.negative) normal += '-';
    normal += parts.integerDigits;
    normal += '.';
    normal += parts.fractionDigits;
    normal += '0';  // keeps a lone separator a number; adds nothing to the value
    if (!parts.exponentDigits.empty()) {
        normal += parts.exponentNegative ? "e-" : "e";
        normal += parts.exponentDigits;
    }
    return NearestExtended(normal);
}

// The digits of a usual entry: the mantissa and the number of decimals, or
// kNotShort. Returned in registers, not through memory.
struct ShortDigits {
    std::uint64_t mantissa;
    int decimals;
};
constexpr ShortDigits kNotShort{0, -1};

// The number of digits that follow the first non-digit of `word` (marked in
// `marks`) when it is the separator, which is then taken out: the bytes
// before it move up one place and `bottom` fills the lowest byte. -1 when
// that byte is another character.
int TakeOutSeparator(std::uint64_t& word, std::uint64_t marks, char separator, std::uint64_t bottom)
{
    const unsigned shift = static_cast<unsigned>(std::countr_zero(marks)) & ~7u;
    if (static_cast<unsigned char>(word >> shift) != static_cast<unsigned char>(separator)) return -1;
    word = digit_words::WithoutByte(word, shift, bottom);
    return static_cast<int>(7 - shift / 8);
}

// Digits with at most one separator and at least one digit, `count`
// characters: one to eight here.
ShortDigits ReadUpToEightChars(const char* text, size_t count, char separator)
{
    using namespace digit_words;
    if (count == 1) {
        const unsigned digit = static_cast<unsigned char>(text[0]) - unsigned{'0'};
        return digit <= 9 ? ShortDigits{digit, 0} : kNotShort;  // not the separator alone
    }
    if (count == 0 || count > 8) return kNotShort;
    std::uint64_t word = LoadRightAligned(text, count);
    int decimals = 0;
    if (const std::uint64_t marks = NonDigitMarks(word); marks != 0) {
        decimals = TakeOutSeparator(word, marks, separator, '0');
        // Another character, or a second separator.
        if (decimals < 0 || NonDigitMarks(word) != 0) return kNotShort;
    }
    return {EightDigitsValue(word), decimals};
}

// The same for nine to sixteen characters, as two words: the first
// count - 8 characters right-aligned in `high`, the last eight in `low`.
ShortDigits ReadNineToSixteenChars(const char* text, size_t count, char separator)
{
    using namespace digit_words;
    if (count < 9 || count > 16) return kNotShort;
    std::uint64_t high = LoadRightAligned(text, count - 8);
    std::uint64_t low = LoadRightAligned(text + count - 8, 8);
    int decimals = 0;
    if (const std::uint64_t lowMarks = NonDigitMarks(low); lowMarks != 0) {
        decimals = TakeOutSeparator(low, lowMarks, separator, high >> 56);
        high = high << 8 | '0';
    } else if (const std::uint64_t highMarks = NonDigitMarks(high); highMarks != 0) {
        decimals = TakeOutSeparator(high, highMarks, separator, '0');
        if (decimals >= 0) decimals += 8;
    }
    if (decimals < 0 || (NonDigitMarks(high) | NonDigitMarks(low)) != 0) return kNotShort;
    return {std::uint64_t{EightDigitsValue(high)} * 100000000 + EightDigitsValue(low), decimals};
}

// The usual entry in a few word operations: an optional sign, then
// characters that ReadDigits takes (one to sixteen digits and at most one
// separator, with at least one digit). Sixteen characters hold at most 16
// digits, so the mantissa fits and the plain reading's limits cannot be
// reached; both read such a text alike. False for anything else (leading
// blanks included), which the plain reading then takes.
template <ShortDigits (*ReadDigits)(const char*, size_t, char)>
[[gnu::always_inline]] inline bool ReadShortDecimal(std::string_view text, char separator, Extended& value)
{
    if constexpr (std::endian::native != std::endian::little) return false;
    if (text.empty() || text[0] == ' ') return false;
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+') text.remove_prefix(1);
    const ShortDigits digits = ReadDigits(text.data(), text.size(), separator);
    if (digits.decimals < 0) return false;
    // Below 2^63: the signed conversion is exact and shorter.
    Extended magnitude = Extended(static_cast<std::int64_t>(digits.mantissa));
    if (digits.decimals > 0) magnitude /= kPowersOfTen[digits.decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// Up to eight characters after the sign: the callers' inline path.
constexpr auto ReadUsualDecimal = ReadShortDecimal<ReadUpToEightChars>;
// Nine to sixteen: out of line with the rest, so that the inline path saves
// no registers for it.
constexpr auto ReadLongerUsualDecimal = ReadShortDecimal<ReadNineToSixteenChars>;

// The plain entries in one pass: blanks, a sign, digits with at most one
// separator, blanks; at most 19 significant digits and 27 decimals. False
// for anything else, which the full reading then takes.
bool ReadPlainDecimal(std::string_view text, char separator, Extended& value)
{
    const char* c = text.data();
    const char* const end = c + text.size();
    auto isDigit = [](char d) { return static_cast<unsigned>(static_cast<unsigned char>(d) - '0') <= 9; };
    while (c != end && *c == ' ') ++c;
    bool negative = false;
    if (c != end && (*c == '+' || *c == '-')) negative = *c++ == '-';
    const char* const integerStart = c;
    while (c != end && *c == '0') ++c;  // leading zeros add no significant digit
    std::uint64_t mantissa = 0;         // wraps past 19 digits, which are refused below
    const char* significantStart = c;
    for (; c != end && isDigit(*c); ++c) mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
    const bool integerDigits = c != integerStart;
    long significant = c - significantStart;
    long decimals = 0;
    if (c != end && *c == separator) {
        const char* const fraction = ++c;
        if (significant == 0)
            while (c != end && *c == '0') ++c;
        significantStart = c;
        for (; c != end && isDigit(*c); ++c) mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
        significant += c - significantStart;
        decimals = c - fraction;
    }
    while (c != end && *c == ' ') ++c;
    if (c != end || !(integerDigits || decimals > 0) || significant > 19 || decimals > 27) return false;
    if (mantissa == 0) {
        value = negative ? Extended(-0.0) : Extended(0.0);
        return true;
    }
    value = Extended(mantissa);
    if (decimals > 0) value /= kPowersOfTen[decimals];
    if (negative) value = -value;
    return true;
}

// Every other text the grammar admits, and those it refuses.
std::optional<Extended> ParseUnusualNumber(std::string_view text, char separator)
{
    const std::optional<NumberParts> parts = Scan(text, separator);
    if (!parts) return std::nullopt;
    if (auto value = ExactlyRounded(*parts)) return value;
    return ConvertedByLibrary(*parts);
}

// Every text the usual reading leaves. Kept out of line so that the callers'
// usual path saves no registers and builds no optional for it.
[[gnu::noinline]] std::optional<Extended> ParseLongerNumber(std::string_view text, char separator)
{
    if (Extended value = 0; ReadLongerUsualDecimal(text, separator, value)) return value;
    if (Extended value = 0; ReadPlainDecimal(text, separator, value)) return value;
    return ParseUnusualNumber(text, separator);
}

[[gnu::noinline]] Extended LongerTextToNumber(std::string_view text, char separator)
{
    if (auto value = ParseLongerNumber(text, separator)) return *value;
    throw ConvertError(text);
}

}  // namespace

std::optional<Extended> ParseNumber(std::string_view text, char separator)
{
    if (Extended value = 0; ReadNumber(text, separator, value)) return value;
    return std::nullopt;
}

bool ReadNumber(std::string_view text, char separator, Extended& value)
{
    if (ReadUsualDecimal(text, separator, value)) return true;
    const std::optional<Extended> longer = ParseLongerNumber(text, separator);
    if (longer) value = *longer;
    return longer.has_value();
}

Extended TextToNumber(std::string_view text, char separator)
{
    if (Extended value = 0; ReadUsualDecimal(text, separator, value)) return value;
    return LongerTextToNumber(text, separator);
}

Extended TextToNumberOr(std::string_view text, Extended fallback, char separator)
{
    if (Extended value = 0; ReadUsualDecimal(text, separator, value)) return value;
    return ParseLongerNumber(text, separator).value_or(fallback);
}

}  // namespace quorelix
