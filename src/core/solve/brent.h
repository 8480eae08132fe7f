// Brent's method: a root of a function that changes sign over an interval,
// by inverse quadratic interpolation, secant steps and bisection. It never
// leaves the bracket, so it converges for any function that changes sign,
// including one that moves in steps (a quantity stored in single precision).
#pragma once

#include <functional>

#include "core/numeric/extended.h"

namespace quorelix {

struct RootBracket {
    Extended a = 0;  // f(a) and f(b) are of opposite signs, or one is zero
    Extended b = 0;
    Extended fa = 0;
    Extended fb = 0;
};

// Narrows the bracket until it is shorter than `tolerance` (plus a few ulps of
// the abscissa) or `maxEvaluations` calls of f were made. Returns the point of
// the last bracket where |f| is smallest. A NaN value of f is taken as
// "above": the caller keeps f defined inside its bracket.
Extended BrentRoot(const std::function<Extended(Extended)>& f, RootBracket bracket, Extended tolerance,
                   int maxEvaluations = 300);

}  // namespace quorelix
