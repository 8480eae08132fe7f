// The software type's exact conversions between text and the extended format
// against the x87 build's own (the C library's strtold and to_chars on long
// double), bit for bit and digit for digit, so that both builds read and print
// the same numbers; and its pow and reported math against powl where powl is
// exact. Built where the software type is compiled and long double is the
// x87's.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/exact_decimal.h"
#include "core/numeric/extended.h"
#include "core/numeric/math_reports.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "support/x87_bytes.h"

namespace quorelix {
namespace {

long double Native(Extended v)
{
    return soft::X87FromBits(v.Bits());
}

Extended FromNative(long double n)
{
    return Extended::FromBits(soft::X87Bits(n));
}

bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

long double LibraryRead(const std::string& text)
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text.c_str(), nullptr, classic);
}

// Texts where a reader goes wrong: halfway cases of the 64-bit significand,
// the denormal range and its bottom, the edge of overflow, long mantissas.
TEST(SoftText, ReadsLikeTheLibrary)
{
    const char* const cases[] = {
        "0.1",
        "-2.5e-3",
        "9007199254740993",
        "18446744073709551617",
        "18446744073709551616.5",
        "1.00000000000000000005421010862427522170037264004349708557128906250",  // 1 + 2^-64: a tie, to even
        "1.00000000000000000005421010862427522170037264004349708557128906251",  // just above it
        "3.6451995318824746025e-4951",                                          // the smallest denormal
        "1.8e-4951",
        "1.82e-4951",                   // below and above its half
        "3.3621031431120935063e-4932",  // the smallest normal
        "1.18973149535723176502e4932",  // the largest finite
        "1.18973149535723176509e4932",  // rounds to it or overflows
        "1.2e4932",
        "1e-5000",
        "123456789012345678901234567890.123456789e-10",
        "0.000000000000000000000000000001"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const std::optional<Extended> soft = NearestExtended(text);
        const long double native = LibraryRead(text);
        if (std::isinf(native)) {
            EXPECT_FALSE(soft.has_value());
        } else {
            ASSERT_TRUE(soft.has_value());
            EXPECT_TRUE(SameBits(Native(*soft), native)) << static_cast<double>(native);
        }
    }
}

TEST(SoftText, RandomTextsReadLikeTheLibrary)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digitCount(1, 40);
    std::uniform_int_distribution<int> exponent(-4990, 4950);
    for (int i = 0; i < 20000; ++i) {
        std::string text = (random() & 1) != 0 ? "-" : "";
        const int n = digitCount(random);
        for (int k = 0; k < n; ++k) {
            text += static_cast<char>('0' + random() % 10);
            if (k == 0) text += '.';
        }
        // Half the cases in the usual range, where the fast ways would not take them for their length.
        text += "e" + std::to_string((i & 1) != 0 ? exponent(random) : static_cast<int>(random() % 60) - 30);
        const std::optional<Extended> soft = NearestExtended(text);
        const long double native = LibraryRead(text);
        ASSERT_EQ(soft.has_value(), !std::isinf(native)) << text;
        if (soft) {
            ASSERT_TRUE(SameBits(Native(*soft), native)) << text;
        }
    }
}

// The exact digits of the printed expansion, truncated, for magnitudes of
// every kind, against the x87 build's to_chars of the long double.
TEST(SoftText, LeadingDigitsAreTheExactOnes)
{
    std::mt19937_64 random(11);
    for (int i = 0; i < 3000; ++i) {
        soft::SoftExtended bits{random() | (std::uint64_t{1} << 63), static_cast<std::uint16_t>(1 + random() % 0x7ffe)};
        // Denormals; not the pseudo-denormals (the leading bit set), which no
        // arithmetic makes and the library prints otherwise than the x87 reads them.
        if (i % 10 == 0) bits = {random() >> (1 + random() % 63), 0};
        if (bits.significand == 0) continue;
        const long double native = Native(Extended::FromBits(bits));
        const int count = 1 + static_cast<int>(random() % 19);
        const DecimalDigits soft = LeadingDigitsByPrinting(Extended::FromBits(bits), count);
        // The reference: enough correctly rounded digits, then truncated.
        std::string printed(12000, '\0');
        const auto end = std::to_chars(printed.data(), printed.data() + printed.size(), native,
                                       std::chars_format::scientific, 11600);
        printed.resize(static_cast<size_t>(end.ptr - printed.data()));
        std::string digits;
        for (char c : printed.substr(0, printed.find('e')))
            if (c >= '0' && c <= '9') digits += c;
        ASSERT_EQ(soft.digits, digits.substr(0, static_cast<size_t>(count))) << printed.substr(0, 40);
        ASSERT_EQ(soft.exponent, std::stoi(printed.substr(printed.find('e') + 1)));
    }
}

TEST(SoftText, WriterAndReaderAgreeWithTheX87Build)
{
    // NumberToText takes the exact digits for huge and tiny magnitudes.
    const struct {
        long double value;
        int digits;
    } cases[] = {{1e-4940L, 15},
                 {3.3621031431120935063e-4932L, 18},
                 {1.18973149535723176502e4932L, 18},
                 {0.1L, 18},
                 {1e300L, 15},
                 {-7.0e-300L, 3}};
    for (const auto& c : cases) {
        const std::string text = NumberToText(FromNative(c.value), c.digits, '.');
        SCOPED_TRACE(text);
        const std::optional<Extended> back = ParseNumber(text, '.');
        const long double library = LibraryRead(text);
        // The largest value's 18 digits round up beyond the range: no number then.
        ASSERT_EQ(back.has_value(), !std::isinf(library));
        if (back) {
            EXPECT_TRUE(SameBits(Native(*back), library));
        }
    }
}

// Where powl's result is exact or a limit, the software pow gives the same.
TEST(SoftText, PowLimitsAndExactPowersMatchPowl)
{
    const double inf = __builtin_inf();
    const struct {
        double x, y;
    } cases[] = {{0.0, 0.5},  {4.0, 0.5}, {inf, 0.5},   {inf, -0.5},   {2.0, inf},   {0.5, inf},  {2.0, -inf},
                 {0.5, -inf}, {1.0, inf}, {16.0, 0.25}, {1e-300, 0.5}, {0.25, -1.5}, {1e308, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " ^ " + std::to_string(c.y));
        const long double reference = std::pow(static_cast<long double>(c.x), static_cast<long double>(c.y));
        const Extended soft = LibraryPow(c.x, c.y);
        EXPECT_TRUE(SameBits(Native(soft), reference));
    }
}

}  // namespace
}  // namespace quorelix
