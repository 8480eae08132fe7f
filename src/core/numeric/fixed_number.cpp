// Fixed-point numbers as the C library's "%W.Pf" prints a double.
#include "core/numeric/fixed_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/powers_of_ten.h"
#include "core/numeric/usual_fixed_number.h"

namespace quorelix {

namespace {

using u128 = unsigned __int128;

// n / 2^shift (0 < shift < the type's width) rounded half to even.
template <class Unsigned>
Unsigned ShiftRoundedHalfEven(Unsigned n, int shift)
{
    Unsigned quotient = n >> shift;
    const Unsigned remainder = n - (quotient << shift);
    const Unsigned half = Unsigned{1} << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

// value * 10^precision rounded half to even, computed exactly: the double is
// m / 2^shift with an integer m below 2^53, and m * 10^precision fits in 128
// bits for precision <= 19. Gives nothing when the value is too large for
// that (the caller prints it instead).
bool ScaledExactly(double magnitude, int precision, u128& scaled)
{
    if (precision > 19 || !(magnitude < 1e18)) return false;
    if (magnitude == 0) {
        scaled = 0;
        return true;
    }
    // The fields of the IEEE double: a subnormal has no hidden bit and the
    // exponent of the smallest normal.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (biasedExponent != 0) m |= std::uint64_t{1} << 52;
    const int shift = 1075 - (biasedExponent != 0 ? biasedExponent : 1);  // magnitude = m / 2^shift
    const u128 n = static_cast<u128>(m) * kPowersOfTenU64[precision];
    if (shift <= 0) {
        scaled = n << -shift;
        return true;
    }
    if (shift >= 128) {
        scaled = 0;  // far below half a unit of the last decimal
        return true;
    }
    scaled = ShiftRoundedHalfEven(n, shift);
    return true;
}

// "00" to "99", for writing two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354"
    "55565758596061626364656667686970717273747576777879808182838485868788899091929394959697989900";

char* PutPairBackwards(char* p, unsigned pair)
{
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
    return p;
}

// The integer part, at least one digit, ending at `p`; returns its start.
char* WriteWholeBackwards(char* p, std::uint64_t whole)
{
    for (; whole >= 100; whole /= 100) p = PutPairBackwards(p, static_cast<unsigned>(whole % 100));
    if (whole >= 10) return PutPairBackwards(p, static_cast<unsigned>(whole));
    *--p = static_cast<char>('0' + whole);
    return p;
}

// As WriteScaledBackwards for a precision known when compiling: one division
// splits off the decimals, which are then written from 32 bits.
template <int Precision>
char* WriteWithDecimalsBackwards(char* end, std::uint64_t scaled)
{
    constexpr std::uint64_t kScale = kPowersOfTenU64[Precision];
    auto decimals = static_cast<std::uint32_t>(scaled % kScale);
    char* p = end;
    for (int i = 0; i + 2 <= Precision; i += 2, decimals /= 100) p = PutPairBackwards(p, decimals % 100);
    if constexpr (Precision % 2 == 1) *--p = static_cast<char>('0' + decimals);
    if constexpr (Precision > 0) *--p = '.';
    return WriteWholeBackwards(p, scaled / kScale);
}

// `scaled` / 10^precision with `precision` decimals and at least one integer
// digit, written backwards so that it ends at `end`; returns its start.
char* WriteScaledBackwards(char* end, std::uint64_t scaled, int precision)
{
    switch (precision) {
        case 2:
            return WriteWithDecimalsBackwards<2>(end, scaled);
        case 3:
            return WriteWithDecimalsBackwards<3>(end, scaled);
        case 6:
            return WriteWithDecimalsBackwards<6>(end, scaled);
        default:
            break;
    }
    char* p = end;
    int decimals = precision;
    for (; decimals >= 2; decimals -= 2, scaled /= 100) p = PutPairBackwards(p, static_cast<unsigned>(scaled % 100));
    if (decimals == 1) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (precision > 0) *--p = '.';
    return WriteWholeBackwards(p, scaled);
}

// The same at `out`; returns its end.
char* WriteScaledForwards(char* out, std::uint64_t scaled, int precision)
{
    char digits[48];  // 20 digits, a point, up to 19 zeros after it
    const char* begin = WriteScaledBackwards(digits + sizeof digits, scaled, precision);
    const auto length = static_cast<size_t>(digits + sizeof digits - begin);
    std::memcpy(out, begin, length);
    return out + length;
}

// The same for digits beyond 64 bits.
char* WriteWideScaled(char* end, u128 scaled, int precision)
{
    char digits[48];
    char* digitsEnd = WriteDecimal(digits, scaled);
    auto count = static_cast<int>(digitsEnd - digits);
    if (count <= precision) {  // pad to "0.00ddd"
        std::memmove(digits + (precision + 1 - count), digits, static_cast<size_t>(count));
        std::memset(digits, '0', static_cast<size_t>(precision + 1 - count));
        count = precision + 1;
    }
    const int integerDigits = count - precision;
    std::memcpy(end, digits, static_cast<size_t>(integerDigits));
    end += integerDigits;
    if (precision > 0) {
        *end++ = '.';
        std::memcpy(end, digits + integerDigits, static_cast<size_t>(precision));
        end += precision;
    }
    return end;
}

}  // namespace

char* WriteFixedField(char* out, double value, int width, int precision)
{
    precision = std::clamp(precision, 0, kMaxFixedPrecision);
    char number[320 + kMaxFixedPrecision];
    char* end = number;
    u128 scaled = 0;
    if (std::isnan(value) || std::isinf(value)) {
        *end++ = std::signbit(value) ? '-' : '+';
        std::memcpy(end, std::isnan(value) ? "NAN" : "INF", 3);
        end += 3;
    } else if (ScaledExactly(std::fabs(value), precision, scaled)) {
        if (std::signbit(value)) *end++ = '-';
        if ((scaled >> 64) == 0) {  // the usual case: the digits fit in 64 bits
            end = WriteScaledForwards(end, static_cast<std::uint64_t>(scaled), precision);
        } else {
            end = WriteWideScaled(end, scaled, precision);
        }
    } else {
        end = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, precision).ptr;
    }
    const auto length = static_cast<int>(end - number);
    if (length < width) {
        std::memset(out, ' ', static_cast<size_t>(width - length));
        out += width - length;
    }
    std::memcpy(out, number, static_cast<size_t>(length));
    return out + length;
}

namespace {

// A number at one of the report's precisions: the usual values take the fast
// path, the others the exact general one.
template <int Precision>
char* WriteReportNumber(char* out, double value)
{
    std::uint32_t digits = 0;
    if (usual_fixed::ScaledDigits<Precision>(value, digits)) return usual_fixed::Write<Precision>(out, value, digits);
    return WriteFixedField(out, value, 0, Precision);
}

}  // namespace

char* WriteFixedNumber(char* out, double value, int precision)
{
    switch (precision) {
        case 2:
            return WriteReportNumber<2>(out, value);
        case 3:
            return WriteReportNumber<3>(out, value);
        case 6:
            return WriteReportNumber<6>(out, value);
        default:
            return WriteFixedField(out, value, 0, precision);
    }
}

std::string FormatFixed(double value, int width, int precision)
{
    char buffer[400 + kMaxFixedPrecision];
    const int room = std::min(width, 300);
    return std::string(buffer, WriteFixedField(buffer, value, room, precision));
}

}  // namespace quorelix
