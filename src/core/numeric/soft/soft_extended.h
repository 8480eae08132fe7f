// The x87 80-bit extended format in software, so that a build without the x87
// computes the same digits as one with it. Every operation gives the bits the
// x87 gives with 64-bit precision control and round to nearest even, all
// exceptions masked:
// - gradual underflow to the format's denormals (exponent field 0, no leading
//   bit), overflow to infinity;
// - an invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf, the root of a
//   negative number, any operand in an encoding the x87 does not support: an
//   unnormal, a pseudo-infinity or a pseudo-NaN) gives the indefinite NaN,
//   sign set and significand 0xC000000000000000;
// - a NaN operand comes back quieted; of two NaNs a quiet one wins over a
//   signalling one, then the larger significand, then the positive sign;
// - a pseudo-denormal operand (exponent field 0, leading bit set) reads as the
//   normal number of the same value.
// The common case, normal operands and a normal result, is inline here; the
// rest is in soft_extended.cpp.
#pragma once

#include <bit>
#include <cstdint>

namespace quorelix::soft {

struct SoftExtended {
    std::uint64_t significand = 0;      // with the explicit leading bit
    std::uint16_t signAndExponent = 0;  // sign in bit 15, exponent biased by 16383 below it
};

// The fields put together as they are, without any check.
constexpr SoftExtended MakeSoftExtended(bool negative, unsigned biasedExponent, std::uint64_t significand)
{
    return {significand, static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7fffu))};
}

inline constexpr SoftExtended kSoftIndefinite{0xC000000000000000u, 0xffff};

// Same encoding, bit for bit (not the numeric comparison: see Equal).
constexpr bool SameBits(SoftExtended a, SoftExtended b)
{
    return a.significand == b.significand && a.signAndExponent == b.signAndExponent;
}

namespace detail {

__extension__ typedef unsigned __int128 U128;

inline constexpr int kBias = 16383;
inline constexpr std::uint64_t kLeadingBit = 0x8000000000000000u;
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000u;

constexpr unsigned ExponentField(SoftExtended v)
{
    return v.signAndExponent & 0x7fffu;
}
constexpr bool Negative(SoftExtended v)
{
    return (v.signAndExponent & 0x8000u) != 0;
}

// A normal number: exponent field 1 to 0x7ffe and the leading bit set.
constexpr bool IsNormalEncoding(SoftExtended v)
{
    return ExponentField(v) - 1u < 0x7ffeu && (v.significand & kLeadingBit) != 0;
}

// Rounds significand.extra (extra's top bit weighs half the significand's
// last) at a biased exponent outside 1..0x7ffe: to a denormal, zero or infinity.
SoftExtended RoundPackOutOfRange(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra);

// significand has its leading bit set; exponent is the biased exponent of
// that bit, whatever its range.
inline SoftExtended RoundPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra)
{
    if (static_cast<unsigned>(exponent - 1) < 0x7ffeu) [[likely]] {
        const bool up = extra > kLeadingBit || (extra == kLeadingBit && (significand & 1) != 0);
        significand += up ? 1 : 0;
        if (significand == 0) [[unlikely]] {
            significand = kLeadingBit;
            ++exponent;
            if (exponent == 0x7fff) return MakeSoftExtended(negative, 0x7fff, kLeadingBit);
        }
        return MakeSoftExtended(negative, static_cast<unsigned>(exponent), significand);
    }
    return RoundPackOutOfRange(negative, exponent, significand, extra);
}

