// The error model: checked extended arithmetic, the error boxes of the event
// dispatch, and sqrt and pow with their math-error boxes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "core/errors/error_display.h"
#include "core/errors/errors.h"
#include "core/errors/message_box.h"
#include "core/numeric/extended.h"
#include "core/numeric/math_reports.h"
#include "support/box_recorder.h"
#include "support/extended_literal.h"

namespace quorelix {
namespace {

// Short names for the special values the tables below use as operands and expected results.
const Extended kInf = kExtendedInfinity;
const Extended kNan = kExtendedQuietNaN;
// The largest finite extended value, so doubling it or halving its divisor must overflow.
const Extended kMax = kExtendedMax;

// The message of the error an operation raises, "" when it raises none.
std::string ErrorOf(const std::function<void()>& operation)
{
    // Only the program's own Error type is caught. Any other exception escapes and fails the test
    // that called this, and an operation that ends quietly gives "", which matches none of the
    // expected fault messages.
    try {
        operation();
    } catch (const Error& e) {
        // This is the bare message, without the full stop that ErrorDisplayText adds for the box.
        return e.what();
    }
    return "";
}

// --- Checked arithmetic ------------------------------------------------------

struct FaultCase {
    const char* name;
    // Run only inside ErrorOf, so building the table raises nothing. The result is thrown away,
    // since only the error matters here.
    std::function<void()> operation;
    const char* message;
};

// Zero over zero is an invalid operation, while a nonzero finite number over either zero is a
// division by zero. Infinities meet an error only where no result can be defined, as in inf-inf or
// 0*inf.
TEST(CheckedArithmetic, EachFaultRaisesItsMessage)
{
    // The midpoints are the smallest values that must fail. For a double, 0x1.fffffffffffff8p1023
    // is 2^1024 - 2^970, halfway between DBL_MAX (2^1024 - 2^971) and 2^1024; the tie goes to the
    // even neighbour, 2^1024, which a double cannot hold.
    const FaultCase cases[] = {
        {"1/0", [] { Ext(1) / 0; }, "Floating point division by zero"},
        {"-1/0", [] { Ext(-1) / 0; }, "Floating point division by zero"},
        {"1/-0", [] { Ext(1) / -FromLiteral(0.0L); }, "Floating point division by zero"},
        {"0/0", [] { Ext(0) / 0; }, "Invalid floating point operation"},
        {"inf/inf", [] { Ext(kInf) / kInf; }, "Invalid floating point operation"},
        {"inf-inf", [] { Ext(kInf) - kInf; }, "Invalid floating point operation"},
        {"inf+-inf", [] { Ext(kInf) + -kInf; }, "Invalid floating point operation"},
        {"-inf+inf", [] { Ext(-kInf) + kInf; }, "Invalid floating point operation"},
        {"0*inf", [] { Ext(0) * kInf; }, "Invalid floating point operation"},
        {"-inf*0", [] { Ext(-kInf) * 0; }, "Invalid floating point operation"},
        {"max*2", [] { Ext(kMax) * 2; }, "Floating point overflow"},
        {"max+max", [] { Ext(kMax) + kMax; }, "Floating point overflow"},
        {"-max-max", [] { Ext(-kMax) - kMax; }, "Floating point overflow"},
        {"max/0.5", [] { Ext(kMax) / FromLiteral(0.5L); }, "Floating point overflow"},
        {"store 1e39 as single", [] { Ext(FromLiteral(1e39L)).ToSingle(); }, "Floating point overflow"},
        {"store -1e39 as single", [] { Ext(-FromLiteral(1e39L)).ToSingle(); }, "Floating point overflow"},
        // Halfway between the largest single and 2^128 rounds (to even) up to infinity.
        {"store the single midpoint", [] { Ext(FromLiteral(0x1.ffffffp127L)).ToSingle(); }, "Floating point overflow"},
        {"round 1e309 to double", [] { Ext(FromLiteral(1e309L)).ToDouble(); }, "Floating point overflow"},
        {"round the double midpoint", [] { Ext(FromLiteral(0x1.fffffffffffff8p1023L)).ToDouble(); },
         "Floating point overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.operation), c.message);
    }
}

TEST(CheckedArithmetic, DivisionByZeroIsReportedNotExecuted)
{
    // The fault is the error class the dispatch shows, not a signal or a flag.
    EXPECT_THROW(checked::Div(3, 0), DivisionByZeroError);
    // The dividend decides the class: a zero divisor alone does not make this a
    // DivisionByZeroError.
    EXPECT_THROW(checked::Div(0, 0), InvalidOperationError);
    EXPECT_THROW(checked::ToSingle(FromLiteral(1e39L)), OverflowError);
}

// What an operation gives: its error's message, or its result's bits.
std::string OutcomeOf(const std::function<Ext()>& operation)
{
    // Values and errors share one string type so that a single comparison covers both. The fault
    // messages are longer than ten bytes, so an error can never pass for a value.
    try {
        const Extended result = operation().value();
        // An 80-bit extended value fills ten bytes. Storage beyond them would be padding with no
        // defined content, and comparing it could report differences that are not there.
        unsigned char bytes[10];
        // Comparing bytes is stricter than ==: it tells -0 from +0, and it lets two NaNs match
        // when their bits match, where == calls every NaN unequal.
        std::memcpy(bytes, &result, sizeof bytes);
        // The length is given because the bytes may contain zeros, at which a plain C string would
        // end.
        return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    } catch (const Error& e) {
        return e.what();
    }
}

// A float or double on the right takes the checks' double versions: each
// gives what the same operand made an Ext gives, the error too.
void ExpectDoubleOperandAgrees(Extended a, double b)
{
    // Each operator is tried with the right operand as a double, as a float and as an Ext. The Ext
    // form is the reference for the other two.
    const struct {
        const char* name;
        std::function<Ext()> asDouble, asFloat, asExt;
    } operations[] = {
        {"+", [&] { return Ext(a) + b; }, [&] { return Ext(a) + static_cast<float>(b); },
         [&] { return Ext(a) + Ext(b); }},
        {"-", [&] { return Ext(a) - b; }, [&] { return Ext(a) - static_cast<float>(b); },
         [&] { return Ext(a) - Ext(b); }},
        {"*", [&] { return Ext(a) * b; }, [&] { return Ext(a) * static_cast<float>(b); },
         [&] { return Ext(a) * Ext(b); }},
        {"/", [&] { return Ext(a) / b; }, [&] { return Ext(a) / static_cast<float>(b); },
         [&] { return Ext(a) / Ext(b); }},
    };
    const auto f = static_cast<float>(b);
    for (const auto& operation : operations) {
        SCOPED_TRACE(std::string("a = ") + std::to_string(static_cast<double>(a)) + " " + operation.name +
                     " b = " + std::to_string(b));
        // A failed ASSERT leaves only this helper, so the remaining operators for this pair are
        // skipped while the caller's loops go on to the next pair.
        ASSERT_EQ(OutcomeOf(operation.asDouble), OutcomeOf(operation.asExt));
        // The float form is comparable only if narrowing kept the value. 0.5 survives and is
        // compared; 1e300 does not fit a float and is skipped. NaN needs its own test because it
        // never equals itself.
        if (static_cast<double>(f) == b || std::isnan(b)) {
            ASSERT_EQ(OutcomeOf(operation.asFloat), OutcomeOf(operation.asExt));
        }
    }
}

TEST(CheckedArithmetic, DoubleOperandsGiveWhatExtendedOperandsGive)
{
    const double kDoubleInf = std::numeric_limits<double>::infinity();
    const double kDoubleNan = std::numeric_limits<double>::quiet_NaN();
    // Together with the list below this gives 15 * 19 = 285 pairs. 1e4000 and 1e-4000 lie outside
    // the double range, so a check that narrowed the left operand to double would show up here.
    const Extended lefts[] = {0,
                              -FromLiteral(0.0L),
                              1,
                              -1,
                              FromLiteral(0.1L),
                              kMax,
                              -kMax,
                              kInf,
                              -kInf,
                              kNan,
                              std::numeric_limits<Extended>::min(),
                              std::numeric_limits<Extended>::denorm_min(),
                              FromLiteral(1e4000L),
                              FromLiteral(1e-4000L),
                              FromLiteral(10330.25L)};
    // Both zeros, both infinities, NaN and the extremes of float and double stand here, because
    // these are the operands on which a check has to choose between a fault and a quiet result.
    const double rights[] = {0,          -0.0,        1,          -1,      0.5,          10330,   1.4f,
                             287,        DBL_MAX,     -DBL_MAX,   DBL_MIN, DBL_TRUE_MIN, FLT_MAX, FLT_TRUE_MIN,
                             kDoubleInf, -kDoubleInf, kDoubleNan, 1e-300,  1e300};
    for (Extended a : lefts)
        for (double b : rights) ExpectDoubleOperandAgrees(a, b);
    // Random operands over the whole double range and beyond it on the left.
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 20000; ++round) {
        // Two scales are multiplied because each must be a finite double by itself. Each runs from
        // 2^-1000 to 2^999, so their product runs from 2^-2000 to 2^1998, well past the double
        // range at both ends.
        const Extended a = Extended(unit(random)) *
                           Extended(std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000)) *
                           Extended(std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000));
        // Exponents from -1050 to 1049 overshoot the double range slightly, so infinities and
        // subnormals turn up among the right operands too.
        const double b = std::ldexp(unit(random), static_cast<int>(random() % 2100) - 1050);
        ExpectDoubleOperandAgrees(a, b);
        // A random double seldom survives narrowing, so the call above mostly skips the float
        // form. Narrowing first makes sure it is compared.
        ExpectDoubleOperandAgrees(a, static_cast<float>(b));
    }
}

