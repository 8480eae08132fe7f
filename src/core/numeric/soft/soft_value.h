// The extended type in software: a value over SoftExtended with the
// arithmetic operators, comparisons and conversions of a floating-point type,
// each rounded as the x87 rounds it. There is no conversion from long double,
// which is another format where this type is needed, and none to a narrower
// type that is not written out.
#pragma once

#include <bit>
#include <cstdint>

#include "core/numeric/soft/soft_extended.h"

namespace quorelix {

class Extended {
public:
    constexpr Extended() = default;
    // Integers convert exactly, as soft::FromInt64 and FromUint64 do, here
    // also while compiling.
    constexpr Extended(int v) : bits_(FromInteger(v < 0, Magnitude(v))) {}
    constexpr Extended(long v) : bits_(FromInteger(v < 0, Magnitude(v))) {}
    constexpr Extended(long long v) : bits_(FromInteger(v < 0, Magnitude(v))) {}
    constexpr Extended(unsigned v) : bits_(FromInteger(false, v)) {}
    constexpr Extended(unsigned long v) : bits_(FromInteger(false, v)) {}
    constexpr Extended(unsigned long long v) : bits_(FromInteger(false, v)) {}
    Extended(float v) : bits_(soft::FromFloat(v)) {}
    Extended(double v) : bits_(soft::FromDouble(v)) {}
    Extended(long double) = delete;

    static constexpr Extended FromBits(soft::SoftExtended bits)
    {
        Extended v;
        v.bits_ = bits;
        return v;
    }
    constexpr soft::SoftExtended Bits() const { return bits_; }

    explicit operator double() const { return soft::ToDouble(bits_); }
    explicit operator float() const { return soft::ToFloat(bits_); }

    friend Extended operator+(Extended a, Extended b) { return FromBits(soft::Add(a.bits_, b.bits_)); }
    friend Extended operator-(Extended a, Extended b) { return FromBits(soft::Sub(a.bits_, b.bits_)); }
    friend Extended operator*(Extended a, Extended b) { return FromBits(soft::Mul(a.bits_, b.bits_)); }
    friend Extended operator/(Extended a, Extended b) { return FromBits(soft::Div(a.bits_, b.bits_)); }
    friend constexpr Extended operator-(Extended a) { return FromBits(soft::Negate(a.bits_)); }
    friend constexpr Extended operator+(Extended a) { return a; }
    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    friend constexpr bool operator==(Extended a, Extended b) { return soft::Equal(a.bits_, b.bits_); }
    friend constexpr bool operator<(Extended a, Extended b) { return soft::Less(a.bits_, b.bits_); }
    friend constexpr bool operator<=(Extended a, Extended b) { return soft::LessEqual(a.bits_, b.bits_); }
    friend constexpr bool operator>(Extended a, Extended b) { return soft::Less(b.bits_, a.bits_); }
    friend constexpr bool operator>=(Extended a, Extended b) { return soft::LessEqual(b.bits_, a.bits_); }

private:
    static constexpr std::uint64_t Magnitude(long long v)
    {
        return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    }
    static constexpr soft::SoftExtended FromInteger(bool negative, std::uint64_t magnitude)
    {
        if (magnitude == 0) return {};
        const int shift = std::countl_zero(magnitude);
        return soft::MakeSoftExtended(negative, static_cast<unsigned>(16383 + 63 - shift), magnitude << shift);
    }

    soft::SoftExtended bits_{};
};

inline constexpr const char* kArithmeticName = "software extended";

inline constexpr Extended kExtendedInfinity = Extended::FromBits(soft::MakeSoftExtended(false, 0x7fff, 1ull << 63));
inline constexpr Extended kExtendedQuietNaN =
    Extended::FromBits(soft::MakeSoftExtended(false, 0x7fff, 0xC000000000000000ull));
inline constexpr Extended kExtendedMax = Extended::FromBits(soft::MakeSoftExtended(false, 0x7ffe, ~0ull));
inline constexpr Extended kExtendedEpsilon = Extended::FromBits(soft::MakeSoftExtended(false, 16383 - 63, 1ull << 63));
// 0x1.ffffffp127 and 0x1.fffffffffffff8p1023: a store of this magnitude or more overflows.
inline constexpr Extended kSingleStoreLimit =
    Extended::FromBits(soft::MakeSoftExtended(false, 16383 + 127, 0xFFFFFF8000000000ull));
inline constexpr Extended kDoubleStoreLimit =
    Extended::FromBits(soft::MakeSoftExtended(false, 16383 + 1023, 0xFFFFFFFFFFFFFC00ull));

constexpr Extended Abs(Extended v)
{
    return Extended::FromBits(soft::Abs(v.Bits()));
}
constexpr bool IsFinite(Extended v)
{
    return soft::IsFinite(v.Bits());
}
constexpr bool IsNaN(Extended v)
{
    return soft::IsNaN(v.Bits());
}
constexpr bool IsInf(Extended v)
{
    return soft::IsInf(v.Bits());
}
constexpr bool SignBit(Extended v)
{
    return soft::SignBit(v.Bits());
}
constexpr Extended CopySign(Extended magnitude, Extended sign)
{
    return SignBit(sign) ? -Abs(magnitude) : Abs(magnitude);
}
// fmin and fmax: a NaN loses to a number.
constexpr Extended FMin(Extended a, Extended b)
{
    if (IsNaN(a)) return b;
    if (IsNaN(b)) return a;
    return b < a ? b : a;
}
constexpr Extended FMax(Extended a, Extended b)
{
    if (IsNaN(a)) return b;
    if (IsNaN(b)) return a;
    return a < b ? b : a;
}
inline Extended Sqrt(Extended v)
{
    return Extended::FromBits(soft::Sqrt(v.Bits()));
}
// The natural logarithm, e^v and x^y, correctly rounded.
Extended Log(Extended v);
Extended Exp(Extended v);
Extended Pow(Extended x, Extended y);
// x^y correctly rounded, for the cases powl computes (not an integer y, x
// positive and finite).
Extended LibraryPow(double x, double y);

// The fields of a value, as the x87's memory format holds them.
struct ExtendedFields {
    std::uint64_t significand;
    int biasedExponent;  // without the sign
};
constexpr ExtendedFields FieldsOf(Extended value)
{
    return {value.Bits().significand, value.Bits().signAndExponent & 0x7fff};
}

}  // namespace quorelix
