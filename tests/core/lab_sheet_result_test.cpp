// A whole sheet through ComputeLabDocument: each row's uncertainty and the
// mean's against the liquid formula worked out here, one input at a time and
// all together; what no uncertainty, one row and bad texts give; deviations
// from a reference C; the water's viscosity in the Reynolds numbers.
#include "core/lab/lab_sheet_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

// Water through the 26 mm / 16 mm meter the main window opens with; the
// manometer in mmH2O, so with Gamma 1000 kgf/m3 a head of (P1 - P2) / 1000 m.
LabDocument Bench()
{
    // The manometer heads are 0.5, 0.8, 1.2 and 1.5 m and the times fit them, so the four values
    // of C lie close together, near 0.954. The expected numbers in the tests below rest on these
    // readings.
    LabDocument document;
    document.meter = InitialLabMeter('.');
    document.meter.D1 = "26";
    document.meter.D2 = "16";
    document.meter.Gamma = "1000";
    document.rows = {
        {"800", "300", "10", "15.4", "", ""},
        {"1200", "400", "10", "12.2", "", ""},
        {"1600", "400", "15", "14.9", "", ""},
        {"2000", "500", "20", "17.8", "", ""},
    };
    return document;
}

// The diameters of Bench() again, as numbers; a change there must be made here too. With these β⁴
// is about 0.1434.
constexpr double kD1 = 26, kD2 = 16;
constexpr double kBeta4 = (kD2 / kD1) * (kD2 / kD1) * (kD2 / kD1) * (kD2 / kD1);

// ln C = const + ln V - ln t - ½ ln Δh + ½ ln(1 - β⁴) - 2 ln D2, β = D2/D1, so
// the relative sensitivities are V: 1, t: -1, Δh: -½, D1: 2β⁴/(1 - β⁴) and
// D2: -2 - 2β⁴/(1 - β⁴) = -2/(1 - β⁴). Δh = (P1 - P2)/1000 m, u(Δh) from
// u(P1) = u(P2) = u(P): √2 u(P)/1000.
struct Given {
    // Absolute uncertainties in the units of the sheet's own inputs: P in mmH2O, V in litres, t in
    // seconds, Q in m3/s, the diameters in mm. Zero stands for one not given. The cases name the
    // fields in their initializers, which C++ accepts only in the order declared here.
    double P = 0, V = 0, t = 0, Q = 0, D1 = 0, D2 = 0;
};

// Reads with the point as decimal mark, so it fits only texts of a point sheet such as Bench().
double Number(const std::string& text)
{
    return static_cast<double>(TextToNumber(text, '.'));
}

// Each share is relative, so the units cancel, and the shares are added as squares because the
// inputs are taken as independent. The result has to be multiplied by C to compare with a row's
// uC.
double RelativeU(const LabRow& row, const Given& u)
{
    const double dP = Number(row.P1) - Number(row.P2);
    // For the first row with u(P) = 1 the difference is 500, so this is 0.7071 / 500, about
    // 0.0014.
    const double head = 0.5 * std::sqrt(2.0) * u.P / dP;
    // A row given as a flow rate has no volume and time to divide by, so Q's own share takes their
    // place. In the first row 0.05 of 10 L and 0.2 of 15.4 s give about 0.0139.
    const double flow = row.UsesFlowRate() ? u.Q / Number(row.Q_m3_s)
                                           : std::hypot(u.V / Number(row.volume_L), u.t / Number(row.time_s));
    const double d1 = 2 * kBeta4 / (1 - kBeta4) * u.D1 / kD1;
    // The sensitivity is negative, but the sign is dropped since the share is squared. A 0.05 mm
    // error on D2 gives about 0.0073, against 0.0006 for the same error on D1.
    const double d2 = 2 / (1 - kBeta4) * u.D2 / kD2;
    return std::sqrt(head * head + flow * flow + d1 * d1 + d2 * d2);
}

// The tolerance takes the absolute value because expected deviations can be negative. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ExpectWithin(const std::optional<double>& value, double expected, double relative)
{
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, expected, std::abs(expected) * relative);
}

// A zero becomes an empty text, so the sheet sees an uncertainty not given rather than one typed
// as 0.
std::string Text(double value)
{
    return value == 0 ? std::string() : LabNumberText(value, '.');
}

