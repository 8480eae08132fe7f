// The sheet's rows through ComputeLab, then what the document adds: the water
// at its temperature, the uncertainties and the deviations from a reference C.
#include "core/lab/lab_sheet_result.h"

#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "core/errors/error_display.h"
#include "core/errors/errors.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/units/temperature.h"
#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

// The relative step of the central differences (see lab_sheet_result.h).
constexpr Extended kStep = QUORELIX_EXTENDED_CONSTANT(1e-3L, 16373, 0x83126E978D4FDF3Bu);

// Called only for a text ParseNumber has already refused; it builds the message and doesn't test
// the text itself.
std::string ConvertMessage(const std::string& text)
{
    return ErrorDisplayText(ConvertErrorText(text));
}

// The sheet's uncertainties as numbers; an empty text is 0.
struct Uncertainties {
    // P is one number applied to both pressures, each in its own unit; D1 and D2 are in the units
    // of the meter's diameters.
    Extended P = 0, volume = 0, time = 0, Q = 0, D1 = 0, D2 = 0;
    bool given = false;  // at least one text typed
    bool valid = true;   // every typed text a number not below 0
};

// Reading goes on after a bad text, so each bad one gets its own message. One bad text clears
// `valid`, which turns off the uncertainties of all rows and of the mean, while C itself is still
// computed.
Uncertainties ReadUncertainties(const LabUncertainties& texts, char separator, std::vector<std::string>& errors)
{
    Uncertainties u;
    const std::tuple<const char*, const std::string*, Extended*> fields[] = {
        {"u(P)", &texts.P, &u.P},
        {"u(volume_L)", &texts.volume_L, &u.volume},
        {"u(time_s)", &texts.time_s, &u.time},
        {"u(Q_m3_s)", &texts.Q_m3_s, &u.Q},
        {"u(D1)", &texts.D1, &u.D1},
        {"u(D2)", &texts.D2, &u.D2}};
    for (const auto& [name, text, value] : fields) {
        if (text->empty()) continue;
        u.given = true;
        const std::optional<Extended> number = ParseNumber(*text, separator);
        if (!number) {
            errors.push_back(name + (": " + ConvertMessage(*text)));
            u.valid = false;
        } else if (!(*number >= 0) || !IsFinite(*number)) {
            // The negated comparison above also catches a NaN, which would pass a plain `< 0`
            // test.
            errors.push_back(std::string(name) + ": an uncertainty cannot be below 0");
            u.valid = false;
        } else {
            *value = *number;
        }
    }
    return u;
}

// The water at the sheet's temperature; a bad one is an error.
std::optional<WaterProperties> ReadWater(const LabDocument& document, std::vector<std::string>& errors)
{
    if (document.waterT.empty()) return std::nullopt;
    const LabMeter& meter = document.meter;
    const std::optional<Extended> value = ParseNumber(document.waterT, meter.separator);
    if (!value) {
        errors.push_back("water T: " + ConvertMessage(document.waterT));
        return std::nullopt;
    }
    // Tested after the number, so on a gas sheet an unreadable text gets the number message and a
    // readable one gets this.
    if (meter.fluid != 0) {
        errors.push_back("water T: a water temperature applies to a liquid sheet only; the fluid is a gas");
        return std::nullopt;
    }
    // Unit index 1 is 'C, the scale in which the water's range is checked; the typed value is in
    // the meter's own temperature unit.
    const Extended celsius = ConvertTemperature(static_cast<double>(*value), meter.unitT, 1);
    const std::optional<WaterProperties> water = LiquidWaterAt(static_cast<double>(celsius));
    if (!water) errors.push_back("water T: the water must be between 0 and 100 °C");
    return water;
}

std::optional<Extended> ReadReferenceC(const LabDocument& document, std::vector<std::string>& errors)
{
    if (document.referenceC.empty()) return std::nullopt;
    const std::optional<Extended> value = ParseNumber(document.referenceC, document.meter.separator);
    if (!value) {
        errors.push_back("reference C: " + ConvertMessage(document.referenceC));
        return std::nullopt;
    }
    // The reference divides every deviation, so zero is refused along with negative, NaN and
    // infinite values.
    if (!(*value > 0) || !IsFinite(*value)) {
        errors.push_back("reference C: it must be above 0");
        return std::nullopt;
    }
    return value;
}

