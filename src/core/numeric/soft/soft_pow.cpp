// x^y correctly rounded to the extended format: 128-bit fixed point with an
// error bound, MPFR where the bound does not settle the rounding.
//
// Fixed-point formats: Qa.b holds a value times 2^b in a 128-bit integer.
// Error bounds below are in units of the last place of the named format.
//
// log2(x): x = m 2^k, m in [1, 2) with 53 bits. The top 8 bits of m's fraction
// pick r, a 64-bit approximation of 1 / (the middle of m's interval); m r is
// exact in 128 bits and t = m r - 1 has |t| < 2^-8.99. Then
// log2(x) = k + log2(1/r) + log2(e) ln(1 + t), the table holding log2(1/r)
// rounded to Q0.128 and ln(1 + t) a 12-term series (remainder < 2^-120).
// L = log2(x) in Q11.116 is within 2^-114 of the true value.
//
// z = y L in Q15.112 from the exact product of y's 53-bit integer and L,
// truncated: within |y| 2^-114 + 2^-112.
//
// 2^z = 2^n 2^(j1/64) 2^(j2/4096) e^w, w = g ln 2 < 2^-12.5, the tables'
// values rounded to Q1.127 and e^w - 1 an 8-term series (remainder < 2^-130).
// The product M in Q1.127 is within 32 units of 2^(z - n).
#include "core/numeric/soft/soft_pow.h"

