// Sixteen bytes at a time, through the compilers' generic vector types (GCC
// and Clang make SSE2 instructions of them on x86-64, NEON ones on ARM, and
// plain integer code where there are none): a test on every byte of a block
// of CSV text at once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorelix::bytevectors {

inline constexpr size_t kSize = 16;

// Sixteen bytes. Comparing them with a byte gives 0xFF in each byte that
// matched, 0 in the others.
using Bytes = unsigned char __attribute__((vector_size(kSize)));

inline Bytes Load(const char* from)
{
    Bytes bytes;
    std::memcpy(&bytes, from, kSize);
    return bytes;
}

inline void Store(char* to, Bytes bytes)
{
    std::memcpy(to, &bytes, kSize);
}

// `byte` in every byte.
inline Bytes Broadcast(unsigned char byte)
{
    return Bytes{} + byte;
}

// Whether any byte of a comparison's result matched.
template <typename Matched>
bool Any(Matched matched)
{
    using Halves = std::uint64_t __attribute__((vector_size(kSize)));
    const Halves halves = std::bit_cast<Halves>(matched);
    return (halves[0] | halves[1]) != 0;
}

// The sum of the sixteen bytes, each below 32: a multiplication adds the
// eight of each half (at most 248) in its top byte.
inline size_t SumOfSmall(Bytes bytes)
{
    using Halves = std::uint64_t __attribute__((vector_size(kSize)));
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    const Halves halves = std::bit_cast<Halves>(bytes);
    return static_cast<size_t>(((halves[0] * kOnes) >> 56) + ((halves[1] * kOnes) >> 56));
}

// A comparison's result as the high bit of each byte that matched, the
// first eight bytes in `first` and the next in `second`, each with its first
// byte lowest whatever the processor's byte order, so that
// countr_zero / 8 is the index of the first match.
struct Matches {
    std::uint64_t first;
    std::uint64_t second;
};
template <typename Matched>
Matches HighBits(Matched matched)
{
    using Halves = std::uint64_t __attribute__((vector_size(kSize)));
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const Halves halves = std::bit_cast<Halves>(matched);
    Matches matches{halves[0] & kHighBits, halves[1] & kHighBits};
    if constexpr (std::endian::native == std::endian::big) {
        matches.first = __builtin_bswap64(matches.first);
        matches.second = __builtin_bswap64(matches.second);
    }
    return matches;
}

// The index in its half of the first byte that `matched` (one half of
// Matches, not zero) marks.
inline size_t FirstIndex(std::uint64_t matched)
{
    return static_cast<unsigned>(std::countr_zero(matched)) >> 3;
}

}  // namespace quorelix::bytevectors
