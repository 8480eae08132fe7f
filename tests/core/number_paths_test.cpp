// The number reader and writer take fast exact paths for the usual values and
// fall back to printing or the C library for the rest. Both paths must give
// the same answer to the last bit and the last digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/flow/report_line.h"
#include "core/numeric/decimal_digits.h"
#include "core/numeric/extended.h"
#include "core/numeric/fixed_number.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/numeric/usual_fixed_number.h"
#include "support/extended_literal.h"
#include "support/reference_numbers.h"

namespace quorelix {
namespace {

using testing::FormatFixedByLibrary;
using testing::ParseNumberByLibrary;

Extended FromBits(std::uint64_t mantissa, int exponent)
{
    mantissa |= 1ULL << 63;  // normal numbers only
    return FromLiteral(std::ldexp(static_cast<long double>(mantissa), exponent - 63));
}

bool SameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// ReadNumber reads what ParseNumber reads, to the bit, writing it where it is
// kept, and leaves that place as it was for a text that is no number.
void ExpectReadNumberAgrees(const std::string& text, char separator, const std::optional<Extended>& parsed)
{
    const Extended untouched = FromLiteral(-271.828125L);
    Extended kept = untouched;
    ASSERT_EQ(ReadNumber(text, separator, kept), parsed.has_value()) << '"' << text << '"';
    ASSERT_TRUE(SameBits(kept, parsed ? *parsed : untouched)) << '"' << text << '"';
}

TEST(LeadingDigits, MatchesExactPrintingForRandomValues)
{
    std::mt19937_64 random(20261216);
    for (int round = 0; round < 20000; ++round) {
        const int exponent = static_cast<int>(random() % 400) - 200;  // about 1e-60 .. 1e60
        const Extended value = FromBits(random(), exponent);
        for (int count : {7, 16, 19}) {
            const DecimalDigits fast = testing::LeadingDigitsOf(value, count);
            const DecimalDigits reference = LeadingDigitsByPrinting(value, count);
            ASSERT_EQ(fast.digits, reference.digits) << static_cast<double>(value) << " count " << count;
            ASSERT_EQ(fast.exponent, reference.exponent) << static_cast<double>(value);
            const LeadingInteger integer = LeadingDigitsAsInteger(value, count);
            ASSERT_EQ(std::to_string(integer.digits), reference.digits) << static_cast<double>(value);
            ASSERT_EQ(integer.exponent, reference.exponent) << static_cast<double>(value);
        }
    }
}

TEST(LeadingDigits, MatchesExactPrintingAtTiesAndRunsOfNines)
{
    // Exact decimals (a tie at the next digit) and values just below them.
    const Extended values[] = {FromLiteral(999999.5L),
                               FromLiteral(0.5L),
                               FromLiteral(1.25L),
                               FromLiteral(1e18L),
                               FromLiteral(123456789012345678.0L),
                               FromLiteral(0.1L),
                               FromLiteral(0.0001L),
                               Extended(1) - Extended(0x1p-64),  // the largest below 1
                               Extended(100) - Extended(0x1p-57),
                               FromLiteral(9.999999999999999999L),
                               static_cast<Extended>(1.2278025150299072265625f),
                               FromLiteral(18446744073709551615.0L),
                               FromLiteral(1.7e38L),
                               FromLiteral(3.4028234663852886e38L)};
    for (Extended value : values) {
        for (int count : {1, 7, 16, 19}) {
            const DecimalDigits fast = testing::LeadingDigitsOf(value, count);
            const DecimalDigits reference = LeadingDigitsByPrinting(value, count);
            EXPECT_EQ(fast.digits, reference.digits) << static_cast<double>(value) << " count " << count;
            EXPECT_EQ(fast.exponent, reference.exponent) << static_cast<double>(value);
            const LeadingInteger integer = LeadingDigitsAsInteger(value, count);
            EXPECT_EQ(std::to_string(integer.digits), reference.digits) << static_cast<double>(value);
            EXPECT_EQ(integer.exponent, reference.exponent) << static_cast<double>(value);
        }
    }
}

TEST(NumberToText, IntegerPathWritesWhatExactPrintingWrites)
{
    std::mt19937_64 random(151226);
    auto check = [](Extended value) {
        for (int digits : {1, 3, 4, 7, 15, 18})
            for (char separator : {'.', ','})
                ASSERT_EQ(NumberToText(value, digits, separator),
                          testing::NumberToTextByPrinting(value, digits, separator))
                    << static_cast<double>(value) << " digits " << digits;
    };
    for (int round = 0; round < 20000; ++round) {
        const int exponent = static_cast<int>(random() % 160) - 80;  // about 1e-24 .. 1e24
        const Extended value = FromBits(random(), exponent);
        check(random() % 2 ? value : -value);
        // Entry-like values: a float widened, a short decimal.
        check(static_cast<float>(static_cast<double>(value)));
        check(static_cast<Extended>(random() % 100000) / 1000);
    }
    // Carries through nines, halves at the dropped digit, the ends of the plain forms.
    for (Extended value : {FromLiteral(9.9999999999999999L), FromLiteral(0.99995L), FromLiteral(999.5L),
                           FromLiteral(0.0005L), FromLiteral(0.000999999L), FromLiteral(1e15L), FromLiteral(1e18L),
                           FromLiteral(1e19L), FromLiteral(123456789012345678.0L), FromLiteral(2.5L),
                           FromLiteral(0.125L), FromLiteral(1e-5L), FromLiteral(1e-300L), FromLiteral(1.7e308L)})
        check(value);
}

TEST(NumberReadBack, IsWhatTheWrittenTextReadsAs)
{
    std::mt19937_64 random(161226);
    int readBack = 0;
    auto check = [&readBack](Extended value) {
        for (int digits : {1, 2, 6, 15, 18}) {
            const Extended read = TextToNumber(NumberToText(value, digits, ','), ',');
            const std::optional<Extended> direct = NumberReadBack(value, digits);
            if (!direct) {
                // Refused only where the text reads in more than one step.
                EXPECT_TRUE(!IsFinite(value) || Abs(read) < FromLiteral(1e-9L) || Abs(read) > FromLiteral(1e9L))
                    << static_cast<double>(value) << " digits " << digits;
                continue;
            }
            ++readBack;
            ASSERT_EQ(std::memcmp(&*direct, &read, 10), 0) << static_cast<double>(value) << " digits " << digits;
        }
    };
    for (int round = 0; round < 20000; ++round) {
        const int exponent = static_cast<int>(random() % 120) - 60;  // about 1e-18 .. 1e18
        const Extended value = FromBits(random(), exponent);
        check(random() % 2 ? value : -value);
        check(static_cast<float>(static_cast<double>(value)));
    }
    for (Extended value : {FromLiteral(0.0L), -FromLiteral(0.0L), FromLiteral(9.9999999999999999L),
                           FromLiteral(0.99995L), FromLiteral(1e-5L), FromLiteral(1e27L), FromLiteral(1e28L),
                           FromLiteral(1e-27L), FromLiteral(1e-40L), FromLiteral(1e40L), FromLiteral(1.17L)})
        check(value);
    EXPECT_FALSE(NumberReadBack(kExtendedInfinity, 15));
    EXPECT_FALSE(NumberReadBack(kExtendedQuietNaN, 15));
    EXPECT_GT(readBack, 150000);
}

TEST(ParseNumber, FastPathAcceptsExactlyTheGrammar)
{
    // blanks, a sign, digits with one separator (or the separator alone), an
    // exponent whose digits may be missing, blanks
    const std::regex grammar(R"( *[+-]?([0-9]+(S[0-9]*)?|S[0-9]*)([eE][+-]?[0-9]*)? *)");
    const std::regex fourDigitExponent("[eE][+-]?[0-9]{4}");
    const std::string alphabet = " +-0123456789S,eE5";
    std::mt19937_64 random(1612);
    for (int round = 0; round < 100000; ++round) {
        std::string pattern;
        const size_t length = random() % 9;
        for (size_t k = 0; k < length; ++k) pattern += alphabet[random() % alphabet.size()];
        const bool valid = std::regex_match(pattern, grammar);
        for (char separator : {'.', ','}) {
            std::string typed = pattern;
            std::replace(typed.begin(), typed.end(), 'S', separator);
            if (separator == ',' && pattern.find(',') != std::string::npos) continue;  // ',' is then the separator
            const auto value = ParseNumber(typed, separator);
            ExpectReadNumberAgrees(typed, separator, value);
            // A number beyond the extended range is refused too.
            const bool beyondRange = std::regex_search(typed, fourDigitExponent);
            ASSERT_EQ(value.has_value(), valid && !(beyondRange && !value)) << '"' << typed << '"';
            if (value) {
                ASSERT_TRUE(SameBits(*value, *ParseNumberByLibrary(typed, separator))) << typed;
            }
        }
    }
}

TEST(ParseNumber, FastPathRoundsLikeTheLibrary)
{
    std::mt19937_64 random(161226);
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        if (random() % 2) text += '-';
        const int integerDigits = static_cast<int>(random() % 12);
        const int fractionDigits = static_cast<int>(random() % 12);
        for (int k = 0; k < integerDigits; ++k) text += static_cast<char>('0' + random() % 10);
        if (fractionDigits > 0 || integerDigits == 0) text += '.';
        for (int k = 0; k < fractionDigits; ++k) text += static_cast<char>('0' + random() % 10);
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        for (char separator : {'.', ','}) {
            std::string typed = text;
            if (separator == ',') std::replace(typed.begin(), typed.end(), '.', ',');
            const auto fast = ParseNumber(typed, separator);
            const auto reference = ParseNumberByLibrary(typed, separator);
            ExpectReadNumberAgrees(typed, separator, reference);
            ASSERT_EQ(fast.has_value(), reference.has_value()) << typed;
            ASSERT_TRUE(SameBits(*fast, *reference)) << typed;
        }
    }
}

TEST(ParseNumber, SignedZerosAndExactPowers)
{
    struct Case {
        const char* text;
        Extended value;
    } cases[] = {{"-0", -FromLiteral(0.0L)},     {"0e99999", FromLiteral(0.0L)},
                 {"-.e5", -FromLiteral(0.0L)},   {"1e27", FromLiteral(1e27L)},
                 {"1e-27", FromLiteral(1e-27L)}, {"9999999999999999999", FromLiteral(9999999999999999999.0L)},
                 {"0.1", FromLiteral(0.1L)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ParseNumber(c.text, '.');
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(SameBits(*value, c.value));
        EXPECT_TRUE(SameBits(*value, *ParseNumberByLibrary(c.text, '.')));
    }
}

// The usual entries are read eight characters at a time; these texts sit at
// the edges of that reading: every length around eight and sixteen
// characters, the separator at every place, one odd byte at every place.
class UsualEntryEdges : public ::testing::Test {
protected:
    // The grammar, independent of the reader (for '.' and ',').
    static bool MatchesGrammar(const std::string& text, char separator)
    {
        static const std::regex point(R"( *[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]*)([eE][+-]?[0-9]*)? *)");
        static const std::regex comma(R"( *[+-]?([0-9]+(,[0-9]*)?|,[0-9]*)([eE][+-]?[0-9]*)? *)");
        return std::regex_match(text, separator == '.' ? point : comma);
    }

    static std::string Shown(const std::string& text)
    {
        std::string shown = "\"";
        for (unsigned char c : text) {
            if (c >= 0x20 && c < 0x7F) {
                shown += static_cast<char>(c);
            } else {
                const char hex[] = "0123456789ABCDEF";
                shown += std::string("\\x") + hex[c >> 4] + hex[c & 15];
            }
        }
        return shown + '"';
    }

    // Accepted exactly when the grammar matches (a long exponent may put the
    // number beyond the extended range); the library's value to the last
    // bit; the strict and lenient readings and ReadNumber say the same.
    static void ExpectReadLikeLibrary(const std::string& text, char separator)
    {
        SCOPED_TRACE(Shown(text) + " separator " + separator);
        const auto value = ParseNumber(text, separator);
        ExpectReadNumberAgrees(text, separator, value);
        static const std::regex longExponent("[eE][+-]?[0-9]{4}");
        const bool mayBeBeyondRange = std::regex_search(text, longExponent);
        ASSERT_EQ(value.has_value(), MatchesGrammar(text, separator) && !(mayBeBeyondRange && !value));
        const Extended lenient = TextToNumberOr(text, kExtendedQuietNaN, separator);
        if (!value) {
            ASSERT_TRUE(IsNaN(lenient));
            ASSERT_THROW(TextToNumber(text, separator), ConvertError);
            return;
        }
        ASSERT_TRUE(SameBits(*value, *ParseNumberByLibrary(text, separator)));
        ASSERT_TRUE(SameBits(lenient, *value));
        ASSERT_TRUE(SameBits(TextToNumber(text, separator), *value));
    }
};

TEST_F(UsualEntryEdges, EveryLengthAndSeparatorPlace)
{
    // Mixed digits, all nines (the largest mantissas), leading zeros.
    const std::string patterns[] = {"98765432101234567890", "99999999999999999999", "00000000000000000017"};
    for (const std::string& pattern : patterns) {
        for (size_t digits = 0; digits <= 20; ++digits) {
            const std::string unsignedText = pattern.substr(pattern.size() - digits);
            // No separator, then the separator before each digit and after the last.
            for (int place = -1; place <= static_cast<int>(digits); ++place) {
                for (char separator : {'.', ','}) {
                    std::string text = unsignedText;
                    if (place >= 0) text.insert(static_cast<size_t>(place), 1, separator);
                    for (const char* sign : {"", "-", "+"}) ExpectReadLikeLibrary(sign + text, separator);
                }
            }
        }
    }
}

TEST_F(UsualEntryEdges, OneOddByteAtEveryPlace)
{
    // Bytes next to the digits, blanks, signs, separators, an exponent, a zero
    // byte and bytes above 0x7F, which the word tests must not take for digits.
    const char odd[] = {'/', ':', ' ', '+', '-', '.', ',', 'e', '\0', '\x7F', '\x80', '\xAE', '\xFA', '\xFF'};
    // The beginnings of these: a separator in the first word and in the second.
    for (const std::string source : {"1.23456789012345678", "12345678.901234567"}) {
        for (size_t length = 1; length <= source.size(); ++length) {
            const std::string base = source.substr(0, length);
            for (size_t place = 0; place <= length; ++place) {
                for (char byte : odd) {
                    for (char separator : {'.', ','}) {
                        std::string inserted = base;
                        inserted.insert(place, 1, byte);
                        ExpectReadLikeLibrary(inserted, separator);
                        if (place < length) {
                            std::string replaced = base;
                            replaced[place] = byte;
                            ExpectReadLikeLibrary(replaced, separator);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(UsualEntryEdges, LimitsOfTheExactReading)
{
    const std::string texts[] = {
        "9999999999999999",                   // sixteen digits: the longest usual text
        "9999999999999999.",                  // seventeen characters
        "9999999999999999999",                // 19 significant digits: still exact
        "99999999999999999999",               // 20: the library's
        "18446744073709551615",               // 2^64 - 1
        "000000000000000000001234567890123",  // leading zeros are not significant
        "0.000000000000000000000000001",      // 27 decimals
        "0.0000000000000000000000000001",     // 28 decimals
        "1.234567890123456789",               // 19 significant digits, 18 decimals
        "1.2345678901234567891",              // 20
        "0.1234567890123456789",              // the leading zero is not significant
        "11.8838271367518",                   // a written back entry
        " 11.8838271367518",                  // a leading blank: the one-pass reading
        "11.8838271367518 ",                  // a trailing blank
        "-0.000",
        "+0",
        "-.5",
        "5.",
        ".",
        "-",
        "",
    };
    for (const std::string& text : texts)
        for (char separator : {'.', ','}) {
            std::string typed = text;
            std::replace(typed.begin(), typed.end(), '.', separator);
            ExpectReadLikeLibrary(typed, separator);
        }
}

TEST(ParseNumber, BlankSeparatorStillSkipsLeadingBlanks)
{
    // A separator that is also a blank: blanks before the number are skipped,
    // the first one after the digits is the separator.
    struct Case {
        const char* text;
        Extended value;
    } cases[] = {{" 15", FromLiteral(15.0L)},
                 {"1 5", FromLiteral(1.5L)},
                 {"15 ", FromLiteral(15.0L)},
                 {"  1 25", FromLiteral(1.25L)},
                 {"-1 5", -FromLiteral(1.5L)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ParseNumber(c.text, ' ');
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(FormatFixed, FastPathPrintsLikeTheLibrary)
{
    std::mt19937_64 random(3600);
    auto check = [](double value) {
        for (int precision : {0, 1, 2, 3, 4, 6, 8}) {
            ASSERT_EQ(FormatFixed(value, 8, precision), FormatFixedByLibrary(value, 8, precision))
                << value << " precision " << precision;
            char number[kFixedNumberRoom];
            ASSERT_EQ(std::string(number, WriteFixedNumber(number, value, precision)),
                      FormatFixedByLibrary(value, 0, precision))
                << value << " precision " << precision;
        }
    };
    for (int round = 0; round < 40000; ++round) {
        // Stored quantities are floats widened to double; the hourly flow is a double.
        std::uint32_t bits = static_cast<std::uint32_t>(random());
        float single;
        std::memcpy(&single, &bits, sizeof single);
        if (IsFinite(single)) check(single);
        const double wide = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 100);
        check(random() % 2 ? wide : -wide);
    }
    // Ties go to even, as the C library prints them.
    for (double tie : {0.5, 1.5, 2.5, 0.125, 0.375, 1e-7, 5e-7, 0.0005, 1e17, 9.999999e17, -0.0, 1e-300, 4.9e-324})
        check(tie);
}

// The report's numbers where the fast path has edges: exact ties at the cut
// and their neighbours, negatives that round to zero, doubles the integer
// rounding takes, values it must refuse. Each is checked against the library.
TEST(FormatFixed, ReportPrecisionsPrintLikeTheLibraryAtTheEdges)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Negatives that round to zero.
    std::vector<double> values = {-0.0, 0.0, -1e-4, -0.004, -0.0049999, -4e-7, -4.9e-7f, -0.00049f};
    // Subnormals; doubles beside 2^-11, where the integer rounding's range ends.
    values.insert(values.end(),
                  {-1e-300, -0x1p-1074, 0x1p-1060, -0x1p-1070, 0x1.fffffffffffffp-12, 0x1.0000000000001p-11});
    // Short significands too large for the fast path; not numbers.
    values.insert(values.end(), {0x1p60, 1e300, 3600.0, 16777217.0, 1.7e308, kInfinity, -kInfinity, kNaN, -kNaN});
    std::mt19937_64 random(2412);
    for (int precision : {2, 3, 6}) {
        // An odd multiple of 2^-(precision + 1) has exactly a 5 after the cut.
        const double half = std::ldexp(1.0, -(precision + 1));
        std::vector<std::uint64_t> odds = {1, 3, 5, 7, 2047, 12799, 12801, (1u << 24) - 1, (1ULL << 40) + 1};
        for (int k = 0; k < 300; ++k) odds.push_back((random() % (1u << 24)) | 1);
        for (std::uint64_t odd : odds) {
            const double tie = static_cast<double>(odd) * half;
            for (double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300),
                                 static_cast<double>(std::nextafter(static_cast<float>(tie), 0.0f)),
                                 static_cast<double>(std::nextafter(static_cast<float>(tie), 1e30f))}) {
                values.push_back(value);
                values.push_back(-value);
            }
        }
    }
    for (double value : values)
        for (int precision : {2, 3, 6}) {
            char number[kFixedNumberRoom];
            ASSERT_EQ(std::string(number, WriteFixedNumber(number, value, precision)),
                      FormatFixedByLibrary(value, 0, precision))
                << value << " precision " << precision;
        }
}

// The fast path takes up to eight digits: the largest value it takes and the
// first it refuses, for a widened single and for a double (whose significand
// times 10^6 would not fit in 64 bits: refused at six decimals).
TEST(FormatFixed, FastPathTakesEightDigitsAtMost)
{
    struct Case {
        int precision;
        double taken;
        std::uint32_t digits;
        double refused;
    } cases[] = {
        {2, 999999.9375f, 99999994, 1e6f},
        {3, 99999.9921875f, 99999992, 1e5f},
        {6, 99.99999237060546875f, 99999992, 100.0f},
        {2, 0x1.e847ffd70a3d7p+19 /* 999999.995 less a little */, 99999999, 0x1.e847ffd70a3d8p+19},
        {3, 0x1.869fffdf3b645p+16 /* 99999.9995 less a little */, 99999999, 0x1.869fffdf3b646p+16},
        {6, 0.25f, 250000, 0.1},
    };
    auto taken = [](int precision, double value, std::uint32_t& digits) {
        switch (precision) {
            case 2:
                return usual_fixed::ScaledDigits<2>(value, digits);
            case 3:
                return usual_fixed::ScaledDigits<3>(value, digits);
            default:
                return usual_fixed::ScaledDigits<6>(value, digits);
        }
    };
    for (const Case& c : cases) {
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << c.taken * sign << " precision " << c.precision);
            std::uint32_t digits = 0;
            ASSERT_TRUE(taken(c.precision, c.taken * sign, digits));
            EXPECT_EQ(digits, c.digits);
            EXPECT_FALSE(taken(c.precision, c.refused * sign, digits));
            for (double value : {c.taken * sign, c.refused * sign}) {
                char number[kFixedNumberRoom];
                EXPECT_EQ(std::string(number, WriteFixedNumber(number, value, c.precision)),
                          FormatFixedByLibrary(value, 0, c.precision));
            }
        }
    }
}

}  // namespace
}  // namespace quorelix
