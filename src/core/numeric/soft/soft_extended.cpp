// The x87 extended format's operations off their common path: special
// operands, denormal operands and results, the root and the conversions.
#include "core/numeric/soft/soft_extended.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace quorelix::soft {
namespace detail {
namespace {

enum class Kind { kZero, kFinite, kInfinite, kNaN, kUnsupported };

Kind KindOf(SoftExtended v)
{
    const unsigned exponent = ExponentField(v);
    if (exponent == 0) return v.significand == 0 ? Kind::kZero : Kind::kFinite;
    if ((v.significand & kLeadingBit) == 0) return Kind::kUnsupported;
    if (exponent != 0x7fff) return Kind::kFinite;
    return v.significand == kLeadingBit ? Kind::kInfinite : Kind::kNaN;
}

// A finite nonzero operand with its leading bit brought to the top; a denormal
// gets a biased exponent below 1.
struct Unpacked {
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(SoftExtended v)
{
    const unsigned exponent = ExponentField(v);
    if (exponent != 0) return {static_cast<int>(exponent), v.significand};
    const int shift = std::countl_zero(v.significand);
    return {1 - shift, v.significand << shift};
}

constexpr SoftExtended Infinity(bool negative)
{
    return MakeSoftExtended(negative, 0x7fff, kLeadingBit);
}
constexpr SoftExtended Zero(bool negative)
{
    return MakeSoftExtended(negative, 0, 0);
}

SoftExtended Quiet(SoftExtended v)
{
    v.significand |= kQuietBit;
    return v;
}

// At least one operand is a NaN and neither is unsupported. Of two NaNs the
// larger significand wins, which makes a quiet one win over a signalling one.
SoftExtended PickNaN(SoftExtended a, SoftExtended b)
{
    if (KindOf(b) != Kind::kNaN) return Quiet(a);
    if (KindOf(a) != Kind::kNaN) return Quiet(b);
    if (a.significand != b.significand) return Quiet(a.significand > b.significand ? a : b);
    return Quiet(Negative(a) ? b : a);
}

// A finite value in its canonical encoding (a pseudo-denormal becomes normal).
SoftExtended Canonical(bool negative, Unpacked u)
{
    return RoundPack(negative, u.exponent, u.significand, 0);
}

}  // namespace

SoftExtended RoundPackOutOfRange(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra)
{
    if (exponent >= 0x7fff) return Infinity(negative);
    // Denormalize: the x87 rounds once, at the last place a denormal has.
    const int shift = 1 - exponent;
    U128 wide = (static_cast<U128>(significand) << 64) | extra;
    wide =
        shift < 128 ? (wide >> shift) | static_cast<U128>((wide << (128 - shift)) != 0) : static_cast<U128>(wide != 0);
    std::uint64_t kept = static_cast<std::uint64_t>(wide >> 64);
    const auto rest = static_cast<std::uint64_t>(wide);
    if (rest > kLeadingBit || (rest == kLeadingBit && (kept & 1) != 0)) ++kept;
    // Rounding up to the leading bit gives the smallest normal, exponent 1.
    return MakeSoftExtended(negative, (kept & kLeadingBit) != 0 ? 1 : 0, kept);
}

SoftExtended SqrtUnpacked(int exponent, std::uint64_t significand)
{
    // The radicand as a 127- or 128-bit integer with an even power of two
    // beside it; its integer root has 64 bits.
    const int unbiased = exponent - kBias;
    const U128 radicand = static_cast<U128>(significand) << ((unbiased & 1) != 0 ? 64 : 63);
    const double estimate = std::sqrt(static_cast<double>(static_cast<std::uint64_t>(radicand >> 64)));
    const double halfInverse = 0.5 / estimate;  // computed while the integer square is
    U128 root = estimate >= 0x1p32 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate * 0x1p32);
    // One Newton step brings the estimate within a unit or two: the residual
    // is below 2^80, and below 2^32 it moves the root by less than one.
    U128 square = root * root;
    const bool over = square > radicand;
    const auto residual = static_cast<std::int64_t>((over ? square - radicand : radicand - square) >> 32);
    const auto step = static_cast<std::int64_t>(static_cast<double>(residual) * halfInverse);
    root = over ? root - static_cast<std::uint64_t>(step) : root + static_cast<std::uint64_t>(step);
    if ((root >> 64) != 0) root = ~std::uint64_t{0};
    square = root * root;
    while (square > radicand) {
        square -= 2 * root - 1;
        --root;
    }
    while (radicand - square > 2 * root) {
        square += 2 * root + 1;
        ++root;
    }
    // The root is never halfway between two integers: above half exactly when
    // the remainder exceeds the root.
    const U128 remainder = radicand - square;
    const std::uint64_t extra = remainder == 0 ? 0 : remainder > root ? 0xC000000000000000u : 0x4000000000000000u;
    return RoundPack(false, (unbiased >> 1) + kBias, static_cast<std::uint64_t>(root), extra);
}

SoftExtended AddSlow(SoftExtended a, SoftExtended b, bool subtract)
{
    const Kind kindA = KindOf(a);
    const Kind kindB = KindOf(b);
    if (kindA == Kind::kUnsupported || kindB == Kind::kUnsupported) return kSoftIndefinite;
    if (kindA == Kind::kNaN || kindB == Kind::kNaN) return PickNaN(a, b);
    const bool negA = Negative(a);
    const bool negB = Negative(b) != subtract;
    if (kindA == Kind::kInfinite) {
        if (kindB == Kind::kInfinite && negA != negB) return kSoftIndefinite;
        return Infinity(negA);
    }
    if (kindB == Kind::kInfinite) return Infinity(negB);
    if (kindA == Kind::kZero) return kindB == Kind::kZero ? Zero(negA && negB) : Canonical(negB, Unpack(b));
    if (kindB == Kind::kZero) return Canonical(negA, Unpack(a));
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    return AddUnpacked(negA, ua.exponent, ua.significand, negB, ub.exponent, ub.significand);
}

SoftExtended MulSlow(SoftExtended a, SoftExtended b)
{
    const Kind kindA = KindOf(a);
    const Kind kindB = KindOf(b);
    if (kindA == Kind::kUnsupported || kindB == Kind::kUnsupported) return kSoftIndefinite;
    if (kindA == Kind::kNaN || kindB == Kind::kNaN) return PickNaN(a, b);
    const bool negative = Negative(a) != Negative(b);
    if (kindA == Kind::kInfinite || kindB == Kind::kInfinite) {
        if (kindA == Kind::kZero || kindB == Kind::kZero) return kSoftIndefinite;
        return Infinity(negative);
    }
    if (kindA == Kind::kZero || kindB == Kind::kZero) return Zero(negative);
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    return MulUnpacked(negative, ua.exponent, ua.significand, ub.exponent, ub.significand);
}

SoftExtended DivSlow(SoftExtended a, SoftExtended b)
{
    const Kind kindA = KindOf(a);
    const Kind kindB = KindOf(b);
    if (kindA == Kind::kUnsupported || kindB == Kind::kUnsupported) return kSoftIndefinite;
    if (kindA == Kind::kNaN || kindB == Kind::kNaN) return PickNaN(a, b);
    const bool negative = Negative(a) != Negative(b);
    if (kindA == Kind::kInfinite) return kindB == Kind::kInfinite ? kSoftIndefinite : Infinity(negative);
    if (kindB == Kind::kInfinite) return Zero(negative);
    if (kindB == Kind::kZero) return kindA == Kind::kZero ? kSoftIndefinite : Infinity(negative);
    if (kindA == Kind::kZero) return Zero(negative);
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    return DivUnpacked(negative, ua.exponent, ua.significand, ub.exponent, ub.significand);
}

SoftExtended SqrtSlow(SoftExtended a)
{
    switch (KindOf(a)) {
        case Kind::kUnsupported:
            return kSoftIndefinite;
        case Kind::kNaN:
            return Quiet(a);
        case Kind::kZero:
            return a;  // the root of -0 is -0
        default:
            break;
    }
    if (Negative(a)) return kSoftIndefinite;
    if (KindOf(a) == Kind::kInfinite) return a;
    const Unpacked u = Unpack(a);
    return SqrtUnpacked(u.exponent, u.significand);
}

namespace {

// A binary float or double as its bits: fractionBits below exponentBits.
template <int kFractionBits, int kExponentBits>
SoftExtended Widen(std::uint64_t bits)
{
    constexpr int kNarrowBias = (1 << (kExponentBits - 1)) - 1;
    constexpr unsigned kAllOnes = (1u << kExponentBits) - 1;
    const bool negative = ((bits >> (kFractionBits + kExponentBits)) & 1) != 0;
    const auto exponent = static_cast<unsigned>((bits >> kFractionBits) & kAllOnes);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << kFractionBits) - 1);
    if (exponent == kAllOnes) {
        if (fraction == 0) return Infinity(negative);
        return MakeSoftExtended(negative, 0x7fff, kLeadingBit | kQuietBit | (fraction << (63 - kFractionBits)));
    }
    if (exponent == 0) {
        if (fraction == 0) return Zero(negative);
        const int shift = std::countl_zero(fraction);
        return MakeSoftExtended(negative, static_cast<unsigned>(64 - kNarrowBias - kFractionBits - shift + kBias),
                                fraction << shift);
    }
    return MakeSoftExtended(negative, exponent - kNarrowBias + kBias,
                            (fraction | (std::uint64_t{1} << kFractionBits)) << (63 - kFractionBits));
}