inline int CountLeadingZeros(U128 v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// The operations on unpacked operands: a significand with its leading bit set
// and the biased exponent of that bit (below 1 for a denormal operand).
inline SoftExtended AddUnpacked(bool negA, int expA, std::uint64_t sigA, bool negB, int expB, std::uint64_t sigB)
{
    if (expA < expB || (expA == expB && sigA < sigB)) {
        const bool n = negA;
        negA = negB;
        negB = n;
        const int e = expA;
        expA = expB;
        expB = e;
        const std::uint64_t s = sigA;
        sigA = sigB;
        sigB = s;
    }
    // 63 bits below each significand; what falls off the smaller one stays
    // as a sticky bit far below the rounding position.
    const U128 big = static_cast<U128>(sigA) << 63;
    U128 small = static_cast<U128>(sigB) << 63;
    const int distance = expA - expB;
    if (distance != 0) {
        small = distance < 127 ? (small >> distance) | static_cast<U128>((small << (128 - distance)) != 0) : 1;
    }
    if (negA == negB) {
        const U128 sum = big + small;
        if ((sum >> 127) != 0) {
            return RoundPack(negA, expA + 1, static_cast<std::uint64_t>(sum >> 64), static_cast<std::uint64_t>(sum));
        }
        return RoundPack(negA, expA, static_cast<std::uint64_t>(sum >> 63), static_cast<std::uint64_t>(sum) << 1);
    }
    U128 difference = big - small;
    if (difference == 0) return {};  // x - x is +0 when rounding to nearest
    const int shift = CountLeadingZeros(difference);
    difference <<= shift;
    return RoundPack(negA, expA + 1 - shift, static_cast<std::uint64_t>(difference >> 64),
                     static_cast<std::uint64_t>(difference));
}

inline SoftExtended MulUnpacked(bool negative, int expA, std::uint64_t sigA, int expB, std::uint64_t sigB)
{
    const U128 product = static_cast<U128>(sigA) * sigB;
    const int exponent = expA + expB - kBias;
    if ((product >> 127) != 0) {
        return RoundPack(negative, exponent + 1, static_cast<std::uint64_t>(product >> 64),
                         static_cast<std::uint64_t>(product));
    }
    return RoundPack(negative, exponent, static_cast<std::uint64_t>(product >> 63),
                     static_cast<std::uint64_t>(product) << 1);
}

inline SoftExtended DivUnpacked(bool negative, int expA, std::uint64_t sigA, int expB, std::uint64_t sigB)
{
    int exponent = expA - expB + kBias;
    U128 numerator = static_cast<U128>(sigA) << 63;
    if (sigA < sigB) {
        numerator <<= 1;
        --exponent;
    }
    // A 64-bit quotient with its leading bit set; the remainder decides the
    // rounding: below half, exactly half or above half of the last place.
    const auto quotient = static_cast<std::uint64_t>(numerator / sigB);
    const std::uint64_t remainder = static_cast<std::uint64_t>(numerator) - quotient * sigB;
    std::uint64_t extra = 0;
    if (remainder != 0) {
        const std::uint64_t rest = sigB - remainder;
        extra = remainder > rest ? 0xC000000000000000u : remainder == rest ? kLeadingBit : 0x4000000000000000u;
    }
    return RoundPack(negative, exponent, quotient, extra);
}

// The root of a positive operand; the result is always normal.
SoftExtended SqrtUnpacked(int exponent, std::uint64_t significand);

SoftExtended AddSlow(SoftExtended a, SoftExtended b, bool subtract);
SoftExtended MulSlow(SoftExtended a, SoftExtended b);
SoftExtended DivSlow(SoftExtended a, SoftExtended b);
SoftExtended SqrtSlow(SoftExtended a);

}  // namespace detail

// Arithmetic, each rounded once.
inline SoftExtended Add(SoftExtended a, SoftExtended b)
{
    if (detail::IsNormalEncoding(a) && detail::IsNormalEncoding(b)) [[likely]] {
        return detail::AddUnpacked(detail::Negative(a), static_cast<int>(detail::ExponentField(a)), a.significand,
                                   detail::Negative(b), static_cast<int>(detail::ExponentField(b)), b.significand);
    }
    return detail::AddSlow(a, b, false);
}

inline SoftExtended Sub(SoftExtended a, SoftExtended b)
{
    if (detail::IsNormalEncoding(a) && detail::IsNormalEncoding(b)) [[likely]] {
        return detail::AddUnpacked(detail::Negative(a), static_cast<int>(detail::ExponentField(a)), a.significand,
                                   !detail::Negative(b), static_cast<int>(detail::ExponentField(b)), b.significand);
    }
    return detail::AddSlow(a, b, true);
}

inline SoftExtended Mul(SoftExtended a, SoftExtended b)
{
    if (detail::IsNormalEncoding(a) && detail::IsNormalEncoding(b)) [[likely]] {
        return detail::MulUnpacked(detail::Negative(a) != detail::Negative(b),
                                   static_cast<int>(detail::ExponentField(a)), a.significand,
                                   static_cast<int>(detail::ExponentField(b)), b.significand);
    }
    return detail::MulSlow(a, b);
}

inline SoftExtended Div(SoftExtended a, SoftExtended b)
{
    if (detail::IsNormalEncoding(a) && detail::IsNormalEncoding(b)) [[likely]] {
        return detail::DivUnpacked(detail::Negative(a) != detail::Negative(b),
                                   static_cast<int>(detail::ExponentField(a)), a.significand,
                                   static_cast<int>(detail::ExponentField(b)), b.significand);
    }
    return detail::DivSlow(a, b);
}

inline SoftExtended Sqrt(SoftExtended a)
{
    if (detail::IsNormalEncoding(a) && !detail::Negative(a)) [[likely]] {
        return detail::SqrtUnpacked(static_cast<int>(detail::ExponentField(a)), a.significand);
    }
    return detail::SqrtSlow(a);
}

