// The extended type on the x87: the compiler's own long double, so that every
// operation is the x87 instruction it has always been, and the functions the
// core takes on it, each the one it called before.
#pragma once

#include <cmath>
#include <limits>

#include "core/numeric/x87/extended_bits.h"

namespace quorelix {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended type with a 64-bit significand");

using Extended = long double;

inline constexpr const char* kArithmeticName = "x87 extended";

inline constexpr Extended kExtendedInfinity = std::numeric_limits<long double>::infinity();
inline constexpr Extended kExtendedQuietNaN = std::numeric_limits<long double>::quiet_NaN();
inline constexpr Extended kExtendedMax = std::numeric_limits<long double>::max();
inline constexpr Extended kExtendedEpsilon = std::numeric_limits<long double>::epsilon();
// The midpoints between the largest single and double and the next power of
// two: a store of this magnitude or more overflows.
inline constexpr Extended kSingleStoreLimit = 0x1.ffffffp127L;
inline constexpr Extended kDoubleStoreLimit = 0x1.fffffffffffff8p1023L;

inline Extended Abs(Extended v)
{
    return __builtin_fabsl(v);
}
// False for infinities and NaN alike: NaN fails every comparison.
inline bool IsFinite(Extended v)
{
    return __builtin_fabsl(v) <= std::numeric_limits<long double>::max();
}
inline bool IsNaN(Extended v)
{
    return std::isnan(v);
}
inline bool IsInf(Extended v)
{
    return std::isinf(v);
}
inline bool SignBit(Extended v)
{
    return std::signbit(v);
}
inline Extended CopySign(Extended magnitude, Extended sign)
{
    return std::copysign(magnitude, sign);
}
inline Extended FMax(Extended a, Extended b)
{
    return std::fmax(a, b);
}
inline Extended FMin(Extended a, Extended b)
{
    return std::fmin(a, b);
}
// fsqrt: rounded once.
inline Extended Sqrt(Extended v)
{
    return std::sqrt(v);
}
// The math library's logl.
inline Extended Log(Extended v)
{
    return std::log(v);
}
// The math library's expl and powl.
inline Extended Exp(Extended v)
{
    return std::exp(v);
}
inline Extended Pow(Extended x, Extended y)
{
    return std::pow(x, y);
}
inline Extended LibraryPow(double x, double y)
{
    return std::pow(static_cast<long double>(x), static_cast<long double>(y));
}

}  // namespace quorelix
