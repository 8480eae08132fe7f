// 10^0 to 10^19, every power of ten that fits in 64 bits: the number reader's
// and writers' integer arithmetic.
#pragma once

#include <array>
#include <cstdint>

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

}  // namespace quorelix
