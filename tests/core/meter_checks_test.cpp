// The meter checks: each one just inside and just outside its limit, the
// checks that must be left out, the texts a user reads, and the checks of a
// real Calculate through the copy of the converted entries.
#include "core/checks/meter_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/platform/error_display.h"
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

MeterCheckInput With(MeterCheckInput in, void (*change)(MeterCheckInput&))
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
    EXPECT_DOUBLE_EQ(ratio->value, static_cast<double>(static_cast<long double>(CalcState.P2) / CalcState.P1));
    const CheckResult* mach = Find(results, CheckId::ThroatMach);
    ASSERT_NE(mach, nullptr);
    EXPECT_TRUE(mach->informative);
    // 61.176 m/s against the speed of sound at 290.9 K.
    EXPECT_NEAR(mach->value, 0.1789, 0.0005);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    ResetCalculationState();
}

}  // namespace
}  // namespace quorelix
