// The report's usual numbers written fast: a stored single widened to double,
// or a double, with 2, 3 or 6 decimals and at most eight digits in all,
// printed as the C library's "%.Pf" prints it (the exact binary value rounded
// half to even). The sheet prints a dozen of these a row, so this path takes
// a few operations and no loop; anything else is refused and goes to the
// exact general printer.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/numeric/powers_of_ten.h"

namespace quorelix::usual_fixed {

// "0000" to "9999" as four characters to an entry, the first in the lowest byte.
inline constexpr std::array<std::uint32_t, 10000> kFourDigits = [] {
    std::array<std::uint32_t, 10000> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table[i] = ('0' + i / 1000) | ('0' + i / 100 % 10) << 8 | ('0' + i / 10 % 10) << 16 | ('0' + i % 10) << 24;
    return table;
}();

inline constexpr std::uint64_t kZeroCharacters = 0x30303030'30303030ULL;

// The digits of the fast path: up to eight.
inline constexpr std::uint32_t kDigitsLimit = 100'000'000;

// Eight characters stored at `at`, the lowest byte first.
inline void StoreEight(char* at, std::uint64_t characters)
{
    if constexpr (std::endian::native == std::endian::big) characters = __builtin_bswap64(characters);
    std::memcpy(at, &characters, sizeof characters);
}

// digits / 10^Precision (digits < 10^8) with Precision decimals and at least
// one digit before the point, at `out`; returns its end. Up to eight bytes
// after the end are overwritten.
template <int Precision>
char* WriteDigits(char* out, std::uint32_t digits)
{
    static_assert(Precision >= 1 && Precision <= 7);
    // The digits with leading zeros, the first in the lowest byte.
    const std::uint64_t characters =
        kFourDigits[digits / 10000] | static_cast<std::uint64_t>(kFourDigits[digits % 10000]) << 32;
    // The leading zeros go, up to the units digit: with '0' taken away they
    // are zero bytes, and a high bit set in the units digit stops the count.
    constexpr std::uint64_t kUnitsDigitMark = std::uint64_t{0x80} << (8 * (7 - Precision));
    const auto zeroBits =
        static_cast<unsigned>(std::countr_zero((characters | kUnitsDigitMark) ^ kZeroCharacters)) & 56;
    StoreEight(out, characters >> zeroBits);
    char* const point = out + (8 - Precision) - zeroBits / 8;
    *point = '.';
    StoreEight(point + 1, characters >> (8 * (8 - Precision)));
    return point + 1 + Precision;
}

// |value| * 10^Precision rounded half to even, when below 10^8 and found
// without 128-bit arithmetic; false for anything else (infinities and
// not-a-number included).
template <int Precision>
bool ScaledDigits(double value, std::uint32_t& digits)
{
    static_assert(Precision >= 0 && Precision <= 6);
    constexpr double kScale = static_cast<double>(kPowersOfTenU64[Precision]);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if ((bits & 0x1fffffff) == 0) {
        // A widened single (24 significant bits, or fewer): the product with
        // 10^Precision (at most 20 bits) is exact in a double, and adding 2^52
        // rounds it to an integer, half to even, in the default rounding mode
        // (which nothing in the program changes); that integer is then the low
        // bits of the sum.
        const double scaled = std::fabs(value) * kScale;
        if (!(scaled < kDigitsLimit)) return false;
        digits = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(scaled + 0x1p52));
        return true;
    }
    if constexpr (Precision > 3) {
        return false;  // the significand times 10^Precision needs more than 64 bits
    } else {
        // A double: |value| = m / 2^shift with m below 2^53, so that n = m *
        // 10^Precision stays below 2^63.
        const int shift = 1075 - static_cast<int>((bits >> 52) & 0x7ff);
        if (shift <= 0) return false;  // 2^53 and beyond, infinities, not-a-number
        if (shift >= 64) {
            digits = 0;  // n is less than half of 2^shift (subnormals included)
            return true;
        }
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const std::uint64_t n = m * kPowersOfTenU64[Precision];
        // n / 2^shift rounded half to even: adding half a unit less one, and
        // one more when the quotient is odd, carries exactly when it must
        // round up.
        const std::uint64_t odd = (n >> shift) & 1;
        const std::uint64_t rounded = (n + (std::uint64_t{1} << (shift - 1)) - 1 + odd) >> shift;
        if (rounded >= kDigitsLimit) return false;
        digits = static_cast<std::uint32_t>(rounded);
        return true;
    }
}

// The number whose scaled digits ScaledDigits found, with a minus sign for a
// negative value (also when its digits are all zero, as the C library prints
// it), at `out`; returns its end. Up to eight bytes after the end are
// overwritten.
template <int Precision>
char* Write(char* out, double value, std::uint32_t digits)
{
    *out = '-';  // kept for a negative value, overwritten otherwise
    return WriteDigits<Precision>(out + (std::bit_cast<std::uint64_t>(value) >> 63), digits);
}

}  // namespace quorelix::usual_fixed
