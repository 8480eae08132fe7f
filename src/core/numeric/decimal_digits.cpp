// Leading decimal digits of a long double, exactly.
//
// A long double is m * 2^e with a 64-bit integer m. For most magnitudes the
// integer floor(m * 2^e * 10^k) fits in 128 bits for a suitable k, and its
// leading digits are the value's own, truncated exactly. The remaining values
// (very small or very large) are printed in full instead.
#include "core/numeric/decimal_digits.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numeric/powers_of_ten.h"
#include "core/numeric/x87/extended_bits.h"

namespace quorelix {
namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kTenPow19 = kPowersOfTenU64[19];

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

char* WriteDecimal(char* out, u128 n)
{
    if (n < kTenPow19) return std::to_chars(out, out + 20, static_cast<std::uint64_t>(n)).ptr;
    // The digits above the last nineteen (at most twenty more), then those
    // nineteen with their leading zeros.
    out = WriteDecimal(out, n / kTenPow19);
    char low[20];
    const char* end = std::to_chars(low, low + sizeof low, static_cast<std::uint64_t>(n % kTenPow19)).ptr;
    const auto length = static_cast<size_t>(end - low);
    std::memset(out, '0', 19 - length);
    std::memcpy(out + (19 - length), low, length);
    return out + 19;
}

DecimalDigits LeadingDigitsByPrinting(long double magnitude, int count)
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

namespace {

// floor(magnitude * 10^k) for the k that leaves `count` or `count + 1`
// digits, in 128-bit integer arithmetic; false when that needs more bits.
bool ScaledToDigits(long double magnitude, int count, LeadingInteger& out)
{
    const auto [m, biased] = FieldsOf(magnitude);
    if (biased == 0 || biased == 0x7fff || (m >> 63) == 0) return false;  // subnormal, special or unnormal
    const int e = biased - 16383 - 63;                                    // magnitude = m * 2^e
    // 2^(b-1) <= magnitude < 2^b with b = e + 64: the decimal exponent is
    // floor((b-1) log10 2) or one more (log10 2 * 2^32 = 1292913986.08).
    const int lowExponent = static_cast<int>((static_cast<std::int64_t>(e + 63) * 1292913986LL) >> 32);
    const int k = count - 1 - lowExponent;
    u128 scaled = 0;
    if (k >= 0) {
        if (k > 19 || e >= 0 || -e >= 128) return false;
        scaled = (static_cast<u128>(m) * kPowersOfTenU64[k]) >> -e;  // floor(m * 10^k / 2^-e)
    } else {
        if (-k > 19 || e > 63) return false;
        // floor(floor(m * 2^e) / 10^-k) = floor(m * 2^e / 10^-k)
        const u128 whole = e >= 0 ? static_cast<u128>(m) << e : static_cast<u128>(m >> -e);
        scaled =
            (whole >> 64) == 0 ? static_cast<std::uint64_t>(whole) / kPowersOfTenU64[-k] : whole / kPowersOfTenU64[-k];
    }
    int exponent = lowExponent;
    if (scaled >= kPowersOfTenU64[count]) {  // one digit more: the exponent was the higher one
        scaled /= 10;
        ++exponent;
    }
    if (scaled < kPowersOfTenU64[count - 1] || scaled >= kPowersOfTenU64[count]) return false;
    out.digits = static_cast<std::uint64_t>(scaled);
    out.exponent = exponent;
    return true;
}

}  // namespace

LeadingInteger LeadingDigitsAsInteger(long double magnitude, int count)
{
    LeadingInteger out;
    if (ScaledToDigits(magnitude, count, out)) return out;
    const DecimalDigits digits = LeadingDigitsByPrinting(magnitude, count);
    for (char c : digits.digits) out.digits = out.digits * 10 + static_cast<std::uint64_t>(c - '0');
    out.exponent = digits.exponent;
    return out;
}

}  // namespace quorelix
