// Extended-precision arithmetic with the floating-point checks of the program's
// numeric model: division by zero, invalid operations and overflow raise the
// program's errors, quiet not-a-number arithmetic raises nothing, underflow and
// inexact results pass silently. Every operation is checked explicitly, so no
// signal is raised and no flag is polled.
#pragma once

#include <limits>

namespace quorelix {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended type with a 64-bit significand");

namespace checked {

// The complete checks, for operands or results that are not finite.
long double AddSlow(long double a, long double b);
long double SubSlow(long double a, long double b);
long double MulSlow(long double a, long double b);
long double DivSlow(long double a, long double b);
float ToSingleSlow(long double value);
double ToDoubleSlow(long double value);

namespace detail {
inline bool Finite(long double v)
{
    // False for infinities and NaN alike: NaN fails every comparison.
    return __builtin_fabsl(v) <= std::numeric_limits<long double>::max();
}
}  // namespace detail

// A finite result can only come from finite operands without a fault (an
// infinity or NaN operand gives an infinite or NaN result, or 0 for x / inf,
// which raises nothing either), so it is returned at once; everything else
// takes the complete checks.
inline long double Add(long double a, long double b)
{
    const long double r = a + b;
    return detail::Finite(r) ? r : AddSlow(a, b);
}
inline long double Sub(long double a, long double b)
{
    const long double r = a - b;
    return detail::Finite(r) ? r : SubSlow(a, b);
}
inline long double Mul(long double a, long double b)
{
    const long double r = a * b;
    return detail::Finite(r) ? r : MulSlow(a, b);
}
inline long double Div(long double a, long double b)
{
    // A zero divisor is never divided by.
    if (b != 0) {
        const long double r = a / b;
        if (detail::Finite(r)) return r;
    }
    return DivSlow(a, b);
}

// Rounds once, directly from extended, to a stored single-precision quantity.
inline float ToSingle(long double value)
{
    // Below the midpoint between the largest single and 2^128 the store cannot overflow.
    return __builtin_fabsl(value) < 0x1.ffffffp127L ? static_cast<float>(value) : ToSingleSlow(value);
}
// Rounds to a 64-bit argument (of sqrt, pow or ConvertTemperature).
inline double ToDouble(long double value)
{
    return __builtin_fabsl(value) < 0x1.fffffffffffff8p1023L ? static_cast<double>(value) : ToDoubleSlow(value);
}

}  // namespace checked

// An extended-precision value whose operators apply the checks above, so that a
// formula reads as written and is evaluated left to right in extended precision.
class Ext {
public:
    constexpr Ext(long double value = 0.0L) : value_(value) {}
    constexpr long double value() const { return value_; }

    friend Ext operator+(Ext a, Ext b) { return checked::Add(a.value_, b.value_); }
    friend Ext operator-(Ext a, Ext b) { return checked::Sub(a.value_, b.value_); }
    friend Ext operator*(Ext a, Ext b) { return checked::Mul(a.value_, b.value_); }
    friend Ext operator/(Ext a, Ext b) { return checked::Div(a.value_, b.value_); }

    float ToSingle() const { return checked::ToSingle(value_); }
    double ToDouble() const { return checked::ToDouble(value_); }

private:
    long double value_;
};

}  // namespace quorelix
