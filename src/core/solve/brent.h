// Brent's method: a root of a function that changes sign over an interval,
// by inverse quadratic interpolation, secant steps and bisection. It never
// leaves the bracket, so it converges for any function that changes sign,
// including one that moves in steps (a quantity stored in single precision).
#pragma once

#include <functional>

namespace quorelix {

struct RootBracket {
    long double a = 0;  // f(a) and f(b) are of opposite signs, or one is zero
    long double b = 0;
    long double fa = 0;
    long double fb = 0;
};

// Narrows the bracket until it is shorter than `tolerance` (plus a few ulps of
// the abscissa) or `maxEvaluations` calls of f were made. Returns the point of
// the last bracket where |f| is smallest. A NaN value of f is taken as
// "above": the caller keeps f defined inside its bracket.
long double BrentRoot(const std::function<long double(long double)>& f, RootBracket bracket, long double tolerance,
                      int maxEvaluations = 300);

}  // namespace quorelix
