// The meter checks: each one just inside and just outside its limit, the
// checks that must be left out, the texts a user reads, the checks of a real
// Calculate through the copy of the converted entries, and a sheet's failed
// checks' briefs (AppendFailedBriefs) against the text of the result list.
#include "core/checks/meter_checks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/numeric/extended.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

// A liquid reading well inside every range: beta 0.6, D1 100 mm, P1 > P2.
MeterCheckInput Good()
{
    MeterCheckInput in;
    in.D1 = 0.1;
    in.D2 = 0.06;
    in.P1 = 1200;
    in.P2 = 700;
    return in;
}

MeterCheckInput Gas(double p2)
{
    MeterCheckInput in = Good();
    in.gas = true;
    in.Patm = 10000;
    in.P1 = 0;
    in.P2 = p2;
    in.k = 1.4;
    return in;
}

template <class Change>
MeterCheckInput With(MeterCheckInput in, Change change)
{
    change(in);
    return in;
}

const CheckResult* Find(const std::vector<CheckResult>& results, CheckId id)
{
    for (const CheckResult& result : results)
        if (result.id == id) return &result;
    return nullptr;
}

struct BoundaryCase {
    const char* name;
    MeterCheckInput input;
    CheckId id;
    bool passes;
};

// (2/2.4)^3.5, the critical pressure ratio of k = 1.4.
const double kCritical = std::pow(2 / 2.4, 3.5);

std::vector<BoundaryCase> BoundaryCases()
{
    return {
        {"ThroatJustSmaller", With(Good(), [](auto& in) { in.D2 = 0.0999; }), CheckId::ThroatNotSmaller, true},
        {"ThroatEqualToInlet", With(Good(), [](auto& in) { in.D2 = 0.1; }), CheckId::ThroatNotSmaller, false},
        {"PressuresEqualIsZeroFlowNotReversed", With(Good(), [](auto& in) { in.P2 = 1200; }), CheckId::PressureReversed,
         true},
        {"ThroatPressureJustAbove", With(Good(), [](auto& in) { in.P2 = 1200.01; }), CheckId::PressureReversed, false},
        {"BetaAtUpperLimit", With(Good(), [](auto& in) { in.D1 = 0.5, in.D2 = 0.375; }), CheckId::DiameterRatio, true},
        {"BetaJustAboveUpperLimit", With(Good(), [](auto& in) { in.D1 = 0.5, in.D2 = 0.3755; }), CheckId::DiameterRatio,
         false},
        // 100 mm and 75 mm as stored in single precision: 0.75000002, still at the limit.
        {"BetaTypedAtLimitInSinglePrecision", With(Good(), [](auto& in) { in.D1 = 0.1f, in.D2 = 0.075f; }),
         CheckId::DiameterRatio, true},
        {"BetaAtLowerLimit", With(Good(), [](auto& in) { in.D1 = 0.5, in.D2 = 0.15; }), CheckId::DiameterRatio, true},
        {"BetaJustBelowLowerLimit", With(Good(), [](auto& in) { in.D1 = 0.5, in.D2 = 0.1495; }), CheckId::DiameterRatio,
         false},
        {"InletAt50mm", With(Good(), [](auto& in) { in.D1 = 0.05, in.D2 = 0.03; }), CheckId::InletDiameter, true},
        {"InletJustBelow50mm", With(Good(), [](auto& in) { in.D1 = 0.0499, in.D2 = 0.03; }), CheckId::InletDiameter,
         false},
        {"InletAt1200mm", With(Good(), [](auto& in) { in.D1 = 1.2, in.D2 = 0.6; }), CheckId::InletDiameter, true},
        {"InletJustAbove1200mm", With(Good(), [](auto& in) { in.D1 = 1.201, in.D2 = 0.6; }), CheckId::InletDiameter,
         false},
        // Gauge -2500 against Patm 10000: absolute ratio 7500 / 10000.
        {"RatioAtThreeQuarters", Gas(-2500), CheckId::PressureRatio, true},
        {"RatioJustBelowThreeQuarters", Gas(-2501), CheckId::PressureRatio, false},
        {"RatioJustAboveCritical", Gas(kCritical * 10000 - 10000 + 1), CheckId::Choked, true},
        {"RatioAtCriticalChokes", Gas(kCritical * 10000 - 10000), CheckId::Choked, false},
        {"RatioBelowCriticalChokes", Gas(-6000), CheckId::Choked, false},
        // Re = V1 D1 / nu with D1 0.1 m and nu 1e-6 m2/s.
        {"ReynoldsAtLowerLimit", With(Good(), [](auto& in) { in.nu = 1e-6, in.V1 = 2.0; }), CheckId::InletReynolds,
         true},
        {"ReynoldsJustBelowLowerLimit", With(Good(), [](auto& in) { in.nu = 1e-6, in.V1 = 1.99; }),
         CheckId::InletReynolds, false},
        {"ReynoldsAtUpperLimit", With(Good(), [](auto& in) { in.nu = 1e-6, in.V1 = 20.0; }), CheckId::InletReynolds,
         true},
        {"ReynoldsJustAboveUpperLimit", With(Good(), [](auto& in) { in.nu = 1e-6, in.V1 = 20.1; }),
         CheckId::InletReynolds, false},
    };
}

class MeterCheckBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(MeterCheckBoundary, PassesInsideFailsOutside)
{
    const BoundaryCase& c = GetParam();
    const std::vector<CheckResult> results = RunMeterChecks(c.input);
    const CheckResult* result = Find(results, c.id);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->passed, c.passes) << result->message;
    EXPECT_FALSE(result->message.empty());
    EXPECT_EQ(ChecksSummaryLine(results).empty(), FailedChecksText(results).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MeterCheckBoundary, ::testing::ValuesIn(BoundaryCases()),
                         [](const ::testing::TestParamInfo<BoundaryCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(MeterChecks, GoodLiquidReadingPassesAndHasNoGasOrReynoldsCheck)
{
    const std::vector<CheckResult> results = RunMeterChecks(Good());
    EXPECT_EQ(ChecksSummaryLine(results), "");
    EXPECT_EQ(results.size(), 4u);
    for (CheckId id : {CheckId::PressureRatio, CheckId::Choked, CheckId::ThroatMach, CheckId::InletReynolds})
        EXPECT_EQ(Find(results, id), nullptr);
}

// No number is made up for a check that cannot be made.
TEST(MeterChecks, ChecksWithoutTheirInputsAreLeftOut)
{
    MeterCheckInput zeroInlet = Good();
    zeroInlet.D1 = 0;
    EXPECT_EQ(Find(RunMeterChecks(zeroInlet), CheckId::DiameterRatio), nullptr);

    MeterCheckInput vacuum = Gas(-100);
    vacuum.P1 = -10000;  // absolute inlet pressure 0
    EXPECT_EQ(Find(RunMeterChecks(vacuum), CheckId::PressureRatio), nullptr);

    MeterCheckInput isothermal = Gas(-100);
    isothermal.k = 1;
    const auto results = RunMeterChecks(isothermal);
    EXPECT_NE(Find(results, CheckId::PressureRatio), nullptr);
    EXPECT_EQ(Find(results, CheckId::Choked), nullptr);

    MeterCheckInput reversed = Good();
    reversed.nu = 1e-6;
    reversed.V1 = NAN;  // P2 > P1 leaves the velocities not a number
    EXPECT_EQ(Find(RunMeterChecks(reversed), CheckId::InletReynolds), nullptr);
}

TEST(MeterChecks, TextsNameTheValuesTheLimitAndTheStandard)
{
    MeterCheckInput in = Good();
    in.D2 = 0.082;
    in.P2 = 1300;
    const std::vector<CheckResult> results = RunMeterChecks(in);
    const CheckResult* beta = Find(results, CheckId::DiameterRatio);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->brief, "β = 0.82 above 0.75");
    EXPECT_EQ(beta->message, "β = 0.82 above 0.75 (ISO 5167-4 classical venturi: 0.3 – 0.75)");
    EXPECT_DOUBLE_EQ(beta->value, 0.82);
    EXPECT_EQ(beta->upper, 0.75);
    const CheckResult* reversed = Find(results, CheckId::PressureReversed);
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->message,
              "throat pressure above inlet pressure: readings swapped or flow reversed "
              "(P2 = 1300 mmH2O, P1 = 1200 mmH2O)");
    EXPECT_EQ(ChecksSummaryLine(results), "2 checks: P2 = 1300 above P1 = 1200 mmH2O; β = 0.82 above 0.75");
    EXPECT_EQ(ChecksSummaryLine(RunMeterChecks(With(Good(), [](auto& i) { i.D1 = 0.026, i.D2 = 0.016; }))),
              "1 check: D1 = 26 mm below 50 mm");
    // A value that rounds to its limit is shown with the digits that tell them apart.
    EXPECT_EQ(
        Find(RunMeterChecks(With(Good(), [](auto& i) { i.D1 = 0.5, i.D2 = 0.37505; })), CheckId::DiameterRatio)->brief,
        "β = 0.7501 above 0.75");
    // The separator the user reads numbers with.
    EXPECT_EQ(Find(RunMeterChecks(in, ','), CheckId::DiameterRatio)->brief, "β = 0,82 above 0,75");

    const std::string list = ChecksListText(results);
    EXPECT_EQ(list.rfind("failed: ", 0), 0u) << list;
    EXPECT_NE(list.find("passed: D1 = 100 mm within 50 – 1200 mm"), std::string::npos) << list;
}

