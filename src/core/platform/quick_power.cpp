// log2(x) from a table of 512 reciprocals c, ln(x c) by its series in
// double-double arithmetic (the leading terms as pairs of doubles, a product's
// rounding error from fma, the remainder below 2^-39 in doubles), then
// x^y = 2^n (1 + f2xm1(f)) as the math library's powl ends.
#include "core/platform/quick_power.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/platform/quick_power_tables.h"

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

// 2^exponent as a long double, for a normal result.
long double PowerOfTwo(int exponent)
{
    const std::uint64_t significand = std::uint64_t{1} << 63;
    const auto biased = static_cast<std::uint16_t>(exponent + 16383);
    long double result = 0;
    std::memcpy(&result, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&result) + sizeof significand, &biased, sizeof biased);
    return result;
}

// Half the gap from a normal c to its neighbours: at a power of two the gap
// towards zero is half the other, and the smaller half is taken.
long double HalfGap(long double c)
{
    std::uint64_t significand = 0;
    std::uint16_t biased = 0;
    std::memcpy(&significand, &c, sizeof significand);
    std::memcpy(&biased, reinterpret_cast<const char*>(&c) + sizeof significand, sizeof biased);
    const int exponent = (biased & 0x7fff) - 16383;  // |c| = significand * 2^(exponent - 63)
    const bool powerOfTwo = significand == (std::uint64_t{1} << 63);
    return PowerOfTwo(exponent - (powerOfTwo ? 65 : 64));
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
QUORELIX_WITH_FMA_WHERE_AVAILABLE std::optional<long double> PowerFromLog2(double log2High, double log2Low, double y)
{
    // w = y log2(x), in (-4, 0); f = w - n, n the nearest integer. w.high - n
    // is exact: both lie within a factor of two, or n is 0.
    Pair w = TwoProduct(y, log2High);
    w = QuickTwoSum(w.high, w.low + y * log2Low);
    const double n = std::nearbyint(w.high);
    const Pair f = TwoSum(w.high - n, w.low);
    // Near a half, powl's nearest integer could be the other one.
    if (std::fabs(f.high) > 0.5 - 0x1p-30) return std::nullopt;
    // Round f once to extended; rest is what the rounding dropped.
    const long double rounded = static_cast<long double>(f.high) + static_cast<long double>(f.low);
    if (rounded == 0) return std::nullopt;
    const long double rest = (static_cast<long double>(f.high) - rounded) + static_cast<long double>(f.low);
    const long double fromMidpoint = HalfGap(rounded) - std::fabs(rest);
    if (!(fromMidpoint > static_cast<long double>(std::fabs(w.high) * 0x1p-72))) return std::nullopt;
    return (1.0L + TwoToThePowerMinusOne(rounded)) * PowerOfTwo(static_cast<int>(n));
}

}  // namespace

QuickPowerBase::QuickPowerBase(double x)
{
    if (!(x >= 0.5 && x < 1.0)) return;
    const Pair log2 = Log2(x);
    log2High_ = log2.high;
    log2Low_ = log2.low;
    usable_ = true;
}

std::optional<long double> QuickPowerBase::Power(double y) const
{
    if (!usable_ || !(y > 0.0 && y < 4.0) || std::trunc(y) == y) return std::nullopt;
    return PowerFromLog2(log2High_, log2Low_, y);
}

}  // namespace quorelix
