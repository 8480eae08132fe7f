// The exact conversions through the C library's long double ones, bound to
// the "C" locale so that the user's locale takes no part.
#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <string>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/exact_decimal.h"

namespace quorelix {
namespace {

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

DecimalDigits Printed(long double magnitude, int precision)
{
    std::string buffer(static_cast<size_t>(precision) + 32, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, precision);
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    DecimalDigits out;
    const size_t e = buffer.find('e');
    for (size_t k = 0; k < e; ++k)
        if (buffer[k] >= '0' && buffer[k] <= '9') out.digits += buffer[k];
    std::from_chars(buffer.data() + e + 1 + (buffer[e + 1] == '+' ? 1 : 0), buffer.data() + buffer.size(),
                    out.exponent);
    return out;
}

}  // namespace

std::optional<Extended> NearestExtended(const std::string& text)
{
    char* end = nullptr;
    const long double value = strtold_l(text.c_str(), &end, ClassicLocale());
    if (end != text.c_str() + text.size()) return std::nullopt;
    if (IsInf(value)) return std::nullopt;  // beyond the extended range
    return value;
}

DecimalDigits LeadingDigitsByPrinting(Extended magnitude, int count)
{
    // Correctly rounded to count + 24 digits, the first count digits are the
    // truncated exact ones unless everything after them rounded to zeros (then
    // a carry may have come from a run of nines): take every digit then.
    DecimalDigits wide = Printed(magnitude, count + 24);
    if (wide.digits.find_first_not_of('0', static_cast<size_t>(count)) == std::string::npos)
        wide = Printed(magnitude, 11600);  // the longest exact expansion of a long double
    wide.digits.resize(static_cast<size_t>(count));
    return wide;
}

}  // namespace quorelix
