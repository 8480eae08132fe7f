// Input conversion, echo and dispatch of the Calculate command.
#include "core/flow/calculate.h"

#include "core/flow/gas_flow.h"
#include "core/flow/liquid_flow.h"
#include "core/flow/report_line.h"
#include "core/platform/errors.h"
#include "core/platform/extended.h"
#include "core/state/calc_state.h"
#include "core/units/number_text.h"
#include "core/units/temperature.h"
#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

// One entry in the working unit of its table; the field's text is read strictly.
// An error reading or converting it is about that entry.
float ReadConverted(const FormView& view, Entry entry, std::span<const double> factors, int unit, int working)
{
    return Computing(EntryFieldOf(entry).symbol, [&] {
        std::string copy;
        const long double v = TextToNumber(view.EntryTextView(entry, copy), view.DecimalSeparator());
        return checked::ToSingle(ApplyFactorRule(v, factors, unit, working));
    });
}

float ReadPlain(const FormView& view, Entry entry)
{
    return Computing(EntryFieldOf(entry).symbol, [&] {
        std::string copy;
        return checked::ToSingle(TextToNumber(view.EntryTextView(entry, copy), view.DecimalSeparator()));
    });
}

// Each quantity is stored as soon as it is read, so an error keeps the earlier ones.
void ReadEntries(const FormView& view)
{
    TCalcState& s = CalcState;
    s.P1 = ReadConverted(view, Entry::P1, PressureFactors, idx_P1, kWorkingPressureUnit);
    s.P2 = ReadConverted(view, Entry::P2, PressureFactors, idx_P2, kWorkingPressureUnit);
    s.D1 = ReadConverted(view, Entry::D1, LengthFactors, idx_D1, kWorkingLengthUnit);
    s.D2 = ReadConverted(view, Entry::D2, LengthFactors, idx_D2, kWorkingLengthUnit);
    s.Gamma = ReadConverted(view, Entry::Gamma, WeightFactors, idx_Sg, kWorkingWeightUnit);
    s.Patm = ReadConverted(view, Entry::Patm, PressureFactors, idx_Pa, kWorkingPressureUnit);
    s.T = Computing("T", [&] {
        std::string copy;
        const long double t = TextToNumber(view.EntryTextView(Entry::T, copy), view.DecimalSeparator());
        return checked::ToSingle(ConvertTemperature(checked::ToDouble(t), idx_T, kWorkingTemperatureScale));
    });
    s.R = ReadPlain(view, Entry::R);
    s.k = ReadPlain(view, Entry::k);
    s.C = ReadPlain(view, Entry::C);
}

void AppendEchoLines(FormView& view)
{
    const TCalcState& s = CalcState;
    AppendReportLine(view, "Inlet Diameter                 D1= %8.3f m", {s.D1});
    AppendReportLine(view, "Throat Diameter                D2= %8.3f m", {s.D2});
    AppendReportLine(view, "Inlet Pressure                 P1= %8.3f mmH2O", {s.P1});
    AppendReportLine(view, "Pressure at Throat             P2= %8.3f mmH2O", {s.P2});
    AppendReportLine(view, "Specific Weight of Fluid    Gamma= %8.3f kgf/m3", {s.Gamma});
    if (idx_fluid == 1) {
        AppendReportLine(view, "Atmospheric Pressure           Pa= %8.3f mmH2O", {s.Patm});
        AppendReportLine(view, "Local Temperature               T= %8.3f K", {s.T});
        AppendReportLine(view, "Ratio for Specific Heats        k= %8.3f ", {s.k});
        AppendReportLine(view, "Gas Constant                    R= %8.3f ", {s.R});
    }
    AppendReportLine(view, "Coefficient for Venturimeter    C= %8.3f ", {s.C});
}

void AppendEcho(FormView& view)
{
    view.AppendResult("Predictions:");
    if (view.ShowsEcho()) AppendEchoLines(view);
    view.AppendResult("");
    view.AppendResult("Goals:");
}

}  // namespace

void Calculate(FormView& view, std::optional<TCalcState>* converted)
{
    view.ClearResults();
    ReadEntries(view);
    if (converted != nullptr) *converted = CalcState;
    AppendEcho(view);
    if (idx_fluid == 0)
        ComputeLiquid(view);
    else
        ComputeGas(view);
}

}  // namespace quorelix
