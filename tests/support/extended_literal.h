// Test values written as long double literals, taken into the program's
// extended type: the literal itself where the type is the x87's long double,
// its bits where long double is the x87 format beside the software type, and
// elsewhere (binary128) the literal rounded once more, to nearest even at the
// x87's precision (64 bits, fewer for its denormals), which gives the x87's
// value for every literal the tests use (none lies within 2^-49 ulp of a
// rounding midpoint).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/numeric/extended.h"
#if defined(QUORELIX_PORTABLE_ARITHMETIC)
#include "support/x87_bytes.h"
#endif

namespace quorelix {

#if defined(QUORELIX_PORTABLE_ARITHMETIC)
inline Extended FromLiteral(long double v)
{
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        return Extended::FromBits(soft::X87Bits(v));
    } else {
        if (std::isnan(v)) return std::signbit(v) ? -kExtendedQuietNaN : kExtendedQuietNaN;
        if (std::isinf(v)) return v < 0 ? -kExtendedInfinity : kExtendedInfinity;
        if (v == 0) return std::signbit(v) ? Extended(-0.0) : Extended(0.0);
        int exponent = 0;
        std::frexp(v, &exponent);  // |v| in [2^(exponent - 1), 2^exponent)
        // The x87's last place at that size: 2^(exponent - 64), its denormals' 2^-16445 below.
        int quantum = std::max(exponent - 64, -16445);
        long double units = std::nearbyint(std::ldexp(std::fabs(v), -quantum));
        if (units == std::ldexp(1.0L, 64)) {  // rounded up into the next binade
            units = std::ldexp(1.0L, 63);
            ++quantum;
        }
        Extended result(static_cast<std::uint64_t>(units));
        // Scaled by powers of two a double holds: every step is exact, since
        // the result and each value on the way hold the same significant bits.
        for (int scale = quantum; scale != 0;) {
            const int step = scale > 60 ? 60 : scale < -60 ? -60 : scale;
            result = result * Extended(std::ldexp(1.0, step));
            scale -= step;
        }
        return v < 0 ? -result : result;
    }
}
// The value as the x87's long double, where long double is that format.
inline long double ToLiteral(Extended v)
{
    const soft::SoftExtended bits = v.Bits();
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        return soft::X87FromBits(bits);
    } else {
        // A wider format holds every extended value exactly.
        if (IsNaN(v))
            return SignBit(v) ? -std::numeric_limits<long double>::quiet_NaN()
                              : std::numeric_limits<long double>::quiet_NaN();
        if (IsInf(v))
            return SignBit(v) ? -std::numeric_limits<long double>::infinity()
                              : std::numeric_limits<long double>::infinity();
        const int field = bits.signAndExponent & 0x7fff;
        const long double magnitude =
            std::ldexp(static_cast<long double>(bits.significand), (field == 0 ? 1 : field) - 16383 - 63);
        return SignBit(v) ? -magnitude : magnitude;
    }
}
#else
constexpr Extended FromLiteral(long double v)
{
    return v;
}
constexpr long double ToLiteral(Extended v)
{
    return v;
}
#endif

}  // namespace quorelix
