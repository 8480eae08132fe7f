// The window's entry fields and unit selectors as the command line and a sheet
// name them: "--P1"/"P1" for the P1 field, "--P1-unit"/"P1-unit" for its
// selector. Names and unit lists are the entry-field table's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/state/form_view.h"

namespace quorelix::cli {

// The entry fields are the entry-field table's rows, named by their symbol;
// the unit option of a field with a unit selector is its symbol and "-unit".
std::string UnitOptionName(const EntryFieldRow& field);

// The 1-based position of `text` in the list, the window's own spelling; an
// item's trailing blanks may be left out ("Nt/m2" for "Nt/m2 ").
std::optional<int> FindUnit(std::span<const char* const> units, std::string_view text);

// "atm, bar, ..., \"Nt/m2 \", ..." for messages; a unit with a blank is quoted.
std::string UnitList(std::span<const char* const> units);

// The fluid kind named by "liquid" or "gas" (either case, as the window's
// "Liquid" and "Gas"): 0 liquid, 1 gas.
std::optional<int> FindFluid(std::string_view text);

// The field named `name` ("P1"), or nullptr.
const EntryFieldRow* FindEntryField(std::string_view name);

// The field whose unit option is `name` ("P1-unit"), or nullptr.
const EntryFieldRow* FindUnitSelector(std::string_view name);

// Messages of the mistakes that the command line and a sheet share; `dashes`
// is "--" for an option and "" for a column.
std::string UnknownUnitMessage(const EntryFieldRow& field, std::string_view text, std::string_view dashes);
std::string UnknownFluidMessage(std::string_view text, std::string_view dashes);
std::string UnknownSeparatorMessage(std::string_view text, std::string_view dashes);
std::string GammaForGasMessage(std::string_view dashes);

// The separator named by "." or ",".
std::optional<char> FindSeparator(std::string_view text);

}  // namespace quorelix::cli
