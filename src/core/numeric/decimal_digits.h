// Exact decimal digits of extended-precision values, for the number writer.
#pragma once

#include <cstdint>
#include <string>

#include "core/numeric/extended.h"

namespace quorelix {

// The first `count` (1..19) significant decimal digits of a positive finite
// value, truncated (not rounded), and the exponent E with
// value = d1.d2d3... * 10^E.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Writes the decimal digits of `n` at `out` (room for 39 characters) and
// returns their end. The one printer of 128-bit integers: the number writer
// and the report lines both use it.
char* WriteDecimal(char* out, unsigned __int128 n);

// The same digits as one integer of exactly `count` digits (1..19): exact
// 128-bit integer arithmetic for the usual magnitudes, LeadingDigitsByPrinting
// for the others.
struct LeadingInteger {
    std::uint64_t digits = 0;
    int exponent = 0;
};
LeadingInteger LeadingDigitsAsInteger(Extended magnitude, int count);

// The digits from the exact expansion (x87/ and soft/ each have theirs): the faithful way, which
// LeadingDigitsAsInteger takes where 128 bits do not suffice and is tested against.
DecimalDigits LeadingDigitsByPrinting(Extended magnitude, int count);

}  // namespace quorelix