TEST(MeterChecks, ChokedMessageExplainsWhy)
{
    const std::vector<CheckResult> results = RunMeterChecks(Gas(-6000));
    const CheckResult* choked = Find(results, CheckId::Choked);
    ASSERT_NE(choked, nullptr);
    EXPECT_EQ(choked->message,
              "pressure ratio p2/p1 = 0.4 at or below the critical ratio 0.528 = (2/(k+1))^(k/(k−1)) for k = 1.4: "
              "the throat chokes and the isentropic flow formula no longer gives the flow");
}

// The window's gas reading through Calculate: the copy of the converted
// entries feeds the checks, the finished record the Mach number.
TEST(MeterChecks, FromCalculateOfTheInitialGasReading)
{
    ResetCalculationState();
    testing::BoxRecorder boxes;
    MemoryForm form('.');
    ASSERT_TRUE(DispatchEvent([&] { ChangeFluid(form, 1); }));
    std::optional<TCalcState> converted;
    ASSERT_TRUE(DispatchEvent([&] { Calculate(form, &converted); }));
    ASSERT_TRUE(converted.has_value());
    EXPECT_FLOAT_EQ(converted->P1, 323);  // gauge mmH2O, before the gas computation rewrites it
    EXPECT_FLOAT_EQ(CalcState.P1, 10446.78f);

    const std::vector<CheckResult> results = RunMeterChecks(MeterCheckInputFrom(*converted, &CalcState, true));
    EXPECT_EQ(ChecksSummaryLine(results), "1 check: D1 = 26 mm below 50 mm");
    const CheckResult* ratio = Find(results, CheckId::PressureRatio);
    ASSERT_NE(ratio, nullptr);
    EXPECT_DOUBLE_EQ(ratio->value, static_cast<double>(static_cast<Extended>(CalcState.P2) / CalcState.P1));
    const CheckResult* mach = Find(results, CheckId::ThroatMach);
    ASSERT_NE(mach, nullptr);
    EXPECT_TRUE(mach->informative);
    // 61.176 m/s against the speed of sound at 290.9 K.
    EXPECT_NEAR(mach->value, 0.1789, 0.0005);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    ResetCalculationState();
}

// A sheet's "checks" cell through AppendFailedBriefs: the texts a user reads
// for each check failing alone and with others, with either separator.
struct BriefsCase {
    const char* name;
    MeterCheckInput input;
    char separator;
    const char* briefs;
};

