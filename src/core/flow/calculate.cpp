// Input conversion, echo and dispatch of the Calculate command.
#include "core/flow/calculate.h"

#include <string>
#include <type_traits>

#include "core/errors/errors.h"
#include "core/flow/gas_flow.h"
#include "core/flow/liquid_flow.h"
#include "core/flow/report_line.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/state/calc_state.h"
#include "core/units/temperature.h"
#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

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
    AppendEchoLines(view);
    view.AppendResult("");
    view.AppendResult("Goals:");
}

}  // namespace

namespace {

// One entry's conversion, the entry known when compiling (a sheet stores
// every row's entries through these). The number is taken by reference: a
// copy of an x87 extended value goes through memory, and reading it back
// right after it was stored waits for the store.
template <Entry entry>
float Converted(const Extended& number)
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

// The quantity an entry is stored in.
constexpr float TCalcState::*StoreOf(Entry entry)
{
    switch (entry) {
        case Entry::P1:
            return &TCalcState::P1;
        case Entry::P2:
            return &TCalcState::P2;
        case Entry::D1:
            return &TCalcState::D1;
        case Entry::D2:
            return &TCalcState::D2;
        case Entry::Gamma:
            return &TCalcState::Gamma;
        case Entry::Patm:
            return &TCalcState::Patm;
        case Entry::T:
            return &TCalcState::T;
        case Entry::R:
            return &TCalcState::R;
        case Entry::k:
            return &TCalcState::k;
        case Entry::C:
            break;
    }
    return &TCalcState::C;
}

template <Entry... entries>
struct EntryOrder {
};

// The order in which Calculate reads and stores the entries. Each quantity is
// stored as soon as it is read, so an error keeps the earlier ones.
using StoreOrder = EntryOrder<Entry::P1, Entry::P2, Entry::D1, Entry::D2, Entry::Gamma, Entry::Patm, Entry::T, Entry::R,
                              Entry::k, Entry::C>;

// The field's text is read strictly: an error reading it is about that entry.
template <Entry... entries>
void ReadEntries(EntryOrder<entries...>, const FormView& view)
{
    const char separator = view.DecimalSeparator();
    auto read = [&](auto entry) {
        constexpr Entry e = decltype(entry)::value;
        CalcState.*StoreOf(e) =
            Computing(EntryFieldOf(e).symbol, [&] { return Converted<e>(TextToNumber(view.EntryText(e), separator)); });
    };
    (read(std::integral_constant<Entry, entries>{}), ...);
}

template <Entry... entries>
void StoreEntries(EntryOrder<entries...>, const EntryNumbers& numbers)
{
    ((CalcState.*StoreOf(entries) = Converted<entries>(numbers[static_cast<size_t>(entries)])), ...);
}

// The same less the entries the density estimate stores.
template <Entry... entries>
void StoreEntriesAfterEstimate(EntryOrder<entries...>, const EntryNumbers& numbers)
{
    auto store = [&numbers](auto known) {
        constexpr Entry e = decltype(known)::value;
        if constexpr (e != Entry::Patm && e != Entry::T && e != Entry::R)
            CalcState.*StoreOf(e) = Converted<e>(numbers[static_cast<size_t>(e)]);
    };
    (store(std::integral_constant<Entry, entries>{}), ...);
}

template <Entry... entries>
float ConvertedEntry(EntryOrder<entries...>, Entry entry, const Extended& number)
{
    float converted = 0;
    auto convert = [&](auto known) {
        constexpr Entry e = decltype(known)::value;
        if (entry != e) return false;
        converted = Converted<e>(number);
        return true;
    };
    static_cast<void>((convert(std::integral_constant<Entry, entries>{}) || ...));
    return converted;
}

}  // namespace

float ConvertedEntry(Entry entry, const Extended& number)
{
    return ConvertedEntry(StoreOrder{}, entry, number);
}

void StoreEntries(const EntryNumbers& numbers)
{
    StoreEntries(StoreOrder{}, numbers);
}

void StoreEntriesAfterEstimate(const EntryNumbers& numbers)
{
    StoreEntriesAfterEstimate(StoreOrder{}, numbers);
}

void Calculate(FormView& view, std::optional<TCalcState>* converted)
{
    view.ClearResults();
    ReadEntries(StoreOrder{}, view);
    if (converted != nullptr) *converted = CalcState;
    AppendEcho(view);
    if (idx_fluid == 0)
        ComputeLiquid(view);
    else
        ComputeGas(view);
}

}  // namespace quorelix