struct QuietCase {
    const char* name;
    Extended result;
    Extended expected;  // NaN: any not-a-number
};

// The counterpart of the fault table: a NaN operand passes through even where the other operand is
// 0 or infinity, and an infinite dividend over 0 stays infinite with its sign. Only finite numbers
// over 0 raise an error.
TEST(CheckedArithmetic, QuietResultsRaiseNothing)
{
    // Built inside the test body: an error here fails the test.
    const QuietCase cases[] = {
        {"nan+1", (Ext(kNan) + 1).value(), kNan},
        {"nan*0", (Ext(kNan) * 0).value(), kNan},
        {"0*nan", (Ext(0) * kNan).value(), kNan},
        {"nan/0", (Ext(kNan) / 0).value(), kNan},
        {"0/nan", (Ext(0) / kNan).value(), kNan},
        {"inf-nan", (Ext(kInf) - kNan).value(), kNan},
        {"nan*inf", (Ext(kNan) * kInf).value(), kNan},
        {"inf+1", (Ext(kInf) + 1).value(), kInf},
        {"inf*2", (Ext(kInf) * 2).value(), kInf},
        {"inf/0", (Ext(kInf) / 0).value(), kInf},
        {"-inf/0", (Ext(-kInf) / 0).value(), -kInf},
        {"1/inf", (Ext(1) / kInf).value(), 0},
        {"underflow", (Ext(std::numeric_limits<Extended>::min()) * FromLiteral(1e-30L)).value(), 0},
        {"nan to single", checked::ToSingle(kNan), kNan},
        {"inf to single", checked::ToSingle(kInf), kInf},
        {"tiny to single", checked::ToSingle(FromLiteral(1e-50L)), 0},
        {"just below the single midpoint", checked::ToSingle(FromLiteral(0x1.fffffefffffffffep127L)), FLT_MAX},
        {"-FLT_MAX", checked::ToSingle(-FLT_MAX), -FLT_MAX},
        {"just below the double midpoint", checked::ToDouble(FromLiteral(0x1.fffffffffffff7fep1023L)), DBL_MAX},
        {"nan to double", checked::ToDouble(kNan), kNan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // NaN never compares equal, so it needs its own check. The equality below takes either
        // zero, so the sign of an underflowed result is not tested.
        if (IsNaN(c.expected))
            EXPECT_TRUE(IsNaN(c.result)) << static_cast<double>(c.result);
        else
            EXPECT_EQ(c.result, c.expected);
    }
}

// --- Error boxes of the dispatch ---------------------------------------------

TEST(ErrorDisplayText, AppendsAFullStopWhenTheLastCharacterSortsAfterIt)
{
    // The last byte is compared with '.', which is 46: '0' (48) gets a stop, '!' (33) does not.
    // The non-ASCII letter ends in byte 0xbc, 188 when unsigned; read as a signed char it would be
    // -68 and lose its stop. An empty message has no last character and stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        {"ends in a stop.", "ends in a stop."},
        {"ends in a slash/", "ends in a slash/."},  // '/' sorts right after '.'
        {"ends in a digit 0", "ends in a digit 0."},
        {"ends in a hyphen-", "ends in a hyphen-"},  // '-' sorts before '.'
        {"ends in a bang!", "ends in a bang!"},
        {"ends in a blank ", "ends in a blank "},
        {"ends in a quote'", "ends in a quote'"},
        {"ends in a paren)", "ends in a paren)"},
        {"ends in a non-ASCII letter \xc3\xbc", "ends in a non-ASCII letter \xc3\xbc."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(ErrorDisplayText(message), shown);
    }
}

TEST(DispatchEvent, ShowsAnEscapedErrorInOneBoxAndGoesOn)
{
    testing::BoxRecorder boxes;
    int after = 0;
    // False reports that the handler ended in an error; the exception itself must not get past
    // DispatchEvent, or the next line would never run.
    EXPECT_FALSE(DispatchEvent([] { throw ConvertError("x"); }));
    EXPECT_TRUE(DispatchEvent([&] { ++after; }));
    EXPECT_EQ(after, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // ConvertError wraps the bare 'x' in its sentence, and the display step adds the full stop.
    EXPECT_EQ(boxes.Boxes()[0].text, "'x' is not a valid floating point value.");
    EXPECT_EQ(boxes.Boxes()[0].title, kApplicationTitle);
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
}

// The liquid mass rate takes its root again only when the first showed a box:
// every box shown on the thread counts, recorded or not, and no other thread's.
TEST(MessageBoxes, CountedOnTheirOwnThread)
{
    // Earlier tests on this thread may already have shown boxes, so only the difference from this
    // count means anything.
    const unsigned long before = MessageBoxesShown();
    {
        // The recorder is gone before the count is read again, which shows that the count does not
        // depend on a recorder's list.
        testing::BoxRecorder boxes;
        ReportedSqrt(-1.0);
        ReportedPow(0.0, -1.0);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
    }
    EXPECT_EQ(MessageBoxesShown(), before + 2);
    ReportedSqrt(4.0);  // no box
    EXPECT_EQ(MessageBoxesShown(), before + 2);
    // Joined before the count is read, so a count shared between threads would by then include
    // this box and fail the check.
    std::thread([] {
        testing::BoxRecorder boxes;
        ReportedSqrt(-1.0);
    }).join();
    EXPECT_EQ(MessageBoxesShown(), before + 2);
}

// --- sqrt and pow -----------------------------------------------------------

// The math-error boxes carry the executable's file name as title.
std::string OwnFileName()
{
    // A glibc variable: the part of argv[0] after its last slash.
    return program_invocation_short_name;
}

struct MathCase {
    const char* name;
    // Called inside ExpectMathCases once a recorder is in place, so the boxes it shows are caught
    // and belong to this case.
    std::function<Extended()> call;
    Extended expected;  // NaN: a not-a-number with the sign below
    // Ignored unless `expected` is NaN; for other results the sign is taken from `expected`
    // itself.
    bool negativeNan;   // for a NaN result: sign bit set
    const char* box;    // "" when no box is shown
};

void ExpectMathCases(const std::vector<MathCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps one case's box from being counted for the next.
        testing::BoxRecorder boxes;
        const Extended result = c.call();
        if (IsNaN(c.expected)) {
            EXPECT_TRUE(IsNaN(result)) << static_cast<double>(result);
            EXPECT_EQ(SignBit(result), c.negativeNan);
        } else {
            EXPECT_EQ(result, c.expected);
            // Needed because -0 equals +0: without it, sqrt(-0) returning +0 would pass.
            EXPECT_EQ(SignBit(result), SignBit(c.expected));
        }
        if (*c.box == '\0') {
            // The streamed text is evaluated only when the expectation fails, and then there is at
            // least one box to read.
            EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
        } else {
            EXPECT_EQ(boxes.Boxes().size(), 1u);
            // EXPECT_EQ does not stop on failure, so an empty list must be skipped here before its
            // first element is read.
            if (boxes.Boxes().empty()) continue;
            EXPECT_EQ(boxes.Boxes()[0].text, c.box);
            EXPECT_EQ(boxes.Boxes()[0].title, OwnFileName());
            EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
        }
    }
}

// The sign bit decides, not the value: a NaN with its sign set counts as a domain error and comes
// back positive, while a positive NaN passes without a box. Negative zero is the exception and is
// returned as it is.
TEST(ReportedSqrt, DomainErrorGivesPositiveNanAndABox)
{
    ExpectMathCases({
        {"sqrt(-1)", [] { return ReportedSqrt(-1); }, kNan, false, "sqrt: DOMAIN error"},
        {"sqrt(-1e-300)", [] { return ReportedSqrt(-1e-300); }, kNan, false, "sqrt: DOMAIN error"},
        {"sqrt(-inf)", [] { return ReportedSqrt(-HUGE_VAL); }, kNan, false, "sqrt: DOMAIN error"},
        {"sqrt(-nan)", [] { return ReportedSqrt(-std::nan("")); }, kNan, false, "sqrt: DOMAIN error"},
        {"sqrt(+nan)", [] { return ReportedSqrt(std::nan("")); }, kNan, false, ""},
        {"sqrt(-0)", [] { return ReportedSqrt(-0.0); }, -FromLiteral(0.0L), false, ""},
        {"sqrt(+0)", [] { return ReportedSqrt(0.0); }, FromLiteral(0.0L), false, ""},
        {"sqrt(4)", [] { return ReportedSqrt(4); }, 2, false, ""},
        {"sqrt(+inf)", [] { return ReportedSqrt(HUGE_VAL); }, kInf, false, ""},
    });
}

TEST(ReportedSqrt, RootIsCorrectlyRoundedInExtended)
{
    EXPECT_EQ(ReportedSqrt(2), FromLiteral(std::sqrt(2.0L)));
    // The double root widened to extended has only 53 good bits. Being different from it shows
    // that the root was not taken in double precision.
    EXPECT_NE(ReportedSqrt(2), static_cast<Extended>(std::sqrt(2.0)));
}

// A double's square in extended precision.
Extended Squared(double x)
{
    // Widening one factor first makes the product an extended one; x * x in double would be
    // rounded to 53 bits before the cast.
    return static_cast<Extended>(x) * x;
}

// Unlike ReportedSqrt, a domain error with a NaN result has the sign bit set here. A zero base
// with exponent 0 or below shows a box but still returns a usable 1 or infinity.
TEST(ReportedPow, EveryRowOfThePowerTable)
{
    // 1.1 has no exact binary form, so its powers need rounding and reveal the order of the
    // multiplications. For the fourth power the square is squared; multiplying by x three times
    // could round differently.
    const double x = 1.1;
    const Extended lx = x;
    // The limits are those of a double although the result is extended. 1e400 would fit an
    // extended value, yet gives infinity and a box. At the low end 1e-155 squared is 1e-310, under
    // the smallest normal double (about 2.2e-308), and becomes 0 without a box.
    ExpectMathCases({
        // x = 0 and y > 0
        {"pow(0, 2.5)", [] { return ReportedPow(0, 2.5); }, 0, false, ""},
        {"pow(0, 3)", [] { return ReportedPow(0, 3); }, 0, false, ""},
        // x = 0 and y = 0
        {"pow(0, 0)", [] { return ReportedPow(0, 0); }, 1, false, "pow: DOMAIN error"},
        // x = 0 and y < 0
        {"pow(0, -1)", [] { return ReportedPow(0, -1); }, kInf, false, "pow: DOMAIN error"},
        {"pow(0, -0.5)", [] { return ReportedPow(0, -0.5); }, kInf, false, "pow: DOMAIN error"},
        // x != 0 and y = 0
        {"pow(5, 0)", [] { return ReportedPow(5, 0); }, 1, false, ""},
        {"pow(-5, 0)", [] { return ReportedPow(-5, 0); }, 1, false, ""},
        // x < 0 and y not an integer
        {"pow(-8, 1/3)", [] { return ReportedPow(-8, 1.0 / 3); }, kNan, true, "pow: DOMAIN error"},
        {"pow(-0.5, 0.2857)", [] { return ReportedPow(-0.5, 0.2857); }, kNan, true, "pow: DOMAIN error"},
        // y an integer: exact repeated products, negative x allowed
        {"pow(-2, 3)", [] { return ReportedPow(-2, 3); }, -8, false, ""},
        {"pow(-2, 4)", [] { return ReportedPow(-2, 4); }, 16, false, ""},
        {"pow(2, -2)", [] { return ReportedPow(2, -2); }, FromLiteral(0.25L), false, ""},
        {"pow(1.1, 2) is x*x", [x] { return ReportedPow(x, 2); }, lx * lx, false, ""},
        {"pow(1.1, 4) is (x*x)*(x*x)", [x] { return ReportedPow(x, 4); }, (lx * lx) * (lx * lx), false, ""},
        // a result above the double range
        {"pow(10, 400)", [] { return ReportedPow(10, 400); }, kInf, false, "pow: OVERFLOW error"},
        {"pow(1e200, 2)", [] { return ReportedPow(1e200, 2); }, kInf, false, "pow: OVERFLOW error"},
        {"pow(1e200, 2.5)", [] { return ReportedPow(1e200, 2.5); }, kInf, false, "pow: OVERFLOW error"},
        // a result below the double range
        {"pow(10, -400)", [] { return ReportedPow(10, -400); }, 0, false, ""},
        {"pow(1e-200, 2)", [] { return ReportedPow(1e-200, 2); }, 0, false, ""},
        {"pow(1e-200, 2.5)", [] { return ReportedPow(1e-200, 2.5); }, 0, false, ""},
        // Either side of the bounds of the squares' and fourth powers' quick way
        {"pow(-1e150, 2)", [] { return ReportedPow(-1e150, 2); }, Squared(1e150), false, ""},
        {"pow(1e-150, 2)", [] { return ReportedPow(1e-150, 2); }, Squared(1e-150), false, ""},
        {"pow(1.5e-150, 2)", [] { return ReportedPow(1.5e-150, 2); }, Squared(1.5e-150), false, ""},
        {"pow(1e155, 2)", [] { return ReportedPow(1e155, 2); }, kInf, false, "pow: OVERFLOW error"},
        {"pow(1e-155, 2)", [] { return ReportedPow(1e-155, 2); }, 0, false, ""},
        {"pow(-1e75, 4)", [] { return ReportedPow(-1e75, 4); }, Squared(1e75) * Squared(1e75), false, ""},
        {"pow(0.9e75, 4)", [] { return ReportedPow(0.9e75, 4); }, Squared(0.9e75) * Squared(0.9e75), false, ""},
        {"pow(1e78, 4)", [] { return ReportedPow(1e78, 4); }, kInf, false, "pow: OVERFLOW error"},
        {"pow(1e-78, 4)", [] { return ReportedPow(1e-78, 4); }, 0, false, ""},
        {"pow(-0.0, 2)", [] { return ReportedPow(-0.0, 2); }, 0, false, ""},
    });
}

TEST(ReportedPow, FractionalExponentIsAccurateToExtended)
{
    testing::BoxRecorder boxes;
    const Extended root = FromLiteral(std::sqrt(2.0L));
    // The subtraction is done in extended and only the small difference is narrowed, so the cast
    // hides nothing. A root of double precision would be off by about 2^-53 and fail the 2^-62
    // bound.
    EXPECT_NEAR(static_cast<double>((ReportedPow(2, 0.5) - root) / root), 0.0, 0x1p-62);
    // This bound and the next are absolute and allow two steps of the extended format: 2^-60 apart
    // at 8, and 2^-62 apart at 2.
    EXPECT_NEAR(static_cast<double>(ReportedPow(4, 1.5) - 8), 0.0, 0x1p-59);
    EXPECT_NEAR(static_cast<double>(ReportedPow(16, 0.25) - 2), 0.0, 0x1p-61);
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace quorelix
