// Powers of two and the half gap from an extended value to its neighbours,
// which QuickPowers compares its rounding with. HalfGap reads a value's fields
// from memory, the faithful way; HalfGapOfSum takes the gap of a sum of two
// doubles from the larger one where that is certain, in registers, since an
// x87 value stored and read back at once waits for its store to complete.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/numeric/x87/extended_bits.h"

namespace quorelix {

// 2^exponent as a long double, for a normal result: made as a double in the
// double's normal range, put together in memory beyond it.
inline long double PowerOfTwo(int exponent)
{
    if (exponent >= -1022 && exponent <= 1023)
        return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
    const std::uint64_t significand = std::uint64_t{1} << 63;
    const auto biased = static_cast<std::uint16_t>(exponent + 16383);
    long double result = 0;
    std::memcpy(&result, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&result) + sizeof significand, &biased, sizeof biased);
    return result;
}

// Half the gap from a normal c to its neighbours: at a power of two the gap
// towards zero is half the other, and the smaller half is taken. Out of line,
// so that its callers keep their values in registers on their usual paths.
[[gnu::noinline]] inline long double HalfGap(long double c)
{
    const auto [significand, biased] = FieldsOf(c);
    const int exponent = biased - 16383;  // |c| = significand * 2^(exponent - 63)
    const bool powerOfTwo = significand == (std::uint64_t{1} << 63);
    return PowerOfTwo(exponent - (powerOfTwo ? 65 : 64));
}

// HalfGap(high + low), the sum rounded to extended, for |low| at most half an
// ulp of high and a normal sum. When high is a normal double and no power of
// two, the sum lies strictly inside high's binade (at least half an ulp of
// high from either end) and is no power of two either, so its gap is high's
// exponent's; otherwise the sum is rounded again and HalfGap reads it.
[[gnu::always_inline]] inline long double HalfGapOfSum(double high, double low)
{
    const auto bits = std::bit_cast<std::uint64_t>(high);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const bool powerOfTwo = (bits & ((std::uint64_t{1} << 52) - 1)) == 0;
    if (biased == 0 || powerOfTwo) return HalfGap(static_cast<long double>(high) + static_cast<long double>(low));
    return PowerOfTwo(biased - 1023 - 64);
}

}  // namespace quorelix
