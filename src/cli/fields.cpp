// Names of the entry fields and unit selectors, and unit look-up.
#include "cli/fields.h"

#include "core/units/unit_tables.h"

namespace quorelix::cli {

// The name comes without dashes, as a sheet column has it; for the command line,
// UnknownUnitMessage puts them in front. The row's selector is not looked at here, so
// FindUnitSelector is what turns away a field that has none.
std::string UnitOptionName(const EntryFieldRow& field)
{
    return std::string(field.symbol) + "-unit";
}

const EntryFieldRow* FindEntryField(std::string_view name)
{
    for (const EntryFieldRow& field : kEntryFields)
        if (field.symbol == name) return &field;
    return nullptr;
}

// Undoes UnitOptionName: "P1-unit" loses its last five characters and "P1" is looked up by
// FindEntryField.
const EntryFieldRow* FindUnitSelector(std::string_view name)
{
    constexpr std::string_view kSuffix = "-unit";
    // The size test comes first because a shorter name would make the unsigned subtraction wrap
    // and substr throw; with <=, a bare "-unit" is turned away too.
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) return nullptr;
    const EntryFieldRow* field = FindEntryField(name.substr(0, name.size() - kSuffix.size()));
    // A field without a selector gives nullptr, so a row returned here always has a selector to
    // dereference, as UnknownUnitMessage does.
    return field != nullptr && field->selector != nullptr ? field : nullptr;
}

std::optional<int> FindUnit(std::span<const char* const> units, std::string_view text)
{
    for (size_t i = 0; i < units.size(); ++i) {
        std::string_view item = units[i];
        // Counted from 1, which leaves 0 free to mean that no unit was given, as ReadingJson reads
        // it.
        if (text == item) return static_cast<int>(i) + 1;
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // An item made of blanks only is trimmed to nothing; without the emptiness test an empty
        // text would name it.
        if (!text.empty() && text == item) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

std::string UnitList(std::span<const char* const> units)
{
    std::string list;
    for (const char* unit : units) {
        if (!list.empty()) list += ", ";
        // "Nt/m2 " ends in a blank, which only quotes show.
        const std::string_view item = unit;
        const bool quoted = item.find(' ') != std::string_view::npos;
        if (quoted) list += '"';
        list += item;
        if (quoted) list += '"';
    }
    return list;
}

std::optional<int> FindFluid(std::string_view text)
{
    // The window's items, "Liquid" and "Gas", in any case. They are letters
    // only: a byte is a letter in either case when it equals it with the
    // case bit (0x20) set on both.
    static_assert([] {
        for (std::string_view item : FluidKinds)
            for (char c : item)
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        return true;
    }());
    // The index in FluidKinds is itself the fluid kind returned, so the order of that list
    // matters.
    for (size_t kind = 0; kind < FluidKinds.size(); ++kind) {
        const std::string_view item = FluidKinds[kind];
        if (item.size() != text.size()) continue;
        // The sizes are equal by now, so one index serves both texts.
        size_t i = 0;
        while (i < item.size() && (text[i] | 0x20) == (item[i] | 0x20)) ++i;
        if (i == item.size()) return static_cast<int>(kind);
    }
    return std::nullopt;
}

// Needs a field with a selector, whose units it lists. With dashes "--" and the text "foo" for P1
// it starts "unknown unit 'foo' for --P1-unit; valid units: ".
std::string UnknownUnitMessage(const EntryFieldRow& field, std::string_view text, std::string_view dashes)
{
    std::string message = "unknown unit '";
    ((((message += text) += "' for ") += dashes) += UnitOptionName(field)) += "; valid units: ";
    return message += UnitList(field.selector->units);
}

std::string UnknownFluidMessage(std::string_view text, std::string_view dashes)
{
    std::string message = "unknown fluid '";
    (((message += text) += "' for ") += dashes) += "fluid; valid: liquid, gas";
    return message;
}

std::string UnknownSeparatorMessage(std::string_view text, std::string_view dashes)
{
    std::string message = "unknown decimal separator '";
    (((message += text) += "' for ") += dashes) += "decimal-separator; valid: . ,";
    return message;
}

std::string GammaForGasMessage(std::string_view dashes)
{
    std::string message(dashes);
    message += "Gamma cannot be given for a gas: the Gamma field then holds the density estimate from ";
    (((((message += dashes) += "Patm, ") += dashes) += "T and ") += dashes) += "R";
    return message;
}

std::optional<char> FindSeparator(std::string_view text)
{
    // The whole text is compared, so an empty text or ".," names no separator.
    if (text == "." || text == ",") return text[0];
    return std::nullopt;
}

}  // namespace quorelix::cli