// ∂C/∂x by a central difference: `set` writes a value's text into copies of
// the meter and row, which are computed as the row itself is. The slope is
// taken between the values the texts hold. Nothing when a side gives no C.
template <class Set>
std::optional<Extended> Slope(const LabMeter& meter, const LabRow& row, Extended x, Extended h, Set set)
{
    // The step is zero when the pressures are equal or a diameter is 0; no slope can be taken
    // then. A NaN step ends here too.
    if (!(h > 0)) return std::nullopt;
    Extended at[2];
    Extended c[2];
    for (int side = 0; side < 2; ++side) {
        LabMeter m = meter;
        LabRow r = row;
        // Rounded to 15 digits, the text may differ slightly from x - h or x + h. Reading it back
        // gives the value the row is really computed with, and the slope divides by the distance
        // between those values.
        const std::string text = NumberToText(side == 0 ? x - h : x + h, 15, meter.separator);
        const std::optional<Extended> value = ParseNumber(text, meter.separator);
        if (!value) return std::nullopt;
        at[side] = *value;
        set(m, r, text);
        const LabRowResult result = ComputeLabRow(m, r);
        if (!result.used || !result.C) return std::nullopt;
        c[side] = *result.C;
    }
    // A step too small to survive the rounding gives two equal texts, and the division below would
    // be by zero.
    if (!(at[1] > at[0])) return std::nullopt;
    return (c[1] - c[0]) / (at[1] - at[0]);
}

// Adds up squared terms, slope times uncertainty, first for the readings and then for the
// diameters. If a needed slope is missing, an empty result comes back instead of a sum that leaves
// that term out.
LabRowUncertainty RowUncertaintyOf(const LabMeter& meter, const LabRow& row, double C, const Uncertainties& u)
{
    LabRowUncertainty result;
    const char separator = meter.separator;
    const auto number = [separator](const std::string& text) { return ParseNumber(text, separator).value_or(0); };
    Extended readings = 0;

    if (u.P > 0) {
        // One step for both: a thousandth of P1 - P2, each in its own unit
        // (a unit's factor is one atmosphere in it).
        const Extended f1 = UnitFactor(PressureFactors, meter.unitP1);
        const Extended f2 = UnitFactor(PressureFactors, meter.unitP2);
        const Extended p1 = number(row.P1);
        const Extended p2 = number(row.P2);
        if (!(f1 > 0) || !(f2 > 0)) return result;
        // For example, P1 = 2 and P2 = 1, both in atm (factor 1), differ by 1 atm, so each is
        // moved by 0.001 atm. Multiplying by f1 or f2 turns the step back into that pressure's own
        // unit.
        const Extended differenceAtm = Abs(p1 / f1 - p2 / f2);
        const auto s1 = Slope(meter, row, p1, kStep * differenceAtm * f1,
                              [](LabMeter&, LabRow& r, const std::string& text) { r.P1 = text; });
        const auto s2 = Slope(meter, row, p2, kStep * differenceAtm * f2,
                              [](LabMeter&, LabRow& r, const std::string& text) { r.P2 = text; });
        if (!s1 || !s2) return result;
        // P1 and P2 are treated as independent: their squares are added and no cross term is
        // taken.
        readings += (*s1 * u.P) * (*s1 * u.P) + (*s2 * u.P) * (*s2 * u.P);
    }
    // C = Q_measured / Q_theory with Q_measured = V / t or Q: exact.
    if (row.UsesFlowRate()) {
        // With C = 0.98, Q = 0.002 and u(Q) = 0.00002 the term is 0.0098, which adds 0.00009604 to
        // the sum.
        const Extended term = C / number(row.Q_m3_s) * u.Q;
        readings += term * term;
    } else {
        // The slope for the time is really -C / t, but the sign is lost in the square. A typed
        // u(Q) has no part in a row given by volume and time, nor u(volume) and u(time) in a row
        // given by flow rate.
        const Extended volume = C / number(row.volume_L) * u.volume;
        const Extended time = C / number(row.time_s) * u.time;
        readings += volume * volume + time * time;
    }
    Extended total = readings;
    const std::tuple<Extended, std::string LabMeter::*, std::optional<Extended>*> diameters[] = {
        {u.D1, &LabMeter::D1, &result.relD1}, {u.D2, &LabMeter::D2, &result.relD2}};
    for (const auto& [uD, field, rel] : diameters) {
        if (!(uD > 0)) continue;
        // A copy the lambda can capture: a structured binding cannot be captured everywhere.
        std::string LabMeter::*const member = field;
        const Extended d = number(meter.*member);
        // A diameter of 50 is computed at 49.95 and 50.05.
        const auto slope = Slope(meter, row, d, kStep * Abs(d),
                                 [member](LabMeter& m, LabRow&, const std::string& text) { m.*member = text; });
        // A fresh object, because relD1 may already be set in `result` when the slope for D2
        // fails.
        if (!slope) return LabRowUncertainty{};
        *rel = *slope / C;
        // The diameters enter the row's own uC but not `readings`. They are shared by all rows, so
        // the summary adds them once for the mean, through relD1 and relD2.
        total += (*slope * uD) * (*slope * uD);
    }
    result.readings = readings;
    // An overflowing or NaN sum leaves uC empty; the readings part is still returned.
    if (IsFinite(total)) result.uC = static_cast<double>(Sqrt(total));
    return result;
}

