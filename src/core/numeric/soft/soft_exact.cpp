// What the software extended type takes from MPFR: the exact conversions
// between decimal text and the format, the logarithm and pow, each rounded
// once to the x87's 64 bits and exponent range, denormals included.
#include <cstdint>
#include <string>
// After <cstdint>: MPFR declares its intmax_t functions only then.
#include <mpfr.h>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/exact_decimal.h"
#include "core/numeric/soft/soft_pow.h"

namespace quorelix {
namespace {

using soft::SoftExtended;

// An MPFR number of 64 bits, restricted to the x87's exponent range while it lives.
class X87Range {
public:
    X87Range() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax())
    {
        // The smallest denormal is 2^-16445 = 0.5 2^-16444, the largest
        // finite value just below 2^16384.
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    ~X87Range()
    {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }
    X87Range(const X87Range&) = delete;
    X87Range& operator=(const X87Range&) = delete;

private:
    mpfr_exp_t savedMin_;
    mpfr_exp_t savedMax_;
};

// A value rounded to 64 bits in the x87's range (with subnormalize), as its encoding.
SoftExtended Packed(mpfr_t value)
{
    const bool negative = mpfr_signbit(value) != 0;
    if (mpfr_nan_p(value) != 0) return soft::kSoftIndefinite;
    if (mpfr_inf_p(value) != 0) return soft::MakeSoftExtended(negative, 0x7fff, std::uint64_t{1} << 63);
    if (mpfr_zero_p(value) != 0) return soft::MakeSoftExtended(negative, 0, 0);
    const mpfr_exp_t e = mpfr_get_exp(value);  // value = s 2^e, s in [1/2, 1)
    mpfr_t scaled;
    mpfr_init2(scaled, 64);
    mpfr_abs(scaled, value, MPFR_RNDN);
    mpfr_set_exp(scaled, 64);  // exact: the 64 bits become an integer
    std::uint64_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
    mpfr_clear(scaled);
    int biased = static_cast<int>(e) - 1 + 16383;
    if (biased < 1) {  // subnormalized, so the shift drops only zeros
        significand >>= 1 - biased;
        biased = 0;
    }
    return soft::MakeSoftExtended(negative, static_cast<unsigned>(biased), significand);
}

// The exact value of an encoding (finite), in `out` of 64 bits.
void Unpacked(SoftExtended v, mpfr_t out)
{
    const int field = v.signAndExponent & 0x7fff;
    const int exponent = (field == 0 ? 1 : field) - 16383 - 63;
    mpfr_set_uj_2exp(out, v.significand, exponent, MPFR_RNDN);
    if (soft::SignBit(v)) mpfr_neg(out, out, MPFR_RNDN);
}

}  // namespace

std::optional<Extended> NearestExtended(const std::string& text)
{
    mpfr_t value;
    mpfr_init2(value, 64);
    SoftExtended bits;
    char* end = nullptr;
    {
        const X87Range range;
        int ternary = mpfr_strtofr(value, text.c_str(), &end, 10, MPFR_RNDN);
        ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
        mpfr_subnormalize(value, ternary, MPFR_RNDN);
        bits = Packed(value);
    }
    mpfr_clear(value);
    if (end != text.c_str() + text.size()) return std::nullopt;
    if (soft::IsInf(bits)) return std::nullopt;  // beyond the extended range
    return Extended::FromBits(bits);
}

DecimalDigits LeadingDigitsByPrinting(Extended magnitude, int count)
{
    mpfr_t value;
    mpfr_init2(value, 64);
    Unpacked(magnitude.Bits(), value);
    mpfr_exp_t exponent = 0;
    // The exact value truncated to `count` digits: 0.d1d2... * 10^exponent.
    char* digits = mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(count), value, MPFR_RNDZ);
    DecimalDigits out;
    out.digits = digits;
    out.exponent = static_cast<int>(exponent) - 1;
    mpfr_free_str(digits);
    mpfr_clear(value);
    return out;
}

namespace {

// The exact value of any encoding: NaNs as NaN, infinities as such.
void Loaded(Extended v, mpfr_t out)
{
    if (IsNaN(v)) {
        mpfr_set_nan(out);
    } else if (IsInf(v)) {
        mpfr_set_inf(out, SignBit(v) ? -1 : 1);
    } else {
        Unpacked(v.Bits(), out);
    }
}

// f(args...) rounded once into the x87 format.
template <typename Function, typename... Values>
Extended Rounded(Function f, Values... values)
{
    mpfr_t arguments[sizeof...(Values)];
    int i = 0;
    for (Extended v : {values...}) {
        mpfr_init2(arguments[i], 64);
        Loaded(v, arguments[i++]);
    }
    mpfr_t result;
    mpfr_init2(result, 64);
    SoftExtended bits;
    {
        const X87Range range;
        int ternary = 0;
        if constexpr (sizeof...(Values) == 1) {
            ternary = f(result, arguments[0], MPFR_RNDN);
        } else {
            ternary = f(result, arguments[0], arguments[1], MPFR_RNDN);
        }
        ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
        mpfr_subnormalize(result, ternary, MPFR_RNDN);
        bits = mpfr_nan_p(result) != 0 ? soft::kSoftIndefinite : Packed(result);
    }
    mpfr_clear(result);
    for (mpfr_t& a : arguments) mpfr_clear(a);
    return Extended::FromBits(bits);
}

}  // namespace

Extended Log(Extended v)
{
    return IsNaN(v) ? v : Rounded(mpfr_log, v);
}

Extended Exp(Extended v)
{
    return IsNaN(v) ? v : Rounded(mpfr_exp, v);
}

Extended Pow(Extended x, Extended y)
{
    // A NaN propagates as through the x87's arithmetic, but 1^y and x^0 are 1.
    if ((IsNaN(x) || IsNaN(y)) && !(x == 1) && !(y == 0)) return x + y;
    return Rounded(mpfr_pow, x, y);
}

Extended LibraryPow(double x, double y)
{
    // What reaches here: y not an integer, x not negative.
    if (x == 0) return y > 0 ? Extended(0.0) : kExtendedInfinity;
    if (y != y || x != x) return Extended(x) + y;
    const double size = x;
    if (size == __builtin_inf() || y == __builtin_inf() || y == -__builtin_inf()) {
        const bool large = size == __builtin_inf() ? y > 0 : (size > 1) == (y > 0);
        if (size == 1) return 1;
        return large ? kExtendedInfinity : Extended(0.0);
    }
    return Extended::FromBits(soft::PowCorrectlyRounded(x, y));
}

}  // namespace quorelix