#include <gmp.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace quorelix::soft {
namespace {

using detail::U128;
__extension__ typedef __int128 I128;

constexpr U128 kOne128 = 1;

// floor(a b / 2^128).
inline U128 MulHigh(U128 a, U128 b)
{
    const auto a0 = static_cast<std::uint64_t>(a);
    const auto a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b);
    const auto b1 = static_cast<std::uint64_t>(b >> 64);
    const U128 low = static_cast<U128>(a0) * b0;
    const U128 cross1 = static_cast<U128>(a0) * b1;
    const U128 cross2 = static_cast<U128>(a1) * b0;
    const U128 middle = (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
    return static_cast<U128>(a1) * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

constexpr int kLogTerms = 12;
constexpr int kExpTerms = 8;

struct PowTables {
    std::uint64_t reciprocal[256];         // about 2^64 / (1 + (i + 1/2) / 256)
    U128 log2OfInverse[256];               // log2(2^64 / reciprocal[i]), Q0.128
    U128 exp2Coarse[64];                   // 2^(j / 64), Q1.127
    U128 exp2Fine[64];                     // 2^(j / 4096), Q1.127
    U128 log2e;                            // Q1.127
    U128 ln2;                              // Q0.128
    U128 inverse[kLogTerms + 1];           // 1/n, Q0.128, from n = 2
    U128 inverseFactorial[kExpTerms + 1];  // 1/n!, Q0.128, from n = 2
};

// value 2^fractionBits rounded to an integer below 2^128.
U128 ToFixed(mpfr_t value, int fractionBits)
{
    mpfr_t scaled;
    mpfr_init2(scaled, 256);
    mpfr_mul_2si(scaled, value, fractionBits, MPFR_RNDN);
    mpz_t integer;
    mpz_init(integer);
    mpfr_get_z(integer, scaled, MPFR_RNDN);
    std::uint64_t words[2] = {0, 0};
    mpz_export(words, nullptr, -1, sizeof words[0], 0, 0, integer);
    mpz_clear(integer);
    mpfr_clear(scaled);
    return (static_cast<U128>(words[1]) << 64) | words[0];
}

PowTables BuildTables()
{
    PowTables tables{};
    mpfr_t v;
    mpfr_init2(v, 256);
    for (int i = 0; i < 256; ++i) {
        tables.reciprocal[i] = static_cast<std::uint64_t>((kOne128 << 73) / static_cast<unsigned>(513 + 2 * i));
        mpfr_set_uj_2exp(v, tables.reciprocal[i], -64, MPFR_RNDN);
        mpfr_log2(v, v, MPFR_RNDN);
        mpfr_neg(v, v, MPFR_RNDN);
        tables.log2OfInverse[i] = ToFixed(v, 128);
    }
    for (int j = 0; j < 64; ++j) {
        mpfr_set_si_2exp(v, j, -6, MPFR_RNDN);
        mpfr_exp2(v, v, MPFR_RNDN);
        tables.exp2Coarse[j] = ToFixed(v, 127);
        mpfr_set_si_2exp(v, j, -12, MPFR_RNDN);
        mpfr_exp2(v, v, MPFR_RNDN);
        tables.exp2Fine[j] = ToFixed(v, 127);
    }
    mpfr_set_ui(v, 1, MPFR_RNDN);
    mpfr_exp(v, v, MPFR_RNDN);
    mpfr_log2(v, v, MPFR_RNDN);
    tables.log2e = ToFixed(v, 127);
    mpfr_const_log2(v, MPFR_RNDN);
    tables.ln2 = ToFixed(v, 128);
    mpfr_clear(v);
    const U128 almostOne = ~U128{0};
    U128 factorial = 1;
    for (int n = 2; n <= kLogTerms; ++n) tables.inverse[n] = almostOne / static_cast<unsigned>(n);
    for (int n = 2; n <= kExpTerms; ++n) {
        factorial *= static_cast<unsigned>(n);
        tables.inverseFactorial[n] = almostOne / factorial;
    }
    return tables;
}

const PowTables& Tables()
{
    static const PowTables tables = BuildTables();
    return tables;
}

// m 2^(n - 127) for m > 0, rounded.
SoftExtended RoundFixed(U128 m, int n)
{
    const int shift = detail::CountLeadingZeros(m);
    m <<= shift;
    return detail::RoundPack(false, n - shift + detail::kBias, static_cast<std::uint64_t>(m >> 64),
                             static_cast<std::uint64_t>(m));
}

bool InDomain(double x, double y)
{
    return x > 0 && std::isfinite(x) && std::isfinite(y);
}

constexpr SoftExtended kOne{detail::kLeadingBit, detail::kBias};

}  // namespace

std::optional<SoftExtended> PowFast(double x, double y)
{
    if (!InDomain(x, y)) return kSoftIndefinite;
    if (y == 0 || x == 1) return kOne;
    const PowTables& tables = Tables();

    // x = (mantissa / 2^52) 2^k, the mantissa with 53 bits.
    const auto xBits = std::bit_cast<std::uint64_t>(x);
    const auto xExponent = static_cast<int>(xBits >> 52);
    std::uint64_t mantissa = xBits & 0x000fffffffffffffu;
    int k = xExponent - 1023;
    if (xExponent == 0) {
        const int shift = std::countl_zero(mantissa) - 11;
        mantissa <<= shift;
        k = -1022 - shift;
    } else {
        mantissa |= std::uint64_t{1} << 52;
    }
    const int index = static_cast<int>((mantissa >> 44) & 0xff);
    // t = m r - 1, exact, as a magnitude in Q0.128 and a sign.
    const U128 product = static_cast<U128>(mantissa) * tables.reciprocal[index];
    const U128 unit116 = kOne128 << 116;
    const bool tNegative = product < unit116;
    const U128 u = (tNegative ? unit116 - product : product - unit116) << 12;
    // ln(1 + t) = t - t^2 (1/2 - t/3 + t^2/4 - ...), every partial sum positive.
    U128 series = tables.inverse[kLogTerms];
    for (int n = kLogTerms - 1; n >= 2; --n) {
        const U128 next = MulHigh(u, series);
        series = tNegative ? tables.inverse[n] + next : tables.inverse[n] - next;
    }
    const U128 square = MulHigh(MulHigh(u, u), series);
    const U128 lnMagnitude = tNegative ? u + square : u - square;
    const U128 log2Magnitude = MulHigh(lnMagnitude, tables.log2e) << 1;  // Q0.128
    I128 log2x = (static_cast<I128>(k) << 116) + static_cast<I128>(tables.log2OfInverse[index] >> 12);
    log2x += tNegative ? -static_cast<I128>(log2Magnitude >> 12) : static_cast<I128>(log2Magnitude >> 12);

    // Far out of range the answer is certain without the exact product.
    const double zApproximate = y * (static_cast<double>(log2x) * 0x1p-116);
    if (zApproximate > 16500) return MakeSoftExtended(false, 0x7fff, detail::kLeadingBit);
    if (zApproximate < -16500) return SoftExtended{};

    // z = y log2(x) in Q15.112: y = yInteger 2^yExponent times the Q11.116 log.
    const auto yBits = std::bit_cast<std::uint64_t>(y);
    const auto yField = static_cast<int>((yBits >> 52) & 0x7ff);
    const std::uint64_t yInteger = (yBits & 0x000fffffffffffffu) | (yField != 0 ? std::uint64_t{1} << 52 : 0);
    const int yExponent = (yField != 0 ? yField : 1) - 1075;
    const U128 logMagnitude = log2x < 0 ? 0 - static_cast<U128>(log2x) : static_cast<U128>(log2x);
    const U128 productLow = static_cast<U128>(yInteger) * static_cast<std::uint64_t>(logMagnitude);
    const U128 productHigh =
        static_cast<U128>(yInteger) * static_cast<std::uint64_t>(logMagnitude >> 64) + (productLow >> 64);
    // The product times 2^shift is below 2^126.1, so no bits are lost on the left.
    const int shift = yExponent - 4;
    U128 zMagnitude = 0;
    if (shift >= 0) {
        zMagnitude = ((productHigh << 64) | static_cast<std::uint64_t>(productLow)) << shift;
    } else if (shift > -64) {
        zMagnitude = (productHigh << (64 + shift)) | (static_cast<std::uint64_t>(productLow) >> -shift);
    } else if (shift > -192) {
        zMagnitude = productHigh >> (-shift - 64);
    }
    const bool zNegative = (y < 0) != (log2x < 0);
    const I128 z = zNegative ? -static_cast<I128>(zMagnitude) : static_cast<I128>(zMagnitude);

    // 2^z = 2^n 2^f, f in [0, 1) split into two table indices and a remainder.
    const auto n = static_cast<int>(z >> 112);
    const U128 f = (static_cast<U128>(z) & ((kOne128 << 112) - 1)) << 16;  // Q0.128
    const auto coarse = static_cast<int>(f >> 122);
    const auto fine = static_cast<int>((f >> 116) & 63);
    const U128 w = MulHigh(f & ((kOne128 << 116) - 1), tables.ln2);
    // e^w - 1 = w + w^2 (1/2 + w/6 + ...).
    U128 expSeries = tables.inverseFactorial[kExpTerms];
    for (int i = kExpTerms - 1; i >= 2; --i) expSeries = tables.inverseFactorial[i] + MulHigh(w, expSeries);
    const U128 expMinusOne = w + MulHigh(w, MulHigh(w, expSeries));
    U128 m = MulHigh(tables.exp2Coarse[coarse], tables.exp2Fine[fine]) << 1;
    m += MulHigh(m, expMinusOne);

    // The bound on |M - 2^(z_true - n)| in Q1.127 units: 32 from the
    // evaluation, and 2^(z - n) < 2 times ln 2 times z's own bound.
    const double zBound = std::fabs(y) * 0x1p-114 + 0x1p-112;
    const double bound = zBound * (2 * 0.6932 * 1.01) * 0x1p127 + 33;
    if (bound > 0x1p60) return std::nullopt;
    const U128 error = static_cast<std::uint64_t>(bound) + 1;
    const SoftExtended low = RoundFixed(m - error, n);
    const SoftExtended high = RoundFixed(m + error, n);
    if (!SameBits(low, high)) return std::nullopt;
    return low;
}

SoftExtended PowExact(double x, double y)
{
    if (!InDomain(x, y)) return kSoftIndefinite;
    mpfr_t base;
    mpfr_t exponent;
    mpfr_t result;
    mpfr_init2(base, 53);
    mpfr_init2(exponent, 53);
    mpfr_init2(result, 64);
    mpfr_set_d(base, x, MPFR_RNDN);
    mpfr_set_d(exponent, y, MPFR_RNDN);
    // The x87's range: the smallest denormal is 2^-16445 = 0.5 2^-16444, the
    // largest finite value just below 2^16384.
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    int ternary = mpfr_pow(result, base, exponent, MPFR_RNDN);
    ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);

    SoftExtended value{};
    if (mpfr_inf_p(result) != 0) {
        value = MakeSoftExtended(false, 0x7fff, detail::kLeadingBit);
    } else if (mpfr_zero_p(result) == 0) {
        const mpfr_exp_t e = mpfr_get_exp(result);  // result = s 2^e, s in [1/2, 1)
        mpfr_mul_2si(result, result, 64 - e, MPFR_RNDN);
        std::uint64_t significand = mpfr_get_uj(result, MPFR_RNDN);
        int biased = static_cast<int>(e) - 1 + detail::kBias;
        if (biased < 1) {  // subnormalized above, so the shift drops only zeros
            significand >>= 1 - biased;
            biased = 0;
        }
        value = MakeSoftExtended(false, static_cast<unsigned>(biased), significand);
    }
    mpfr_clear(base);
    mpfr_clear(exponent);
    mpfr_clear(result);
    return value;
}

SoftExtended PowCorrectlyRounded(double x, double y)
{
    if (const std::optional<SoftExtended> fast = PowFast(x, y)) return *fast;
    return PowExact(x, y);
}

}  // namespace quorelix::soft
