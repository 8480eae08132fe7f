// Number reading and writing for entry fields.
#include "units/number_text.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>
#include <string>

#include "platform/errors.h"

namespace quorelix {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtold bound to the "C" locale: the separator has been normalised to a
// point, so the user's locale must not take part.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

}  // namespace

std::optional<long double> ParseNumber(std::string_view text, char separator)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    std::string normal;  // sign, digits, '.', digits, 'e', sign, digits
    normal.reserve(n + 4);
    if (i < n && (text[i] == '+' || text[i] == '-')) normal += text[i++];

    bool mantissa = false;
    bool anyDigit = false;
    while (i < n && IsDigit(text[i])) {
        normal += text[i++];
        mantissa = anyDigit = true;
    }
    if (i < n && text[i] == separator) {
        ++i;
        normal += '.';
        mantissa = true;
        while (i < n && IsDigit(text[i])) {
            normal += text[i++];
            anyDigit = true;
        }
    }
    if (!mantissa) return std::nullopt;
    if (!anyDigit) normal += '0';  // a lone separator reads as 0

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string exponent = "e";
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        bool expDigit = false;
        while (i < n && IsDigit(text[i])) {
            exponent += text[i++];
            expDigit = true;
        }
        if (expDigit) normal += exponent;  // "1e" and "1e+" have exponent 0
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    errno = 0;
    char* end = nullptr;
    const long double value = strtold_l(normal.c_str(), &end, ClassicLocale());
    if (end != normal.c_str() + normal.size()) return std::nullopt;
    if (std::isinf(value)) return std::nullopt;  // beyond the extended range
    return value;
}

long double TextToNumber(std::string_view text, char separator)
{
    if (auto value = ParseNumber(text, separator)) return *value;
    throw ConvertError(text);
}

long double TextToNumberOr(std::string_view text, long double fallback, char separator)
{
    return ParseNumber(text, separator).value_or(fallback);
}

namespace {

// The first `count` significant decimal digits of |value| (truncated, exact)
// and the decimal exponent E with |value| = d1.d2d3... * 10^E.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits ScientificDigits(long double magnitude, int precision)
{
    std::string buffer(static_cast<size_t>(precision) + 32, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, precision);
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    Digits out;
    const size_t e = buffer.find('e');
    for (size_t k = 0; k < e; ++k)
        if (IsDigit(buffer[k])) out.digits += buffer[k];
    std::from_chars(buffer.data() + e + 1 + (buffer[e + 1] == '+' ? 1 : 0), buffer.data() + buffer.size(),
                    out.exponent);
    return out;
}

Digits ExactLeadingDigits(long double magnitude, int count)
{
    // Correctly rounded to count + 24 digits, the first count digits are the
    // truncated exact ones unless everything after them rounded to zeros (then
    // a carry may have come from a run of nines): take every digit then.
    Digits wide = ScientificDigits(magnitude, count + 24);
    if (wide.digits.find_first_not_of('0', static_cast<size_t>(count)) == std::string::npos)
        wide = ScientificDigits(magnitude, 11600);  // the longest exact expansion of a long double
    wide.digits.resize(static_cast<size_t>(count));
    return wide;
}

}  // namespace

std::string NumberToText(long double value, int digits, char separator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;

    Digits exact = ExactLeadingDigits(std::fabs(value), digits + 1);
    std::string kept = exact.digits.substr(0, static_cast<size_t>(digits));
    int e = exact.exponent + 1;  // magnitude = 0.d1d2... * 10^e
    if (exact.digits.back() >= '5') {  // halves away from zero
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
    if (e > digits || e < -3) {
        text += kept[0];
        if (n > 1) {
            text += separator;
            text.append(kept, 1);
        }
        text += 'E';
        if (e - 1 < 0) text += '-';
        char exponent[8];
        const auto written = std::to_chars(exponent, exponent + sizeof exponent, std::abs(e - 1));
        text.append(exponent, written.ptr);
    } else if (e <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<size_t>(-e), '0');
        text += kept;
    } else {
        if (n <= e) {
            text += kept;
            text.append(static_cast<size_t>(e - n), '0');
        } else {
            text.append(kept, 0, static_cast<size_t>(e));
            text += separator;
            text.append(kept, static_cast<size_t>(e));
        }
    }
    return text;
}

}  // namespace quorelix
