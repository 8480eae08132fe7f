// Brent's root finder, in the classic form of his zeroin: b is the best
// estimate, a the previous one, c the point that keeps the bracket [b, c].
#include "core/solve/brent.h"

#include <cmath>
#include <limits>

namespace quorelix {

long double BrentRoot(const std::function<long double(long double)>& f, RootBracket bracket, long double tolerance,
                      int maxEvaluations)
{
    constexpr long double kEpsilon = std::numeric_limits<long double>::epsilon();
    auto positive = [](long double v) { return std::isnan(v) || v > 0; };
    long double a = bracket.a, b = bracket.b, fa = bracket.fa, fb = bracket.fb;
    long double c = a, fc = fa;
    long double d = b - a, e = d;
    for (int evaluations = 0;; ++evaluations) {
        if (positive(fb) == positive(fc)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const long double tol1 = 2 * kEpsilon * std::fabs(b) + 0.5L * tolerance;
        const long double xm = 0.5L * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0 || evaluations >= maxEvaluations) return b;

        // Interpolate where it is safe and promising; bisect otherwise.
        bool bisect = true;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb) && fa != 0 && fc != 0 && std::isfinite(fa) &&
            std::isfinite(fc)) {
            const long double s = fb / fa;
            long double p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                const long double qa = fa / fc;
                const long double r = fb / fc;
                p = s * (2 * xm * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            if (q != 0 && 2 * p < std::fmin(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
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
        b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
        fb = f(b);
    }
}

}  // namespace quorelix
