// Reported sqrt and pow.
#include "core/numeric/math_reports.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors/message_box.h"
#include "core/numeric/extended.h"
#include "core/platform/program_name.h"

namespace quorelix {
namespace {

void ReportMathError(const char* function, const char* kind)
{
    ShowMessageBox({MathErrorText(function, kind), ExecutableFileName(), BoxIcon::Error, {}, true});
}

constexpr Extended kInfinity = kExtendedInfinity;
constexpr Extended kQuietNan = kExtendedQuietNaN;

// x to a non-negative integer power by squaring, each product in extended
// precision: for n = 2 this is x * x, for n = 4 (x * x) * (x * x).
Extended IntegerPower(Extended x, double n)
{
    if (n <= 4294967295.0) {
        // The same products in the same order, counted in an integer.
        auto bits = static_cast<std::uint32_t>(n);
        Extended result = 1;
        bool started = false;
        Extended base = x;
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
    Extended result = 1;
    bool started = false;
    Extended base = x;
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

Extended ReportedSqrt(double x)
{
    if (x == 0.0) return x;  // +0 and -0 are returned unchanged
    if (std::signbit(x)) {
        ReportMathError("sqrt", "DOMAIN");
        return kQuietNan;
    }
    return Sqrt(Extended(x));
}

Extended ReportedPow(double x, double y)
{
    // The computations' squares and fourth powers, first: within these
    // bounds the products neither overflow nor reach the double's smallest
    // normal, so nothing is reported or flushed and the general way below
    // gives these same products.
    const double size = std::fabs(x);
    if (y == 2 && size > 1e-150 && size < 1e150) return Extended(size) * size;
    if (y == 4 && size > 1e-75 && size < 1e75) {
        const Extended square = Extended(size) * size;
        return square * square;
    }
    if (std::isnan(x) || std::isnan(y)) return Extended(x) + y;
    if (x == 0.0 && y <= 0.0) {
        ReportMathError("pow", "DOMAIN");
        return y == 0.0 ? Extended(1) : kInfinity;
    }
    if (y == 0.0) return 1;
    const bool integral = std::isfinite(y) && std::trunc(y) == y;
    if (x < 0.0 && !integral) {
        ReportMathError("pow", "DOMAIN");
        return -kQuietNan;
    }
    Extended result;
    if (integral) {
        const Extended magnitude = IntegerPower(Abs(Extended(x)), std::fabs(y));
        const double power = std::fabs(y);
        const bool odd =
            power <= 4294967295.0 ? (static_cast<std::uint32_t>(power) & 1) != 0 : std::fmod(power, 2.0) == 1.0;
        const Extended signedMagnitude = (x < 0.0 && odd) ? -magnitude : magnitude;
        result = y > 0 ? signedMagnitude
                       : (signedMagnitude == 0 ? CopySign(kInfinity, signedMagnitude) : Extended(1) / signedMagnitude);
    } else {
        result = LibraryPow(x, y);
    }
    if (Abs(result) > Extended(DBL_MAX) && std::isfinite(x) && std::isfinite(y)) {
        ReportMathError("pow", "OVERFLOW");
        return CopySign(kInfinity, result);
    }
    if (result != 0 && Abs(result) < Extended(DBL_MIN)) return CopySign(Extended(0.0), result);
    return result;
}

}  // namespace quorelix
