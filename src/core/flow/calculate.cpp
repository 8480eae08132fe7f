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

namespace {

// One entry's conversion, the entry known when compiling (a sheet stores
// every row's entries through these).
template <Entry entry>
float Converted(long double number)
{
    static constexpr std::string_view kSymbol = EntryFieldOf(entry).symbol;
    return Computing(kSymbol, [&] {
        if constexpr (entry == Entry::P1)
            return checked::ToSingle(ApplyFactorRule(number, PressureFactors, idx_P1, kWorkingPressureUnit));
        else if constexpr (entry == Entry::P2)
            return checked::ToSingle(ApplyFactorRule(number, PressureFactors, idx_P2, kWorkingPressureUnit));
        else if constexpr (entry == Entry::D1)
            return checked::ToSingle(ApplyFactorRule(number, LengthFactors, idx_D1, kWorkingLengthUnit));
        else if constexpr (entry == Entry::D2)
            return checked::ToSingle(ApplyFactorRule(number, LengthFactors, idx_D2, kWorkingLengthUnit));
        else if constexpr (entry == Entry::Gamma)
            return checked::ToSingle(ApplyFactorRule(number, WeightFactors, idx_Sg, kWorkingWeightUnit));
        else if constexpr (entry == Entry::Patm)
            return checked::ToSingle(ApplyFactorRule(number, PressureFactors, idx_Pa, kWorkingPressureUnit));
        else if constexpr (entry == Entry::T)
            return checked::ToSingle(ConvertTemperature(checked::ToDouble(number), idx_T, kWorkingTemperatureScale));
        else
            return checked::ToSingle(number);  // R, k and C have no unit to convert
    });
}

}  // namespace

float ConvertedEntry(Entry entry, long double number)
{
    switch (entry) {
        case Entry::P1:
            return Converted<Entry::P1>(number);
        case Entry::P2:
            return Converted<Entry::P2>(number);
        case Entry::D1:
            return Converted<Entry::D1>(number);
        case Entry::D2:
            return Converted<Entry::D2>(number);
        case Entry::Gamma:
            return Converted<Entry::Gamma>(number);
        case Entry::Patm:
            return Converted<Entry::Patm>(number);
        case Entry::T:
            return Converted<Entry::T>(number);
        case Entry::R:
            return Converted<Entry::R>(number);
        case Entry::k:
            return Converted<Entry::k>(number);
        case Entry::C:
            break;
    }
    return Converted<Entry::C>(number);
}

void StoreEntries(const EntryNumbers& numbers)
{
    // Calculate's order, written out so that each conversion is its own code.
    TCalcState& s = CalcState;
    auto number = [&numbers](Entry entry) { return numbers[static_cast<size_t>(entry)]; };
    s.P1 = Converted<Entry::P1>(number(Entry::P1));
    s.P2 = Converted<Entry::P2>(number(Entry::P2));
    s.D1 = Converted<Entry::D1>(number(Entry::D1));
    s.D2 = Converted<Entry::D2>(number(Entry::D2));
    s.Gamma = Converted<Entry::Gamma>(number(Entry::Gamma));
    s.Patm = Converted<Entry::Patm>(number(Entry::Patm));
    s.T = Converted<Entry::T>(number(Entry::T));
    s.R = Converted<Entry::R>(number(Entry::R));
    s.k = Converted<Entry::k>(number(Entry::k));
    s.C = Converted<Entry::C>(number(Entry::C));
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
