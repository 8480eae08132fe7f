// The window's entry fields and unit selectors as the command line and a sheet
// name them: "--P1"/"P1" for the P1 field, "--P1-unit"/"P1-unit" for its
// selector. The unit lists are the window's own tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/state/form_view.h"

namespace quorelix::cli {

struct EntryField {
    std::string_view name;
    Entry entry;
};

// In the order the help lists them.
inline constexpr std::array<EntryField, kAllEntries.size()> kEntryFields = {{
    {"P1", Entry::P1},
    {"P2", Entry::P2},
    {"D1", Entry::D1},
    {"D2", Entry::D2},
    {"Gamma", Entry::Gamma},
    {"C", Entry::C},
    {"Patm", Entry::Patm},
    {"T", Entry::T},
    {"R", Entry::R},
    {"k", Entry::k},
}};

// The window's keyboard order of the entry fields: a user typing every field
// goes through them in this order.
inline constexpr std::array<Entry, kAllEntries.size()> kTabOrder = {
    Entry::P2, Entry::P1, Entry::D1, Entry::D2, Entry::Gamma, Entry::C, Entry::k, Entry::T, Entry::Patm, Entry::R};

enum class UnitField { P1, P2, D1, D2, Gamma, Patm, T, R };
inline constexpr size_t kUnitFieldCount = 8;

struct UnitSelectorInfo {
    std::string_view name;  // "P1-unit"
    UnitField field;
    std::span<const char* const> units;
};

const std::array<UnitSelectorInfo, kUnitFieldCount>& UnitSelectors();

// The unit index that a selector's pick sets; nullptr for R, whose one unit
// has no index.
std::int32_t* UnitIndexOf(UnitField field);

// The 1-based position of `text` in the list, the window's own spelling; an
// item's trailing blanks may be left out ("Nt/m2" for "Nt/m2 ").
std::optional<int> FindUnit(std::span<const char* const> units, std::string_view text);

// "atm, bar, ..., \"Nt/m2 \", ..." for messages; a unit with a blank is quoted.
std::string UnitList(std::span<const char* const> units);

// The fluid kind named by "liquid" or "gas" (either case, as the window's
// "Liquid" and "Gas"): 0 liquid, 1 gas.
std::optional<int> FindFluid(std::string_view text);

inline const EntryField* FindEntryField(std::string_view name)
{
    for (const EntryField& field : kEntryFields)
        if (field.name == name) return &field;
    return nullptr;
}

const UnitSelectorInfo* FindUnitSelector(std::string_view name);

// Messages of the mistakes that the command line and a sheet share; `dashes`
// is "--" for an option and "" for a column.
std::string UnknownUnitMessage(const UnitSelectorInfo& selector, std::string_view text, std::string_view dashes);
std::string UnknownFluidMessage(std::string_view text, std::string_view dashes);
std::string UnknownSeparatorMessage(std::string_view text, std::string_view dashes);
std::string GammaForGasMessage(std::string_view dashes);

// The separator named by "." or ",".
std::optional<char> FindSeparator(std::string_view text);

}  // namespace quorelix::cli