TEST(MeterChecksFailedBriefs, TextOfEachFailedCheck)
{
    const BriefsCase cases[] = {
        {"AllPass", Good(), '.', ""},
        // A throat as wide as the inlet also puts beta out of its range.
        {"ThroatNotSmaller", With(Good(), [](auto& in) { in.D2 = 0.1; }), '.',
         "D2 = 100 mm not smaller than D1 = 100 mm; β = 1 above 0.75"},
        {"PressureReversed", With(Good(), [](auto& in) { in.P2 = 1300; }), '.', "P2 = 1300 above P1 = 1200 mmH2O"},
        {"BetaAbove", With(Good(), [](auto& in) { in.D2 = 0.082; }), ',', "β = 0,82 above 0,75"},
        {"BetaBelow", With(Good(), [](auto& in) { in.D2 = 0.02; }), '.', "β = 0.2 below 0.3"},
        {"BetaRoundingToItsLimit", With(Good(), [](auto& in) { in.D1 = 0.5, in.D2 = 0.37505; }), ',',
         "β = 0,7501 above 0,75"},
        {"InletBelow", With(Good(), [](auto& in) { in.D1 = 0.026, in.D2 = 0.016; }), '.', "D1 = 26 mm below 50 mm"},
        {"InletAbove", With(Good(), [](auto& in) { in.D1 = 1.5, in.D2 = 0.9; }), '.', "D1 = 1500 mm above 1200 mm"},
        {"RatioBelow", Gas(-3000), ',', "p2/p1 = 0,7 below 0,75"},
        {"RatioRoundingToItsLimit", Gas(-2500.5), '.', "p2/p1 = 0.74995 below 0.75"},
        {"Choked", Gas(-6000), '.', "p2/p1 = 0.4 below 0.75; p2/p1 = 0.4 at or below critical 0.528"},
        {"ReynoldsBelow", With(Good(), [](auto& in) { in.nu = 1e-6, in.V1 = 1.99; }), '.',
         "Re inlet = 199000 below 200000"},
        {"ReynoldsAbove", With(Good(), [](auto& in) { in.nu = 1e-6, in.V1 = 35.0; }), ',',
         "Re inlet = 3500000 above 2000000"},
        {"SeveralInTheirOrder", With(Good(), [](auto& in) { in.P2 = 1300, in.D1 = 0.026, in.D2 = 0.024; }), ',',
         "P2 = 1300 above P1 = 1200 mmH2O; β = 0,923 above 0,75; D1 = 26 mm below 50 mm"},
        // The Mach number is a note: a fast gas at the throat fails nothing.
        {"MachNeverFails", With(Gas(-100), [](auto& in) { in.V2 = 900.0, in.R = 287, in.T = 290; }), '.', ""},
        {"ZeroInletLeavesBetaOut", With(Good(), [](auto& in) { in.D1 = 0; }), '.',
         "D2 = 60 mm not smaller than D1 = 0 mm; D1 = 0 mm below 50 mm"},
        {"NotANumberInletLeavesItsChecksOut", With(Good(), [](auto& in) { in.D1 = NAN; }), '.', ""},
    };
    for (const BriefsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cell;
        AppendFailedBriefs(c.input, c.separator, cell);
        EXPECT_EQ(cell, c.briefs);
        // Appended after what the string holds, with no separator of its own first.
        std::string kept = "kept";
        AppendFailedBriefs(c.input, c.separator, kept);
        EXPECT_EQ(kept, std::string("kept") + c.briefs);
    }
}

std::string Describe(const MeterCheckInput& in, char separator)
{
    std::ostringstream text;
    text.precision(17);
    auto optional = [&](const char* name, const std::optional<double>& value) {
        text << ' ' << name << '=';
        if (value)
            text << *value;
        else
            text << "none";
    };
    text << "D1=" << in.D1 << " D2=" << in.D2 << " P1=" << in.P1 << " P2=" << in.P2 << " gas=" << in.gas
         << " Patm=" << in.Patm << " k=" << in.k << " R=" << in.R << " T=" << in.T;
    optional("V1", in.V1);
    optional("V2", in.V2);
    optional("nu", in.nu);
    text << " separator=" << separator;
    return text.str();
}

// Compares AppendFailedBriefs with the text of the result list for each input and both separators; counts each check's
// failures.
class BriefsAgreement {
public:
    void Compare(const MeterCheckInput& in)
    {
        for (char separator : {'.', ','}) {
            const std::vector<CheckResult> list = RunMeterChecks(in, separator);
            const std::string expected = FailedChecksText(list);
            std::string cell = "kept";
            AppendFailedBriefs(in, separator, cell);
            ++compared_;
            if (cell != "kept" + expected) {
                if (mismatches_++ == 0)
                    first_ = Describe(in, separator) + "\n  list: " + expected + "\n  cell: " + cell.substr(4);
            }
            size_t failed = 0;
            for (const CheckResult& result : list)
                if (!result.passed) ++failedBy_[static_cast<size_t>(result.id)], ++failed;
            if (failed >= 2) ++severalFailed_;
        }
    }

    void ExpectAgreedAndCovered() const
    {
        EXPECT_EQ(mismatches_, 0u) << "of " << compared_ << "; the first:\n" << first_;
        // The sweep is worth something only if every check that can fail did.
        for (CheckId id : {CheckId::ThroatNotSmaller, CheckId::PressureReversed, CheckId::DiameterRatio,
                           CheckId::InletDiameter, CheckId::PressureRatio, CheckId::Choked, CheckId::InletReynolds})
            EXPECT_GT(failedBy_[static_cast<size_t>(id)], 0u) << "check " << static_cast<int>(id) << " never failed";
        EXPECT_GT(severalFailed_, 0u);
    }

private:
    size_t compared_ = 0;
    size_t mismatches_ = 0;
    std::string first_;
    std::array<size_t, 8> failedBy_{};
    size_t severalFailed_ = 0;
};

