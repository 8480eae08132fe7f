// x^y for double arguments, the exact value rounded once (to nearest, ties to
// even) to the x87 extended format, denormals and overflow included.
//
// The fast way computes y log2(x) and 2^z in 128-bit fixed point, to within a
// bound proved for each step, and answers only when both ends of its error
// interval round to the same extended value. Otherwise (results that are
// exact midpoints or lie within about 2^-45 ulp of one, and arguments whose
// bound is too wide) MPFR computes the value with exact rounding. The tables
// of the fast way are built with MPFR on the first call.
#pragma once

#include <optional>

#include "core/numeric/soft/soft_extended.h"

namespace quorelix::soft {

// For x positive and finite and y finite; anything else gives the indefinite
// NaN (the caller handles pow's other cases).
SoftExtended PowCorrectlyRounded(double x, double y);

// The fast way alone: nothing where its error bound leaves the rounding open.
std::optional<SoftExtended> PowFast(double x, double y);

// MPFR alone, at 64 bits with the x87's exponent range.
SoftExtended PowExact(double x, double y);

}  // namespace quorelix::soft
