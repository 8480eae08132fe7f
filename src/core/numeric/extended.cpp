// Checked extended-precision operations.
//
// The checks mirror what an x87 unit with the division-by-zero, invalid and
// overflow exceptions unmasked would report; results that raise nothing are the
// hardware's own. Divisions by zero are never executed, so sanitizers that trap
// on them stay quiet.
#include "core/numeric/extended.h"

#include <cmath>

#include "core/errors/errors.h"

namespace quorelix::checked {
namespace {

bool IsNan(long double v)
{
    return std::isnan(v);
}
bool IsInf(long double v)
{
    return std::isinf(v);
}

// An infinite result from finite operands is an overflow.
long double CheckOverflow(long double result, long double a, long double b)
{
    if (IsInf(result) && !IsInf(a) && !IsInf(b)) throw OverflowError();
    return result;
}

}  // namespace

long double AddSlow(long double a, long double b)
{
    if (IsNan(a) || IsNan(b)) return a + b;
    if (IsInf(a) && IsInf(b) && std::signbit(a) != std::signbit(b)) throw InvalidOperationError();
    return CheckOverflow(a + b, a, b);
}

long double SubSlow(long double a, long double b)
{
    if (IsNan(a) || IsNan(b)) return a - b;
    if (IsInf(a) && IsInf(b) && std::signbit(a) == std::signbit(b)) throw InvalidOperationError();
    return CheckOverflow(a - b, a, b);
}

long double MulSlow(long double a, long double b)
{
    if (IsNan(a) || IsNan(b)) return a * b;
    if ((a == 0 && IsInf(b)) || (IsInf(a) && b == 0)) throw InvalidOperationError();
    return CheckOverflow(a * b, a, b);
}

long double DivSlow(long double a, long double b)
{
    if (IsNan(a) || IsNan(b)) return b == 0 ? a : a / b;
    if (b == 0) {
        if (a == 0) throw InvalidOperationError();
        if (!IsInf(a)) throw DivisionByZeroError();
        // An infinite dividend divided by zero stays infinite without a fault.
        const bool negative = std::signbit(a) != std::signbit(b);
        return negative ? -std::numeric_limits<long double>::infinity() : std::numeric_limits<long double>::infinity();
    }
    if (IsInf(a) && IsInf(b)) throw InvalidOperationError();
    return CheckOverflow(a / b, a, b);
}

float ToSingleSlow(long double value)
{
    // Values at or beyond the midpoint between the largest single and 2^128
    // round to infinity: that store overflows.
    constexpr long double kLimit = 0x1.ffffffp127L;
    if (!IsNan(value) && !IsInf(value) && std::fabs(value) >= kLimit) throw OverflowError();
    return static_cast<float>(value);
}

double ToDoubleSlow(long double value)
{
    constexpr long double kLimit = 0x1.fffffffffffff8p1023L;
    if (!IsNan(value) && !IsInf(value) && std::fabs(value) >= kLimit) throw OverflowError();
    return static_cast<double>(value);
}

}  // namespace quorelix::checked