// u(C̄), U and the budget from the rows' parts (see lab_sheet_result.h).
void SummarizeUncertainty(LabSummary& summary, const std::vector<LabRowUncertainty>& rows, const Uncertainties& u)
{
    // Each early return below leaves uMeanC, UMeanC and the budget unset, so a partial sum is
    // never shown as the uncertainty.
    const std::size_t n = summary.rowsUsed;
    if (n == 0 || !summary.meanC || !u.valid) return;
    const Extended mean = *summary.meanC;

    Extended random = 0;
    const char* randomName = kLabBudgetReadings;
    if (n >= 2) {
        if (!summary.sdC) return;
        // The variance of a mean: sdC = 0.01 over 4 rows gives 0.0001 / 4 = 0.000025. This needs
        // no typed uncertainty, so a sheet without them still gets u(mean C) from its scatter.
        random = Extended(*summary.sdC) * *summary.sdC / n;
    } else {
        // One row has no scatter, so the propagated variance of its readings stands in. That
        // exists only when an uncertainty was typed and the row's slopes were found.
        if (!u.given || rows.empty() || !rows.front().readings) return;
        random = *rows.front().readings;
        randomName = kLabBudgetOneRow;
    }

    Extended parts[2] = {0, 0};
    const std::pair<Extended, std::optional<Extended> LabRowUncertainty::*> diameters[] = {
        {u.D1, &LabRowUncertainty::relD1}, {u.D2, &LabRowUncertainty::relD2}};
    for (int i = 0; i < 2; ++i) {
        const auto [uD, rel] = diameters[i];
        if (!(uD > 0)) continue;
        Extended sum = 0;
        std::size_t count = 0;
        for (const LabRowUncertainty& row : rows) {
            if (!(row.*rel)) continue;
            sum += *(row.*rel);
            ++count;
        }
        // A diameter uncertainty was typed but no row has a slope for it, so the mean gets no
        // uncertainty.
        if (count == 0) return;
        // The part grows with uD and isn't divided by n, since more rows don't reduce an error
        // they share. With mean 0.98, an average relative slope of -2 per unit and uD = 0.01 it is
        // -0.0196, squared 0.00038416.
        const Extended part = mean * (sum / count) * uD;
        parts[i] = part * part;
    }

    const Extended variance = random + parts[0] + parts[1];
    if (!IsFinite(variance)) return;
    const Extended uMean = Sqrt(variance);
    summary.uMeanC = static_cast<double>(uMean);
    summary.UMeanC = static_cast<double>(2 * uMean);
    // The shares are fractions that add up to 1 apart from rounding. With zero variance there is
    // nothing to share out and the budget isn't filled.
    if (variance > 0)
        summary.budget = {{randomName, static_cast<double>(random / variance)},
                          {kLabBudgetD1, static_cast<double>(parts[0] / variance)},
                          {kLabBudgetD2, static_cast<double>(parts[1] / variance)}};
}

