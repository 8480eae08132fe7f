// The math library's extended pow for the gas rows of a sheet, computed
// without calling it where its result is certain.
//
// For a base in [0.5, 1), powl(x, y) is 2^n (1 + f2xm1(f)): w = y log2(x) is
// found to well beyond extended precision, n is the integer nearest w and f is
// w - n rounded to extended. The last two steps are the same x87 instructions
// here. What is left is to round w - n as powl does: w is known here to
// within 2^-83 of itself, and where w - n lies closer than 2^-72 |w| to a
// rounding midpoint of f, where powl's rounding might go the other way, there
// is no answer and the caller asks powl. Once a process, the first power
// compares the two ways on a set of arguments; a math library that computes
// powl another way turns the quick way off.
#pragma once

#include <optional>

namespace quorelix {

class QuickPowers {
public:
    // log2(x), once for every power of the base. Bases outside [0.5, 1) give
    // no answers.
    explicit QuickPowers(double x);

    // x^y as powl(x, y) returns it, for y in [2^-50, 4) and not an integer, or
    // nothing where that is not certain.
    std::optional<long double> Power(double y) const;

private:
    bool usable_ = false;
    double log2High_ = 0;  // log2(x) = log2High_ + log2Low_ to within 2^-83 relative
    double log2Low_ = 0;
};

}  // namespace quorelix
