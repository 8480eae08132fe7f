// The x87's 80-bit format between the software type's two fields and a long
// double where long double is that format: its first ten bytes hold the
// significand, then the sign and exponent. Elsewhere the bytes mean nothing;
// callers use these only where long double has 64 significant bits.
#pragma once

#include <cstring>

#include "core/numeric/soft/soft_extended.h"

namespace quorelix::soft {

inline long double X87FromBits(const SoftExtended& bits)
{
    long double n = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signAndExponent, 2);
    std::memcpy(&n, bytes, sizeof n);
    return n;
}

inline SoftExtended X87Bits(long double n)
{
    SoftExtended bits;
    std::memcpy(&bits.significand, &n, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&n) + 8, 2);
    return bits;
}

}  // namespace quorelix::soft