// What a document's rows are computed under, besides their own texts.
struct Context {
    std::vector<std::string> errors;  // the water's, the uncertainties' and the reference C's
    std::optional<WaterProperties> water;
    Uncertainties u;
    std::optional<Extended> reference;
    LabMeter meter;  // the document's, with the water's ν when it gives none
};

// The order of the three reads is the order of their messages in `errors`. A viscosity typed in
// the meter takes precedence over the water's, which is written as text with the sheet's separator
// like the meter's other entries.
Context ReadContext(const LabDocument& document)
{
    Context c;
    c.water = ReadWater(document, c.errors);
    c.u = ReadUncertainties(document.uncertainties, document.meter.separator, c.errors);
    c.reference = ReadReferenceC(document, c.errors);
    c.meter = document.meter;
    if (c.water && c.meter.nu.empty())
        c.meter.nu = NumberToText(c.water->kinematicViscosity_m2_s, 15, c.meter.separator);
    return c;
}

// What the document adds to a computed row: its deviation and uncertainty.
// `part` gets what a used row gives the mean's uncertainty.
void FinishRow(LabRowResult& row, const LabRow& input, const Context& c, LabRowUncertainty& part)
{
    // An unused row leaves `part` as the caller passed it, so callers hand in an empty one.
    if (!row.used || !row.C) return;
    // A C of 0.97 against a reference of 0.98 gives about -1.02 %.
    if (c.reference) row.deviationPercent = static_cast<double>((*row.C - *c.reference) / *c.reference * 100);
    if (!c.u.valid) return;
    // With nothing typed the part is empty but the row still counts in the mean, whose scatter
    // needs no parts.
    part = c.u.given ? RowUncertaintyOf(c.meter, input, *row.C, c.u) : LabRowUncertainty{};
    row.uC = part.uC;
}

// Whether a row's part counts in the mean's uncertainty.
bool CountsInUncertainty(const LabRowResult& row, const Context& c)
{
    return row.used && row.C && c.u.valid;
}

void FinishSummary(LabSummary& summary, const std::vector<LabRowUncertainty>& used, const Context& c)
{
    SummarizeUncertainty(summary, used, c.u);
    if (c.reference && summary.meanC)
        summary.meanDeviationPercent = static_cast<double>((*summary.meanC - *c.reference) / *c.reference * 100);
}

}  // namespace

LabResult ComputeLabDocument(const LabDocument& document)
{
    const Context c = ReadContext(document);
    // Uses the context's meter and not the document's, so that the water's viscosity reaches the
    // rows.
    LabResult lab = ComputeLab(c.meter, document.rows);
    lab.water = c.water;
    lab.meterErrors.insert(lab.meterErrors.end(), c.errors.begin(), c.errors.end());

    std::vector<LabRowUncertainty> used;
    for (std::size_t i = 0; i < lab.rows.size(); ++i) {
        LabRowUncertainty part;
        FinishRow(lab.rows[i], document.rows[i], c, part);
        // The single part taken for a one-row mean is the front of this list, so unused rows must
        // stay out of it.
        if (CountsInUncertainty(lab.rows[i], c)) used.push_back(part);
    }
    FinishSummary(lab.summary, used, c);
    return lab;
}

