// Reference conversions through the C library.
#include "support/reference_numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/extended.h"
#include "core/numeric/fixed_number.h"
#include "core/numeric/number_reader.h"
#include "support/extended_literal.h"

namespace quorelix::testing {
namespace {

constexpr int kMaxPrecision = 40;  // FormatFixed's cap on the digits after the point

}  // namespace

std::optional<Extended> ParseNumberByLibrary(std::string_view text, char separator)
{
    // Settles only whether the text is a number; the value read here is dropped.
    if (!ParseNumber(text, separator)) return std::nullopt;

    // The text without blanks, the separator as a point, the mantissa ending in
    // a fraction digit ("." and "5." read as numbers) and an exponent without
    // digits ("1e", "1e+") left out.
    std::string mantissa;
    std::string exponent;
    // The e itself goes into the exponent part, and from there on the separator is no longer
    // turned into a point.
    std::string* part = &mantissa;
    for (char c : text) {
        if (c == ' ') continue;
        if (c == 'e' || c == 'E') part = &exponent;
        part->push_back(c == separator && part == &mantissa ? '.' : c);
    }
    // With a comma as separator, "12" becomes 12.0, "5," becomes 5.0 and "," becomes .0.
    mantissa += mantissa.find('.') == std::string::npos ? ".0" : "0";
    // Left in place, a bare "e+" would stop strtold early and fail the end check below.
    if (exponent.find_first_of("0123456789") == std::string::npos) exponent.clear();
    const std::string normal = mantissa + exponent;

    // Created once and kept for the whole run; passing it explicitly keeps a decimal comma in the
    // process locale from changing the reading.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const long double value = strtold_l(normal.c_str(), &end, classic);
    // Overflow gives nothing, while a value too small to represent is accepted as the library
    // returns it.
    if (end != normal.c_str() + normal.size() || std::isinf(value)) return std::nullopt;
    return FromLiteral(value);
}

std::string NumberToTextByPrinting(Extended value, int digits, char separator)
{
    if (IsNaN(value)) return "NAN";
    if (IsInf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero also ends here, so it prints without a sign.
    if (value == 0) return "0";
    digits = std::clamp(digits, 1, 18);

    // One digit more than asked for, which decides the rounding below.
    const DecimalDigits exact = LeadingDigitsByPrinting(Abs(value), digits + 1);
    std::string kept = exact.digits.substr(0, static_cast<size_t>(digits));
    int e = exact.exponent + 1;        // magnitude = 0.d1d2... * 10^e
    if (exact.digits.back() >= '5') {  // halves away from zero
        // The carry runs left through the nines. For three digits, 9996 with exponent 0 turns 999
        // into 000, then 100 with e raised from 1 to 2, which prints as 10.
        int k = digits - 1;
        while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
        if (k >= 0) {
            ++kept[static_cast<size_t>(k)];
        } else {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++e;
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    const int n = static_cast<int>(kept.size());

    std::string text = value < 0 ? "-" : "";
    // Digits 12 with e = -3 still print in full as 0.00012; with e = -4 they become 1.2E-5. The
    // exponent shown is e - 1 because one digit moves before the point.
    if (e > digits || e < -3) {
        text += kept[0];
        if (n > 1) (text += separator).append(kept, 1);
        text += 'E';
        if (e - 1 < 0) text += '-';
        text += std::to_string(std::abs(e - 1));
    } else if (e <= 0) {
        ((text += '0') += separator).append(static_cast<size_t>(-e), '0');
        text += kept;
    } else if (n <= e) {
        // All digits lie before the point, so zeros fill up to the units and no separator is
        // written.
        text += kept;
        text.append(static_cast<size_t>(e - n), '0');
    } else {
        text.append(kept, 0, static_cast<size_t>(e));
        text += separator;
        text.append(kept, static_cast<size_t>(e));
    }
    return text;
}

std::string FormatFixedByLibrary(double value, int width, int precision)
{
    std::string number;
    if (IsNaN(value) || IsInf(value)) {
        // Built whole, not from a sign and a word: GCC 12 at -O3 takes assigning
        // a short literal and appending to it for an overlapping copy (-Wrestrict).
        static constexpr std::string_view kTexts[] = {"+NAN", "-NAN", "+INF", "-INF"};
        // Infinity adds 2 and the sign bit adds 1, so negative infinity picks index 3.
        number = std::string(kTexts[(IsInf(value) ? 2 : 0) + (SignBit(value) ? 1 : 0)]);
    } else {
        // The longest case is a sign, 309 digits, the point and 40 decimals, 351 characters in a
        // buffer of 360.
        char buffer[320 + kMaxPrecision];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                          std::clamp(precision, 0, kMaxPrecision));
        number.assign(buffer, result.ptr);
    }
    // A number wider than the field is kept whole, and a negative width adds no blanks.
    if (static_cast<int>(number.size()) < width) number.insert(0, static_cast<size_t>(width) - number.size(), ' ');
    return number;
}

DecimalDigits LeadingDigitsOf(Extended magnitude, int count)
{
    const LeadingInteger integer = LeadingDigitsAsInteger(magnitude, count);
    // Room for any 64-bit integer, which takes at most 20 characters; to_chars adds no terminator,
    // hence the end pointer.
    char text[24];
    DecimalDigits out;
    out.digits.assign(text, std::to_chars(text, text + sizeof text, integer.digits).ptr);
    out.exponent = integer.exponent;
    return out;
}

}  // namespace quorelix::testing
