// Unit tables and the factor rule, temperature conversion, and the reading and
// writing of entry-field numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/units/temperature.h"
#include "core/units/unit_tables.h"
#include "support/extended_literal.h"

namespace quorelix {
namespace {

// --- Factor tables and the factor rule ---------------------------------------

struct FactorCase {
    const char* name;
    // The from and to numbers index this table directly, so reordering a table means renumbering
    // its cases. The span only refers to the factors and does not own them.
    std::span<const double> factors;
    Extended value;
    int from;
    int to;
    const char* text;  // the result written at 6 digits
};

// The rule scales a value by the target unit's factor over the source unit's: 323 mmH2O is 323 /
// 10330 = 0.03126815 atm, written 0.0312682.
TEST(FactorRule, ExpressesValuesInEveryUnitAtSixDigits)
{
    // 10330 mmH2O is one standard atmosphere in the pressure table, so each unit
    // shows its own factor; a wrong table entry shows up as a wrong text.
    const FactorCase cases[] = {
        {"mmH2O->atm", PressureFactors, 10330, 9, 1, "1"},
        {"mmH2O->bar", PressureFactors, 10330, 9, 2, "1.01325"},
        {"mmH2O->kgf/m2", PressureFactors, 10330, 9, 3, "10132.5"},
        {"mmH2O->Nt/m2", PressureFactors, 10330, 9, 4, "101325"},
        {"mmH2O->Pa", PressureFactors, 10330, 9, 5, "101325"},
        {"mmH2O->kPa", PressureFactors, 10330, 9, 6, "101.325"},
        {"mmH2O->MPa", PressureFactors, 10330, 9, 7, "0.101325"},
        {"mmH2O->mmHg", PressureFactors, 10330, 9, 8, "760"},
        {"mmH2O->mmH2O", PressureFactors, 10330, 9, 9, "10330"},
        {"mmH2O->mH2O", PressureFactors, 10330, 9, 10, "10.33"},
        {"mmH2O->PSI", PressureFactors, 10330, 9, 11, "14.7"},
        {"323 mmH2O->atm", PressureFactors, 323, 9, 1, "0.0312682"},
        {"26 mm->m", LengthFactors, 26, 4, 2, "0.026"},
        {"26 mm->cm", LengthFactors, 26, 4, 3, "2.6"},
        {"26 mm->km", LengthFactors, 26, 4, 1, "2.6E-5"},
        {"1000 kgf/m3->Nt/m3", WeightFactors, 1000, 1, 4, "9810"},
        {"1000 kgf/m3->kgf/cm3", WeightFactors, 1000, 1, 2, "0.001"},
        {"1000 kgf/m3->grf/cm3", WeightFactors, 1000, 1, 3, "1"},
        {"1000 kgf/m3->Nt/cm3", WeightFactors, 1000, 1, 5, "0.00981"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing six-digit text instead of the value keeps rounding noise in the last bits from
        // failing a case.
        EXPECT_EQ(NumberToText(ApplyFactorRule(c.value, c.factors, c.from, c.to), 6, '.'), c.text);
    }
}

// The text keeps 0.0312682 where the value was 0.03126815, and 0.0312682 * 10330 = 323.000506,
// which six digits show as 323.001. Converting on from displayed text therefore drifts, while
// converting the held value does not lose these digits.
TEST(FactorRule, SixDigitTextLosesPrecisionOnARoundTrip)
{
    const std::string atm = NumberToText(ApplyFactorRule(323, PressureFactors, 9, 1), 6, '.');
    ASSERT_EQ(atm, "0.0312682");
    const Extended back = TextToNumber(atm, '.');
    EXPECT_EQ(NumberToText(ApplyFactorRule(back, PressureFactors, 1, 9), 6, '.'), "323.001");
}

TEST(FactorRule, SourceIndexZeroDividesByZero)
{
    // Row 0 names no unit and holds 0.
    try {
        ApplyFactorRule(5, PressureFactors, 0, 9);
        // FAIL returns from the test at once, so the second half runs only if this call has
        // thrown.
        FAIL() << "no error";
    } catch (const FloatError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        // With a zero value the quotient is 0 / 0, which counts as an invalid operation and not as
        // a division by zero, so the message differs.
        ApplyFactorRule(0, LengthFactors, 0, 2);
        FAIL() << "no error";
    } catch (const FloatError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

// --- Temperature -------------------------------------------------------------

TEST(ConvertTemperature, SixteenCasesOfOneTemperature)
{
    // 20 'C = 68 'F = 293.15 K = 527.67 'R; each conversion lands on the target
    // scale's value to 12 significant digits (the 64-bit offsets 273.15 and
    // 459.67 are not exact, so the 15th digit may differ).
    const Extended same[5] = {0, 20, 68, 293.15, 527.67};
    // Slot 0 is filler that lets the scale numbers 1 to 4 ('C, 'F, K, 'R) index both arrays; the
    // loops never reach it.
    const char* text[5] = {"", "20", "68", "293.15", "527.67"};
    for (int from = 1; from <= 4; ++from) {
        for (int to = 1; to <= 4; ++to) {
            SCOPED_TRACE(::testing::Message() << from << " -> " << to);
            // A double near 293.15 is off by less than 3e-14, far below the last of the 12 digits
            // compared.
            const double v = static_cast<double>(same[from]);
            EXPECT_EQ(NumberToText(ConvertTemperature(v, from, to), 12, '.'), text[to]);
        }
    }
}

// 20 'F is (20 - 32) * 5 / 9 = -6.666..., cut by rounding to 6 or 15 significant digits. -40 is
// where 'C and 'F meet (-72 + 32), and it is compared exactly, without going through text.
TEST(ConvertTemperature, WorkedValues)
{
    EXPECT_EQ(NumberToText(ConvertTemperature(20, 2, 1), 6, '.'), "-6.66667");
    EXPECT_EQ(NumberToText(ConvertTemperature(20, 2, 1), 15, '.'), "-6.66666666666667");
    EXPECT_EQ(NumberToText(ConvertTemperature(0, 3, 1), 15, '.'), "-273.15");
    EXPECT_EQ(ConvertTemperature(-40, 1, 2), -FromLiteral(40.0L));
}

// For -17 'C the steps are -17 * 9 = -153, a fifth of that is -30.6, and adding 32 leaves 1.4. The
// sum is much smaller than -30.6, so its low bits come out zero and the expected mantissa ends in
// 330 where the nearest value to 1.4 would end in 333. Reordering the arithmetic changes these
// bits.
TEST(ConvertTemperature, NineFifthsIsTimesNineTimesOneFifthAndFiveNinthsIsTimesFiveTimesOneNinth)
{
    // Values where a single factor 1.8, or a division by 9, rounds differently
    // in the last bit of the extended result.
    EXPECT_EQ(ConvertTemperature(-17, 1, 2), FromLiteral(0xb333333333333330p-63L));
    // -44 'F is -76 * 5 / 9 = -42.22... 'C. The hexadecimal literal spells out all 64 mantissa
    // bits, so a difference in the last one fails.
    EXPECT_EQ(ConvertTemperature(-44, 2, 1), -FromLiteral(0xa8e38e38e38e38e3p-58L));
}

// A bad scale number gives 0 without an error, which a caller cannot tell from a real 0 degrees.
// The pairs put the bad number on either side and on both; 5 -> 5 shows that equal numbers do not
// simply hand the input back.
TEST(ConvertTemperature, ScaleOutsideOneToFourGivesZero)
{
    const int bad[][2] = {{0, 1}, {1, 0}, {5, 1}, {1, 5}, {-1, 3}, {3, -1}, {0, 0}, {5, 5}};
    for (const auto& b : bad) {
        SCOPED_TRACE(::testing::Message() << b[0] << " -> " << b[1]);
        EXPECT_EQ(ConvertTemperature(20, b[0], b[1]), FromLiteral(0.0L));
    }
}

// --- Writing numbers ---------------------------------------------------------

struct WriteCase {
    Extended value;
    // Counts significant digits, not decimals: 0.000123456789 at 6 is 0.000123457.
    int digits;
    const char* text;
};

void ExpectWritten(const std::vector<WriteCase>& cases, char separator)
{
    for (const auto& c : cases) {
        // The cast to double serves the failure message only; the check itself uses the extended
        // value.
        SCOPED_TRACE(::testing::Message() << static_cast<double>(c.value) << " at " << c.digits);
        EXPECT_EQ(NumberToText(c.value, c.digits, separator), c.text);
    }
}

// Rounding comes first and the notation is chosen from the rounded number. Scientific form starts
// when the decimal exponent reaches the digit count or falls below -4: 999999.5 at 6 rounds to
// 1000000, exponent 6, hence 1E6, while 0.0001 has exponent -4 and stays fixed. Trailing zeros are
// dropped, and a negative zero is written without its sign.
TEST(NumberToText, FixedAndScientificBoundaries)
{
    ExpectWritten(
        {
            {FromLiteral(999999.4L), 6, "999999"},
            {FromLiteral(999999.5L), 6, "1E6"},  // rounds up into the next decade
            {123456, 6, "123456"},
            {FromLiteral(123456.7L), 6, "123457"},
            {1234567, 6, "1.23457E6"},
            {FromLiteral(1e9L), 6, "1E9"},
            {FromLiteral(1e20L), 6, "1E20"},
            {FromLiteral(0.0001L), 6, "0.0001"},
            {FromLiteral(0.00001L), 6, "1E-5"},
            {FromLiteral(0.000099L), 6, "9.9E-5"},
            {FromLiteral(1e-10L), 6, "1E-10"},
            {FromLiteral(0.000123456789L), 6, "0.000123457"},
            {FromLiteral(0.026L), 6, "0.026"},
            {FromLiteral(2.6e-5L), 6, "2.6E-5"},
            {100, 6, "100"},
            {101325, 6, "101325"},
            {FromLiteral(3168.25L), 6, "3168.25"},
            {0, 6, "0"},
            {-FromLiteral(0.0L), 6, "0"},
            {FromLiteral(1.4L), 15, "1.4"},
            {FromLiteral(0.85L), 15, "0.85"},
            {123456789012345, 15, "123456789012345"},
            {FromLiteral(1e15L), 15, "1E15"},
            {1234567890123456, 15, "1.23456789012346E15"},
            {0.85, 15, "0.85"},  // the double 0.85 still shows as 0.85
        },
        '.');
}

// Ties-to-even would turn 2.5 into 2 and 0.125 into 0.12. A carry can also change the notation:
// 9.5 at one digit becomes 10, whose exponent 1 has reached the digit count, so it is written 1E1.
TEST(NumberToText, HalvesRoundAwayFromZero)
{
    // Exact binary halves, where ties-to-even would round the other way.
    ExpectWritten(
        {
            {FromLiteral(2.5L), 1, "3"},
            {-FromLiteral(2.5L), 1, "-3"},
            {FromLiteral(0.125L), 2, "0.13"},
            {1234565, 6, "1.23457E6"},
            {-1234565, 6, "-1.23457E6"},
            {FromLiteral(9.5L), 1, "1E1"},
            {FromLiteral(99.5L), 2, "1E2"},
            {FromLiteral(1234564.5L), 7, "1234565"},
        },
        '.');
}

// The sign uses up no digit and does not move the switch to scientific form: -1e6 changes over at
// the same size as 1e6.
TEST(NumberToText, NegativeNumbers)
{
    ExpectWritten(
        {
            {-FromLiteral(0.001L), 6, "-0.001"},
            {-FromLiteral(2.6e-5L), 6, "-2.6E-5"},
            {-FromLiteral(6.5L), 6, "-6.5"},
            {-FromLiteral(1e6L), 6, "-1E6"},
        },
        '.');
}

// The separator replaces the point in both notations, and no thousands separator is ever put in:
// 101325 stays as it is.
TEST(NumberToText, CommaSeparator)
{
    ExpectWritten(
        {
            {FromLiteral(1.01325L), 6, "1,01325"},
            {FromLiteral(0.026L), 6, "0,026"},
            {FromLiteral(2.6e-5L), 6, "2,6E-5"},
            {1234567, 6, "1,23457E6"},
            {101325, 6, "101325"},
            {FromLiteral(0.85L), 15, "0,85"},
        },
        ',');
}

// --- Reading numbers ---------------------------------------------------------

struct ReadCase {
    const char* text;
    Extended value;
};

// Spaces around the number are skipped, an exponent without digits counts as zero ("1E+" is 1),
// and a lone separator reads as 0. 1e4932 is close to the top of the extended range, far beyond
// what a double holds.
TEST(TextToNumber, AcceptsTheGrammarWithPoint)
{
    const ReadCase cases[] = {
        {" 12.5 ", FromLiteral(12.5L)},
        {"+5", 5},
        {"1e3", 1000},
        {"1e", 1},
        {"1E+", 1},
        {"1e-", 1},
        {".", 0},
        {"-.", 0},
        {"5.", 5},
        {".5", FromLiteral(0.5L)},
        {"007", 7},
        {"  -3  ", -3},
        {"1.5e3", 1500},
        {"-1.5E-2", -FromLiteral(0.015L)},
        {"2E+2", 200},
        {"0.1", FromLiteral(0.1L)},
        {"1e4000", FromLiteral(1e4000L)},
        {"1e4932", FromLiteral(1e4932L)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Compared exactly: the reading is in extended precision, not through a double.
        EXPECT_EQ(TextToNumber(c.text, '.'), c.value);
        EXPECT_EQ(TextToNumberOr(c.text, 7, '.'), c.value);
    }
}

TEST(TextToNumber, AcceptsTheGrammarWithComma)
{
    const ReadCase cases[] = {
        {"0,85", FromLiteral(0.85L)}, {" -2,25e1 ", -FromLiteral(22.5L)}, {",", 0}, {"1,", 1}, {"323", 323},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToNumber(c.text, ','), c.value);
        // None of these texts reads as 7, so a 7 here would mean that the fallback was taken for a
        // valid number.
        EXPECT_EQ(TextToNumberOr(c.text, 7, ','), c.value);
    }
}

struct RejectCase {
    const char* text;
    // Kept per case because validity depends on it: "1,5" is refused with a point and "1.5" with a
    // comma.
    char separator;
};

// These are the near misses of the accepted grammar: a sign alone fails though "-." passes, tabs
// are not skipped as spaces are, and an exponent takes whole numbers only. 1.2e4932 lies just
// above the largest extended value, about 1.19e4932, and overflow is refused instead of giving
// infinity.
TEST(TextToNumber, RejectsTextsThatAreNotNumbers)
{
    const RejectCase cases[] = {
        {"", '.'},        {" ", '.'},      {"-", '.'},       {"+", '.'},        {"1,5", '.'},   {"1 2", '.'},
        {"abc", '.'},     {"1.2.3", '.'},  {"e5", '.'},      {"1e5e", '.'},     {"1,000", '.'}, {"0x10", '.'},
        {"1e2.5", '.'},   {"--1", '.'},    {"+-1", '.'},     {"1\t", '.'},      {"\t1", '.'},   {"inf", '.'},
        {"nan", '.'},     {"1e5000", '.'}, {"-1e5000", '.'}, {"1.2e4932", '.'}, {"1.5", ','},   {"1,5,0", ','},
        {"1.000,5", ','}, {"", ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.text << "' with '" << c.separator << "'");
        try {
            TextToNumber(c.text, c.separator);
            // Unlike FAIL this does not return, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& e) {
            // The message quotes the text as given, blanks included.
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid floating point value");
        }
        EXPECT_EQ(TextToNumberOr(c.text, 0, c.separator), FromLiteral(0.0L));
        // The second fallback shows that the caller's value comes back; with 0 alone, a reader
        // that answered 0 on every failure would pass too.
        EXPECT_EQ(TextToNumberOr(c.text, 7, c.separator), FromLiteral(7.0L));
    }
}

// Caught here as Error, where the test above catches ConvertError for the same text, so
// ConvertError has to stay derived from Error.
TEST(TextToNumber, EmptyTextMessage)
{
    try {
        TextToNumber("", '.');
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace quorelix
