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

// The order in which Calculate reads and stores the entries.
constexpr std::array<Entry, kAllEntries.size()> kStoreOrder = {
    Entry::P1, Entry::P2, Entry::D1, Entry::D2, Entry::Gamma, Entry::Patm, Entry::T, Entry::R, Entry::k, Entry::C};

float& StoreOf(Entry entry)
{
    TCalcState& s = CalcState;
    switch (entry) {
        case Entry::P1:
            return s.P1;
        case Entry::P2:
            return s.P2;
        case Entry::D1:
            return s.D1;
        case Entry::D2:
            return s.D2;
        case Entry::Gamma:
            return s.Gamma;
        case Entry::Patm:
            return s.Patm;
        case Entry::T:
            return s.T;
        case Entry::R:
            return s.R;
        case Entry::k:
            return s.k;
        case Entry::C:
            break;
    }
    return s.C;
}

// Each quantity is stored as soon as it is read, so an error keeps the earlier
// ones. The field's text is read strictly: an error reading it is about that entry.
void ReadEntries(const FormView& view)
{
    const char separator = view.DecimalSeparator();
    for (Entry entry : kStoreOrder) {
        StoreOf(entry) = Computing(EntryFieldOf(entry).symbol, [&] {
            std::string copy;
            return ConvertedEntry(entry, TextToNumber(view.EntryTextView(entry, copy), separator));
        });
    }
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

float ConvertedEntry(Entry entry, long double number)
{
    return Computing(EntryFieldOf(entry).symbol, [&] {
        switch (entry) {
            case Entry::P1:
                return checked::ToSingle(ApplyFactorRule(number, PressureFactors, idx_P1, kWorkingPressureUnit));
            case Entry::P2:
                return checked::ToSingle(ApplyFactorRule(number, PressureFactors, idx_P2, kWorkingPressureUnit));
            case Entry::D1:
                return checked::ToSingle(ApplyFactorRule(number, LengthFactors, idx_D1, kWorkingLengthUnit));
            case Entry::D2:
                return checked::ToSingle(ApplyFactorRule(number, LengthFactors, idx_D2, kWorkingLengthUnit));
            case Entry::Gamma:
                return checked::ToSingle(ApplyFactorRule(number, WeightFactors, idx_Sg, kWorkingWeightUnit));
            case Entry::Patm:
                return checked::ToSingle(ApplyFactorRule(number, PressureFactors, idx_Pa, kWorkingPressureUnit));
            case Entry::T:
                return checked::ToSingle(
                    ConvertTemperature(checked::ToDouble(number), idx_T, kWorkingTemperatureScale));
            case Entry::R:
            case Entry::k:
            case Entry::C:
                break;
        }
        return checked::ToSingle(number);
    });
}

void StoreEntries(const EntryNumbers& numbers)
{
    for (Entry entry : kStoreOrder) StoreOf(entry) = ConvertedEntry(entry, numbers[static_cast<size_t>(entry)]);
}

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
