// Eight characters at a time in a 64-bit word, the first character in the
// lowest byte (little-endian loads): loading a short text right-aligned
// without reading past its end, finding the bytes that are not digits, taking
// one byte out, and the value of eight digits. The number reader uses these
// for its usual entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorelix::digit_words {

// Eight '0' characters.
inline constexpr std::uint64_t kZeros = 0x3030303030303030;

// The `count` (1..8) characters at `text` in the high bytes of a word, the
// last character in the top byte, with '0' characters below them: the digits
// of a number keep their value. Reads only text[0..count).
inline std::uint64_t LoadRightAligned(const char* text, std::size_t count)
{
    if (count == 8) {
        std::uint64_t word;
        std::memcpy(&word, text, 8);
        return word;
    }
    const std::uint64_t fill = kZeros >> (8 * count);
    const unsigned firstShift = static_cast<unsigned>(64 - 8 * count);
    // Two overlapping pieces; the bytes they share are the same.
    if (count >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + count - 4, 4);
        return fill | static_cast<std::uint64_t>(first) << firstShift | static_cast<std::uint64_t>(last) << 32;
    }
    if (count >= 2) {
        std::uint16_t first, last;
        std::memcpy(&first, text, 2);
        std::memcpy(&last, text + count - 2, 2);
        return fill | static_cast<std::uint64_t>(first) << firstShift | static_cast<std::uint64_t>(last) << 48;
    }
    return fill | static_cast<std::uint64_t>(static_cast<unsigned char>(text[0])) << 56;
}

// The high bit of each byte of `word` that is not a digit '0'..'9', at
// least: the lowest marked byte is always the first non-digit, and a word
// with no mark holds eight digits. Below the first non-digit, subtracting
// '0' leaves 0..9 in each byte with no borrow; that byte itself is left with
// 0xD0 or more (below '0', borrowing) or 10 or more (above '9'), which adding
// 0x76 or the byte's own high bit shows. Bytes above it may be marked by a
// borrow or carry whatever they hold.
inline std::uint64_t NonDigitMarks(std::uint64_t word)
{
    const std::uint64_t values = word - kZeros;
    return ((values + 0x7676767676767676) | values) & 0x8080808080808080;
}

// The word with the byte at bit `shift` (0, 8, .., 56) taken out: the bytes
// below it move up one place and `bottom` fills the lowest byte.
inline std::uint64_t WithoutByte(std::uint64_t word, unsigned shift, std::uint64_t bottom)
{
    const std::uint64_t above = ~std::uint64_t{0} << shift << 8;
    return (word & above) | ((word << 8) & ~above) | bottom;
}

// The value of the eight digits in `word`, the first in the lowest byte: the
// digits are joined in pairs, pairs of pairs and halves by three
// multiplications.
inline std::uint32_t EightDigitsValue(std::uint64_t word)
{
    std::uint64_t digits = word - kZeros;
    digits = digits * 10 + (digits >> 8);  // even bytes: two-digit numbers
    constexpr std::uint64_t kEvenPairs = 0x000000FF000000FF;
    digits =
        ((digits & kEvenPairs) * (100 + (1000000ULL << 32)) + ((digits >> 16) & kEvenPairs) * (1 + (10000ULL << 32))) >>
        32;
    return static_cast<std::uint32_t>(digits);
}

}  // namespace quorelix::digit_words