// Values on both sides of `limit`'s edges: the limit itself, the kAtLimit
// margin of a millionth around it, and the doubles next to each.
std::vector<double> AroundLimit(double limit)
{
    std::vector<double> values;
    const double margin = std::fabs(limit) * 1e-6;
    for (double edge : {limit - margin, limit, limit + margin}) {
        double below = edge;
        double above = edge;
        values.push_back(edge);
        for (int step = 0; step < 3; ++step) {
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
            values.push_back(below);
            values.push_back(above);
        }
    }
    for (double factor : {1 - 2e-6, 1 - 5e-7, 1 + 5e-7, 1 + 2e-6}) values.push_back(limit * factor);
    return values;
}

TEST(MeterChecksFailedBriefs, SameTextAsTheResultListAtEveryLimit)
{
    BriefsAgreement agreement;
    // Beta is D2 itself with D1 = 1 m.
    for (double beta : AroundLimit(0.3)) agreement.Compare(With(Good(), [&](auto& in) { in.D1 = 1, in.D2 = beta; }));
    for (double beta : AroundLimit(0.75)) agreement.Compare(With(Good(), [&](auto& in) { in.D1 = 1, in.D2 = beta; }));
    for (double mm : AroundLimit(50))
        agreement.Compare(With(Good(), [&](auto& in) { in.D1 = mm / 1000, in.D2 = in.D1 * 0.6; }));
    for (double mm : AroundLimit(1200))
        agreement.Compare(With(Good(), [&](auto& in) { in.D1 = mm / 1000, in.D2 = in.D1 * 0.6; }));
    // Throat and pressures equal, and the next doubles either side.
    for (double d2 : {std::nextafter(0.1, 0.0), 0.1, std::nextafter(0.1, 1.0)})
        agreement.Compare(With(Good(), [&](auto& in) { in.D2 = d2; }));
    for (double p2 : {std::nextafter(1200.0, 0.0), 1200.0, std::nextafter(1200.0, 2000.0)})
        agreement.Compare(With(Good(), [&](auto& in) { in.P2 = p2; }));
    // Absolute p2/p1 = (P2 + 10000) / 10000 about 0.75 and the critical ratio of each k.
    for (double ratio : AroundLimit(0.75)) agreement.Compare(Gas(ratio * 10000 - 10000));
    for (double k : {1.4, static_cast<double>(1.4f), 1.3, 1.67, 1.0000001}) {
        const double critical = std::pow(2 / (k + 1), k / (k - 1));
        for (double ratio : AroundLimit(critical))
            agreement.Compare(With(Gas(ratio * 10000 - 10000), [&](auto& in) { in.k = k; }));
    }
    // Re = V1 D1 / nu with D1 0.1 m and nu 1e-6 m2/s.
    for (double re : AroundLimit(2e5))
        agreement.Compare(With(Good(), [&](auto& in) { in.nu = 1e-6, in.V1 = re * 1e-5; }));
    for (double re : AroundLimit(2e6))
        agreement.Compare(With(Good(), [&](auto& in) { in.nu = 1e-6, in.V1 = re * 1e-5; }));
    agreement.ExpectAgreedAndCovered();
}

TEST(MeterChecksFailedBriefs, SameTextAsTheResultListOverRandomReadings)
{
    std::mt19937_64 random(16);
    const double odd[] = {0, -0.0, NAN, INFINITY, -INFINITY, 1e300, -1e300, 5e-324, 3.4e38, -1};
    // Mostly plausible numbers, one draw in six a zero, a sign, an overflow or not a number.
    auto draw = [&](double low, double high) {
        if (random() % 6 == 0) return odd[random() % std::size(odd)];
        const double value = std::uniform_real_distribution<double>(low, high)(random);
        return random() % 2 == 0 ? static_cast<double>(static_cast<float>(value)) : value;
    };
    BriefsAgreement agreement;
    for (int reading = 0; reading < 6000; ++reading) {
        MeterCheckInput in;
        in.gas = random() % 2 == 1;
        in.D1 = draw(0.01, 1.5);
        in.D2 = random() % 2 == 0 ? in.D1 * draw(0.1, 1.2) : draw(0.005, 1.3);
        in.P1 = draw(-12000, 20000);
        in.P2 = random() % 2 == 0 ? in.P1 * draw(-0.5, 1.2) : draw(-12000, 20000);
        in.Patm = draw(5000, 12000);
        in.k = random() % 2 == 0 ? 1.4 : draw(0.8, 2);
        in.R = draw(100, 4000);
        in.T = draw(200, 400);
        if (random() % 2 == 0) in.V1 = draw(0, 40);
        if (random() % 2 == 0) in.V2 = draw(0, 600);
        if (random() % 2 == 0) in.nu = draw(1e-7, 1e-4);
        agreement.Compare(in);
    }
    agreement.ExpectAgreedAndCovered();
}

}  // namespace
}  // namespace quorelix
