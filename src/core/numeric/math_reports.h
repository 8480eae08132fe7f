// sqrt and pow with the C library's math-error reports: a domain or overflow
// error shows a modal box "<name>: <KIND> error" titled with the executable's
// file name, then the stated result is returned and the computation goes on.
// Both take double arguments and return their result unrounded, in extended
// precision.
#pragma once

#include <string>

#include "core/numeric/extended.h"

namespace quorelix {

// A sign bit set (a negative number or a negative not-a-number, but not -0)
// is a domain error whose result is a positive not-a-number.
Extended ReportedSqrt(double x);

// Zero to a non-positive power and a negative base to a fractional power are
// domain errors; a result beyond the double range is an overflow (+/-inf),
// one below it gives 0. Integer exponents are exact repeated products.
Extended ReportedPow(double x, double y);

// The box text "%s: %s error".
std::string MathErrorText(const char* function, const char* kind);

}  // namespace quorelix
