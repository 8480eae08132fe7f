// The lab computations on rows with answers worked out by hand: a textbook
// venturi experiment, a bad cell, too few rows, a zero and a negative dh, and
// the main window's state left as it was.
#include "core/lab/lab_compute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors/error_display.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

// Water through a 100 mm / 60 mm meter, manometer in mmH2O, flows timed.
LabMeter Water()
{
    LabMeter meter = InitialLabMeter('.');
    meter.D1 = "100";
    meter.D2 = "60";
    meter.Gamma = "1000";
    return meter;
}

// Worked by hand: dh = (P1 - P2) / 1000 m; Q_th = A2 sqrt(19.62 dh / (1 - 0.6^4))
// with A2 = 0.0028274334 m2; C = Q / Q_th.
struct HandRow {
    LabRow row;
    double dh, Qtheory, Qmeasured, C;
};

const std::vector<HandRow>& Textbook()
{
    static const std::vector<HandRow> rows = {
        {{"1200", "700", "46.5", "5", "", "first"}, 0.5, 0.0094922123, 0.0093, 0.97975052},
        {{"1500", "700", "59", "5", "", ""}, 0.8, 0.0120068044, 0.0118, 0.98277607},
        {{"2000", "800", "72", "5", "", ""}, 1.2, 0.0147052721, 0.0144, 0.97924063},
        {{"2500", "900", "83.5", "5", "", ""}, 1.6, 0.0169801856, 0.0167, 0.98349926},
        {{"3000", "1000", "", "", "0.01856", "flow meter"}, 2.0, 0.0189844247, 0.01856, 0.97764353},
    };
    return rows;
}

std::vector<LabRow> Rows(const std::vector<HandRow>& hand)
{
    std::vector<LabRow> rows;
    for (const HandRow& h : hand) rows.push_back(h.row);
    return rows;
}

// Relative agreement: the quantities pass through single precision.
void ExpectNear(const std::optional<double>& value, double expected, double relative = 2e-6)
{
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, expected, std::abs(expected) * relative);
}

