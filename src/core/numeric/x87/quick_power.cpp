// log2(x) from a table of 512 reciprocals c, ln(x c) by its series in
// double-double arithmetic (the leading terms as pairs of doubles, a product's
// rounding error from fma, the remainder below 2^-39 in doubles), then
// x^y = 2^n (1 + f2xm1(f)) as the math library's powl ends.
#include "core/numeric/x87/quick_power.h"

#include <cmath>
#include <cstdint>

#include "core/numeric/x87/half_gap.h"
#include "core/numeric/x87/quick_power_tables.h"

namespace quorelix {
namespace {

using namespace quick_power;

// A value as high + low, |low| at most half an ulp of high.
struct Pair {
    double high;
    double low;
};

Pair TwoSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// For |a| >= |b| or a = 0.
Pair QuickTwoSum(double a, double b)
{
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

Pair TwoProduct(double a, double b)
{
    const double product = a * b;
    return {product, std::fma(a, b, -product)};
}

Pair Add(Pair a, Pair b)
{
    const Pair sum = TwoSum(a.high, b.high);
    return QuickTwoSum(sum.high, sum.low + a.low + b.low);
}

Pair Multiply(Pair a, Pair b)
{
    Pair product = TwoProduct(a.high, b.high);
    product.low += a.high * b.low + a.low * b.high;
    return QuickTwoSum(product.high, product.low);
}

// 2^f - 1 for |f| <= 1, by the x87 instruction powl uses.
long double TwoToThePowerMinusOne(long double f)
{
    long double result;
    asm("f2xm1" : "=t"(result) : "0"(f));
    return result;
}

// Where the processor has fused multiply-add, the products' rounding errors
// take one instruction each instead of a call.
#define QUORELIX_WITH_FMA_WHERE_AVAILABLE [[gnu::target_clones("fma", "default")]]

// log2(x) for x in [0.5, 1).
QUORELIX_WITH_FMA_WHERE_AVAILABLE Pair Log2(double x)
{
    const LogBin& bin = kLogBinTable[static_cast<int>((x - 0.5) * (2 * kLogBins))];
    // v = x c - 1 exactly, |v| < 2^-9.8: the product's high part is near 1.
    const Pair product = TwoProduct(x, bin.reciprocal);
    const Pair v = TwoSum(product.high - 1.0, product.low);
    // ln(1 + v) = v - v^2/2 + v^3/3 - v^4 (1/4 - v/5 + ...).
    const double h = v.high;
    const double tail = -(h * h) * (h * h) *
                        (1.0 / 4 + h * (-1.0 / 5 + h * (1.0 / 6 + h * (-1.0 / 7 + h * (1.0 / 8 + h * (-1.0 / 9))))));
    Pair square = TwoProduct(h, h);
    square.low += 2.0 * h * v.low;
    const Pair cube = Multiply(square, v);
    Pair log = Add(v, {-0.5 * square.high, -0.5 * square.low});
    log = Add(log, Multiply(cube, {kOneThirdHigh, kOneThirdLow}));
    log = Add(log, {tail, 0.0});
    log = Add(log, {bin.minusLogHigh, bin.minusLogLow});  // ln x = ln(x c) - ln c
    return Multiply(log, {kLog2EHigh, kLog2ELow});
}

// x^y from log2(x), or nothing; see Power.
QUORELIX_WITH_FMA_WHERE_AVAILABLE std::optional<long double> PowerFromLog2(Pair log2, double y)
{
    // w = y log2(x), in (-4, 0); f = w - n, n the nearest integer. w.high - n
    // is exact: both lie within a factor of two, or n is 0.
    Pair w = TwoProduct(y, log2.high);
    w = QuickTwoSum(w.high, w.low + y * log2.low);
    const double n = std::nearbyint(w.high);
    const Pair f = TwoSum(w.high - n, w.low);
    // Near a half, powl's nearest integer could be the other one.
    if (std::fabs(f.high) > 0.5 - 0x1p-30) return std::nullopt;
    // Round f once to extended; rest is what the rounding dropped.
    const long double rounded = static_cast<long double>(f.high) + static_cast<long double>(f.low);
    if (rounded == 0) return std::nullopt;
    const long double rest = (static_cast<long double>(f.high) - rounded) + static_cast<long double>(f.low);
    const long double fromMidpoint = HalfGapOfSum(f.high, f.low) - std::fabs(rest);
    if (!(fromMidpoint > static_cast<long double>(std::fabs(w.high) * 0x1p-72))) return std::nullopt;
    return (1.0L + TwoToThePowerMinusOne(rounded)) * PowerOfTwo(static_cast<int>(n));
}

// Arguments at which the library's powl is not the correctly rounded power:
// a library that rounded differently from the way followed here would show it
// on them first.
constexpr double kRevealingArguments[][2] = {
    {0x1.38e4a49af5822p-1, 0x1.946cacd8d984fp+0}, {0x1.5b2c139384af8p-1, 0x1.7e0ee93921e64p-2},
    {0x1.959112ccdcd63p-1, 0x1.aefe4c10cc28ap+0}, {0x1.0434d658c1618p-1, 0x1.719c6b8a6e73bp-2},
    {0x1.9ad930c4e2e76p-1, 0x1.761bd03fa4086p-2}, {0x1.bbce5697d671p-1, 0x1.94c19ddd33c7dp+0},
    {0x1.a7aead70537b2p-1, 0x1.99e8b470fa68cp-2}, {0x1.b8402da2ba1c2p-1, 0x1.6f003ad022ce5p+0},
    {0x1.80cb49a59cf1ep-1, 0x1.61c28e8c6dcabp-2}, {0x1.f55874275af1ap-1, 0x1.43b858c03b085p+0},
    {0x1.73df2b859493dp-1, 0x1.f04b654facc67p+0}, {0x1.5fcb1281ac7eap-1, 0x1.50a3d7f617afdp+0},
    {0x1.975410ff18074p-1, 0x1.457957cba05b2p+0}, {0x1.33e99fda1e982p-1, 0x1.f4cc5aeb48197p+0},
    {0x1.aea640775a5a8p-1, 0x1.bf5f0fb2de504p+0}, {0x1.e312f6cb42148p-1, 0x1.7880804a1fa92p+0},
};

// True when the math library gives what the quick way gives, on the
// revealing arguments and on a spread of others: checked once a process, so
// that a library computing powl another way turns the quick way off rather
// than changing a digit.
bool LibraryAgrees()
{
    auto agrees = [](double x, double y) {
        const std::optional<long double> quick = PowerFromLog2(Log2(x), y);
        return !quick || *quick == std::pow(static_cast<long double>(x), static_cast<long double>(y));
    };
    for (const auto& [x, y] : kRevealingArguments)
        if (!agrees(x, y)) return false;
    std::uint64_t state = 1;
    auto next53Bits = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11);
    };
    for (int i = 0; i < 48; ++i) {
        const double x = 0.5 + 0x1p-54 * next53Bits();  // [0.5, 1)
        const double y = 0x1p-51 * next53Bits();        // [0, 4)
        if (y >= 0x1p-50 && std::trunc(y) != y && !agrees(x, y)) return false;
    }
    return true;
}

}  // namespace

QuickPowers::QuickPowers(double x)
{
    if (!(x >= 0.5 && x < 1.0)) return;
    const Pair log2 = Log2(x);
    log2High_ = log2.high;
    log2Low_ = log2.low;
    usable_ = true;
}

std::optional<long double> QuickPowers::Power(double y) const
{
    static const bool libraryAgrees = LibraryAgrees();
    // The exponents compared with the library, by the tests and above: a gas's
    // (k - 1)/k for a stored k is at least 2^-24.
    if (!usable_ || !libraryAgrees || !(y >= 0x1p-50 && y < 4.0) || std::trunc(y) == y) return std::nullopt;
    return PowerFromLog2({log2High_, log2Low_}, y);
}

}  // namespace quorelix
