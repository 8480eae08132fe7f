// Brent's root finder, in the classic form of his zeroin: b is the best
// estimate, a the previous one, c the point that keeps the bracket [b, c].
#include "core/solve/brent.h"

#include "core/numeric/extended.h"

namespace quorelix {

// Keeps the root between b and c while a holds the previous estimate, and calls f once per pass,
// at the new b. The values at the bracket's ends come from the caller, so f is not called for them
// and they do not count towards maxEvaluations.
Extended BrentRoot(const std::function<Extended(Extended)>& f, RootBracket bracket, Extended tolerance,
                   int maxEvaluations)
{
    constexpr Extended kEpsilon = kExtendedEpsilon;
    auto positive = [](Extended v) { return IsNaN(v) || v > 0; };
    Extended a = bracket.a, b = bracket.b, fa = bracket.fa, fb = bracket.fb;
    Extended c = a, fc = fa;
    Extended d = b - a, e = d;
    for (int evaluations = 0;; ++evaluations) {
        // The new b fell on c's side of the root, so the sign change now lies between b and the
        // previous point a, which becomes c.
        if (positive(fb) == positive(fc)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (Abs(fc) < Abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const Extended tol1 = 2 * kEpsilon * Abs(b) + Extended(0.5) * tolerance;
        const Extended xm = Extended(0.5) * (c - b);
        if (Abs(xm) <= tol1 || fb == 0 || evaluations >= maxEvaluations) return b;

        // Interpolate where it is safe and promising; bisect otherwise.
        bool bisect = true;
        if (Abs(e) >= tol1 && Abs(fa) > Abs(fb) && fa != 0 && fc != 0 && IsFinite(fa) && IsFinite(fc)) {
            const Extended s = fb / fa;
            Extended p, q;
            // Two distinct points allow only a secant step; three allow inverse quadratic
            // interpolation.
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                const Extended qa = fa / fc;
                const Extended r = fb / fc;
                p = s * (2 * xm * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = Abs(p);
            // The step p / q must stay within about three quarters of the way from b to c and be
            // under half the step before last. A step away from c makes 3 * xm * q negative and
            // fails too.
            if (q != 0 && 2 * p < FMin(3 * xm * q - Abs(tol1 * q), Abs(e * q))) {
                e = d;
                d = p / q;
                bisect = false;
            }
        }
        if (bisect) {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        // Moves at least tol1 towards c, so that b cannot stall beside the root.
        b += Abs(d) > tol1 ? d : CopySign(tol1, xm);
        fb = f(b);
    }
}

}  // namespace quorelix