TEST(LabUncertainty, RowsAndMeanAgreeWithTheLiquidFormula)
{
    struct Case {
        const char* name;
        Given u;
    };
    // One input at a time checks each sensitivity alone (the D1 share is
    // small beside the others); then the whole bench.
    const Case cases[] = {
        {"PressuresOnly", {.P = 1}},
        {"VolumeOnly", {.V = 0.05}},
        {"TimeOnly", {.t = 0.2}},
        {"D1Only", {.D1 = 0.05}},
        {"D2Only", {.D2 = 0.05}},
        {"Bench", {.P = 1, .V = 0.05, .t = 0.2, .D1 = 0.05, .D2 = 0.05}},
        {"FlowRateRow", {.P = 1, .Q = 2e-5, .D2 = 0.05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabDocument document = Bench();
        // The third row keeps its pressures and gets a Q close to its 15 L in 14.9 s, about
        // 0.001007 m3/s, so one sheet mixes both kinds of row and C hardly moves.
        if (c.u.Q > 0) document.rows[2] = {"1600", "400", "", "", "0.00101", "flow meter"};
        // The order is P, volume, time, Q, D1, D2; all are plain texts, so a swap would compile.
        document.uncertainties = {Text(c.u.P), Text(c.u.V), Text(c.u.t), Text(c.u.Q), Text(c.u.D1), Text(c.u.D2)};
        testing::BoxRecorder boxes;
        const LabResult lab = ComputeLabDocument(document);
        EXPECT_TRUE(lab.meterErrors.empty());
        // The mean below divides by a fixed 4 and the variance by 3, which holds only if all four
        // rows were used.
        ASSERT_EQ(lab.summary.rowsUsed, 4u);

        std::vector<double> c_;
        for (size_t i = 0; i < lab.rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            const LabRowResult& r = lab.rows[i];
            ASSERT_TRUE(r.C.has_value());
            c_.push_back(*r.C);
            // C comes from the result itself, so this checks the uncertainty alone and not the
            // value of C.
            ExpectWithin(r.uC, *r.C * RelativeU(document.rows[i], c.u), 1e-3);
        }

        // The mean: the spread s²/n, and the diameters at C̄ (the same in every row).
        double mean = 0;
        for (double value : c_) mean += value / 4;
        double squares = 0;
        for (double value : c_) squares += (value - mean) * (value - mean);
        // Dividing by n - 1 = 3 gives the variance of one row, and by n = 4 that of the mean.
        const double random = squares / 3 / 4;
        // The diameter shares are not divided by the number of rows: one wrong diameter shifts
        // every row the same way and does not average out.
        const double d1 = mean * 2 * kBeta4 / (1 - kBeta4) * c.u.D1 / kD1;
        const double d2 = mean * 2 / (1 - kBeta4) * c.u.D2 / kD2;
        // The rows' own pressure, volume, time and flow uncertainties are not added here; with
        // several rows the readings enter through their spread.
        const double variance = random + d1 * d1 + d2 * d2;
        ExpectWithin(lab.summary.uMeanC, std::sqrt(variance), 1e-3);
        ExpectWithin(lab.summary.UMeanC, 2 * std::sqrt(variance), 1e-3);
        ASSERT_EQ(lab.summary.budget.size(), 3u);
        EXPECT_EQ(lab.summary.budget[0].first, kLabBudgetReadings);
        // The budget holds shares of the variance, not of the uncertainty, in the order readings,
        // D1, D2. An input without uncertainty keeps its entry with a share of 0.
        EXPECT_NEAR(lab.summary.budget[0].second, random / variance, 2e-3);
        EXPECT_NEAR(lab.summary.budget[1].second, d1 * d1 / variance, 2e-3);
        EXPECT_NEAR(lab.summary.budget[2].second, d2 * d2 / variance, 2e-3);
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

TEST(LabUncertainty, BenchTextAndLines)
{
    LabDocument document = Bench();
    document.uncertainties = {"1", "0.05", "0.2", "", "0.05", "0.05"};
    const LabResult lab = ComputeLabDocument(document);
    // By hand as above: C̄ = 0.953781, s = 0.001163, u_D1 = 0.000614,
    // u_D2 = 0.006959; u(C̄) = 0.007010, U = 0.014021: the throat dominates.
    EXPECT_EQ(LabMeanCText(lab.summary, '.'), "C = 0.9538 ± 0.0140 (k = 2)");
    EXPECT_EQ(LabMeanCText(lab.summary, ','), "C = 0,9538 ± 0,0140 (k = 2)");
    const std::vector<std::string> lines = LabResultLines(lab, '.');
    // No reference C is set, so the two uncertainty lines are the only ones after the summary's.
    ASSERT_EQ(lines.size(), LabSummaryLines(lab.summary, '.').size() + 2);
    EXPECT_EQ(lines[lines.size() - 2], "u(mean C) " + LabNumberText(*lab.summary.uMeanC, '.'));
    EXPECT_EQ(lines.back(), "U(mean C) k=2 " + LabNumberText(*lab.summary.UMeanC, '.'));
}

TEST(LabUncertainty, WithoutUncertaintiesTheMeanKeepsItsSpread)
{
    const LabResult lab = ComputeLabDocument(Bench());
    for (const LabRowResult& r : lab.rows) EXPECT_FALSE(r.uC.has_value());
    ASSERT_TRUE(lab.summary.sdC.has_value());
    // With no diameter uncertainty only the spread is left, so the readings hold the whole budget,
    // exactly 1.
    ExpectWithin(lab.summary.uMeanC, *lab.summary.sdC / 2, 1e-12);  // s/√4
    ASSERT_EQ(lab.summary.budget.size(), 3u);
    EXPECT_EQ(lab.summary.budget[0].second, 1.0);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text. U is 2 · 0.001163 / 2, shown as 0.0012.
    EXPECT_EQ(LabMeanCText(lab.summary, '.').rfind("C = 0.9538 ± 0.0012 (k = 2)", 0), 0u);

    // The rows and summary ComputeLab gives are unchanged.
    const LabResult plain = ComputeLab(Bench().meter, Bench().rows);
    EXPECT_EQ(LabSummaryLines(lab.summary, '.'), LabSummaryLines(plain.summary, '.'));
}

// One row has no spread, since n - 1 is 0. Its own uncertainty then stands in for the readings,
// and the budget's first entry changes its name. The mean's uncertainty must equal the row's, so
// the diameters, already part of the row's, may not count twice.
TEST(LabUncertainty, OneRowTakesItsOwnUncertaintyForTheReadings)
{
    LabDocument document = Bench();
    document.rows.resize(1);
    const LabResult alone = ComputeLabDocument(document);
    EXPECT_FALSE(alone.summary.uMeanC.has_value());  // no spread, nothing given
    EXPECT_EQ(LabMeanCText(alone.summary, '.'), "C = 0.9543");

    document.uncertainties = {"1", "0.05", "0.2", "", "", "0.05"};
    const LabResult lab = ComputeLabDocument(document);
    ASSERT_TRUE(lab.rows[0].uC.has_value());
    ExpectWithin(lab.summary.uMeanC, *lab.rows[0].uC, 1e-3);
    ASSERT_EQ(lab.summary.budget.size(), 3u);
    EXPECT_EQ(lab.summary.budget[0].first, kLabBudgetOneRow);
}

TEST(LabUncertainty, RowsLeftOutAndBadTextsGiveNoUncertainty)
{
    LabDocument document = Bench();
    // The last two characters are letters O, so the cell is no number and the row is left out; the
    // row added next has only a note. Three of the five rows remain.
    document.rows[1].P1 = "12OO";
    document.rows.push_back({"", "", "", "", "", "blank"});
    document.uncertainties.P = "1";
    const LabResult lab = ComputeLabDocument(document);
    EXPECT_FALSE(lab.rows[1].uC.has_value());
    EXPECT_FALSE(lab.rows[4].uC.has_value());
    EXPECT_TRUE(lab.rows[0].uC.has_value());
    EXPECT_EQ(lab.summary.rowsUsed, 3u);
    EXPECT_TRUE(lab.summary.uMeanC.has_value());

    // One bad uncertainty removes all of them: the valid "1" for P in the first set gives no row
    // an uncertainty either.
    const std::pair<LabUncertainties, std::string> bad[] = {
        {{"1", "x", "", "", "", ""}, "u(volume_L): 'x' is not a valid floating point value."},
        {{"", "", "", "", "-0.05", ""}, "u(D1): an uncertainty cannot be below 0"},
    };
    for (const auto& [u, message] : bad) {
        SCOPED_TRACE(message);
        document.uncertainties = u;
        const LabResult refused = ComputeLabDocument(document);
        EXPECT_EQ(refused.meterErrors, std::vector<std::string>{message});
        for (const LabRowResult& r : refused.rows) EXPECT_FALSE(r.uC.has_value());
        EXPECT_FALSE(refused.summary.uMeanC.has_value());
        EXPECT_EQ(refused.summary.rowsUsed, 3u);  // the rows themselves still count
    }
}

TEST(LabReferenceC, DeviationsOfTheUsedRowsAndTheMean)
{
    LabDocument document = Bench();
    // A time of 0 gives no flow rate, so the fourth row is left out and must get no deviation.
    document.rows[3].time_s = "0";
    document.referenceC = "0.98";
    const LabResult lab = ComputeLabDocument(document);
    // The deviation is signed and relative to the reference: the first row's C of 0.9543 against
    // 0.98 is about -2.6 %.
    for (size_t i = 0; i < 3; ++i)
        ExpectWithin(lab.rows[i].deviationPercent, (*lab.rows[i].C - 0.98) / 0.98 * 100, 1e-12);
    EXPECT_FALSE(lab.rows[3].deviationPercent.has_value());
    ExpectWithin(lab.summary.meanDeviationPercent, (*lab.summary.meanC - 0.98) / 0.98 * 100, 1e-12);
    EXPECT_EQ(LabSummaryItems(lab.summary, '.').back().symbol, "ΔC̄");
    EXPECT_EQ(LabResultLines(lab, '.').back(),
              "mean C deviation " + LabNumberText(*lab.summary.meanDeviationPercent, '.') + " %");

    // The reference is the divisor of the deviation, so 0 is refused although it reads as a
    // number.
    const std::pair<const char*, const char*> bad[] = {
        {"O.98", "reference C: 'O.98' is not a valid floating point value."},
        {"0", "reference C: it must be above 0"},
    };
    for (const auto& [text, message] : bad) {
        document.referenceC = text;
        const LabResult refused = ComputeLabDocument(document);
        EXPECT_EQ(refused.meterErrors, std::vector<std::string>{message});
        EXPECT_FALSE(refused.rows[0].deviationPercent.has_value());
        EXPECT_FALSE(refused.summary.meanDeviationPercent.has_value());
    }
}

TEST(LabWater, TemperatureGivesTheViscosityOfTheReynoldsNumbers)
{
    LabDocument document = Bench();
    document.waterT = "20";
    const LabResult lab = ComputeLabDocument(document);
    ASSERT_TRUE(lab.water.has_value());
    EXPECT_NEAR(lab.water->kinematicViscosity_m2_s, 1.0035e-6, 0.0005e-6);
    EXPECT_NEAR(lab.water->density_kg_m3, 998.2, 0.1);

    // The same as typing that viscosity.
    LabMeter typed = document.meter;
    // The Reynolds numbers are compared for exact equality below, so the rounding of this text
    // matters.
    typed.nu = NumberToText(lab.water->kinematicViscosity_m2_s, 15, '.');
    const LabResult withNu = ComputeLab(typed, document.rows);
    for (size_t i = 0; i < lab.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        // Two empty optionals compare equal, so without this the comparisons would pass with no
        // Reynolds number computed at all.
        ASSERT_TRUE(lab.rows[i].ReInlet.has_value());
        EXPECT_EQ(lab.rows[i].ReInlet, withNu.rows[i].ReInlet);
        EXPECT_EQ(lab.rows[i].ReThroat, withNu.rows[i].ReThroat);
        EXPECT_EQ(FailedChecksText(lab.rows[i].checks), FailedChecksText(withNu.rows[i].checks));
    }

    // A typed viscosity wins; the water is still reported.
    document.meter.nu = "2e-6";
    const LabResult typedWins = ComputeLabDocument(document);
    typed.nu = "2e-6";
    ASSERT_TRUE(typedWins.water.has_value());
    EXPECT_EQ(typedWins.rows[0].ReInlet, ComputeLab(typed, document.rows).rows[0].ReInlet);

    // In the meter's T unit: 68 'F is 20 'C.
    document = Bench();
    // Unit 2 is Fahrenheit: (68 - 32) · 5/9 = 20. The sheet was built anew above because a
    // viscosity typed earlier would still be in the meter.
    document.meter.unitT = 2;
    document.waterT = "68";
    ExpectWithin(ComputeLabDocument(document).water->kinematicViscosity_m2_s, lab.water->kinematicViscosity_m2_s, 1e-9);
    const std::vector<LabSummaryItem> items = LabWaterItems(lab, ',');
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].symbol, "ν");
    EXPECT_EQ(items[2].value, LabNumberText(lab.water->kinematicViscosity_m2_s, ','));
}

TEST(LabWater, BadTemperatureIsAMeterErrorAndGivesNoViscosity)
{
    struct Case {
        const char* text;
        // 0 is a liquid and 1 a gas.
        std::int32_t fluid;
        std::int32_t unitT;
        const char* message;
    };
    // The limits apply after conversion to °C: 250 in unit 2 is about 121 °C and is refused.
    const Case cases[] = {
        {"2O", 0, 1, "water T: '2O' is not a valid floating point value."},
        {"101", 0, 1, "water T: the water must be between 0 and 100 °C"},
        {"-1", 0, 1, "water T: the water must be between 0 and 100 °C"},
        {"250", 0, 2, "water T: the water must be between 0 and 100 °C"},
        {"20", 1, 1, "water T: a water temperature applies to a liquid sheet only; the fluid is a gas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabDocument document = Bench();
        document.meter.unitT = c.unitT;
        if (c.fluid == 1) ChangeLabFluid(document.meter, 1);
        document.waterT = c.text;
        const LabResult lab = ComputeLabDocument(document);
        EXPECT_EQ(lab.meterErrors, std::vector<std::string>{c.message});
        EXPECT_FALSE(lab.water.has_value());
        // Without a viscosity there is no Reynolds number, yet the row still counts: a bad water
        // temperature does not stop C.
        EXPECT_FALSE(lab.rows[0].ReInlet.has_value());
        EXPECT_TRUE(lab.rows[0].used);
    }
}

}  // namespace
}  // namespace quorelix