// The sign flipped or cleared, NaNs included, as fchs and fabs do.
constexpr SoftExtended Negate(SoftExtended a)
{
    return {a.significand, static_cast<std::uint16_t>(a.signAndExponent ^ 0x8000u)};
}
constexpr SoftExtended Abs(SoftExtended a)
{
    return {a.significand, static_cast<std::uint16_t>(a.signAndExponent & 0x7fffu)};
}

// Classification. An encoding the x87 does not support counts as a NaN, as
// the x87's comparisons take it.
constexpr bool SignBit(SoftExtended a)
{
    return detail::Negative(a);
}
constexpr bool IsUnsupported(SoftExtended a)
{
    return detail::ExponentField(a) != 0 && (a.significand & detail::kLeadingBit) == 0;
}
constexpr bool IsInf(SoftExtended a)
{
    return detail::ExponentField(a) == 0x7fff && a.significand == detail::kLeadingBit;
}
constexpr bool IsNaN(SoftExtended a)
{
    return IsUnsupported(a) || (detail::ExponentField(a) == 0x7fff && !IsInf(a));
}
constexpr bool IsFinite(SoftExtended a)
{
    return detail::ExponentField(a) != 0x7fff && !IsUnsupported(a);
}
constexpr bool IsZero(SoftExtended a)
{
    return detail::ExponentField(a) == 0 && a.significand == 0;
}
// A denormal: exponent field 0, no leading bit, not zero.
constexpr bool IsSubnormal(SoftExtended a)
{
    return detail::ExponentField(a) == 0 && a.significand != 0 && (a.significand & detail::kLeadingBit) == 0;
}

namespace detail {

// |a| as an integer that orders like the values (a finite or infinite, not NaN).
constexpr U128 MagnitudeKey(SoftExtended a)
{
    unsigned exponent = ExponentField(a);
    if (exponent == 0 && (a.significand & kLeadingBit) != 0) exponent = 1;  // a pseudo-denormal
    return (static_cast<U128>(exponent) << 64) | a.significand;
}

}  // namespace detail

// Comparisons as IEEE has them: a NaN is unordered with everything, itself
// included, and -0 equals +0.
constexpr bool Unordered(SoftExtended a, SoftExtended b)
{
    return IsNaN(a) || IsNaN(b);
}
constexpr bool Equal(SoftExtended a, SoftExtended b)
{
    if (Unordered(a, b)) return false;
    const detail::U128 keyA = detail::MagnitudeKey(a);
    const detail::U128 keyB = detail::MagnitudeKey(b);
    return keyA == keyB && (keyA == 0 || SignBit(a) == SignBit(b));
}
constexpr bool Less(SoftExtended a, SoftExtended b)
{
    if (Unordered(a, b)) return false;
    const detail::U128 keyA = detail::MagnitudeKey(a);
    const detail::U128 keyB = detail::MagnitudeKey(b);
    if (keyA == 0 && keyB == 0) return false;
    if (SignBit(a) != SignBit(b)) return SignBit(a);
    return SignBit(a) ? keyB < keyA : keyA < keyB;
}
constexpr bool LessEqual(SoftExtended a, SoftExtended b)
{
    return Less(a, b) || Equal(a, b);
}

// Conversions. From float, double and the 64-bit integers every value is
// exact; a signalling NaN comes in quieted, as the x87's loads do.
SoftExtended FromFloat(float value);
SoftExtended FromDouble(double value);
SoftExtended FromInt64(std::int64_t value);
SoftExtended FromUint64(std::uint64_t value);
// Rounded to nearest even, to the narrow format's denormals below its
// normals and to infinity past its largest value. A NaN keeps its sign and
// the top of its significand and comes out quiet; an unsupported encoding
// gives the narrow format's default NaN (sign set).
float ToFloat(SoftExtended value);
double ToDouble(SoftExtended value);
// Truncated toward zero. A NaN, an unsupported encoding and every value
// outside the int64 range give INT64_MIN, the x87's integer indefinite.
std::int64_t ToInt64(SoftExtended value);

// Operators for readable formulas.
inline SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    return Add(a, b);
}
inline SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    return Sub(a, b);
}
inline SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    return Mul(a, b);
}
inline SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    return Div(a, b);
}
constexpr SoftExtended operator-(SoftExtended a)
{
    return Negate(a);
}
constexpr bool operator==(SoftExtended a, SoftExtended b)
{
    return Equal(a, b);
}
constexpr bool operator<(SoftExtended a, SoftExtended b)
{
    return Less(a, b);
}
constexpr bool operator<=(SoftExtended a, SoftExtended b)
{
    return LessEqual(a, b);
}
constexpr bool operator>(SoftExtended a, SoftExtended b)
{
    return Less(b, a);
}
constexpr bool operator>=(SoftExtended a, SoftExtended b)
{
    return LessEqual(b, a);
}

}  // namespace quorelix::soft
