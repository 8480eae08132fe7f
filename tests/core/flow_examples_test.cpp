// The Calculate command end to end on the in-memory form: worked examples
// compared line by line, the errors of the liquid and gas computations with
// what they leave behind, the fluid switch and the gas density estimate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/numeric/number_reader.h"
#include "core/platform/decimal_separator.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "core/units/unit_selectors.h"
#include "support/box_recorder.h"
#include "support/locale_guard.h"

namespace quorelix {
namespace {

using Lines = std::vector<std::string>;
using Texts = std::vector<std::pair<Entry, std::string>>;

// These are the fluid selector positions that ChangeFluid takes and idx_fluid then holds. A value
// of -1 names neither item and takes the gas path, so code that separates the two kinds has to
// compare with kLiquid and not with kGas.
constexpr int kLiquid = 0;
constexpr int kGas = 1;

// --- Expected panels ---------------------------------------------------------

const Lines kLiquidInitial = {
    "Predictions:",
    "Inlet Diameter                 D1=    0.026 m",
    "Throat Diameter                D2=    0.016 m",
    "Inlet Pressure                 P1=  323.000 mmH2O",
    "Pressure at Throat             P2=   43.000 mmH2O",
    "Specific Weight of Fluid    Gamma= 1000.000 kgf/m3",
    "Coefficient for Venturimeter    C=    0.850 ",
    "",
    "Goals:",
    "Inlet Area                     A1= 0.000531 m²",
    "Throat Area                    A2= 0.000201 m²",
    "Inlet Pressure Head            H1=    0.323 m",
    "Pressure Head at Throat        H2=    0.043 m",
    "Inlet Pressure                 P1=  316.747 kgf/m²",
    "Pressure at Throat             P2=   42.168 kgf/m²",
    "Inlet Velocity                 V1=    0.815 m/sec",
    "Velocity at Throat             V2=    2.153 m/sec",
    "Flow Rate                       Q= 0.000433 m³/sn",
    "Mass Rate                       W= 0.432804 kg/sn",
};

const Lines kGasInitial = {
    "Predictions:",
    "Inlet Diameter                 D1=    0.026 m",
    "Throat Diameter                D2=    0.016 m",
    "Inlet Pressure                 P1=  323.000 mmH2O",
    "Pressure at Throat             P2=   43.000 mmH2O",
    "Specific Weight of Fluid    Gamma=    1.228 kgf/m3",
    "Atmospheric Pressure           Pa= 10330.000 mmH2O",
    "Local Temperature               T=  293.150 K",
    "Ratio for Specific Heats        k=    1.400 ",
    "Gas Constant                    R=  287.000 ",
    "Coefficient for Venturimeter    C=    0.850 ",
    "",
    "Goals:",
    "Inlet Area                     A1= 0.000531 m²",
    "Throat Area                    A2= 0.000201 m²",
    "Inlet Pressure Head            H1=  263.072 m",
    "Pressure Head at Throat        H2=   35.022 m",
    "Inlet Pressure                 P1= 10446.780 kgf/m²",
    "Pressure at Throat             P2= 10172.201 kgf/m²",
    "Inlet Velocity                 V1=   23.167 m/sec",
    "Velocity at Throat             V2=   61.176 m/sec",
    "Density at Local Conditions    ro=    1.228 kg/m³",
    "Density at Inlet              ro1=    1.242 kg/m³",
    "Density at Throat             ro2=    1.209 kg/m³",
    "Flow Rate                       Q= 0.012300 m³/sn   (   44.28 m³/h )",
    "Mass Rate                       W=    0.015 kg/sn",
};

// The initial panel with some lines replaced (by their 0-based position).
Lines With(Lines lines, std::initializer_list<std::pair<size_t, const char*>> replaced)
{
    // The panel was passed by value, so the shared constant stays as it is. A position past the
    // end throws from at() instead of writing outside the vector. Positions belong to one panel
    // only: V1 is at 15 in the liquid panel and at 19 in the gas one.
    for (const auto& [index, line] : replaced) lines.at(index) = line;
    return lines;
}

// The gas echo lines of the initial entries, without their gas rows.
Lines WithoutGasEchoRows(Lines lines)
{
    // The range is half open, so positions 6 to 9 go (Pa, T, k and R) and the C row moves up to
    // position 6. Rows added to or moved within the gas echo need these two numbers changed.
    lines.erase(lines.begin() + 6, lines.begin() + 10);
    return lines;
}

// Failure messages and test names show the cases' own names.
template <class Case>
void PrintCase(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Test names from the cases' own names.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param)
{
    // The name becomes part of the test's own name, where googletest accepts only letters, digits
    // and underscores and wants each name once per suite. The names in the parameter tables
    // therefore have no spaces, unlike those that loops pass to SCOPED_TRACE.
    return param.param.name;
}

// --- Fixture -----------------------------------------------------------------

// A fresh process state and form per case. The form is prepared the way a user
// does it: fluid kind first (its density estimate writes Gamma), then the typed
// entries, each a text change as in the window. In liquid mode the gas fields
// are disabled: a text there is one left from an earlier gas session, so it is
// set without a text-change event.
class CalculateFixture {
protected:
    // CalcState and the idx_ selectors live outside the form, so a new form alone would still see
    // the units, fluid and results of the test that ran before in the same process.
    CalculateFixture() { ResetCalculationState(); }

    // Back to a fresh start, for loops over cases.
    void Restart()
    {
        // A loop inside one test keeps a single fixture object. Without this reset, the unit
        // picked, the Gamma text or the boxes of one pass would reach the next.
        ResetCalculationState();
        form_ = MemoryForm('.');
        boxes_.Clear();
    }

    // Expects a fresh liquid state, because kLiquid makes no switch back from gas. In gas mode the
    // order of the texts counts, since each one fires a text change that may rewrite Gamma: typing
    // Patm "0" leaves Gamma at 0 before Calculate runs.
    void Prepare(int fluid, const Texts& texts)
    {
        // Any selector other than liquid goes through ChangeFluid, including -1, so that case also
        // gets its estimated Gamma.
        if (fluid != kLiquid) DispatchEvent([&] { ChangeFluid(form_, fluid); });
        for (const auto& [entry, text] : texts) {
            if (fluid == kLiquid)
                form_.SetEntryTextQuietly(entry, text);
            else
                form_.SetEntryText(entry, text);
        }
        // Typing a bad gas text already shows a box, for example R "0" with its division by zero.
        // Clearing here leaves only what the step under test reports.
        boxes_.Clear();
    }

    void RunCalculate()
    {
        // The command runs as an event, so the tests look for a failure in boxes_ and not for an
        // exception coming out of this call.
        DispatchEvent([&] { Calculate(form_); });
    }

    // The separator is fixed to a point, which keeps the entry texts of the cases independent of
    // the regional settings of the machine.
    MemoryForm form_{'.'};
    testing::BoxRecorder boxes_;
};

// Runs to the end of the longer list, so a missing or surplus line shows up as a placeholder
// instead of an index past the end. The checks do not stop at the first difference, and the trace
// counts lines from 1 while With counts from 0.
void ExpectSameLines(const Lines& actual, const Lines& expected)
{
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i + 1);
        EXPECT_EQ(i < actual.size() ? actual[i] : "<missing>", i < expected.size() ? expected[i] : "<extra>");
    }
}

// --- Worked examples ---------------------------------------------------------

struct PanelCase {
    const char* name;
    int fluid;
    // Only the entries that differ from the form's initial texts are listed; an empty list
    // computes the initial entries.
    Texts texts;
    Lines panel;
    Lines boxes;
};
// googletest looks up a function of exactly this name for the parameter type, so each case type
// needs its own overload that passes on to the shared PrintCase.
void PrintTo(const PanelCase& c, std::ostream* os)
{
    PrintCase(c, os);
}

// CalculateFixture does not derive from a googletest class itself. That lets it be combined with
// TestWithParam here and with plain Test further down without two Test bases in one object.
class WorkedExample : public CalculateFixture, public ::testing::TestWithParam<PanelCase> {};

TEST_P(WorkedExample, PanelAndBoxes)
{
    const PanelCase& c = GetParam();
    Prepare(c.fluid, c.texts);
    RunCalculate();
    ExpectSameLines(form_.Results(), c.panel);
    EXPECT_EQ(boxes_.Texts(), c.boxes);
    // The line buffer keeps the last line formatted.
    EXPECT_EQ(CalcState.LineBuffer, c.panel.back());
}

// A maths function's domain error shows a box and the computation goes on with a not-a-number, so
// the panel is still filled to its last row. The floating point errors in kComputeErrors stop the
// computation instead.
const char* const kSqrtBox = "sqrt: DOMAIN error";

// Cases that reach the end of the panel, with or without boxes. A throat pressure above the
// inlet's shows the root box twice for liquid and once for gas. Equal diameters are a finite case
// for gas as long as the pressures differ; for liquid they divide by zero and stand in
// kComputeErrors. With zero gauge pressures the inlet density is 1.204 and not the local 1.228,
// because the absolute pressure in kgf/m² is divided by Patm in mmH2O: 10130.033 / 10330 =
// 0.98064, and 1.228 times that is 1.204.
const PanelCase kWorkedExamples[] = {
    {"LiquidInitialEntries", kLiquid, {}, kLiquidInitial, {}},
    {"LiquidMassRateTakesTheUnroundedFlow",
     kLiquid,
     {{Entry::D1, "80"}, {Entry::D2, "60"}, {Entry::P1, "10000"}, {Entry::P2, "2000"}, {Entry::C, "0.95"}},
     {
         "Predictions:",
         "Inlet Diameter                 D1=    0.080 m",
         "Throat Diameter                D2=    0.060 m",
         "Inlet Pressure                 P1= 10000.000 mmH2O",
         "Pressure at Throat             P2= 2000.000 mmH2O",
         "Specific Weight of Fluid    Gamma= 1000.000 kgf/m3",
         "Coefficient for Venturimeter    C=    0.950 ",
         "",
         "Goals:",
         "Inlet Area                     A1= 0.005027 m²",
         "Throat Area                    A2= 0.002827 m²",
         "Inlet Pressure Head            H1=   10.000 m",
         "Pressure Head at Throat        H2=    2.000 m",
         "Inlet Pressure                 P1= 9806.421 kgf/m²",
         "Pressure at Throat             P2= 1961.284 kgf/m²",
         "Inlet Velocity                 V1=    8.097 m/sec",
         "Velocity at Throat             V2=   14.395 m/sec",
         "Flow Rate                       Q= 0.040702 m³/sn",
         "Mass Rate                       W= 40.701591 kg/sn",  // not 40.701595 (stored Q times Gamma)
     },
     {}},
    {"LiquidEqualPressuresGiveZeroFlowWithoutError",
     kLiquid,
     {{Entry::P2, "323"}},
     With(kLiquidInitial, {{4, "Pressure at Throat             P2=  323.000 mmH2O"},
                           {12, "Pressure Head at Throat        H2=    0.323 m"},
                           {14, "Pressure at Throat             P2=  316.747 kgf/m²"},
                           {15, "Inlet Velocity                 V1=    0.000 m/sec"},
                           {16, "Velocity at Throat             V2=    0.000 m/sec"},
                           {17, "Flow Rate                       Q= 0.000000 m³/sn"},
                           {18, "Mass Rate                       W= 0.000000 kg/sn"}}),
     {}},
    {"LiquidThroatPressureAboveInletTakesTheRootTwice",
     kLiquid,
     {{Entry::P2, "400"}},
     With(kLiquidInitial, {{4, "Pressure at Throat             P2=  400.000 mmH2O"},
                           {12, "Pressure Head at Throat        H2=    0.400 m"},
                           {14, "Pressure at Throat             P2=  392.257 kgf/m²"},
                           {15, "Inlet Velocity                 V1=     +NAN m/sec"},
                           {16, "Velocity at Throat             V2=     +NAN m/sec"},
                           {17, "Flow Rate                       Q=     +NAN m³/sn"},
                           {18, "Mass Rate                       W=     +NAN kg/sn"}}),
     {kSqrtBox, kSqrtBox}},
    {"GasInitialEntries", kGas, {}, kGasInitial, {}},
    {"GasZeroGaugePressuresGiveZeroFlowAndInletDensityOfLocalOverFactor",
     kGas,
     {{Entry::P1, "0"}, {Entry::P2, "0"}},
     With(kGasInitial, {{3, "Inlet Pressure                 P1=    0.000 mmH2O"},
                        {4, "Pressure at Throat             P2=    0.000 mmH2O"},
                        {15, "Inlet Pressure Head            H1=    0.000 m"},
                        {16, "Pressure Head at Throat        H2=    0.000 m"},
                        {17, "Inlet Pressure                 P1= 10130.033 kgf/m²"},
                        {18, "Pressure at Throat             P2= 10130.033 kgf/m²"},
                        {19, "Inlet Velocity                 V1=    0.000 m/sec"},
                        {20, "Velocity at Throat             V2=    0.000 m/sec"},
                        {22, "Density at Inlet              ro1=    1.204 kg/m³"},
                        {23, "Density at Throat             ro2=    1.204 kg/m³"},
                        {24, "Flow Rate                       Q= 0.000000 m³/sn   (    0.00 m³/h )"},
                        {25, "Mass Rate                       W=    0.000 kg/sn"}}),
     {}},
    {"GasEqualPressuresGiveZeroFlowWithoutError",
     kGas,
     {{Entry::P1, "100"}, {Entry::P2, "100"}},
     With(kGasInitial, {{3, "Inlet Pressure                 P1=  100.000 mmH2O"},
                        {4, "Pressure at Throat             P2=  100.000 mmH2O"},
                        {15, "Inlet Pressure Head            H1=   81.446 m"},
                        {16, "Pressure Head at Throat        H2=   81.446 m"},
                        {17, "Inlet Pressure                 P1= 10228.098 kgf/m²"},
                        {18, "Pressure at Throat             P2= 10228.098 kgf/m²"},
                        {19, "Inlet Velocity                 V1=    0.000 m/sec"},
                        {20, "Velocity at Throat             V2=    0.000 m/sec"},
                        {22, "Density at Inlet              ro1=    1.216 kg/m³"},
                        {23, "Density at Throat             ro2=    1.216 kg/m³"},
                        {24, "Flow Rate                       Q= 0.000000 m³/sn   (    0.00 m³/h )"},
                        {25, "Mass Rate                       W=    0.000 kg/sn"}}),
     {}},
    {"GasThroatPressureAboveInletTakesTheRootOnce",
     kGas,
     {{Entry::P2, "400"}},
     With(kGasInitial, {{4, "Pressure at Throat             P2=  400.000 mmH2O"},
                        {16, "Pressure Head at Throat        H2=  325.785 m"},
                        {18, "Pressure at Throat             P2= 10522.290 kgf/m²"},
                        {19, "Inlet Velocity                 V1=     +NAN m/sec"},
                        {20, "Velocity at Throat             V2=     +NAN m/sec"},
                        {23, "Density at Throat             ro2=    1.251 kg/m³"},
                        {24, "Flow Rate                       Q=     +NAN m³/sn   (    +NAN m³/h )"},
                        {25, "Mass Rate                       W=     +NAN kg/sn"}}),
     {kSqrtBox}},
    {"GasEqualDiametersHaveNoPole",
     kGas,
     {{Entry::D2, "26"}},
     With(kGasInitial, {{2, "Throat Diameter                D2=    0.026 m"},
                        {14, "Throat Area                    A2= 0.000531 m²"},
                        {19, "Inlet Velocity                 V1=  293.942 m/sec"},
                        {20, "Velocity at Throat             V2=  293.942 m/sec"},
                        {24, "Flow Rate                       Q= 0.156062 m³/sn   (  561.82 m³/h )"},
                        {25, "Mass Rate                       W=    0.192 kg/sn"}}),
     {}},
    {"GasEqualDiametersWithReversedPressuresHaveNoPole",
     kGas,
     {{Entry::D2, "26"}, {Entry::P1, "43"}, {Entry::P2, "323"}},
     With(kGasInitial, {{2, "Throat Diameter                D2=    0.026 m"},
                        {3, "Inlet Pressure                 P1=   43.000 mmH2O"},
                        {4, "Pressure at Throat             P2=  323.000 mmH2O"},
                        {14, "Throat Area                    A2= 0.000531 m²"},
                        {15, "Inlet Pressure Head            H1=   35.022 m"},
                        {16, "Pressure Head at Throat        H2=  263.072 m"},
                        {17, "Inlet Pressure                 P1= 10172.201 kgf/m²"},
                        {18, "Pressure at Throat             P2= 10446.780 kgf/m²"},
                        {19, "Inlet Velocity                 V1=  289.502 m/sec"},
                        {20, "Velocity at Throat             V2=  289.502 m/sec"},
                        {22, "Density at Inlet              ro1=    1.209 kg/m³"},
                        {23, "Density at Throat             ro2=    1.242 kg/m³"},
                        {24, "Flow Rate                       Q= 0.153705 m³/sn   (  553.34 m³/h )"},
                        {25, "Mass Rate                       W=    0.189 kg/sn"}}),
     {}},
    {"GasZeroAbsoluteThroatPressureGivesFiniteFlowWithoutReport",
     kGas,
     {{Entry::P2, "-10330"}},
     With(kGasInitial, {{4, "Pressure at Throat             P2= -10330.000 mmH2O"},
                        {16, "Pressure Head at Throat        H2= -8413.405 m"},
                        {18, "Pressure at Throat             P2=    0.000 kgf/m²"},
                        {19, "Inlet Velocity                 V1=  247.029 m/sec"},
                        {20, "Velocity at Throat             V2=  652.310 m/sec"},
                        {23, "Density at Throat             ro2=    0.000 kg/m³"},
                        {24, "Flow Rate                       Q= 0.131155 m³/sn   (  472.16 m³/h )"},
                        {25, "Mass Rate                       W=    0.161 kg/sn"}}),
     {}},
    // A fluid selector naming neither item: no gas echo rows, but the gas computation.
    {"NoFluidPickedEchoesWithoutGasRowsAndComputesGas", -1, {}, WithoutGasEchoRows(kGasInitial), {}},
};

// The generator turns each table row into a test of its own, named like
// Calculate/WorkedExample.PanelAndBoxes/GasInitialEntries, so a new row is enough to add a case.
INSTANTIATE_TEST_SUITE_P(Calculate, WorkedExample, ::testing::ValuesIn(kWorkedExamples), CaseName<PanelCase>);

// A negative absolute throat pressure: both powers of r report a domain error
// and the flow is not a number. Whether the root then reports as well depends on
// the sign the processor gives the not-a-number, so only the first two boxes
// are fixed.
TEST(GasNegativeAbsolutePressure, BothPowersReportDomainErrors)
{
    // This test has no fixture, so it repeats the fixture's preparation by hand: reset first, then
    // recorder and form.
    ResetCalculationState();
    testing::BoxRecorder boxes;
    MemoryForm form('.');
    DispatchEvent([&] { ChangeFluid(form, kGas); });
    // The absolute throat pressure is -20000 + 10330 = -9670 mmH2O, so the pressure ratio r is
    // negative.
    form.SetEntryText(Entry::P2, "-20000");
    boxes.Clear();
    DispatchEvent([&] { Calculate(form); });
    const Lines texts = boxes.Texts();
    // Asserted and not just expected, because the next two lines index the vector.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "pow: DOMAIN error");
    EXPECT_EQ(texts[1], "pow: DOMAIN error");
    // Accepts any number of further boxes, including none, as long as each one is the root's.
    for (size_t i = 2; i < texts.size(); ++i) EXPECT_EQ(texts[i], kSqrtBox);
    // All 26 lines are present because domain errors do not end the computation. The assertion
    // also guards the two indexed reads below it.
    ASSERT_EQ(form.Results().size(), 26u);
    EXPECT_EQ(form.Results()[24], "Flow Rate                       Q=     +NAN m³/sn   (    +NAN m³/h )");
    EXPECT_EQ(form.Results()[25], "Mass Rate                       W=     +NAN kg/sn");
}

// --- Errors inside the computations ------------------------------------------

// The quantities a computation writes. Before each error case they are set to a
// sentinel, so the case can tell which ones the computation reached.
struct Quantity {
    // Pairs a printable name with a pointer to a float member, so one loop can set or check a
    // whole group of CalcState fields. The tables of results and of inputs both use it.
    const char* name;
    float TCalcState::*field;
};

// P1 and P2 are left out because they hold the inputs first and the converted pressures later;
// pressuresRewritten covers them. The names must match the strings in the written lists, which are
// compared by content.
const Quantity kResults[] = {
    {"A1", &TCalcState::A1}, {"A2", &TCalcState::A2},   {"H1", &TCalcState::H1},   {"H2", &TCalcState::H2},
    {"Q", &TCalcState::Q},   {"W", &TCalcState::W},     {"V1", &TCalcState::V1},   {"V2", &TCalcState::V2},
    {"ro", &TCalcState::ro}, {"ro1", &TCalcState::ro1}, {"ro2", &TCalcState::ro2},
};

// The value is exact in a float, so it can be compared with == after being stored. The checks for
// a written field rely on no case computing this very number.
constexpr float kSentinel = -7.25f;

// Describes a computation that stops at a floating point error after the echo. The written list
// shows how far it got: with a liquid Gamma of 0 the areas are stored, but the first head already
// fails.
struct ComputeErrorCase {
    const char* name;
    int fluid;
    Texts texts;
    const char* message;      // as the box shows it
    Lines written;            // quantities stored before the error
    // False when the error comes in the heads, before the pressures are converted. For the liquid,
    // conversion turns 323 mmH2O into 316.747 kgf/m²; for gas it also adds the atmospheric
    // pressure.
    bool pressuresRewritten;  // P1 and P2 no longer hold the mmH2O inputs
};
void PrintTo(const ComputeErrorCase& c, std::ostream* os)
{
    PrintCase(c, os);
}

class ComputeError : public CalculateFixture, public ::testing::TestWithParam<ComputeErrorCase> {};

TEST_P(ComputeError, StopsAfterTheEchoAndKeepsLaterQuantities)
{
    const ComputeErrorCase& c = GetParam();
    Prepare(c.fluid, c.texts);
    // Has to follow Prepare, because switching to gas or typing a gas entry stores a density in
    // ro. Set earlier, the sentinel would be overwritten and ro would look as if Calculate had
    // reached it.
    for (const auto& q : kResults) CalcState.*q.field = kSentinel;
    // Taken after Prepare for the same reason: the gas estimate may have changed the text, and
    // only a change made by Calculate is of interest.
    const std::string gammaText = form_.EntryText(Entry::Gamma);

    RunCalculate();

    // The lists must be equal, so a second box after the error would fail the case too.
    EXPECT_EQ(boxes_.Texts(), Lines{c.message});
    // The complete echo, "Goals:", and no result line.
    const Lines& panel = form_.Results();
    // Liquid has the heading, six inputs, the blank line and "Goals:", which makes 9; gas has four
    // more inputs, which makes 13. Two lines follow the last input, so size() - 3 below is the C
    // row. A short panel must end the test here, or that index would wrap round.
    ASSERT_EQ(panel.size(), c.fluid == kLiquid ? 9u : 13u);
    EXPECT_EQ(panel.front(), "Predictions:");
    EXPECT_EQ(panel.back(), "Goals:");
    // "Goals:" and the blank line are appended as they stand, not formatted.
    EXPECT_EQ(CalcState.LineBuffer, panel[panel.size() - 3]);

    for (const auto& q : kResults) {
        SCOPED_TRACE(q.name);
        // Every quantity is checked one way or the other, so a change in the order of the
        // computation shows up even when the message stays the same.
        const bool written = std::find(c.written.begin(), c.written.end(), q.name) != c.written.end();
        if (written)
            EXPECT_NE(CalcState.*q.field, kSentinel);
        else
            EXPECT_EQ(CalcState.*q.field, kSentinel);
    }
    // The text can be compared directly because these cases leave P1 in its initial unit, mmH2O,
    // where no factor applies. The cast gives the same single precision value that CalcState
    // stores. A P1 of 0 could not show a plain conversion, but the cases with that input stop
    // before it.
    const float p1Input = static_cast<float>(TextToNumber(form_.EntryText(Entry::P1), '.'));
    if (c.pressuresRewritten)
        EXPECT_NE(CalcState.P1, p1Input);
    else
        EXPECT_EQ(CalcState.P1, p1Input);
    // The Gamma field is rewritten only by a density estimate that succeeds.
    EXPECT_EQ(form_.EntryText(Entry::Gamma), gammaText);
}

// A nonzero number over zero gives the division message and zero over zero the invalid one. That
// is why many cases below come in pairs, the second with the numerator brought to zero as well.
const char* const kDivision = "Floating point division by zero.";
const char* const kInvalid = "Invalid floating point operation.";
const char* const kOverflow = "Floating point overflow.";

// The written lists follow the order of the computation: areas, heads, Q, W, V1, V2 and, for gas,
// the densities. With D2 at 0 the throat area and the flow are both 0, so V1 is still stored and
// V2 fails as 0 / 0. A Gamma of 1e-40 makes the head about 3.23e42, beyond the float limit of
// about 3.4e38. A gas R of 0 or 0 K gets through to V2 and fails only in the estimate, so ro, ro1
// and ro2 keep the sentinel.
const ComputeErrorCase kComputeErrors[] = {
    // Liquid
    {"LiquidGammaZero", kLiquid, {{Entry::Gamma, "0"}}, kDivision, {"A1", "A2"}, false},
    {"LiquidGammaAndInletPressureZero",
     kLiquid,
     {{Entry::Gamma, "0"}, {Entry::P1, "0"}},
     kInvalid,
     {"A1", "A2"},
     false},
    {"LiquidInletDiameterZero", kLiquid, {{Entry::D1, "0"}}, kDivision, {"A1", "A2", "H1", "H2"}, true},
    {"LiquidBothDiametersZero",
     kLiquid,
     {{Entry::D1, "0"}, {Entry::D2, "0"}},
     kInvalid,
     {"A1", "A2", "H1", "H2"},
     true},
    {"LiquidEqualDiameters", kLiquid, {{Entry::D2, "26"}}, kDivision, {"A1", "A2", "H1", "H2"}, true},
    {"LiquidEqualDiametersAndHeads",
     kLiquid,
     {{Entry::D2, "26"}, {Entry::P2, "323"}},
     kInvalid,
     {"A1", "A2", "H1", "H2"},
     true},
    {"LiquidThroatDiameterZeroGivesZeroOverZeroVelocity",
     kLiquid,
     {{Entry::D2, "0"}},
     kInvalid,
     {"A1", "A2", "H1", "H2", "Q", "W", "V1"},
     true},
    {"LiquidHeadBeyondSingleRange", kLiquid, {{Entry::Gamma, "1e-40"}}, kOverflow, {"A1", "A2"}, false},
    // Gas (an empty or zero Patm gives the gas a Gamma of 0)
    {"GasGammaZero", kGas, {{Entry::Patm, "0"}}, kDivision, {"A1", "A2"}, false},
    {"GasGammaAndInletPressureZero", kGas, {{Entry::Patm, "0"}, {Entry::P1, "0"}}, kInvalid, {"A1", "A2"}, false},
    {"GasRatioOfSpecificHeatsZero", kGas, {{Entry::k, "0"}}, kDivision, {"A1", "A2", "H1", "H2"}, true},
    {"GasAbsoluteInletPressureZero", kGas, {{Entry::P1, "-10330"}}, kDivision, {"A1", "A2", "H1", "H2"}, true},
    {"GasBothAbsolutePressuresZero",
     kGas,
     {{Entry::P1, "-10330"}, {Entry::P2, "-10330"}},
     kInvalid,
     {"A1", "A2", "H1", "H2"},
     true},
    {"GasRatioOfSpecificHeatsOne", kGas, {{Entry::k, "1"}}, kDivision, {"A1", "A2", "H1", "H2"}, true},
    {"GasRatioOneAtZeroKelvin",
     kGas,
     {{Entry::k, "1"}, {Entry::T, "-273.15"}},
     kInvalid,
     {"A1", "A2", "H1", "H2"},
     true},
    {"GasInletDiameterZero", kGas, {{Entry::D1, "0"}}, kDivision, {"A1", "A2", "H1", "H2"}, true},
    {"GasBothDiametersZero", kGas, {{Entry::D1, "0"}, {Entry::D2, "0"}}, kInvalid, {"A1", "A2", "H1", "H2"}, true},
    {"GasEqualDiametersAndPressuresZeroOverZero",
     kGas,
     {{Entry::D2, "26"}, {Entry::P2, "323"}},
     kInvalid,
     {"A1", "A2", "H1", "H2"},
     true},
    {"GasThroatDiameterZeroGivesZeroOverZeroVelocity",
     kGas,
     {{Entry::D2, "0"}},
     kInvalid,
     {"A1", "A2", "H1", "H2", "Q", "W", "V1"},
     true},
    {"GasConstantZeroFailsInTheDensityEstimate",
     kGas,
     {{Entry::R, "0"}},
     kDivision,
     {"A1", "A2", "H1", "H2", "Q", "W", "V1", "V2"},
     true},
    {"GasZeroKelvinFailsInTheDensityEstimate",
     kGas,
     {{Entry::T, "-273.15"}},
     kDivision,
     {"A1", "A2", "H1", "H2", "Q", "W", "V1", "V2"},
     true},
    {"GasHeadBeyondSingleRange", kGas, {{Entry::Patm, "1e-40"}}, kOverflow, {"A1", "A2"}, false},
};

INSTANTIATE_TEST_SUITE_P(Calculate, ComputeError, ::testing::ValuesIn(kComputeErrors), CaseName<ComputeErrorCase>);

// --- Reading the entries -----------------------------------------------------

// The inputs in the order Calculate reads and stores them.
const Quantity kInputs[] = {
    {"P1", &TCalcState::P1},       {"P2", &TCalcState::P2},     {"D1", &TCalcState::D1}, {"D2", &TCalcState::D2},
    {"Gamma", &TCalcState::Gamma}, {"Patm", &TCalcState::Patm}, {"T", &TCalcState::T},   {"R", &TCalcState::R},
    {"k", &TCalcState::k},         {"C", &TCalcState::C},
};

// Describes a run that ends while the entries are being read, before anything is echoed.
struct EntryErrorCase {
    const char* name;
    Texts texts;
    const char* message;
    // With 3, the entry at fault is D2: P1, P2 and D1 have been stored, while D2 and all inputs
    // after it keep their old values.
    size_t failing;  // position in kInputs of the entry that fails
};
void PrintTo(const EntryErrorCase& c, std::ostream* os)
{
    PrintCase(c, os);
}

class EntryError : public CalculateFixture, public ::testing::TestWithParam<EntryErrorCase> {};

TEST_P(EntryError, LeavesThePanelEmptyAndKeepsThisAndLaterInputs)
{
    const EntryErrorCase& c = GetParam();
    // Liquid mode sets the texts quietly, so a bad gas text such as R "-" is first met by
    // Calculate and not by a density estimate.
    Prepare(kLiquid, c.texts);
    for (const auto& q : kInputs) CalcState.*q.field = kSentinel;
    // Gives the panel something to lose: an empty panel afterwards proves that Calculate cleared
    // it even though reading failed.
    form_.AppendResult("an old report line");

    RunCalculate();

    EXPECT_EQ(boxes_.Texts(), Lines{c.message});
    EXPECT_TRUE(form_.Results().empty());
    // Checks both sides of the failing position, so reading the entries in another order breaks
    // the test as well as storing too many of them.
    for (size_t i = 0; i < std::size(kInputs); ++i) {
        SCOPED_TRACE(kInputs[i].name);
        if (i < c.failing)
            EXPECT_NE(CalcState.*kInputs[i].field, kSentinel);
        else
            EXPECT_EQ(CalcState.*kInputs[i].field, kSentinel);
    }
}

// Two limits lead to the same overflow message. 1e39 fits a double but not the float it is stored
// in, whose limit is about 3.4e38, while 1e400 is already too large for a double. Texts that are
// no number are quoted in the message as they were typed.
const EntryErrorCase kEntryErrors[] = {
    {"EmptyInletPressure", {{Entry::P1, ""}}, "'' is not a valid floating point value.", 0},
    {"LettersInThroatDiameter", {{Entry::D2, "abc"}}, "'abc' is not a valid floating point value.", 3},
    {"CommaWhereThePointIsTheSeparator", {{Entry::C, "0,85"}}, "'0,85' is not a valid floating point value.", 9},
    // Gas fields are read in liquid mode too, although the window disables them.
    {"GasFieldWithoutNumberInLiquidMode", {{Entry::R, "-"}}, "'-' is not a valid floating point value.", 7},
    {"ThroatPressureBeyondSingleRange", {{Entry::P2, "1e39"}}, "Floating point overflow.", 1},
    {"TemperatureBeyondDoubleRange", {{Entry::T, "1e400"}}, "Floating point overflow.", 6},
};

INSTANTIATE_TEST_SUITE_P(Calculate, EntryError, ::testing::ValuesIn(kEntryErrors), CaseName<EntryErrorCase>);

class CalculateInputs : public CalculateFixture, public ::testing::Test {};

TEST_F(CalculateInputs, ConvertFromTheUnitTheIndexNames)
{
    Prepare(kLiquid, {{Entry::P1, "1"}, {Entry::D1, "2.6"}});
    // The selectors are set directly and not through ChangeUnit, which would convert the texts as
    // well. So "1" is read as 1 atm = 10330 mmH2O and "2.6" as 2.6 cm = 0.026 m.
    idx_P1 = 1;  // atm
    idx_D1 = 3;  // cm
    RunCalculate();
    ASSERT_GE(form_.Results().size(), 4u);
    EXPECT_EQ(form_.Results()[1], "Inlet Diameter                 D1=    0.026 m");
    EXPECT_EQ(form_.Results()[3], "Inlet Pressure                 P1= 10330.000 mmH2O");
    EXPECT_EQ(CalcState.D1, 0.026f);
}

TEST_F(CalculateInputs, AUnitChangeBeforeCalculateIsHonoured)
{
    Prepare(kLiquid, {});
    // ChangeUnit converts the text together with the selector, so the physical size is the same
    // and the whole panel has to match the initial one.
    DispatchEvent([&] { ChangeUnit(form_, Entry::D1, 1); });  // mm -> m: "0.026"
    RunCalculate();
    EXPECT_TRUE(boxes_.Texts().empty());
    ExpectSameLines(form_.Results(), kLiquidInitial);
}

TEST_F(CalculateInputs, LiquidRunTwiceGivesTheSamePanelAndLeavesGasDensities)
{
    Prepare(kLiquid, {});
    // The liquid computation has no density step, so values left by a gas run must come through
    // both runs unchanged.
    CalcState.ro = CalcState.ro1 = CalcState.ro2 = kSentinel;
    RunCalculate();
    // Held as a copy for comparison after the second run. That run must take P1 from the form
    // again: CalcState.P1 now holds 316.747 kgf/m² instead of 323 mmH2O, and converting it once
    // more would change the result.
    const Lines first = form_.Results();
    RunCalculate();
    ExpectSameLines(form_.Results(), first);
    ExpectSameLines(form_.Results(), kLiquidInitial);
    EXPECT_EQ(CalcState.ro, kSentinel);
    EXPECT_EQ(CalcState.ro1, kSentinel);
    EXPECT_EQ(CalcState.ro2, kSentinel);
}

TEST_F(CalculateInputs, TemperatureScaleOutOfRangeGivesZeroKelvinWithoutError)
{
    Prepare(kLiquid, {});
    // A position outside the temperature scales stores 0 K. The run still succeeds because the
    // liquid computation does not divide by T; in gas mode 0 K ends in a division by zero.
    idx_T = 5;
    RunCalculate();
    EXPECT_TRUE(boxes_.Texts().empty());
    EXPECT_EQ(CalcState.T, 0.0f);
    EXPECT_EQ(form_.Results().size(), kLiquidInitial.size());
}

TEST_F(CalculateInputs, GasTemperatureIsStoredAsTheSingleNearestToKelvin)
{
    Prepare(kGas, {});
    RunCalculate();
    // 20 °C plus 273.15 must give exactly the float nearest to 293.15. The comparison is exact on
    // purpose, since a sum rounded differently on the way could land on a neighbouring value and
    // move the density with it.
    EXPECT_EQ(CalcState.T, 293.15f);
    EXPECT_EQ(CalcState.ro, 1.2278025f);
}

// --- Regional decimal separator ----------------------------------------------

TEST(CommaSeparator, EntriesUseCommasWhileTheReportPrintsPoints)
{
    // The locale has to be in place before the form is built, because the form is given
    // UserDecimalSeparator() in its constructor.
    testing::LocaleGuard guard(testing::kCommaLocale);
    // Without the locale the rest would run with points and prove nothing, so the test fails here
    // instead of going on.
    ASSERT_TRUE(guard.Active()) << "locale " << testing::kCommaLocale << " is not installed";
    // The process locale really writes commas, so a report made with the C
    // library's formatted output would show them.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");
    EXPECT_EQ(UserDecimalSeparator(), ',');

    ResetCalculationState();
    testing::BoxRecorder boxes;
    MemoryForm form(UserDecimalSeparator());
    EXPECT_EQ(form.EntryText(Entry::C), "0,85");
    EXPECT_EQ(form.EntryText(Entry::k), "1,4");

    DispatchEvent([&] { Calculate(form); });
    ExpectSameLines(form.Results(), kLiquidInitial);

    DispatchEvent([&] { ChangeFluid(form, kGas); });
    // The estimate writes its text with the user's separator, and the next Calculate has to read
    // that same text back.
    EXPECT_EQ(form.EntryText(Entry::Gamma), "1,22780251502991");
    DispatchEvent([&] { Calculate(form); });
    ExpectSameLines(form.Results(), kGasInitial);
    EXPECT_TRUE(boxes.Texts().empty());

    // The counterpart of the "0,85" case in kEntryErrors: once the comma is the separator, a point
    // is refused, and the panel is emptied as for any other unreadable entry.
    form.SetEntryText(Entry::C, "0.85");
    DispatchEvent([&] { Calculate(form); });
    EXPECT_EQ(boxes.Texts(), Lines{"'0.85' is not a valid floating point value."});
    EXPECT_TRUE(form.Results().empty());
}

// --- Fluid switch and gas density --------------------------------------------

class FluidSwitch : public CalculateFixture, public ::testing::Test {};

TEST_F(FluidSwitch, GasEstimatesGammaAndSwitchesControls)
{
    Prepare(kLiquid, {});
    DispatchEvent([&] { ChangeFluid(form_, kGas); });
    EXPECT_TRUE(boxes_.Texts().empty());
    EXPECT_EQ(idx_fluid, 1);
    // The figure can be checked by hand: 10330 * 10 / (287 * 293.15) = 103300 / 84134.05 =
    // 1.2278025. The text carries 15 significant digits, more than the float in CalcState.ro can
    // hold.
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
    EXPECT_EQ(CalcState.T, 293.15f);
    EXPECT_EQ(CalcState.Patm, 10330.0f);
    EXPECT_EQ(CalcState.R, 287.0f);
    EXPECT_EQ(CalcState.ro, 1.2278025f);
    EXPECT_TRUE(form_.GasControlsEnabled());
}

TEST_F(FluidSwitch, GammaTextFollowsTheGammaUnitPickedBeforehand)
{
    // Each text is the same density in another Gamma unit. Position 3 is 9.81 times position 0,
    // 1.2278025 * 9.81 = 12.0447427, and position 4 is a millionth of that. The texts also fix the
    // notation: 0.00122 is written out, while 1.2E-6 has an exponent.
    const std::pair<int, const char*> cases[] = {
        {0, "1.22780251502991"}, {1, "1.22780251502991E-6"}, {2, "0.00122780251502991"},
        {3, "12.0447426724434"}, {4, "1.20447426724434E-5"},
    };
    for (const auto& [position, text] : cases) {
        SCOPED_TRACE(text);
        Restart();
        Prepare(kLiquid, {});
        // The unit is changed while the fluid is still liquid, so the estimate that follows must
        // itself look at the selector to write Gamma in the picked unit.
        DispatchEvent([&] { ChangeUnit(form_, Entry::Gamma, position); });
        DispatchEvent([&] { ChangeFluid(form_, kGas); });
        EXPECT_EQ(form_.EntryText(Entry::Gamma), text);
        EXPECT_TRUE(boxes_.Texts().empty());
    }
}

struct TypedCase {
    const char* name;
    // The scale is set without converting the text, so it decides how the typed number is read: 1
    // is Celsius, 2 Fahrenheit and 3 kelvin.
    int scale;  // idx_T while typing
    Entry entry;
    const char* text;
    const char* gamma;  // Gamma text afterwards
    Lines boxes;
};

TEST_F(FluidSwitch, EveryTextChangeReEstimates)
{
    // Patm and R read an empty text as 0, but T must hold a number. A Patm of 0 is a valid
    // estimate and gives Gamma "0", while an R of 0 divides by zero. Whenever the estimate fails,
    // Gamma keeps 1.22780251502991 from Prepare. At 15 °C the value is 103300 / (287 * 288.15) =
    // 1.249107, and at -300 °C the kelvin value is -26.85, which turns the sign.
    const TypedCase cases[] = {
        {"T 15 'C", 1, Entry::T, "15", "1.24910748004913", {}},
        {"T 68 'F is 20 'C", 2, Entry::T, "68", "1.22780251502991", {}},
        {"T below absolute zero gives a negative density", 1, Entry::T, "-300", "-13.4052257537842", {}},
        {"Patm cleared reads as 0", 1, Entry::Patm, "", "0", {}},
        {"Patm not a number reads as 0", 1, Entry::Patm, "abc", "0", {}},
        {"R cleared divides by zero", 1, Entry::R, "", "1.22780251502991", {kDivision}},
        {"T cleared is not a number", 1, Entry::T, "", "1.22780251502991", {"'' is not a valid floating point value."}},
        {"T lone minus is not a number",
         1,
         Entry::T,
         "-",
         "1.22780251502991",
         {"'-' is not a valid floating point value."}},
        {"T zero kelvin divides by zero", 3, Entry::T, "0", "1.22780251502991", {kDivision}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare(kGas, {});
        // Set after Prepare, so the first estimate still uses the initial scale and only the typed
        // text is read in the new one.
        idx_T = c.scale;
        form_.SetEntryText(c.entry, c.text);
        EXPECT_EQ(form_.EntryText(Entry::Gamma), c.gamma);
        EXPECT_EQ(boxes_.Texts(), c.boxes);
        EXPECT_EQ(form_.EntryText(c.entry), c.text);  // the typed text stays
    }
}

TEST_F(FluidSwitch, FailedEstimateKeepsEarlierStepsAndLeavesLaterOnes)
{
    Prepare(kGas, {});
    // T not a number: Patm is stored, T, R and ro keep their values.
    form_.SetEntryText(Entry::Patm, "5000");  // re-estimated: Patm 5000
    // The sentinels go in after the successful estimate for 5000, which would otherwise have
    // overwritten them.
    CalcState.T = CalcState.R = CalcState.ro = kSentinel;
    // Set quietly so that the next estimate is the failing one. Finding 6000 and not 5000 in
    // CalcState then proves that this failing estimate stored Patm before it came to T.
    form_.SetEntryTextQuietly(Entry::Patm, "6000");
    form_.SetEntryText(Entry::T, "x");
    EXPECT_EQ(CalcState.Patm, 6000.0f);
    EXPECT_EQ(CalcState.T, kSentinel);
    EXPECT_EQ(CalcState.R, kSentinel);
    EXPECT_EQ(CalcState.ro, kSentinel);

    // R of 0: Patm, T and R are stored, ro is not.
    form_.SetEntryTextQuietly(Entry::T, "20");
    form_.SetEntryText(Entry::R, "0");
    EXPECT_EQ(CalcState.T, 293.15f);
    EXPECT_EQ(CalcState.R, 0.0f);
    EXPECT_EQ(CalcState.ro, kSentinel);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the comma inside the list would otherwise split it into two macro arguments.
    EXPECT_EQ(boxes_.Texts(), (Lines{"'x' is not a valid floating point value.", kDivision}));
}

TEST_F(FluidSwitch, TypingTemperatureKeyByKeyReEstimatesAfterEachKey)
{
    Prepare(kGas, {});
    form_.SetEntryText(Entry::T, "");
    // The moment between deleting the old text and typing the first digit counts as an entry too,
    // and reports once.
    EXPECT_EQ(boxes_.Texts(), Lines{"'' is not a valid floating point value."});
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
    form_.SetEntryText(Entry::T, "1");
    // At "1" the temperature is 274.15 K and the density about 1.3129, a value used only until the
    // next key.
    const std::string afterOne = form_.EntryText(Entry::Gamma);
    EXPECT_NE(afterOne, "1.22780251502991");
    form_.SetEntryText(Entry::T, "15");
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.24910748004913");
    // Still the one box from the empty text; the estimates for "1" and "15" added none.
    EXPECT_EQ(boxes_.Texts().size(), 1u);
}

TEST_F(FluidSwitch, LiquidResetsGammaAndKeepsGasTexts)
{
    // Both values differ from the initial texts, so finding them after the switch shows that they
    // were kept and not set back to defaults.
    Prepare(kGas, {{Entry::T, "15"}, {Entry::R, "300"}});
    DispatchEvent([&] { ChangeFluid(form_, kLiquid); });
    EXPECT_EQ(idx_fluid, 0);
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1000");
    EXPECT_FALSE(form_.GasControlsEnabled());
    EXPECT_EQ(form_.EntryText(Entry::T), "15");
    EXPECT_EQ(form_.EntryText(Entry::R), "300");
    const float ro = CalcState.ro;
    EXPECT_NE(ro, 0.0f);

    // Picking Liquid again while liquid resets a typed Gamma too; ro stays.
    form_.SetEntryText(Entry::Gamma, "850");
    // Choosing the fluid that is already active is not skipped: it runs the whole switch and puts
    // "1000" in place of the typed 850.
    DispatchEvent([&] { ChangeFluid(form_, kLiquid); });
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1000");
    EXPECT_EQ(CalcState.ro, ro);
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(FluidSwitch, FailedSwitchToGasStillEnablesTheGasRowsForCorrection)
{
    const struct {
        const char* name;
        Entry entry;
        const char* text;
        const char* box;
    } cases[] = {
        {"T cleared", Entry::T, "", "'' is not a valid floating point value."},
        {"R of zero", Entry::R, "0", kDivision},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The bad text was left in the gas rows during an earlier gas session.
        Prepare(kGas, {{c.entry, c.text}});
        // Going back to liquid sets Gamma to "1000", the text the failed switch further down must
        // leave alone.
        DispatchEvent([&] { ChangeFluid(form_, kLiquid); });
        // The later check that the gas controls are enabled means something only if they were
        // disabled at this point.
        ASSERT_FALSE(form_.GasControlsEnabled());
        boxes_.Clear();

        DispatchEvent([&] { ChangeFluid(form_, kGas); });
        EXPECT_EQ(boxes_.Texts(), Lines{c.box});
        EXPECT_EQ(idx_fluid, 1);
        EXPECT_TRUE(form_.GasControlsEnabled());  // reachable, so the user can correct it
        EXPECT_EQ(form_.EntryText(Entry::Gamma), "1000");

        // Correcting the field re-estimates, and Calculate works again.
        form_.SetEntryText(c.entry, c.entry == Entry::T ? "20" : "287");
        EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
        EXPECT_EQ(boxes_.Texts().size(), 1u);
    }
}

TEST_F(FluidSwitch, NoItemPickedRunsTheGasBranch)
{
    // Starts from liquid, so both the estimated Gamma and the enabled gas controls have to come
    // from the switch to -1. It is the counterpart of the worked example with no fluid picked,
    // where Calculate also computes as for gas.
    Prepare(kLiquid, {});
    DispatchEvent([&] { ChangeFluid(form_, -1); });
    EXPECT_EQ(idx_fluid, -1);
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
    EXPECT_TRUE(form_.GasControlsEnabled());
}

}  // namespace
}  // namespace quorelix
