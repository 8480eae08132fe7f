// Leading decimal digits of an extended value, exactly.
//
// An extended value is m * 2^e with a 64-bit integer m. For most magnitudes the
// integer floor(m * 2^e * 10^k) fits in 128 bits for a suitable k, and its
// leading digits are the value's own, truncated exactly. The remaining values
// (very small or very large) take the exact conversion of the type's
// implementation instead (LeadingDigitsByPrinting).
#include "core/numeric/decimal_digits.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numeric/extended.h"
#include "core/numeric/powers_of_ten.h"

namespace quorelix {
namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kTenPow19 = kPowersOfTenU64[19];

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

namespace {

// floor(magnitude * 10^k) for the k that leaves `count` or `count + 1`
// digits, in 128-bit integer arithmetic; false when that needs more bits.
bool ScaledToDigits(Extended magnitude, int count, LeadingInteger& out)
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

LeadingInteger LeadingDigitsAsInteger(Extended magnitude, int count)
{
    LeadingInteger out;
    if (ScaledToDigits(magnitude, count, out)) return out;
    const DecimalDigits digits = LeadingDigitsByPrinting(magnitude, count);
    for (char c : digits.digits) out.digits = out.digits * 10 + static_cast<std::uint64_t>(c - '0');
    out.exponent = digits.exponent;
    return out;
}

}  // namespace quorelix