// Brings the stored result up to date, computing only rows that are new or changed. Any change in
// the meter, water temperature, uncertainties or reference C makes every row be computed again.
// The summary is rebuilt on each call.
void LabSheetComputation::Update(const LabDocument& document, const LabRowOrigins& origins)
{
    const Context c = ReadContext(document);
    // Must be compared before context_ is overwritten below. computedOnce_ keeps a first document
    // that equals the default context from passing as already computed.
    const bool sameContext = computedOnce_ && document.meter == context_.meter && document.waterT == context_.waterT &&
                             document.uncertainties == context_.uncertainties &&
                             document.referenceC == context_.referenceC;
    computedOnce_ = true;
    context_.meter = document.meter;
    context_.waterT = document.waterT;
    context_.uncertainties = document.uncertainties;
    context_.referenceC = document.referenceC;
    result_.meterErrors = LabMeterErrors(c.meter);
    result_.meterErrors.insert(result_.meterErrors.end(), c.errors.begin(), c.errors.end());
    result_.water = c.water;

    const std::size_t n = document.rows.size();
    computed_.clear();
    auto compute = [&](std::size_t i, Row& row, LabRowResult& result) {
        row.input = document.rows[i];
        // Cleared first, because FinishRow doesn't write it for an unused row and the old row's
        // part would remain.
        row.uncertainty = {};
        result = ComputeLabRow(c.meter, row.input);
        FinishRow(result, row.input, c, row.uncertainty);
        computed_.push_back(i);
    };
    if (origins.empty()) {
        // Rows in their places: only those whose texts differ are computed.
        const std::size_t before = rows_.size();
        rows_.resize(n);
        result_.rows.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            if (!sameContext || i >= before || !(rows_[i].input == document.rows[i]))
                compute(i, rows_[i], result_.rows[i]);
    } else {
        // Rows moved: each kept row's results go with it.
        std::vector<Row> rows(n);
        std::vector<LabRowResult> results(n);
        // Each old row is moved out at most once; a second row naming the same origin is computed
        // afresh instead of taking a moved-from result.
        std::vector<bool> taken(rows_.size(), false);
        for (std::size_t i = 0; i < n; ++i) {
            // origins[i] is the old index of new row i: {1, 0} swaps two rows without computing
            // either. Rows past the end of `origins` count as new, and the texts are still
            // compared, so a row both moved and edited is computed.
            const std::size_t from = i < origins.size() ? origins[i] : kLabNewRow;
            if (sameContext && from < rows_.size() && !taken[from] && rows_[from].input == document.rows[i]) {
                taken[from] = true;
                rows[i] = std::move(rows_[from]);
                results[i] = std::move(result_.rows[from]);
            } else {
                compute(i, rows[i], results[i]);
            }
        }
        rows_ = std::move(rows);
        result_.rows = std::move(results);
    }

    // The summary from every row's numbers, as ComputeLab and ComputeLabDocument make it.
    std::vector<LabPoint> points;
    std::vector<LabRowUncertainty> used;
    for (std::size_t i = 0; i < n; ++i) {
        const LabRowResult& r = result_.rows[i];
        // Relies on a used row having all three values.
        if (r.used) points.push_back({*r.dh, *r.Qtheory, *r.Qmeasured});
        if (CountsInUncertainty(r, c)) used.push_back(rows_[i].uncertainty);
    }
    result_.summary = Summarize(points);
    FinishSummary(result_.summary, used, c);
}

std::vector<std::string> LabResultLines(const LabResult& result, char separator)
{
    // A missing value is printed as "undefined", so the two uncertainty lines are always there,
    // while the water and deviation lines appear only when they have a value.
    auto text = [separator](const std::optional<double>& value) {
        return value ? LabNumberText(*value, separator) : std::string("undefined");
    };
    std::vector<std::string> lines = LabSummaryLines(result.summary, separator);
    lines.push_back("u(mean C) " + text(result.summary.uMeanC));
    lines.push_back("U(mean C) k=2 " + text(result.summary.UMeanC));
    if (result.water) {
        lines.push_back("water rho " + text(result.water->density_kg_m3) + " kg/m3");
        lines.push_back("water mu " + text(result.water->dynamicViscosity_Pa_s) + " Pa s");
        lines.push_back("water nu " + text(result.water->kinematicViscosity_m2_s) + " m2/s");
    }
    if (result.summary.meanDeviationPercent)
        lines.push_back("mean C deviation " + text(result.summary.meanDeviationPercent) + " %");
    return lines;
}

std::vector<LabSummaryItem> LabWaterItems(const LabResult& result, char separator)
{
    // An empty list when the document gives no water temperature or one that was refused.
    if (!result.water) return {};
    const WaterProperties& water = *result.water;
    return {
        {"ρ", LabNumberText(water.density_kg_m3, separator), "kg/m³", "density of the water at its temperature"},
        {"μ", LabNumberText(water.dynamicViscosity_Pa_s, separator), "Pa·s", "dynamic viscosity of the water"},
        {"ν", LabNumberText(water.kinematicViscosity_m2_s, separator), "m²/s", "kinematic viscosity of the water"},
    };
}

}  // namespace quorelix