template <int kFractionBits, int kExponentBits>
std::uint64_t Narrow(SoftExtended v)
{
    constexpr int kNarrowBias = (1 << (kExponentBits - 1)) - 1;
    constexpr std::uint64_t kAllOnes = (std::uint64_t{1} << kExponentBits) - 1;
    constexpr std::uint64_t kSign = std::uint64_t{1} << (kFractionBits + kExponentBits);
    constexpr std::uint64_t kInfinity = kAllOnes << kFractionBits;
    constexpr std::uint64_t kNarrowQuiet = std::uint64_t{1} << (kFractionBits - 1);
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
    const std::uint64_t sign = Negative(v) ? kSign : 0;
    switch (KindOf(v)) {
        case Kind::kUnsupported:
            return kSign | kInfinity | kNarrowQuiet;
        case Kind::kNaN:
            return sign | kInfinity | kNarrowQuiet | ((v.significand << 1) >> (64 - kFractionBits));
        case Kind::kInfinite:
            return sign | kInfinity;
        case Kind::kZero:
            return sign;
        case Kind::kFinite:
            break;
    }
    const Unpacked u = Unpack(v);
    int exponent = u.exponent - kBias + kNarrowBias;  // the narrow format's biased exponent
    // Keep kFractionBits + 1 bits, fewer for a denormal, and round once.
    int shift = 63 - kFractionBits;
    if (exponent < 1) shift += 1 - exponent;
    U128 wide = static_cast<U128>(u.significand) << 64;
    // No sticky bit: a tie needs all the dropped bits within the 64 below.
    wide = shift < 128 ? wide >> shift : 0;
    std::uint64_t kept = static_cast<std::uint64_t>(wide >> 64);
    const auto rest = static_cast<std::uint64_t>(wide);
    if (rest > kLeadingBit || (rest == kLeadingBit && (kept & 1) != 0)) ++kept;
    // A denormal that rounds up to the leading bit carries into exponent 1.
    if (exponent < 1) return sign | kept;
    if ((kept >> (kFractionBits + 1)) != 0) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent >= static_cast<int>(kAllOnes)) return sign | kInfinity;
    return sign | (static_cast<std::uint64_t>(exponent) << kFractionBits) | (kept & kFractionMask);
}

}  // namespace
}  // namespace detail

