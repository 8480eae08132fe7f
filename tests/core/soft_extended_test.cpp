// The software extended format against the x87 itself, bit for bit: random
// encodings of every kind, realistic values, and tables of the cases where an
// implementation goes wrong (rounding ties, carries into the next binade,
// denormal and overflow boundaries, NaN choice, signed zeros). Where long
// double is not the x87 format these comparisons are skipped.
// QUORELIX_SOFT_EXTENDED_SAMPLES sets the random operands per operation
// (100,000; the long run under the CTest label "long" takes 10 million).
#include "core/numeric/soft/soft_extended.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/numeric/soft/soft_pow.h"
#include "support/x87_bytes.h"

namespace quorelix::soft {
namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kLead = 0x8000000000000000u;

long SampleCount()
{
    const char* text = std::getenv("QUORELIX_SOFT_EXTENDED_SAMPLES");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 100000;
}

constexpr bool kNativeIsX87 = std::numeric_limits<long double>::digits == 64;

#define SKIP_WITHOUT_X87() \
    if (!kNativeIsX87) GTEST_SKIP() << "long double is not the x87 extended format here"

SoftExtended Bits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return {significand, signAndExponent};
}

long double ToNative(SoftExtended v)
{
    return X87FromBits(v);
}

SoftExtended FromNative(long double n)
{
    return X87Bits(n);
}

std::string Hex(SoftExtended v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", v.signAndExponent, static_cast<unsigned long long>(v.significand));
    return text;
}

// The x87's own operations, kept out of line so nothing is folded at compile time.
[[gnu::noinline]] long double NativeAdd(long double a, long double b)
{
    return a + b;
}
[[gnu::noinline]] long double NativeSub(long double a, long double b)
{
    return a - b;
}
[[gnu::noinline]] long double NativeMul(long double a, long double b)
{
    return a * b;
}
// Division by zero is among the cases compared, under the sanitizers too.
[[gnu::noinline]] __attribute__((no_sanitize("float-divide-by-zero"))) long double NativeDiv(long double a,
                                                                                             long double b)
{
    return a / b;
}
[[gnu::noinline]] long double NativeSqrt(long double a)
{
    return std::sqrt(a);
}

struct BinaryOperation {
    const char* name;
    SoftExtended (*soft)(SoftExtended, SoftExtended);
    long double (*native)(long double, long double);
};

const BinaryOperation kBinaryOperations[] = {
    {"add", Add, NativeAdd},
    {"sub", Sub, NativeSub},
    {"mul", Mul, NativeMul},
    {"div", Div, NativeDiv},
};

// Counts disagreements with the x87 and reports the first few in full.
class Checker {
public:
    explicit Checker(const char* name) : name_(name) {}
    ~Checker()
    {
        EXPECT_EQ(mismatches_, 0) << name_ << ": " << mismatches_ << " of " << checked_ << " differ from the x87";
        // How many were compared, in the XML report (--gtest_output=xml).
        std::string key = std::string(name_) + "_checked";
        std::replace(key.begin(), key.end(), ' ', '_');
        ::testing::Test::RecordProperty(key, std::to_string(checked_));
    }
    void Binary(const BinaryOperation& op, SoftExtended a, SoftExtended b)
    {
        Compare(op.soft(a, b), FromNative(op.native(ToNative(a), ToNative(b))),
                [&] { return std::string(op.name) + "(" + Hex(a) + ", " + Hex(b) + ")"; });
    }
    void Root(SoftExtended a)
    {
        Compare(Sqrt(a), FromNative(NativeSqrt(ToNative(a))), [&] { return "sqrt(" + Hex(a) + ")"; });
    }
    template <typename Describe>
    void Compare(SoftExtended soft, SoftExtended native, Describe describe)
    {
        ++checked_;
        if (SameBits(soft, native)) return;
        if (++mismatches_ <= 10) ADD_FAILURE() << describe() << ": soft " << Hex(soft) << ", x87 " << Hex(native);
    }
    long checked() const { return checked_; }

private:
    const char* name_;
    long checked_ = 0;
    long mismatches_ = 0;
};

