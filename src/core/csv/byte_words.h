// Eight bytes at a time: tests on the bytes of a 64-bit word with plain
// integer operations, for scanning CSV text faster than byte by byte
// without any processor's vector instructions.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorelix::bytewords {

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;
inline constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;

// `byte` in every byte.
constexpr std::uint64_t Broadcast(unsigned char byte)
{
    return kOnes * byte;
}

// Eight bytes from `from`, the first in the lowest bits whatever the
// processor's byte order, so that countr_zero finds the first.
inline std::uint64_t Load(const char* from)
{
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The high bit of each byte of `word` that is zero, and no other bit.
constexpr std::uint64_t ZeroBytes(std::uint64_t word)
{
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Nonzero in some high bit when a byte of `word` is zero; other bits are
// set too, and a high bit may be set for a nonzero byte above a zero one,
// but the answer to "is there one?" is exact. Cheaper than ZeroBytes.
constexpr std::uint64_t AnyZeroByte(std::uint64_t word)
{
    return (word - kOnes) & ~word & kHighBits;
}

// As AnyZeroByte, for a byte below `limit` (at most 128).
constexpr std::uint64_t AnyByteBelow(std::uint64_t word, unsigned char limit)
{
    return (word - Broadcast(limit)) & ~word & kHighBits;
}

}  // namespace quorelix::bytewords
