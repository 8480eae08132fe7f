// Writing the numbers of entry fields in the general format.
#include "core/numeric/number_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/powers_of_ten.h"

namespace quorelix {

namespace {

// A finite non-zero magnitude rounded as the general format writes it:
// 0.d1d2...dn * 10^e, the n digits (trailing zeros dropped) as one integer.
struct TextDigits {
    std::uint64_t kept;
    int n;
    int e;
};

TextDigits RoundedForText(Extended magnitude, int digits)
{
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;
    // One digit more than kept, truncated; that digit rounds halves away from zero.
    const LeadingInteger exact = LeadingDigitsAsInteger(magnitude, digits + 1);
    std::uint64_t kept = exact.digits / 10;
    int e = exact.exponent + 1;  // magnitude = 0.d1d2... * 10^e
    if (exact.digits % 10 >= 5 && ++kept == kPowersOfTenU64[digits]) {
        kept = kPowersOfTenU64[digits - 1];  // 99..9 carried into 100..0
        ++e;
    }
    int n = digits;
    while (n > 1 && kept % 10 == 0) {
        kept /= 10;
        --n;
    }
    return {kept, n, e};
}

}  // namespace

std::optional<Extended> NumberReadBack(Extended value, int digits)
{
    if (!IsFinite(value)) return std::nullopt;
    if (value == 0) return Extended(0.0);  // written "0"
    // Every form the text takes (with or without an exponent) reads as the
    // digits times a power of ten, rounded once: one exact multiplication or
    // division while that power is exact in extended precision.
    const TextDigits rounded = RoundedForText(Abs(value), digits);
    const int power = rounded.e - rounded.n;
    if (power < -27 || power > 27) return std::nullopt;
    Extended number = Extended(rounded.kept);
    number = power >= 0 ? number * kPowersOfTen[power] : number / kPowersOfTen[-power];
    return value < 0 ? -number : number;
}

std::string NumberToText(Extended value, int digits, char separator)
{
    if (IsNaN(value)) return "NAN";
    if (IsInf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;

    const TextDigits rounded = RoundedForText(Abs(value), digits);
    std::uint64_t kept = rounded.kept;
    const int n = rounded.n;
    const int e = rounded.e;
    char keptText[20];
    for (int i = n - 1; i >= 0; --i, kept /= 10) keptText[i] = static_cast<char>('0' + kept % 10);
    const std::string_view keptView(keptText, static_cast<size_t>(n));

    char text[48];  // sign, "0.", three zeros or an exponent, 18 digits
    char* out = text;
    if (value < 0) *out++ = '-';
    auto put = [&out](std::string_view part) {
        std::memcpy(out, part.data(), part.size());
        out += part.size();
    };
    if (e > digits || e < -3) {
        *out++ = keptText[0];
        if (n > 1) {
            *out++ = separator;
            put(keptView.substr(1));
        }
        *out++ = 'E';
        if (e - 1 < 0) *out++ = '-';
        out = std::to_chars(out, text + sizeof text, std::abs(e - 1)).ptr;
    } else if (e <= 0) {
        *out++ = '0';
        *out++ = separator;
        std::memset(out, '0', static_cast<size_t>(-e));
        out += -e;
        put(keptView);
    } else if (n <= e) {
        put(keptView);
        std::memset(out, '0', static_cast<size_t>(e - n));
        out += e - n;
    } else {
        put(keptView.substr(0, static_cast<size_t>(e)));
        *out++ = separator;
        put(keptView.substr(static_cast<size_t>(e)));
    }
    return std::string(text, out);
}

}  // namespace quorelix