TEST(LabCompute, TextbookExperimentRowsAndSummary)
{
    testing::BoxRecorder boxes;
    const LabResult lab = ComputeLab(Water(), Rows(Textbook()));
    ASSERT_EQ(lab.rows.size(), Textbook().size());
    EXPECT_TRUE(lab.meterErrors.empty());
    for (size_t i = 0; i < lab.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const LabRowResult& r = lab.rows[i];
        const HandRow& h = Textbook()[i];
        EXPECT_TRUE(r.used) << r.ErrorText();
        ExpectNear(r.dh, h.dh);
        ExpectNear(r.sqrtDh, std::sqrt(h.dh));
        ExpectNear(r.Qtheory, h.Qtheory, 1e-6);
        ExpectNear(r.Qmeasured, h.Qmeasured);
        ExpectNear(r.C, h.C, 1e-6);
        ExpectNear(r.V2, h.Qtheory / 0.0028274334, 1e-6);
        EXPECT_FALSE(r.ReInlet.has_value());
        EXPECT_EQ(FailedChecksText(r.checks), "");
    }
    const LabSummary& s = lab.summary;
    EXPECT_EQ(s.rowsUsed, 5u);
    ExpectNear(s.meanC, 0.98058200, 1e-6);
    ExpectNear(s.sdC, 0.0024723236, 1e-4);
    // mean -+ t(0.975, 4) sd / sqrt(5), t = 2.7764451
    ExpectNear(s.ciLow, 0.97751221, 1e-6);
    ExpectNear(s.ciHigh, 0.98365180, 1e-6);
    ExpectNear(s.cThroughOrigin, 0.98033947, 1e-6);
    ExpectNear(s.n, 0.49931331, 1e-5);
    ExpectNear(s.K, 0.013164090, 1e-5);
    ExpectNear(s.R2, 0.99991887, 1e-6);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(LabCompute, ViscosityGivesReynoldsNumbersAndTheirCheck)
{
    LabMeter meter = Water();
    meter.nu = "1e-6";
    const LabRowResult r = ComputeLabRow(meter, Textbook()[0].row);
    // V1 = Q_th / A1 = 1.2085859 m/s over 0.1 m; V2 = 3.3571834 m/s over 0.06 m.
    ExpectNear(r.ReInlet, 120858.59, 1e-6);
    ExpectNear(r.ReThroat, 201431.00, 1e-6);
    EXPECT_EQ(FailedChecksText(r.checks), "Re inlet = 120859 below 200000");
}

// A bad cell is marked with the main window's message; the row is left out
// and the others go on.
TEST(LabCompute, BadCellsAreMarkedAndTheirRowsLeftOut)
{
    std::vector<LabRow> rows = Rows(Textbook());
    rows[1].P1 = "abc";
    rows[2].volume_L = "7,2";
    rows[3].time_s = "0";
    rows.push_back(rows[0]);
    rows[5].volume_L = "0";
    testing::BoxRecorder boxes;
    const LabResult lab = ComputeLab(Water(), rows);
    EXPECT_EQ(lab.rows[1].CellError(LabColumn::P1), "'abc' is not a valid floating point value.");
    EXPECT_EQ(lab.rows[1].ErrorText(), "P1: 'abc' is not a valid floating point value.");
    EXPECT_FALSE(lab.rows[1].Qtheory.has_value());
    EXPECT_EQ(lab.rows[2].CellError(LabColumn::Volume), "'7,2' is not a valid floating point value.");
    // In the window and the report, the columns go by their headers, units and all.
    EXPECT_EQ(lab.rows[1].ErrorText(Water()), "P1 (mmH2O): 'abc' is not a valid floating point value.");
    EXPECT_EQ(lab.rows[2].ErrorText(Water()), "volume (L): '7,2' is not a valid floating point value.");
    ExpectNear(lab.rows[2].Qtheory, 0.0147052721, 1e-6);  // the reading itself is fine
    EXPECT_EQ(lab.rows[3].CellError(LabColumn::Time), "the time must be above 0 s");
    // No water collected gives no C of 0 to average in.
    EXPECT_EQ(lab.rows[5].CellError(LabColumn::Volume), "the volume must be above 0 L");
    EXPECT_FALSE(lab.rows[5].C.has_value());
    for (size_t i : {1, 2, 3, 5}) EXPECT_FALSE(lab.rows[i].used);
    EXPECT_EQ(lab.summary.rowsUsed, 2u);
    ExpectNear(lab.summary.meanC, (0.97975052 + 0.97764353) / 2, 1e-6);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(LabCompute, BadMeterTextIsNamedOnceAndStopsEveryRow)
{
    LabMeter meter = Water();
    meter.D2 = "6O";
    meter.nu = "-1";
    const LabResult lab = ComputeLab(meter, Rows(Textbook()));
    EXPECT_EQ(lab.meterErrors, (std::vector<std::string>{"D2: '6O' is not a valid floating point value.",
                                                         "nu: the kinematic viscosity must be above 0 m²/s"}));
    EXPECT_EQ(lab.summary.rowsUsed, 0u);
    EXPECT_EQ(lab.rows[0].ErrorText(), "'6O' is not a valid floating point value.");
}

TEST(LabCompute, FewerThanTwoRowsLeaveTheSpreadAndFitUndefined)
{
    const LabResult one = ComputeLab(Water(), {Textbook()[0].row});
    EXPECT_EQ(one.summary.rowsUsed, 1u);
    ExpectNear(one.summary.meanC, 0.97975052, 1e-6);
    ExpectNear(one.summary.cThroughOrigin, 0.97975052, 1e-6);
    EXPECT_EQ(
        LabSummaryLines(one.summary, '.'),
        (std::vector<std::string>{"rows used 1", "mean C 0.979751", "sd C undefined", "C 95% CI undefined undefined",
                                  "C through origin 0.979751", "power law n undefined K undefined R2 undefined"}));

    const LabResult none = ComputeLab(Water(), {LabRow{}, LabRow{"", "", "", "", "", "just a note"}});
    EXPECT_TRUE(none.rows[0].blank);
    EXPECT_TRUE(none.rows[1].blank);
    EXPECT_EQ(none.rows[1].ErrorText(), "");
    EXPECT_EQ(
        LabSummaryLines(none.summary, '.'),
        (std::vector<std::string>{"rows used 0", "mean C undefined", "sd C undefined", "C 95% CI undefined undefined",
                                  "C through origin undefined", "power law n undefined K undefined R2 undefined"}));
}

// Two rows at the same dh: a mean and a spread, but no slope for the power law.
TEST(LabCompute, EqualDhGivesNoPowerLaw)
{
    LabRow again = Textbook()[0].row;
    again.volume_L = "46.8";
    const LabSummary s = ComputeLab(Water(), {Textbook()[0].row, again}).summary;
    EXPECT_TRUE(s.sdC.has_value());
    EXPECT_FALSE(s.n.has_value());
    EXPECT_FALSE(s.K.has_value());
    EXPECT_FALSE(s.R2.has_value());
}

TEST(LabCompute, ZeroAndNegativeDhAreNotUsed)
{
    testing::BoxRecorder boxes;
    const LabRow zero{"900", "900", "10", "5", "", ""};
    const LabRow negative{"700", "1200", "10", "5", "", ""};
    const LabResult lab = ComputeLab(Water(), {zero, negative, Textbook()[0].row});

    const LabRowResult& z = lab.rows[0];
    ASSERT_TRUE(z.dh.has_value());  // defined, and zero
    EXPECT_EQ(*z.dh, 0);
    EXPECT_EQ(*z.Qtheory, 0);
    EXPECT_FALSE(z.C.has_value());
    EXPECT_FALSE(z.used);
    EXPECT_EQ(z.ErrorText(), "Δh not above 0: no theoretical flow, the row is left out");

    const LabRowResult& n = lab.rows[1];
    ExpectNear(n.dh, -0.5);
    EXPECT_FALSE(n.sqrtDh.has_value());
    EXPECT_FALSE(n.Qtheory.has_value());  // not a number: the root of a negative head
    EXPECT_FALSE(n.used);
    // The reversed readings said as such, not as the two failed roots that follow from them.
    EXPECT_EQ(n.messages, (std::vector<std::string>{"throat pressure above inlet pressure: readings swapped or flow "
                                                    "reversed (P2 = 1200 mmH2O, P1 = 700 mmH2O)"}));
    EXPECT_NE(FailedChecksText(n.checks).find("P2 = 1200 above P1 = 700 mmH2O"), std::string::npos);

    EXPECT_EQ(lab.summary.rowsUsed, 1u);
    EXPECT_TRUE(boxes.Texts().empty());
}

// The lab runs Calculate on the process-wide record; the main window must
// find it, and its units, as it left them.
TEST(LabCompute, MainWindowStateIsLeftAlone)
{
    ResetCalculationState();
    CalcState.Q = 42;
    CalcState.P1 = 316.747f;
    idx_P1 = 2;
    idx_D1 = 3;
    idx_fluid = 0;
    const TCalcState before = CalcState;
    LabMeter meter = Water();
    meter.fluid = 1;
    meter.unitP1 = 6;  // kPa
    ComputeLab(meter, Rows(Textbook()));
    EXPECT_EQ(std::memcmp(&before, &CalcState, sizeof before), 0);
    EXPECT_EQ(idx_P1, 2);
    EXPECT_EQ(idx_D1, 3);
    EXPECT_EQ(idx_fluid, 0);
    ResetCalculationState();
}

// A gas meter taken from a form, as the main window hands itself over: the
// row's theoretical flow is the window's flow with C = 1 in place of 0.85.
TEST(LabCompute, GasMeterFromFormMatchesTheWindowsReading)
{
    ResetCalculationState();
    testing::BoxRecorder boxes;
    MemoryForm form('.');
    ASSERT_TRUE(DispatchEvent([&] { ChangeFluid(form, 1); }));
    const LabMeter meter = LabMeterFromForm(form);
    EXPECT_EQ(meter.fluid, 1);
    EXPECT_EQ(meter.Gamma, form.EntryText(Entry::Gamma));
    const LabRowResult r = ComputeLabRow(meter, {"323", "43", "", "", "0.0123", ""});
    ExpectNear(r.Qtheory, 0.012300 / 0.85, 1e-4);
    ExpectNear(r.dh, 263.072 - 35.022, 1e-5);
    ExpectNear(r.C, 0.85, 1e-4);
    bool mach = false;
    for (const CheckResult& check : r.checks) mach = mach || check.id == CheckId::ThroatMach;
    EXPECT_TRUE(mach);
    EXPECT_TRUE(boxes.Texts().empty());
    ResetCalculationState();
}

TEST(LabCompute, CommaSeparatorReadsRowsAndMeterAlike)
{
    LabMeter meter = Water();
    meter.separator = ',';
    meter.k = "1,4";
    const LabRowResult r = ComputeLabRow(meter, {"1200", "700", "46,5", "5", "", ""});
    ExpectNear(r.C, 0.97975052, 1e-6);
}

TEST(LabStatistics, StudentQuantilesJoinTheExpansionBeyondTheTable)
{
    EXPECT_DOUBLE_EQ(StudentT975(1), 12.706204736174698);
    EXPECT_DOUBLE_EQ(StudentT975(4), 2.7764451051977934);
    // Past 30 the expansion takes over: close to the last tabulated value, then falling toward 1.96.
    EXPECT_NEAR(StudentT975(31), 2.0395134, 1e-6);
    EXPECT_NEAR(StudentT975(40), 2.0210754, 1e-6);
    EXPECT_NEAR(StudentT975(1000000), 1.959966, 1e-6);
    EXPECT_LT(StudentT975(31), StudentT975(30));
}

}  // namespace
}  // namespace quorelix
