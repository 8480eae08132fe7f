// Checked extended-precision operations.
//
// The checks mirror what an x87 unit with the division-by-zero, invalid and
// overflow exceptions unmasked would report; results that raise nothing are the
// hardware's own. Divisions by zero are never executed, so sanitizers that trap
// on them stay quiet.
#include "core/numeric/extended.h"

#include "core/errors/errors.h"

namespace quorelix::checked {
namespace {

// An infinite result from finite operands is an overflow.
Extended CheckOverflow(Extended result, Extended a, Extended b)
{
    if (IsInf(result) && !IsInf(a) && !IsInf(b)) throw OverflowError();
    return result;
}

}  // namespace

Extended AddSlow(Extended a, Extended b)
{
    if (IsNaN(a) || IsNaN(b)) return a + b;
    if (IsInf(a) && IsInf(b) && SignBit(a) != SignBit(b)) throw InvalidOperationError();
    return CheckOverflow(a + b, a, b);
}

Extended SubSlow(Extended a, Extended b)
{
    if (IsNaN(a) || IsNaN(b)) return a - b;
    if (IsInf(a) && IsInf(b) && SignBit(a) == SignBit(b)) throw InvalidOperationError();
    return CheckOverflow(a - b, a, b);
}

Extended MulSlow(Extended a, Extended b)
{
    if (IsNaN(a) || IsNaN(b)) return a * b;
    if ((a == 0 && IsInf(b)) || (IsInf(a) && b == 0)) throw InvalidOperationError();
    return CheckOverflow(a * b, a, b);
}

Extended DivSlow(Extended a, Extended b)
{
    if (IsNaN(a) || IsNaN(b)) return b == 0 ? a : a / b;
    if (b == 0) {
        if (a == 0) throw InvalidOperationError();
        if (!IsInf(a)) throw DivisionByZeroError();
        // An infinite dividend divided by zero stays infinite without a fault.
        const bool negative = SignBit(a) != SignBit(b);
        return negative ? -kExtendedInfinity : kExtendedInfinity;
    }
    if (IsInf(a) && IsInf(b)) throw InvalidOperationError();
    return CheckOverflow(a / b, a, b);
}

float ToSingleSlow(Extended value)
{
    // Values at or beyond the midpoint between the largest single and 2^128
    // round to infinity: that store overflows.
    if (!IsNaN(value) && !IsInf(value) && Abs(value) >= kSingleStoreLimit) throw OverflowError();
    return static_cast<float>(value);
}

double ToDoubleSlow(Extended value)
{
    if (!IsNaN(value) && !IsInf(value) && Abs(value) >= kDoubleStoreLimit) throw OverflowError();
    return static_cast<double>(value);
}

}  // namespace quorelix::checked
