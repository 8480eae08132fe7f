// Reported sqrt and pow.
#include "core/numeric/math_reports.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors/message_box.h"
#include "core/platform/program_name.h"

namespace quorelix {
namespace {

void ReportMathError(const char* function, const char* kind)
{
    ShowMessageBox({MathErrorText(function, kind), ExecutableFileName(), BoxIcon::Error, {}, true});
}

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kQuietNan = std::numeric_limits<long double>::quiet_NaN();

// x to a non-negative integer power by squaring, each product in extended
// precision: for n = 2 this is x * x, for n = 4 (x * x) * (x * x).
long double IntegerPower(long double x, double n)
{
    if (n <= 4294967295.0) {
        // The same products in the same order, counted in an integer.
        auto bits = static_cast<std::uint32_t>(n);
        long double result = 1.0L;
        bool started = false;
        long double base = x;
        for (;;) {
            if ((bits & 1) != 0) {
                result = started ? result * base : base;
                started = true;
            }
            bits >>= 1;
            if (bits == 0) break;
            base = base * base;
        }
        return result;
    }
    long double result = 1.0L;
    bool started = false;
    long double base = x;
    for (;;) {
        if (std::fmod(n, 2.0) == 1.0) {
            result = started ? result * base : base;
            started = true;
        }
        n = std::floor(n / 2.0);
        if (n == 0.0) break;
        base = base * base;
    }
    return result;
}

}  // namespace

std::string MathErrorText(const char* function, const char* kind)
{
    return std::string(function) + ": " + kind + " error";
}

long double ReportedSqrt(double x)
{
    if (x == 0.0) return x;  // +0 and -0 are returned unchanged
    if (std::signbit(x)) {
        ReportMathError("sqrt", "DOMAIN");
        return kQuietNan;
    }
    return std::sqrt(static_cast<long double>(x));
}

long double ReportedPow(double x, double y)
{
    // The computations' squares and fourth powers, first: within these
    // bounds the products neither overflow nor reach the double's smallest
    // normal, so nothing is reported or flushed and the general way below
    // gives these same products.
    const double size = std::fabs(x);
    if (y == 2 && size > 1e-150 && size < 1e150) return static_cast<long double>(size) * size;
    if (y == 4 && size > 1e-75 && size < 1e75) {
        const long double square = static_cast<long double>(size) * size;
        return square * square;
    }
    if (std::isnan(x) || std::isnan(y)) return static_cast<long double>(x) + y;
    if (x == 0.0 && y <= 0.0) {
        ReportMathError("pow", "DOMAIN");
        return y == 0.0 ? 1.0L : kInfinity;
    }
    if (y == 0.0) return 1.0L;
    const bool integral = std::isfinite(y) && std::trunc(y) == y;
    if (x < 0.0 && !integral) {
        ReportMathError("pow", "DOMAIN");
        return -kQuietNan;
    }
    long double result;
    if (integral) {
        const long double magnitude = IntegerPower(std::fabs(static_cast<long double>(x)), std::fabs(y));
        const double power = std::fabs(y);
        const bool odd =
            power <= 4294967295.0 ? (static_cast<std::uint32_t>(power) & 1) != 0 : std::fmod(power, 2.0) == 1.0;
        const long double signedMagnitude = (x < 0.0 && odd) ? -magnitude : magnitude;
        result = y > 0 ? signedMagnitude
                       : (signedMagnitude == 0 ? std::copysign(kInfinity, signedMagnitude) : 1.0L / signedMagnitude);
    } else {
        result = std::pow(static_cast<long double>(x), static_cast<long double>(y));
    }
    if (std::fabs(result) > static_cast<long double>(DBL_MAX) && std::isfinite(x) && std::isfinite(y)) {
        ReportMathError("pow", "OVERFLOW");
        return std::copysign(kInfinity, result);
    }
    if (result != 0 && std::fabs(result) < static_cast<long double>(DBL_MIN)) return std::copysign(0.0L, result);
    return result;
}

}  // namespace quorelix
