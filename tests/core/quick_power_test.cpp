// QuickPowers answers only with the math library's own powl result. These
// tests hold it to that over random arguments, from the sheet's usual pressure
// ratios to ratios a few ulps from 1, and check that it answers often enough
// to be worth having. Its half gaps, taken from a double where that is
// certain, are held to those read from the extended value's fields.
// QUORELIX_QUICK_POWER_SAMPLES sets the number of random arguments per domain
// (the long run under the CTest label "long" takes 20 million).
#include "core/numeric/x87/quick_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

#include "core/numeric/x87/half_gap.h"

namespace quorelix {
namespace {

long SampleCount()
{
    const char* text = std::getenv("QUORELIX_QUICK_POWER_SAMPLES");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 40000;
}

long double LibraryPow(double x, double y)
{
    return std::pow(static_cast<long double>(x), static_cast<long double>(y));
}

// The bases: a pressure ratio, absolute throat over absolute inlet pressure.
// x = 1 - d, d uniform in [0, largest) or, for the last, 2^-U(0, 53).
struct BaseRange {
    const char* name;
    double largest;
};

constexpr BaseRange kBaseRanges[] = {
    {"the whole domain", 0.5},    {"usual meters", 0.16},         {"small differentials", 0.01},
    {"tiny differentials", 1e-4}, {"down to an ulp from 1", 0.0},
};

double RandomBase(std::mt19937_64& random, const BaseRange& range)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (range.largest > 0) return 1.0 - range.largest * unit(random);
    return 1.0 - std::ldexp(unit(random), -static_cast<int>(53 * unit(random)));
}

// The exponents the gas formula uses, (k - 1)/k and 2/k, for k of real gases,
// and any other exponent the quick way takes, down to the least.
double RandomExponent(std::mt19937_64& random, long i)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const long double k = 1.0L + 0.7L * unit(random);
    switch (i % 4) {
        case 0:
            return static_cast<double>((k - 1) / k);
        case 1:
            return static_cast<double>(2 / k);
        case 2:
            return 4.0 * unit(random);
        default:
            return std::ldexp(1.0 + unit(random), -static_cast<int>(51 * unit(random)));  // down to 2^-50
    }
}

bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Half an ulp of a finite double, above it (exact: near the subnormals it is
// no double).
long double HalfUlp(double high)
{
    const double magnitude = std::fabs(high);
    return (static_cast<long double>(std::nextafter(magnitude, std::numeric_limits<double>::infinity())) - magnitude) /
           2;
}

TEST(HalfGap, PowersOfTwoInAndBeyondTheDoubleRange)
{
    for (int exponent = -16382; exponent <= 16383; ++exponent) {
        const long double power = PowerOfTwo(exponent);
        ASSERT_TRUE(SameBits(power, std::ldexp(1.0L, exponent))) << exponent;
    }
}

// HalfGapOfSum(high, low) is HalfGap of the rounded sum, to the bit, for a
// low part as TwoSum leaves it (at most half an ulp of high).
void ExpectSameHalfGap(double high, double low)
{
    if (std::fabs(low) > HalfUlp(high)) return;
    const long double sum = static_cast<long double>(high) + static_cast<long double>(low);
    ASSERT_TRUE(SameBits(HalfGapOfSum(high, low), HalfGap(sum)))
        << std::hexfloat << "high = " << high << ", low = " << low << ": " << HalfGapOfSum(high, low)
        << " where the sum's fields give " << HalfGap(sum);
}

TEST(HalfGap, OfASumAtTheEdgesOfABinade)
{
    const double kSmallestNormal = std::numeric_limits<double>::min();
    struct Case {
        const char* name;
        double high;
    };
    const Case cases[] = {
        {"a power of two", 0x1p-3},
        {"just above a power of two", std::nextafter(0x1p-3, 1.0)},
        {"just below a power of two", std::nextafter(0x1p-3, 0.0)},
        {"all ones below a half", std::nextafter(0.5, 0.0)},
        {"the smallest normal", kSmallestNormal},
        {"just above the smallest normal", std::nextafter(kSmallestNormal, 1.0)},
        {"the largest subnormal", std::nextafter(kSmallestNormal, 0.0)},
        {"the least subnormal", std::numeric_limits<double>::denorm_min()},
        {"a gap below the double's least power", 0x1.8p-960},
        {"a gap at the double's least power", 0x1.8p-958},
        {"a sheet's difference", -0x1.2345678p-7},
        {"near a half", -(0.5 - 0x1p-30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double sign : {1.0, -1.0}) {
            const double high = sign * c.high;
            const auto half = static_cast<double>(HalfUlp(high));  // 0 where it is no double
            // No low part, the least ones, the largest, and halves between.
            for (double low : {0.0, half, -half, half / 2, -half / 2, 0x1p-30 * half, -0x1p-30 * half,
                               std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min()})
                ExpectSameHalfGap(high, low);
        }
    }
}

TEST(HalfGap, OfRandomSums)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (long i = 0; i < 400000; ++i) {
        // Every binade of a difference PowerFromLog2 can meet, powers of two among them.
        const int exponent = -static_cast<int>(random() % 1080);
        double high = std::ldexp(1.0 + std::fabs(unit(random)), exponent - 1);
        if (i % 8 == 0) high = std::ldexp(1.0, exponent);
        if (random() % 2) high = -high;
        if (high == 0) continue;
        const auto low = static_cast<double>(unit(random) * HalfUlp(high));
        ExpectSameHalfGap(high, low);
    }
}

TEST(QuickPower, AnswersOnlyWithTheLibrarysResult)
{
    const long samples = SampleCount();
    for (const BaseRange& range : kBaseRanges) {
        SCOPED_TRACE(range.name);
        std::mt19937_64 random(20261216);
        long answered = 0;
        long mismatches = 0;
        for (long i = 0; i < samples; ++i) {
            const double x = RandomBase(random, range);
            const double y = RandomExponent(random, i);
            const std::optional<long double> quick = QuickPowers(x).Power(y);
            if (!quick) continue;
            ++answered;
            if (*quick != LibraryPow(x, y) && ++mismatches <= 5) {
                ADD_FAILURE() << std::hexfloat << "x = " << x << ", y = " << y << ": " << *quick
                              << " where the library gives " << LibraryPow(x, y);
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(answered, samples * 9 / 10);
    }
}

// The sheet's ratios: nearly every power is answered.
TEST(QuickPower, AnswersNearlyEveryPowerOfUsualRatios)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> ratio(0.8, 1.0);
    const double exponents[] = {static_cast<double>(0.4L / 1.4L), static_cast<double>(2 / 1.4L)};
    long answered = 0;
    const long samples = 20000;
    for (long i = 0; i < samples; ++i) {
        const QuickPowers base(ratio(random));
        for (double y : exponents) answered += base.Power(y).has_value() ? 1 : 0;
    }
    EXPECT_GT(answered, 2 * samples * 97 / 100);  // 99.4% when written
}

TEST(QuickPower, EdgesOfTheDomain)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double x;
        double y;
    };
    // Inside the domain: an answer, if any, is the library's.
    const Case inside[] = {
        {"the least base", 0.5, 0.01},
        {"just above the least base", std::nextafter(0.5, 1.0), 0.01},
        {"the base nearest 1", std::nextafter(1.0, 0.0), 0.2857142857142857},
        {"a bin's lower edge", 0.5 + 1000.0 / 1024, 1.25},
        {"just below a bin's edge", std::nextafter(0.5 + 1000.0 / 1024, 0.0), 1.25},
        {"the highest exponent", 0.999, std::nextafter(4.0, 0.0)},
        {"the lowest exponents", 0.999, 0x1p-30},
        {"a large logarithm", 0.5625, 0.5},
        {"w near an integer", 0.5, 1.0 - 0x1p-40},
        {"w just beyond a half", 0.5, 0.5 + 0x1p-40},
        {"w a half", 0.5, 0.5},
    };
    for (const Case& c : inside) {
        SCOPED_TRACE(c.name);
        const std::optional<long double> quick = QuickPowers(c.x).Power(c.y);
        if (quick) {
            EXPECT_EQ(*quick, LibraryPow(c.x, c.y));
        }
    }
    // Outside it, or where the library's own rules apply: never an answer.
    const Case outside[] = {
        {"the base 1", 1.0, 0.5},
        {"a base below 0.5", std::nextafter(0.5, 0.0), 0.5},
        {"a base above 1", 1.5, 0.5},
        {"a negative base", -0.75, 0.5},
        {"zero", 0.0, 0.5},
        {"a NaN base", kNaN, 0.5},
        {"the exponent 0", 0.999, 0.0},
        {"a negative exponent", 0.999, -0.5},
        {"an exponent below 2^-50", 0.999, 0x1p-51},
        {"the exponent 4", 0.999, 4.0},
        {"an exponent above 4", 0.999, 4.5},
        {"the integer exponent 1", 0.999, 1.0},
        {"the integer exponent 2", 0.999, 2.0},
        {"a NaN exponent", 0.999, kNaN},
        {"an infinite exponent", 0.999, kInf},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QuickPowers(c.x).Power(c.y).has_value());
    }
    // An exact power lies as far from a midpoint as can be: (1 - 2^-26)^2.
    const double square = 1.0 - 0x1p-25 + 0x1p-52;
    EXPECT_EQ(QuickPowers(square).Power(0.5), 1.0L - 0x1p-26L);
}

}  // namespace
}  // namespace quorelix