SoftExtended FromFloat(float value)
{
    return detail::Widen<23, 8>(std::bit_cast<std::uint32_t>(value));
}
SoftExtended FromDouble(double value)
{
    return detail::Widen<52, 11>(std::bit_cast<std::uint64_t>(value));
}

SoftExtended FromUint64(std::uint64_t value)
{
    if (value == 0) return {};
    const int shift = std::countl_zero(value);
    return MakeSoftExtended(false, static_cast<unsigned>(63 - shift + detail::kBias), value << shift);
}

SoftExtended FromInt64(std::int64_t value)
{
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    SoftExtended result = FromUint64(magnitude);
    if (value < 0) result = Negate(result);
    return result;
}

float ToFloat(SoftExtended value)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(detail::Narrow<23, 8>(value)));
}

double ToDouble(SoftExtended value)
{
    return std::bit_cast<double>(detail::Narrow<52, 11>(value));
}

std::int64_t ToInt64(SoftExtended value)
{
    constexpr std::int64_t kIndefinite = INT64_MIN;
    if (!IsFinite(value)) return kIndefinite;
    if (IsZero(value)) return 0;
    const int exponent = static_cast<int>(detail::ExponentField(value)) - detail::kBias;
    if (exponent < 0) return 0;              // |value| < 1, denormals included
    if (exponent >= 63) return kIndefinite;  // -2^63 itself is that value too
    const std::uint64_t magnitude = value.significand >> (63 - exponent);
    return SignBit(value) ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace quorelix::soft
