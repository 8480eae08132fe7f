// The one table of the main window's entry fields and their unit selectors.
// The window builds its fields and selectors from it, the unit handlers find
// their factor table and unit index in it, the command line takes its option
// and column names from it, and the tests walk it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/state/calc_state.h"
#include "core/units/unit_tables.h"

namespace quorelix {

enum class Entry { P1, P2, D1, D2, Gamma, C, T, Patm, R, k };

inline constexpr std::array<Entry, 10> kAllEntries = {Entry::P1, Entry::P2, Entry::D1,   Entry::D2, Entry::Gamma,
                                                      Entry::C,  Entry::T,  Entry::Patm, Entry::R,  Entry::k};

// How a selector's pick re-expresses its field's number.
enum class UnitConversion {
    Factor,            // through the factor table (the factor rule)
    TemperatureScale,  // between temperature scales
    None,              // one unit only: a pick changes nothing
};

// Which fluid's rows a control belongs to: the other fluid disables it.
enum class FluidRow { Both, Liquid, Gas };

// The unit index of a selector, as the calling thread holds it (the indices
// are per thread, so the table names a function rather than an address).
using UnitIndexOf = std::int32_t& (*)();

namespace unit_index {
inline std::int32_t& P1()
{
    return idx_P1;
}
inline std::int32_t& P2()
{
    return idx_P2;
}
inline std::int32_t& D1()
{
    return idx_D1;
}
inline std::int32_t& D2()
{
    return idx_D2;
}
inline std::int32_t& Sg()
{
    return idx_Sg;
}
inline std::int32_t& Pa()
{
    return idx_Pa;
}
inline std::int32_t& T()
{
    return idx_T;
}
}  // namespace unit_index

struct UnitSelectorRow {
    std::string_view name;               // the window's control, "cb_P1"
    std::span<const char* const> units;  // the items, in list order
    std::span<const double> factors;     // Factor conversion only; row 0 names no unit
    UnitConversion conversion;
    UnitIndexOf index;         // the unit index the pick sets; nullptr: none (R)
    std::int32_t initialUnit;  // 1-based position when the window opens
    int tabPlace;              // place in the inputs' keyboard order
};

struct EntryFieldRow {
    Entry entry;
    std::string_view symbol;  // "P1": accessible name, command-line option and sheet column
    std::string_view name;    // the window's control, "ed_h1"
    std::string_view label;   // the window's row label, "lab_p1"
    // The text when the window opens; with inUserFormat it is a number that is
    // written again with the user's decimal separator.
    std::string_view initialText;
    bool inUserFormat;
    int tabPlace;  // place in the inputs' keyboard order
    FluidRow fluid;
    // A change of the text runs the gas density estimate (ed_TChange).
    bool estimatesDensity;
    const UnitSelectorRow* selector;  // nullptr: the field has no unit selector
};

namespace entry_rows {

inline constexpr UnitSelectorRow kP1Unit{
    "cb_P1", PressureUnits, PressureFactors, UnitConversion::Factor, &unit_index::P1, 9, 8};
inline constexpr UnitSelectorRow kP2Unit{
    "cb_P2", PressureUnits, PressureFactors, UnitConversion::Factor, &unit_index::P2, 9, 10};
inline constexpr UnitSelectorRow kD1Unit{
    "cb_D1", LengthUnits, LengthFactors, UnitConversion::Factor, &unit_index::D1, 4, 7};
inline constexpr UnitSelectorRow kD2Unit{
    "cb_D2", LengthUnits, LengthFactors, UnitConversion::Factor, &unit_index::D2, 4, 6};
inline constexpr UnitSelectorRow kGammaUnit{
    "cb_Sg", WeightUnits, WeightFactors, UnitConversion::Factor, &unit_index::Sg, 1, 9};
inline constexpr UnitSelectorRow kPatmUnit{
    "cb_Pa", PressureUnits, PressureFactors, UnitConversion::Factor, &unit_index::Pa, 9, 15};
inline constexpr UnitSelectorRow kTUnit{
    "cb_T", TemperatureUnits, {}, UnitConversion::TemperatureScale, &unit_index::T, 1, 14};
inline constexpr UnitSelectorRow kRUnit{"cb_R", GasConstantUnits, {}, UnitConversion::None, nullptr, 1, 18};

}  // namespace entry_rows

// In the order the command line's help lists them. Tab places count the
// inputs group only: fields, unit selectors and the fluid selector.
inline constexpr std::array<EntryFieldRow, kAllEntries.size()> kEntryFields = {{
    {Entry::P1, "P1", "ed_h1", "lab_p1", "323", false, 1, FluidRow::Both, false, &entry_rows::kP1Unit},
    {Entry::P2, "P2", "ed_h2", "lab_p2", "43", false, 0, FluidRow::Both, false, &entry_rows::kP2Unit},
    {Entry::D1, "D1", "ed_D1", "lab_d1", "26", false, 2, FluidRow::Both, false, &entry_rows::kD1Unit},
    {Entry::D2, "D2", "ed_D2", "lab_d2", "16", false, 3, FluidRow::Both, false, &entry_rows::kD2Unit},
    {Entry::Gamma, "Gamma", "ed_Sg", "lab_gamma", "1000", false, 4, FluidRow::Liquid, false, &entry_rows::kGammaUnit},
    {Entry::C, "C", "ed_cd", "Label5", "0.85", true, 5, FluidRow::Both, false, nullptr},
    {Entry::Patm, "Patm", "ed_Patm", "lab_Patm", "10330", false, 16, FluidRow::Gas, true, &entry_rows::kPatmUnit},
    {Entry::T, "T", "ed_T", "lab_T", "20", false, 13, FluidRow::Gas, true, &entry_rows::kTUnit},
    {Entry::R, "R", "ed_R", "lab_R", "287", false, 17, FluidRow::Gas, true, &entry_rows::kRUnit},
    {Entry::k, "k", "ed_k", "lab_k", "1.4", true, 12, FluidRow::Gas, false, nullptr},
}};

// The fluid selector's place in the same keyboard order.
inline constexpr int kFluidSelectorTabPlace = 11;

// The row of an entry.
constexpr const EntryFieldRow& EntryFieldOf(Entry entry)
{
    for (const EntryFieldRow& row : kEntryFields)
        if (row.entry == entry) return row;
    return kEntryFields[0];  // not reached: every entry has a row
}

// The entry fields in the window's keyboard order: a user typing every field
// goes through them in this order.
constexpr std::array<Entry, kAllEntries.size()> EntriesInTabOrder()
{
    std::array<Entry, kAllEntries.size()> order{};
    size_t count = 0;
    for (int place = 0; count < order.size(); ++place)
        for (const EntryFieldRow& row : kEntryFields)
            if (row.tabPlace == place) order[count++] = row.entry;
    return order;
}

inline constexpr std::array<Entry, kAllEntries.size()> kEntryTabOrder = EntriesInTabOrder();

// The text an entry field holds when the window opens.
std::string InitialEntryText(Entry entry, char separator);

// Every unit index back at its initial unit.
void ResetUnitIndices();

}  // namespace quorelix