// Values where the format's rules change, each sign, and encodings the x87
// rejects or reads specially.
std::vector<SoftExtended> EdgeValues()
{
    const std::uint64_t all = ~std::uint64_t{0};
    std::vector<SoftExtended> values;
    const SoftExtended positives[] = {
        Bits(0, 0),                            // zero
        Bits(0, 1),                            // smallest denormal
        Bits(0, 3),                            // an odd denormal
        Bits(0, all >> 1),                     // largest denormal
        Bits(0, kLead >> 1),                   // half the smallest normal
        Bits(1, kLead),                        // smallest normal
        Bits(1, kLead | 1),                    // its successor
        Bits(kBias, kLead),                    // 1
        Bits(kBias, kLead | 1),                // 1 + ulp
        Bits(kBias, all),                      // 2 - ulp
        Bits(kBias - 1, all),                  // 1 - ulp/2
        Bits(kBias + 1, 0xC000000000000000u),  // 3
        Bits(kBias + 63, kLead),               // 2^63
        Bits(0x7ffe, all),                     // largest finite
        Bits(0x7ffe, kLead),                   // 2^16383
        Bits(0x7fff, kLead),                   // infinity
        Bits(0x7fff, 0xC000000000000000u),     // quiet NaN, as the indefinite
        Bits(0x7fff, 0xC000000000000001u),     // quiet NaN
        Bits(0x7fff, 0xE000000000000000u),     // quiet NaN, larger
        Bits(0x7fff, kLead | 1),               // signalling NaN
        Bits(0x7fff, 0xA000000000000000u),     // signalling NaN, larger
        Bits(0, kLead),                        // pseudo-denormal
        Bits(0, all),                          // pseudo-denormal
        Bits(kBias, 0x4000000000000000u),      // unnormal
        Bits(0x7fff, 0),                       // pseudo-infinity
        Bits(0x7fff, 0x4000000000000000u),     // pseudo-NaN
    };
    for (const SoftExtended v : positives) {
        values.push_back(v);
        values.push_back(Negate(v));
    }
    return values;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t Next() { return engine_(); }
    int Between(int low, int high)
    {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Coin() { return (Next() & 1) != 0; }

    // Significands with long runs of zeros or ones at the bottom, where ties
    // and carries happen, as often as plain random ones.
    std::uint64_t Significand()
    {
        std::uint64_t s = Next();
        const int low = Between(0, 63);
        const std::uint64_t mask = (std::uint64_t{1} << low) - 1;
        switch (Next() % 4) {
            case 0:
                return s;
            case 1:
                return s & ~mask;
            case 2:
                return s | mask;
            default:
                return (s & ~mask) | (std::uint64_t{1} << (low == 0 ? 0 : low - 1));
        }
    }

    // A valid encoding with this exponent field: normal, denormal or zero.
    SoftExtended Valid(int exponentField)
    {
        if (exponentField < 0) exponentField = 0;
        if (exponentField > 0x7ffe) exponentField = 0x7ffe;
        std::uint64_t s = Significand();
        s = exponentField == 0 ? s & ~kLead : s | kLead;
        return MakeSoftExtended(Coin(), static_cast<unsigned>(exponentField), s);
    }

    SoftExtended AnyBits() { return Bits(static_cast<std::uint16_t>(Next()), Next()); }

    SoftExtended NaN()
    {
        std::uint64_t s = Significand() | kLead;
        if (s == kLead) s |= 1;
        return MakeSoftExtended(Coin(), 0x7fff, s);
    }

    SoftExtended Edge()
    {
        static const std::vector<SoftExtended> edges = EdgeValues();
        return edges[Next() % edges.size()];
    }

    // A value of the kind a calculation meets: a quotient of two doubles of
    // ordinary size, with a full significand.
    SoftExtended Realistic()
    {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double a = std::ldexp(1.0 + unit(engine_), Between(-30, 30));
        const double b = std::ldexp(1.0 + unit(engine_), Between(-30, 30));
        const long double q = static_cast<long double>(Coin() ? -a : a) / static_cast<long double>(b);
        return FromNative(q);
    }

private:
    std::mt19937_64 engine_;
};

// A pair of operands for one operation, drawn from one of several families
// that together reach every path: all encodings, every exponent, close
// exponents, results near underflow and overflow, realistic values and
// rounding ties made on purpose.
std::pair<SoftExtended, SoftExtended> RandomPair(Random& random, const std::string& op)
{
    const bool additive = op == "add" || op == "sub";
    const int ea = random.Between(0, 0x7ffe);
    switch (random.Next() % 10) {
        case 0:
            return {random.AnyBits(), random.AnyBits()};
        case 1:
            return {random.Valid(ea), random.Valid(random.Between(0, 0x7ffe))};
        case 2:
            return random.Coin() ? std::pair{random.Edge(), random.Valid(ea)}
                                 : std::pair{random.Valid(ea), random.Edge()};
        case 3:
            return {random.Valid(ea), random.Valid(ea + random.Between(-70, 70))};
        case 4: {  // the result near or below the smallest normal
            const int target = random.Between(-80, 3);
            if (additive) return {random.Valid(random.Between(0, 70)), random.Valid(random.Between(0, 70))};
            const int a = random.Between(1, 0x7ffe);
            const int b = op == "mul" ? target + kBias - a : a - target + kBias;
            return {random.Valid(a), random.Valid(b)};
        }
        case 5: {  // the result near the largest finite value
            const int target = random.Between(0x7ffe - 3, 0x7ffe + 2);
            if (additive)
                return {random.Valid(random.Between(0x7ff0, 0x7ffe)), random.Valid(random.Between(0x7ff0, 0x7ffe))};
            const int a = random.Between(kBias, 0x7ffe);
            const int b = op == "mul" ? target + kBias - a : a - target + kBias;
            return {random.Valid(a), random.Valid(b)};
        }
        case 6:
            return {random.Realistic(), random.Realistic()};
        case 7:
            return {random.NaN(), random.Coin() ? random.NaN() : random.Edge()};
        case 8: {  // exact ties and near ties of rounding
            if (additive) {
                // b near half an ulp of a: a tie, or just off one.
                const SoftExtended a = random.Valid(random.Between(70, 0x7ffe));
                const int eb = static_cast<int>(a.signAndExponent & 0x7fff) - 64 + random.Between(-1, 1);
                const std::uint64_t s = random.Coin() ? kLead : kLead | (random.Next() >> random.Between(1, 63));
                return {a, MakeSoftExtended(random.Coin(), static_cast<unsigned>(eb), s)};
            }
            if (op == "mul" && random.Coin()) {
                // b is a's inverse modulo 2^64: the product's low half is 1,
                // a sticky bit that decides a tie when the result is shifted
                // one place into the denormals.
                const std::uint64_t u = random.Next() | kLead | 1;
                std::uint64_t inverse = u;  // Newton's iteration for the inverse modulo 2^64
                for (int i = 0; i < 5; ++i) inverse *= 2 - u * inverse;
                const int a = random.Between(1, 0x7ffe);
                const int b = kBias - a + random.Between(-2, 1);
                return {MakeSoftExtended(random.Coin(), static_cast<unsigned>(a), u),
                        MakeSoftExtended(random.Coin(), static_cast<unsigned>(b), inverse | kLead)};
            }
            if (op == "mul") {
                // Two odd integers whose product has 65 or 66 bits.
                const int bitsU = random.Between(2, 63);
                const int bitsV = random.Between(65, 66) - bitsU;
                const std::uint64_t u = (random.Next() >> (64 - bitsU)) | (std::uint64_t{1} << (bitsU - 1)) | 1;
                const std::uint64_t v = (random.Next() >> (64 - bitsV)) | (std::uint64_t{1} << (bitsV - 1)) | 1;
                const int a = random.Between(kBias - 2000, kBias + 2000);
                return {
                    MakeSoftExtended(random.Coin(), static_cast<unsigned>(a), u << (64 - bitsU)),
                    MakeSoftExtended(random.Coin(), static_cast<unsigned>(kBias - (a - kBias) + random.Between(-5, 5)),
                                     v << (64 - bitsV))};
            }
            // A quotient is never a tie among normals; a shift into the
            // denormals is.
            return {random.Valid(random.Between(0, 66)),
                    MakeSoftExtended(random.Coin(), static_cast<unsigned>(kBias + random.Between(0, 66)), kLead)};
        }
        default: {  // a small operand against a denormal one
            return {random.Valid(random.Between(0, 3)), random.Valid(random.Between(kBias - 70, kBias + 70))};
        }
    }
}

TEST(SoftExtendedArithmetic, EdgeValuesAgreeWithTheX87)
{
    SKIP_WITHOUT_X87();
    const std::vector<SoftExtended> edges = EdgeValues();
    for (const BinaryOperation& op : kBinaryOperations) {
        Checker checker(op.name);
        for (const SoftExtended a : edges) {
            for (const SoftExtended b : edges) checker.Binary(op, a, b);
        }
    }
    Checker checker("sqrt");
    for (const SoftExtended a : edges) checker.Root(a);
}

TEST(SoftExtendedArithmetic, RandomOperandsAgreeWithTheX87)
{
    SKIP_WITHOUT_X87();
    const long samples = SampleCount();
    for (const BinaryOperation& op : kBinaryOperations) {
        Random random(20240601);
        Checker checker(op.name);
        for (long i = 0; i < samples; ++i) {
            const auto [a, b] = RandomPair(random, op.name);
            checker.Binary(op, a, b);
            checker.Binary(op, b, a);
        }
    }
}

TEST(SoftExtendedArithmetic, RootsAgreeWithTheX87)
{
    SKIP_WITHOUT_X87();
    Random random(7);
    Checker checker("sqrt");
    const long samples = SampleCount();
    for (long i = 0; i < samples; ++i) {
        switch (i % 6) {
            case 0:
                checker.Root(random.AnyBits());
                break;
            case 1:
                checker.Root(random.Valid(random.Between(0, 0x7ffe)));
                break;
            case 2:
                checker.Root(Abs(random.Realistic()));
                break;
            case 3: {  // exact squares of 32-bit integers
                const std::uint64_t r = (random.Next() >> 32) | 0x80000000u;
                checker.Root(MakeSoftExtended(false, static_cast<unsigned>(random.Between(1, 0x7ffe)), r * r));
                break;
            }
            case 4: {  // within an ulp of the square of a rounding midpoint
                const std::uint64_t r = random.Next() | kLead;
                // (r + 1/2)^2 = r^2 + r + 1/4: its top 64 bits, and a neighbour.
                using U128 = detail::U128;
                const U128 square = static_cast<U128>(r) * r + r;
                const int top = (square >> 127) != 0 ? 64 : 63;
                const std::uint64_t s =
                    static_cast<std::uint64_t>(square >> top) + static_cast<std::uint64_t>(random.Between(-1, 1));
                const int exponent = 2 * random.Between(-8000, 8000) + kBias + (top == 64 ? 1 : 0);
                checker.Root(MakeSoftExtended(false, static_cast<unsigned>(exponent), s | kLead));
                break;
            }
            default:
                checker.Root(random.Valid(random.Between(0, 80)));
                break;
        }
    }
}

// The cases worth naming, each with the x87's answer written out.
TEST(SoftExtendedArithmetic, NamedCases)
{
    struct Case {
        const char* what;
        SoftExtended result;
        SoftExtended expected;
    };
    const SoftExtended one = Bits(kBias, kLead);
    const SoftExtended halfUlpOfOne = Bits(kBias - 64, kLead);
    const SoftExtended zero = Bits(0, 0);
    const SoftExtended negativeZero = Bits(0x8000, 0);
    const SoftExtended largest = Bits(0x7ffe, ~std::uint64_t{0});
    const SoftExtended infinity = Bits(0x7fff, kLead);
    const SoftExtended smallestNormal = Bits(1, kLead);
    const SoftExtended quietSmall = Bits(0x7fff, 0xC000000000000001u);
    const SoftExtended quietLargeNegative = Bits(0xffff, 0xC000000000000002u);
    const SoftExtended signallingLarge = Bits(0x7fff, 0xA000000000000000u);
    const Case cases[] = {
        {"x - x is +0", Sub(one, one), zero},
        {"-0 + -0 is -0", Add(negativeZero, negativeZero), negativeZero},
        {"-0 - +0 is -0", Sub(negativeZero, zero), negativeZero},
        {"+0 * -1 is -0", Mul(zero, Negate(one)), negativeZero},
        {"1 + half an ulp ties to 1", Add(one, halfUlpOfOne), one},
        {"(1 + ulp) + half an ulp ties up", Add(Bits(kBias, kLead | 1), halfUlpOfOne), Bits(kBias, kLead | 2)},
        {"(2 - ulp) + half an ulp carries into 2", Add(Bits(kBias, ~std::uint64_t{0}), halfUlpOfOne),
         Bits(kBias + 1, kLead)},
        {"largest + largest overflows", Add(largest, largest), infinity},
        {"largest * -2 overflows negative", Mul(largest, Bits(0xc000, kLead)), Negate(infinity)},
        {"smallest normal / 2 is a denormal", Div(smallestNormal, Bits(kBias + 1, kLead)), Bits(0, kLead >> 1)},
        {"3 denormal ulps / 2 ties to even", Div(Bits(0, 3), Bits(kBias + 1, kLead)), Bits(0, 2)},
        {"the smallest denormal / 2 ties to 0", Div(Bits(0, 1), Bits(kBias + 1, kLead)), zero},
        {"largest denormal + smallest denormal is the smallest normal", Add(Bits(0, ~kLead), Bits(0, 1)),
         smallestNormal},
        {"1 / -0 is -inf", Div(one, negativeZero), Negate(infinity)},
        {"inf - inf is indefinite", Sub(infinity, infinity), kSoftIndefinite},
        {"0 * inf is indefinite", Mul(zero, infinity), kSoftIndefinite},
        {"0 / 0 is indefinite", Div(zero, zero), kSoftIndefinite},
        {"sqrt(-1) is indefinite", Sqrt(Negate(one)), kSoftIndefinite},
        {"sqrt(-0) is -0", Sqrt(negativeZero), negativeZero},
        {"sqrt(4) is 2", Sqrt(Bits(kBias + 2, kLead)), Bits(kBias + 1, kLead)},
        {"a NaN with the larger significand wins", Add(quietSmall, quietLargeNegative), quietLargeNegative},
        {"a quiet NaN wins over a signalling one", Mul(signallingLarge, quietSmall), quietSmall},
        {"a signalling NaN comes back quiet", Div(one, signallingLarge), Bits(0x7fff, 0xE000000000000000u)},
        {"of equal NaNs the positive one", Add(Negate(quietSmall), quietSmall), quietSmall},
        {"an unnormal operand gives the indefinite", Add(Bits(kBias, 0x4000000000000000u), quietSmall),
         kSoftIndefinite},
        {"a pseudo-denormal reads as normal", Add(Bits(0, kLead), zero), smallestNormal},
    };
    for (const Case& c : cases) EXPECT_PRED2(SameBits, c.result, c.expected) << c.what;
}

TEST(SoftExtendedCompare, AgreesWithTheX87)
{
    SKIP_WITHOUT_X87();
    Random random(11);
    const std::vector<SoftExtended> edges = EdgeValues();
    long mismatches = 0;
    const auto check = [&](SoftExtended a, SoftExtended b) {
        const long double x = ToNative(a);
        const long double y = ToNative(b);
        const bool same = Equal(a, b) == (x == y) && Less(a, b) == (x < y) && LessEqual(a, b) == (x <= y) &&
                          Unordered(a, b) == std::isunordered(x, y) && (a == b) == (x == y) && (a > b) == (x > y) &&
                          (a >= b) == (x >= y) && (a != b) == (x != y);
        if (!same && ++mismatches <= 10) ADD_FAILURE() << Hex(a) << " against " << Hex(b);
    };
    for (const SoftExtended a : edges) {
        for (const SoftExtended b : edges) check(a, b);
    }
    const long samples = SampleCount();
    for (long i = 0; i < samples; ++i) {
        const auto [a, b] = RandomPair(random, "add");
        check(a, b);
        check(a, a);
        check(a, Negate(a));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedClassify, AgreesWithTheX87)
{
    SKIP_WITHOUT_X87();
    Random random(13);
    const std::vector<SoftExtended> edges = EdgeValues();
    long mismatches = 0;
    const auto check = [&](SoftExtended a) {
        const long double x = ToNative(a);
        const bool same = IsNaN(a) == std::isnan(x) && IsInf(a) == std::isinf(x) && IsFinite(a) == std::isfinite(x) &&
                          IsZero(a) == (x == 0) && SignBit(a) == std::signbit(x) &&
                          (IsSubnormal(a) == (std::fpclassify(x) == FP_SUBNORMAL) || IsUnsupported(a));
        if (!same && ++mismatches <= 10) ADD_FAILURE() << Hex(a);
    };
    for (const SoftExtended a : edges) check(a);
    for (long i = 0; i < SampleCount(); ++i) check(i % 2 == 0 ? random.AnyBits() : random.Valid(random.Between(0, 3)));
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(IsSubnormal(Bits(0, 1)));
    EXPECT_FALSE(IsSubnormal(Bits(0, kLead)));  // a pseudo-denormal is the smallest normal's value
    EXPECT_TRUE(IsUnsupported(Bits(kBias, 1)));
}

// Conversions in: every float and double bit pattern kind, and the integers.
TEST(SoftExtendedConvert, FromNarrowAndIntegersAgreeWithTheX87)
{
    SKIP_WITHOUT_X87();
    Random random(17);
    Checker checker("conversions in");
    const auto fromDouble = [&](std::uint64_t bits) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        checker.Compare(FromDouble(d), FromNative(static_cast<long double>(d)),
                        [&] { return "double " + std::to_string(bits); });
    };
    const auto fromFloat = [&](std::uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        checker.Compare(FromFloat(f), FromNative(static_cast<long double>(f)),
                        [&] { return "float " + std::to_string(bits); });
    };
    const std::uint64_t doubleEdges[] = {0,
                                         1,
                                         0x000fffffffffffffu,
                                         0x0010000000000000u,
                                         0x3ff0000000000000u,
                                         0x7fefffffffffffffu,
                                         0x7ff0000000000000u,
                                         0x7ff0000000000001u,
                                         0x7ff8000000000000u,
                                         0x7fffffffffffffffu};
    for (const std::uint64_t bits : doubleEdges) {
        fromDouble(bits);
        fromDouble(bits | 0x8000000000000000u);
    }
    const std::uint32_t floatEdges[] = {0,           1,           0x007fffffu, 0x00800000u, 0x3f800000u,
                                        0x7f7fffffu, 0x7f800000u, 0x7f800001u, 0x7fc00000u, 0x7fffffffu};
    for (const std::uint32_t bits : floatEdges) {
        fromFloat(bits);
        fromFloat(bits | 0x80000000u);
    }
    const std::int64_t integerEdges[] = {0, 1, -1, 2, INT64_MAX, INT64_MIN, INT64_MIN + 1, 0x20000000000001};
    for (const std::int64_t n : integerEdges) {
        checker.Compare(FromInt64(n), FromNative(static_cast<long double>(n)), [&] { return std::to_string(n); });
        const auto u = static_cast<std::uint64_t>(n);
        checker.Compare(FromUint64(u), FromNative(static_cast<long double>(u)), [&] { return std::to_string(u); });
    }
    for (long i = 0; i < SampleCount(); ++i) {
        const std::uint64_t bits = random.Next();
        // Half of them with the exponent of a denormal or of infinity and NaN.
        fromDouble(i % 4 == 0 ? bits & 0x800fffffffffffffu : i % 4 == 1 ? bits | 0x7ff0000000000000u : bits);
        fromFloat(static_cast<std::uint32_t>(i % 4 == 0 ? bits & 0x807fffffu : i % 4 == 1 ? bits | 0x7f800000u : bits));
        const auto n = static_cast<std::int64_t>(bits >> random.Between(0, 63));
        checker.Compare(FromInt64(i % 2 == 0 ? n : -n), FromNative(static_cast<long double>(i % 2 == 0 ? n : -n)),
                        [&] { return std::to_string(n); });
        const std::uint64_t u = bits >> random.Between(0, 63);
        checker.Compare(FromUint64(u), FromNative(static_cast<long double>(u)), [&] { return std::to_string(u); });
    }
}

[[gnu::noinline]] double NativeToDouble(long double x)
{
    return static_cast<double>(x);
}
[[gnu::noinline]] float NativeToFloat(long double x)
{
    return static_cast<float>(x);
}

// An extended value for a narrowing to fractionBits: the exponent near one of
// the narrow format's boundaries and the bits below its last place set to a
// tie, just above or below a tie, or at random.
SoftExtended NarrowingCase(Random& random, int fractionBits, int narrowMinExponent, int narrowMaxExponent)
{
    int exponent = 0;  // unbiased
    switch (random.Next() % 4) {
        case 0:
            exponent = random.Between(narrowMinExponent - fractionBits - 3, narrowMinExponent + 1);  // denormal results
            break;
        case 1:
            exponent = random.Between(narrowMaxExponent - 1, narrowMaxExponent + 1);  // overflow
            break;
        case 2:
            exponent = random.Between(narrowMinExponent, narrowMaxExponent);
            break;
        default:
            return random.Coin() ? random.AnyBits() : random.Realistic();
    }
    const int dropped = std::min(63, 63 - fractionBits + std::max(0, narrowMinExponent - exponent));
    std::uint64_t s = random.Next() | kLead;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t below = half - 1;
    switch (random.Next() % 5) {
        case 0:
            s = (s & ~below & ~half) | half;  // a tie
            break;
        case 1:
            s = (s & ~below & ~half) | half | 1;  // just above
            break;
        case 2:
            s = (s & ~below & ~half) | below;  // just below
            break;
        case 3:
            s |= below | half;  // a carry into the next binade if the top is all ones
            s |= ~std::uint64_t{0} << random.Between(dropped, 63);
            break;
        default:
            break;
    }
    return MakeSoftExtended(random.Coin(), static_cast<unsigned>(exponent + kBias), s);
}

TEST(SoftExtendedConvert, ToNarrowAndIntegerAgreeWithTheX87)
{
    SKIP_WITHOUT_X87();
    Random random(19);
    Checker checker("conversions out");
    long mismatches = 0;
    const auto check = [&](SoftExtended v) {
        const long double x = ToNative(v);
        const double d = ToDouble(v);
        const double nd = NativeToDouble(x);
        const float f = ToFloat(v);
        const float nf = NativeToFloat(x);
        if ((std::memcmp(&d, &nd, sizeof d) != 0 || std::memcmp(&f, &nf, sizeof f) != 0) && ++mismatches <= 10) {
            ADD_FAILURE() << Hex(v) << ": double " << d << " against " << nd << ", float " << f << " against " << nf;
        }
        // Truncation to int64, where the cast is defined; outside it the x87's indefinite.
        const std::int64_t n = ToInt64(v);
        if (std::isfinite(x) && std::fabs(x) < 0x1p63L) {
            if (n != static_cast<std::int64_t>(x) && ++mismatches <= 10) ADD_FAILURE() << Hex(v) << " to int64 " << n;
        } else if (n != INT64_MIN && ++mismatches <= 10) {
            ADD_FAILURE() << Hex(v) << " out of range to int64 " << n;
        }
    };
    for (const SoftExtended v : EdgeValues()) check(v);
    for (long i = 0; i < SampleCount(); ++i) {
        check(NarrowingCase(random, 52, -1022, 1023));
        check(NarrowingCase(random, 23, -126, 127));
        check(MakeSoftExtended(random.Coin(), static_cast<unsigned>(kBias + random.Between(-3, 66)),
                               random.Next() | kLead));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedConvert, NamedCases)
{
    EXPECT_EQ(ToDouble(FromDouble(0.1)), 0.1);
    EXPECT_EQ(ToFloat(FromFloat(-3.5f)), -3.5f);
    EXPECT_EQ(ToDouble(FromInt64(INT64_MIN)), -0x1p63);
    // 1 + 2^-53 is a tie for a double: to even, 1; a bit above the tie, up.
    EXPECT_EQ(ToDouble(Bits(kBias, kLead | 0x400)), 1.0);
    EXPECT_EQ(ToDouble(Bits(kBias, kLead | 0x401)), 1.0 + 0x1p-52);
    // The largest double plus half its ulp ties upward to infinity.
    EXPECT_EQ(ToDouble(Bits(kBias + 1023, ~std::uint64_t{0} << 10)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ToDouble(Bits(kBias - 1075, kLead)), 0.0);  // half the smallest denormal ties to 0
    EXPECT_EQ(ToDouble(Bits(kBias - 1075, kLead | 1)), 0x1p-1074);
    EXPECT_EQ(ToInt64(Bits(kBias + 62, ~std::uint64_t{0})), INT64_MAX);
    EXPECT_EQ(ToInt64(Negate(Bits(kBias + 1, 0xE000000000000000u))), -3);  // -3.5 truncates to -3
    EXPECT_EQ(ToInt64(Bits(kBias + 63, kLead)), INT64_MIN);                // 2^63 is out of range
    EXPECT_EQ(ToInt64(kSoftIndefinite), INT64_MIN);
}

// pow against MPFR, computed here on its own: the exact value at 64 bits in
// the x87's exponent range, denormals made as the x87 makes them.
SoftExtended MpfrPow(double x, double y)
{
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_t r;
    mpfr_t mx;
    mpfr_t my;
    mpfr_inits2(64, r, mx, my, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(mx, x, MPFR_RNDN);
    mpfr_set_d(my, y, MPFR_RNDN);
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    const int ternary = mpfr_check_range(r, mpfr_pow(r, mx, my, MPFR_RNDN), MPFR_RNDN);
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    SoftExtended v{};
    if (mpfr_inf_p(r) != 0) {
        v = Bits(0x7fff, kLead);
    } else if (mpfr_zero_p(r) == 0) {
        mpz_t z;
        mpz_init(z);
        // r = z 2^e with z an integer; bring z to 64 bits.
        long e = mpfr_get_z_2exp(z, r);
        const long bits = static_cast<long>(mpz_sizeinbase(z, 2));
        if (bits < 64) mpz_mul_2exp(z, z, static_cast<unsigned long>(64 - bits));
        if (bits > 64) mpz_fdiv_q_2exp(z, z, static_cast<unsigned long>(bits - 64));  // only zeros go
        e += bits - 64;
        std::uint64_t s = mpz_get_ui(z);
        long biased = e + 63 + kBias;
        if (biased < 1) {
            s >>= 1 - biased;
            biased = 0;
        }
        v = Bits(static_cast<std::uint16_t>(biased), s);
        mpz_clear(z);
    }
    mpfr_clears(r, mx, my, static_cast<mpfr_ptr>(nullptr));
    return v;
}

// An integer v rounded to the extended format, ties to even.
SoftExtended RoundInteger(detail::U128 v)
{
    const int bits = 128 - detail::CountLeadingZeros(v);
    int drop = std::max(0, bits - 64);
    std::uint64_t kept = static_cast<std::uint64_t>(v >> drop);
    if (drop > 0) {
        const detail::U128 rest = v & ((detail::U128{1} << drop) - 1);
        const detail::U128 half = detail::U128{1} << (drop - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
        if (kept == 0) {
            kept = kLead;
            ++drop;
        }
    }
    const int shift = std::countl_zero(kept);
    return Bits(static_cast<std::uint16_t>(kBias + 63 + drop - shift), kept << shift);
}

double RandomUnit(Random& random)
{
    return static_cast<double>(random.Next() >> 11) * 0x1p-53;
}

// Arguments from every region: the gas rows' pressure ratios and exponents,
// bases a few ulps from 1, any positive double with an exponent that puts the
// result anywhere in the extended range or past it, and random bits.
std::pair<double, double> RandomPowArguments(Random& random, long i)
{
    switch (i % 5) {
        case 0:
            return {0.5 + 0.5 * RandomUnit(random), 0.2 + 2.8 * RandomUnit(random)};
        case 1:
            return {1.0 - std::ldexp(RandomUnit(random), -random.Between(0, 53)), 4 * RandomUnit(random)};
        case 2: {
            double x = 0;
            do {
                x = std::bit_cast<double>(random.Next() & 0x7fffffffffffffffu);
            } while (!std::isfinite(x) || x == 0 || x == 1);
            const double target = 2 * 16500 * RandomUnit(random) - 16500;
            return {x, target / std::log2(x)};
        }
        case 3: {
            const double x = std::bit_cast<double>(random.Next() & 0x7fffffffffffffffu);
            const double y = std::bit_cast<double>(random.Next());
            if (!std::isfinite(x) || x == 0 || !std::isfinite(y)) return {0.75, 1.5};
            return {x, y};
        }
        default:
            return {std::ldexp(1.0 + RandomUnit(random), random.Between(-1074, 1023)), 8 * RandomUnit(random) - 4};
    }
}

TEST(SoftPow, AgreesWithMpfr)
{
    Random random(23);
    long fast = 0;
    long mismatches = 0;
    const long samples = SampleCount();
    for (long i = 0; i < samples; ++i) {
        const auto [x, y] = RandomPowArguments(random, i);
        const SoftExtended expected = MpfrPow(x, y);
        const std::optional<SoftExtended> quick = PowFast(x, y);
        const SoftExtended result = PowCorrectlyRounded(x, y);
        fast += quick ? 1 : 0;
        const bool same = SameBits(result, expected) && (!quick || SameBits(*quick, expected));
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << std::hexfloat << x << " ^ " << y << ": " << Hex(result) << ", MPFR " << Hex(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The fast way answers all but the closest calls.
    EXPECT_GT(fast, samples - samples / 1000 - 5);
    std::printf("pow: %ld of %ld arguments by the fast way\n", fast, samples);
}

TEST(SoftPow, ExactResultsAndMidpoints)
{
    struct Case {
        double x;
        double y;
        SoftExtended expected;
    };
    const Case cases[] = {
        {4.0, 0.5, Bits(kBias + 1, kLead)},
        {0.25, 1.5, Bits(kBias - 3, kLead)},
        {9.0, 0.5, Bits(kBias + 1, 0xC000000000000000u)},
        {2.0, -16445, Bits(0, 1)},                          // the smallest denormal
        {0.5, 16446, Bits(0, 0)},                           // half of it ties to 0
        {2.0, 16383.5, Bits(0x7ffe, 0xB504F333F9DE6484u)},  // 2^16383 sqrt(2), rounded
        {2.0, 16384, Bits(0x7fff, kLead)},                  // overflow
        {0x1p-1074, 15.5, Bits(0, 0)},
        {1.0, 1e300, Bits(kBias, kLead)},
        {3.0, 0.0, Bits(kBias, kLead)},
    };
    for (const Case& c : cases) {
        EXPECT_PRED2(SameBits, PowCorrectlyRounded(c.x, c.y), c.expected) << std::hexfloat << c.x << " ^ " << c.y;
        EXPECT_PRED2(SameBits, PowExact(c.x, c.y), c.expected) << std::hexfloat << c.x << " ^ " << c.y;
    }
    EXPECT_PRED2(SameBits, PowCorrectlyRounded(-1.0, 0.5), kSoftIndefinite);
    // Midpoints and values next to them: s^3 = (s^2)^1.5 and s^2 with 65 or
    // 66 bits, rounded here from the exact integer.
    Random random(29);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t s3 = (random.Next() >> 42) | (std::uint64_t{1} << 21) | 1;  // 22 bits: s^3 has 64 to 66
        const detail::U128 cube = static_cast<detail::U128>(s3) * s3 * s3;
        const auto square3 = static_cast<double>(s3 * s3);
        EXPECT_PRED2(SameBits, PowCorrectlyRounded(square3, 1.5), RoundInteger(cube)) << s3;
        const std::uint64_t s2 = (random.Next() >> 31) | (std::uint64_t{1} << 32) | 1;  // 33 bits: s^2 has 65 or 66
        EXPECT_PRED2(SameBits, PowCorrectlyRounded(static_cast<double>(s2), 2.0),
                     RoundInteger(static_cast<detail::U128>(s2) * s2))
            << s2;
        // One ulp beside the base: within about 2^-20 ulp of the midpoint.
        const double beside = std::nextafter(square3, i % 2 == 0 ? 0.0 : 1e300);
        EXPECT_PRED2(SameBits, PowCorrectlyRounded(beside, 1.5), MpfrPow(beside, 1.5)) << std::hexfloat << beside;
    }
}

// The order of a finite non-negative value among all of them.
__int128 Ordinal(SoftExtended v)
{
    const unsigned exponent = v.signAndExponent & 0x7fffu;
    if (exponent == 0) return v.significand;
    return (static_cast<__int128>(exponent) << 63) + static_cast<__int128>(v.significand & ~kLead);
}

// How far powl is from the exact value on gas rows' arguments. A number for
// the record; powl is never more than an ulp away.
TEST(SoftPow, DistanceFromPowl)
{
    SKIP_WITHOUT_X87();
    Random random(31);
    constexpr long kArguments = 1000000;
    long differ = 0;
    long far = 0;
    for (long i = 0; i < kArguments; ++i) {
        const double x = 0.5 + 0.5 * RandomUnit(random);
        const double y = 0.2 + 2.8 * RandomUnit(random);
        const SoftExtended ours = PowCorrectlyRounded(x, y);
        const SoftExtended library = FromNative(std::pow(static_cast<long double>(x), static_cast<long double>(y)));
        if (SameBits(ours, library)) continue;
        ++differ;
        const __int128 distance = Ordinal(ours) - Ordinal(library);
        if (distance > 1 || distance < -1) ++far;
    }
    std::printf("pow: %ld of %ld gas arguments differ from powl by an ulp, %ld by more\n", differ, kArguments, far);
    EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace quorelix::soft
