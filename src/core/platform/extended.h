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

long double Add(long double a, long double b);
long double Sub(long double a, long double b);
long double Mul(long double a, long double b);
long double Div(long double a, long double b);

// Rounds once, directly from extended, to a stored single-precision quantity.
float ToSingle(long double value);
// Rounds to a 64-bit argument (of sqrt, pow or ConvertTemperature).
double ToDouble(long double value);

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
