// One lab row: its cells read as the main window reads entries, the reading
// done by Calculate itself on an in-memory form with C = 1, and the row's
// quantities taken from the record Calculate leaves.
#include "core/lab/lab_compute.h"

#include <cmath>

#include "core/errors/error_display.h"
#include "core/errors/errors.h"
#include "core/flow/calculate.h"
#include "core/lab/calc_state_guard.h"
#include "core/lab/lab_columns.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"

namespace quorelix {
namespace {

// The message the main window's box shows for a text that is not a number.
std::string ConvertMessage(const std::string& text)
{
    return ErrorDisplayText(ConvertErrorText(text));
}

std::optional<double> Finite(Extended value)
{
    constexpr Extended kLargest = QUORELIX_EXTENDED_CONSTANT(1.7976931348623157e308L, 17406, 0xFFFFFFFFFFFFF7ACu);
    if (!IsFinite(value) || Abs(value) > kLargest) return std::nullopt;
    return static_cast<double>(value);
}

// The viscosity of the meter, when given and readable.
std::optional<double> Viscosity(const LabMeter& meter)
{
    if (meter.nu.empty()) return std::nullopt;
    const std::optional<Extended> nu = ParseNumber(meter.nu, meter.separator);
    if (!nu || !(*nu > 0)) return std::nullopt;
    return Finite(*nu);
}

// The measured flow, m3/s; a bad or missing cell is recorded in the row.
std::optional<double> MeasuredFlow(const LabRow& row, char separator, LabRowResult& result)
{
    auto read = [&](LabColumn column, const std::string& text) -> std::optional<Extended> {
        std::optional<Extended> value = ParseNumber(text, separator);
        if (!value) result.cellErrors.push_back({column, ConvertMessage(text)});
        return value;
    };
    if (row.UsesFlowRate()) {
        const auto q = read(LabColumn::FlowRate, row.Q_m3_s);
        return q ? Finite(*q) : std::nullopt;
    }
    if (row.volume_L.empty() && row.time_s.empty()) {
        result.messages.push_back("no measured flow: give volume_L and time_s, or Q_m3_s");
        return std::nullopt;
    }
    const auto volume = read(LabColumn::Volume, row.volume_L);
    const auto time = read(LabColumn::Time, row.time_s);
    // No water collected is no reading: a C of 0 would pull the mean down.
    if (volume && !(*volume > 0)) result.cellErrors.push_back({LabColumn::Volume, "the volume must be above 0 L"});
    if (time && !(*time > 0)) result.cellErrors.push_back({LabColumn::Time, "the time must be above 0 s"});
    if (!volume || !time || !(*volume > 0) || !(*time > 0)) return std::nullopt;
    return Finite(*volume / 1000 / *time);
}

// Runs Calculate for the row on a form holding the meter's texts, with the
// meter's units, C = 1; fills the quantities the record gives.
void CalculateRow(const LabMeter& meter, const LabRow& row, std::optional<double> nu, LabRowResult& result)
{
    CalcStateGuard keepMainWindowState;
    BoxCapture boxes;
    MemoryForm form(meter.separator);
    LoadLabMeter(meter, form);
    form.SetEntryTextQuietly(Entry::P1, row.P1);
    form.SetEntryTextQuietly(Entry::P2, row.P2);
    form.SetEntryTextQuietly(Entry::C, "1");

    std::optional<TCalcState> converted;
    const bool finished = DispatchEvent([&] { Calculate(form, &converted); });
    const bool gas = meter.fluid != 0;
    if (converted)
        result.checks =
            RunMeterChecks(MeterCheckInputFrom(*converted, finished ? &CalcState : nullptr, gas, nu), meter.separator);
    if (finished) {
        const TCalcState& s = CalcState;
        const Extended dh = Extended(s.H1) - s.H2;
        result.dh = Finite(dh);
        if (result.dh && *result.dh >= 0) result.sqrtDh = std::sqrt(*result.dh);
        result.Qtheory = Finite(s.Q);
        result.V2 = Finite(s.V2);
        result.flowingMass = FlowingMassOf(s, gas);
        if (nu) {
            result.ReInlet = Finite(Extended(s.V1) * s.D1 / *nu);
            result.ReThroat = Finite(Extended(s.V2) * s.D2 / *nu);
        }
    }
    // Readings the wrong way round make the square roots fail; the check that
    // says so is what a student can act on, not the math library's words.
    const CheckResult* reversed = nullptr;
    for (const CheckResult& check : result.checks)
        if (check.id == CheckId::PressureReversed && !check.passed) reversed = &check;
    if (reversed != nullptr) result.messages.push_back(reversed->message);
    for (const std::string& text : boxes.Texts()) {
        const bool consequence = reversed != nullptr && text.ends_with("DOMAIN error");
        if (!consequence) result.messages.push_back(text);
    }
}

}  // namespace

std::string LabRowResult::ErrorText() const
{
    return ErrorTextNaming([](LabColumn column) { return std::string(LabColumnFileName(column)); });
}

std::string LabRowResult::ErrorText(const LabMeter& meter) const
{
    return ErrorTextNaming([&meter](LabColumn column) { return LabColumnHeader(column, meter); });
}

std::string LabRowResult::ErrorTextNaming(const std::function<std::string(LabColumn)>& name) const
{
    std::string text;
    for (const LabCellError& error : cellErrors) {
        if (!text.empty()) text += "; ";
        ((text += name(error.column)) += ": ") += error.message;
    }
    for (const std::string& message : messages) {
        if (!text.empty()) text += "; ";
        text += message;
    }
    return text;
}

std::string LabRowResult::CellError(LabColumn column) const
{
    for (const LabCellError& error : cellErrors)
        if (error.column == column) return error.message;
    return {};
}

LabRowResult ComputeLabRow(const LabMeter& meter, const LabRow& row)
{
    LabRowResult result;
    if (row.IsBlank()) {
        result.blank = true;
        return result;
    }
    const char separator = meter.separator;
    bool pressures = true;
    for (auto [column, text] : {std::pair{LabColumn::P1, &row.P1}, std::pair{LabColumn::P2, &row.P2}}) {
        if (!ParseNumber(*text, separator)) {
            result.cellErrors.push_back({column, ConvertMessage(*text)});
            pressures = false;
        }
    }
    result.Qmeasured = MeasuredFlow(row, separator, result);
    if (pressures) CalculateRow(meter, row, Viscosity(meter), result);

    if (result.Qmeasured && result.Qtheory && *result.Qtheory > 0) {
        result.C = Finite(Extended(*result.Qmeasured) / *result.Qtheory);
    }
    // A row without a stated error can still give no C worth counting.
    if (result.cellErrors.empty() && result.messages.empty()) {
        if (!result.dh || !(*result.dh > 0))
            result.messages.push_back("Δh not above 0: no theoretical flow, the row is left out");
        else if (!result.Qmeasured || !(*result.Qmeasured > 0))
            result.messages.push_back("measured flow not above 0: the row is left out");
        else if (!result.C)
            result.messages.push_back("no theoretical flow: the row is left out");
    }
    result.used = result.cellErrors.empty() && result.messages.empty();
    return result;
}

std::vector<std::string> LabMeterErrors(const LabMeter& meter)
{
    std::vector<std::string> errors;
    const std::pair<const char*, const std::string*> texts[] = {
        {"D1", &meter.D1}, {"D2", &meter.D2}, {"Gamma", &meter.Gamma}, {"Patm", &meter.Patm},
        {"T", &meter.T},   {"R", &meter.R},   {"k", &meter.k}};
    for (const auto& [name, text] : texts)
        if (!ParseNumber(*text, meter.separator)) errors.push_back(name + (": " + ConvertMessage(*text)));
    if (!meter.nu.empty()) {
        const std::optional<Extended> nu = ParseNumber(meter.nu, meter.separator);
        if (!nu)
            errors.push_back("nu: " + ConvertMessage(meter.nu));
        else if (!(*nu > 0))
            errors.push_back("nu: the kinematic viscosity must be above 0 m²/s");
    }
    return errors;
}

LabResult ComputeLab(const LabMeter& meter, const std::vector<LabRow>& rows)
{
    LabResult lab;
    lab.meterErrors = LabMeterErrors(meter);

    std::vector<LabPoint> points;
    lab.rows.reserve(rows.size());
    for (const LabRow& row : rows) {
        lab.rows.push_back(ComputeLabRow(meter, row));
        const LabRowResult& r = lab.rows.back();
        if (r.used) points.push_back({*r.dh, *r.Qtheory, *r.Qmeasured});
    }
    lab.summary = Summarize(points);
    return lab;
}

}  // namespace quorelix
