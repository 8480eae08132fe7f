// Extended-precision arithmetic with the floating-point checks of the program's
// numeric model: division by zero, invalid operations and overflow raise the
// program's errors, quiet not-a-number arithmetic raises nothing, underflow and
// inexact results pass silently. Every operation is checked explicitly, so no
// signal is raised and no flag is polled.
#pragma once

#include <concepts>
#include <cstdint>

#if defined(QUORELIX_PORTABLE_ARITHMETIC)
#include "core/numeric/soft/soft_value.h"
#else
#include "core/numeric/x87/x87_extended.h"
#endif

namespace quorelix {

// An extended constant that a double does not hold: its decimal literal and
// the fields of the extended value nearest it, the biased exponent and the
// significand. The x87 build takes the literal and checks while compiling
// that the fields are its own; the software build takes the fields.
#if defined(QUORELIX_PORTABLE_ARITHMETIC)
#define QUORELIX_EXTENDED_CONSTANT(literal, biasedExponent, significand) \
    (::quorelix::Extended::FromBits(::quorelix::soft::MakeSoftExtended(false, biasedExponent, significand)))
#else
#define QUORELIX_EXTENDED_CONSTANT(literal, biasedExponent, significand) \
    (::quorelix::detail::CheckedConstant(literal, biasedExponent, significand))
namespace detail {
consteval long double CheckedConstant(long double literal, int biasedExponent, std::uint64_t significand)
{
    long double value = static_cast<long double>(significand);
    for (int e = biasedExponent - 16383 - 63; e > 0; --e) value *= 2;
    for (int e = biasedExponent - 16383 - 63; e < 0; ++e) value /= 2;
    if (value != literal) throw "the fields are not those of the literal";
    return literal;
}
}  // namespace detail
#endif

namespace checked {

// The complete checks, for operands or results that are not finite.
Extended AddSlow(Extended a, Extended b);
Extended SubSlow(Extended a, Extended b);
Extended MulSlow(Extended a, Extended b);
Extended DivSlow(Extended a, Extended b);
float ToSingleSlow(Extended value);
double ToDoubleSlow(Extended value);

// A finite result can only come from finite operands without a fault (an
// infinity or NaN operand gives an infinite or NaN result, or 0 for x / inf,
// which raises nothing either), so it is returned at once; everything else
// takes the complete checks.
inline Extended Add(Extended a, Extended b)
{
    const Extended r = a + b;
    return IsFinite(r) ? r : AddSlow(a, b);
}
inline Extended Sub(Extended a, Extended b)
{
    const Extended r = a - b;
    return IsFinite(r) ? r : SubSlow(a, b);
}
inline Extended Mul(Extended a, Extended b)
{
    const Extended r = a * b;
    return IsFinite(r) ? r : MulSlow(a, b);
}
inline Extended Div(Extended a, Extended b)
{
    // A zero divisor is never divided by.
    if (b != 0) {
        const Extended r = a / b;
        if (IsFinite(r)) return r;
    }
    return DivSlow(a, b);
}

// The same with a double right operand (a stored single, a unit factor). The
// complete checks take it converted, which is exact, so every result and
// error is the one above; kept as a double until then, on the x87 it is not
// stored as an extended value and read back at once on the usual path,
// which would wait for the store.
inline Extended AddDouble(Extended a, double b)
{
    const Extended r = a + Extended(b);
    return IsFinite(r) ? r : AddSlow(a, Extended(b));
}
inline Extended SubDouble(Extended a, double b)
{
    const Extended r = a - Extended(b);
    return IsFinite(r) ? r : SubSlow(a, Extended(b));
}
inline Extended MulDouble(Extended a, double b)
{
    const Extended r = a * Extended(b);
    return IsFinite(r) ? r : MulSlow(a, Extended(b));
}
inline Extended DivDouble(Extended a, double b)
{
    if (b != 0) {
        const Extended r = a / Extended(b);
        if (IsFinite(r)) return r;
    }
    return DivSlow(a, Extended(b));
}

// Rounds once, directly from extended, to a stored single-precision quantity.
inline float ToSingle(Extended value)
{
    return Abs(value) < kSingleStoreLimit ? static_cast<float>(value) : ToSingleSlow(value);
}
// Rounds to a 64-bit argument (of sqrt, pow or ConvertTemperature).
inline double ToDouble(Extended value)
{
    return Abs(value) < kDoubleStoreLimit ? static_cast<double>(value) : ToDoubleSlow(value);
}

}  // namespace checked

// An extended-precision value whose operators apply the checks above, so that a
// formula reads as written and is evaluated left to right in extended precision.
class Ext {
public:
    constexpr Ext() = default;
    template <typename T>
    requires std::constructible_from<Extended, T>
    constexpr Ext(T value) : value_(value) {}
    constexpr Extended value() const { return value_; }

    friend Ext operator+(Ext a, Ext b) { return checked::Add(a.value_, b.value_); }
    friend Ext operator-(Ext a, Ext b) { return checked::Sub(a.value_, b.value_); }
    friend Ext operator*(Ext a, Ext b) { return checked::Mul(a.value_, b.value_); }
    friend Ext operator/(Ext a, Ext b) { return checked::Div(a.value_, b.value_); }
    // A float or double on the right (that type exactly; any other operand
    // becomes an Ext) takes the checks' double versions: the same results.
    template <typename T>
    requires std::same_as<T, float> || std::same_as<T, double>
    friend Ext operator+(Ext a, T b) { return checked::AddDouble(a.value_, static_cast<double>(b)); }
    template <typename T>
    requires std::same_as<T, float> || std::same_as<T, double>
    friend Ext operator-(Ext a, T b) { return checked::SubDouble(a.value_, static_cast<double>(b)); }
    template <typename T>
    requires std::same_as<T, float> || std::same_as<T, double>
    friend Ext operator*(Ext a, T b) { return checked::MulDouble(a.value_, static_cast<double>(b)); }
    template <typename T>
    requires std::same_as<T, float> || std::same_as<T, double>
    friend Ext operator/(Ext a, T b) { return checked::DivDouble(a.value_, static_cast<double>(b)); }

    float ToSingle() const { return checked::ToSingle(value_); }
    double ToDouble() const { return checked::ToDouble(value_); }

private:
    Extended value_{};
};

}  // namespace quorelix
