// Powers of ten for the number reader's and writers' arithmetic: 10^0 to
// 10^19, every one that fits in 64 bits, and 10^0 to 10^27, every one that
// is exact in extended precision.
#pragma once

#include <array>
#include <cstdint>

#include "core/numeric/extended.h"

namespace quorelix {

inline constexpr std::array<std::uint64_t, 20> kPowersOfTenU64 = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;  // wraps only after the last one is stored
    }
    return powers;
}();

#if defined(QUORELIX_PORTABLE_ARITHMETIC)
// 10^k = 5^k 2^k, both factors exact, so the product is too.
inline const std::array<Extended, 28> kPowersOfTen = [] {
    std::array<Extended, 28> powers{};
    std::uint64_t five = 1;
    std::uint64_t two = 1;
    for (Extended& p : powers) {
        p = Extended(five) * Extended(two);
        five *= 5;
        two *= 2;
    }
    return powers;
}();
#else
inline constexpr long double kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                               1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                               1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
#endif

}  // namespace quorelix
