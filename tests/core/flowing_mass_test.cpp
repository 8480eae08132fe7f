// A gas reading's mass flow and inlet velocity at its flowing densities: the
// figures against a computation of the test's own, the report left as it
// was, nothing for a liquid or a record that gives no finite figure, and the
// texts that every place shows.
#include "core/flow/flowing_mass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "support/box_recorder.h"
#include "support/pressurised_air.h"
#include "support/reference_numbers.h"

namespace quorelix {
namespace {

// The reading of a pressurised line (support/pressurised_air.h), calculated
// as the window calculates it.
class PressurisedAir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCalculationState();
        ASSERT_TRUE(DispatchEvent([&] { ChangeFluid(form_, 1); }));
        for (const auto& [entry, text] : testing::kPressurisedAirEntries) form_.SetEntryText(entry, text);
        ASSERT_TRUE(DispatchEvent([&] { Calculate(form_); }));
        ASSERT_TRUE(boxes_.Boxes().empty());
    }

    MemoryForm form_{'.'};
    testing::BoxRecorder boxes_;
};

TEST_F(PressurisedAir, GivesTheMassThroughTheThroatAndTheInletVelocityAtTheInletDensity)
{
    const TCalcState& s = CalcState;
    const std::optional<FlowingMass> flowing = FlowingMassOf(s, true);
    ASSERT_TRUE(flowing.has_value());

    // The test's own computation: double arithmetic on the stored quantities,
    // printed by the C library.
    const double mass = static_cast<double>(s.Q) * s.ro2;
    const double velocity = mass / (static_cast<double>(s.ro1) * s.A1);
    const FlowingMassTexts texts = FlowingMassTextsOf(*flowing, '.');
    EXPECT_EQ(texts.massFlow, testing::FormatFixedByLibrary(mass, 0, kFlowingMassDecimals));
    EXPECT_EQ(texts.inletVelocity, testing::FormatFixedByLibrary(velocity, 0, kFlowingMassDecimals));
    // The figures of the complaint: 0.525 kg/s (36 % above W) and 37.4 m/s.
    EXPECT_EQ(texts.massFlow, "0.525");
    EXPECT_EQ(texts.massFlow, testing::kPressurisedAirMassFlow);
    EXPECT_EQ(texts.inletVelocity, testing::kPressurisedAirInletVelocity);
    EXPECT_EQ(testing::FormatFixedByLibrary(flowing->inletVelocity, 0, 1), "37.4");
    // Kept unrounded to single: the test's double quotient, not a single near it.
    EXPECT_NEAR(flowing->inletVelocity, velocity, 1e-12 * velocity);
    EXPECT_NEAR(flowing->massFlow / s.W, 1.36, 0.005);
    // Continuity: the inlet passes the same mass at its own density.
    EXPECT_NEAR(flowing->inletVelocity * s.ro1 * s.A1, flowing->massFlow, 1e-6);
}

TEST_F(PressurisedAir, TheReportKeepsItsThirteenLines)
{
    const std::vector<std::string>& panel = form_.Results();
    const auto goals = std::find(panel.begin(), panel.end(), "Goals:");
    ASSERT_NE(goals, panel.end());
    EXPECT_EQ(std::vector<std::string>(goals + 1, panel.end()), testing::kPressurisedAirReport);
}

TEST_F(PressurisedAir, TextsSayWhatEachFigureIsAndWhyTwoMassFlowsAppear)
{
    const FlowingMassTexts texts = FlowingMassTextsOf(*FlowingMassOf(CalcState, true), ',');
    EXPECT_EQ(texts.massFlow, "0,525");
    EXPECT_EQ(FlowingMassBrief(texts), "ṁ = 0,525 kg/s, V1 at inlet density = " + texts.inletVelocity + " m/s");
    const std::string note = FlowingMassNote(texts);
    EXPECT_EQ(note.find("mass flow through the meter ṁ = Q × ro2 = 0,525 kg/s, inlet velocity at the inlet "
                        "density V1 = ṁ / (ro1 × A1) = " +
                        texts.inletVelocity + " m/s. "),
              0u)
        << note;
    EXPECT_NE(note.find("W = Q × Gamma takes Gamma, the density at local (atmospheric) conditions"), std::string::npos);
    EXPECT_EQ(note.find('\n'), std::string::npos) << "one line, for a note: line and a JSON string";
}

// Nothing is made up: a liquid, or a record whose figures cannot be finite,
// gives no figures at all.
TEST(FlowingMass, NothingForALiquidOrARecordWithoutFiniteFigures)
{
    TCalcState gas{};
    gas.Q = 0.314371f;
    gas.ro1 = 1.787f;
    gas.ro2 = 1.670f;
    gas.A1 = 0.007854f;
    ASSERT_TRUE(FlowingMassOf(gas, true).has_value());
    EXPECT_FALSE(FlowingMassOf(gas, false).has_value()) << "a liquid";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float TCalcState::*quantity;
        float value;
    } cases[] = {
        {"Q not a number (a sqrt: DOMAIN error)", &TCalcState::Q, nan},
        {"ro2 infinite", &TCalcState::ro2, inf},
        {"ro1 not a number", &TCalcState::ro1, nan},
        {"A1 infinite", &TCalcState::A1, inf},
        {"ro1 zero: no inlet density to divide by", &TCalcState::ro1, 0.0f},
        {"A1 zero: no inlet", &TCalcState::A1, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCalcState s = gas;
        s.*c.quantity = c.value;
        EXPECT_FALSE(FlowingMassOf(s, true).has_value());
    }
    // Beyond the single range is still a figure: nothing rounds it to single.
    TCalcState huge = gas;
    huge.Q = 3e38f;
    huge.A1 = 1e-44f;
    const std::optional<FlowingMass> figures = FlowingMassOf(huge, true);
    ASSERT_TRUE(figures.has_value());
    EXPECT_GT(figures->inletVelocity, 1e80);
}

}  // namespace
}  // namespace quorelix
