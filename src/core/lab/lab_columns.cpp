// Lab sheet column names with their units.
#include "core/lab/lab_columns.h"

#include <array>

#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

// Translates between column headings and typed columns, and between pressure unit names and
// 1-based indices. A heading is trimmed, split from a unit in closing brackets, looked up in a
// fixed name table, and its unit is then checked by the rules of the column found. An unknown name
// yields nothing, while a known column with an unacceptable unit throws, so callers can tell a
// foreign heading from a mistaken one.
struct ColumnNames {
    LabColumn column;
    std::string_view shortName;  // as Export CSV writes it and messages name it
    std::string_view fileName;   // as the first lab sheet files named it
};

constexpr std::array<ColumnNames, 6> kNames = {{{LabColumn::P1, "P1", "P1"},
                                                {LabColumn::P2, "P2", "P2"},
                                                {LabColumn::Volume, "volume", "volume_L"},
                                                {LabColumn::Time, "time", "time_s"},
                                                {LabColumn::FlowRate, "Q", "Q_m3_s"},
                                                {LabColumn::Note, "note", "note"}}};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Folds only ASCII letters, independent of locale; bytes of multi-byte characters must match
// exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Accepts either spelling. The pointer refers to the static table, so it stays valid after the
// call.
const ColumnNames* FindColumn(std::string_view name)
{
    for (const ColumnNames& names : kNames)
        if (EqualIgnoringCase(name, names.shortName) || EqualIgnoringCase(name, names.fileName)) return &names;
    return nullptr;
}

const ColumnNames& NamesOf(LabColumn column)
{
    for (const ColumnNames& names : kNames)
        if (names.column == column) return names;
    // Reached only for a value outside the enumeration, which is then named as the note column.
    return kNames.back();
}

std::string PressureUnitList()
{
    std::string list;
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(PressureUnits.size()); ++i) {
        if (!list.empty()) list += ", ";
        list += PressureUnitName(i);
    }
    return list;
}

}  // namespace

std::string_view LabColumnShortName(LabColumn column)
{
    return NamesOf(column).shortName;
}

std::string_view LabColumnFileName(LabColumn column)
{
    return NamesOf(column).fileName;
}

std::optional<LabColumnName> ReadLabColumnName(std::string_view name)
{
    name = Trim(name);
    std::string_view unit;
    bool hasUnit = false;
    if (!name.empty() && name.back() == ')') {
        // The last opening bracket starts the unit, so "P1 (a) (kPa)" leaves "P1 (a)" as the name,
        // which matches no column.
        const size_t open = name.rfind('(');
        if (open == std::string_view::npos) return std::nullopt;
        // For "P1 (kPa)" the size is 8 and the bracket is at 3, so 8 - 3 - 2 = 3 characters are
        // taken from position 4.
        unit = Trim(name.substr(open + 1, name.size() - open - 2));
        name = Trim(name.substr(0, open));
        hasUnit = true;
    }
    const ColumnNames* names = FindColumn(name);
    // Decided before the unit is looked at, so an unknown name never throws, whatever its brackets
    // hold.
    if (names == nullptr) return std::nullopt;
    LabColumnName result{names->column, std::nullopt};
    if (!hasUnit) return result;

    const auto unknown = [&](const std::string& known) {
        return LabColumnNameError("unknown unit '" + std::string(unit) + "' for " + std::string(names->shortName) +
                                  "; known: " + known);
    };
    switch (names->column) {
        case LabColumn::P1:
        case LabColumn::P2:
            result.pressureUnit = PressureUnitIndex(unit);
            if (!result.pressureUnit) throw unknown(PressureUnitList());
            break;
        case LabColumn::Volume:
            if (unit != "L") throw unknown("L");
            break;
        case LabColumn::Time:
            if (unit != "s") throw unknown("s");
            break;
        case LabColumn::FlowRate:
            if (unit != "m3/s" && unit != "m\xC2\xB3/s") throw unknown("m3/s, m\xC2\xB3/s");
            break;
        case LabColumn::Note:
            // Any brackets are refused here, even empty ones.
            throw LabColumnNameError("the note column has no unit: '" + std::string(unit) + "'");
    }
    return result;
}

// Only the pressure headings depend on the meter. A unit index out of range gives "P1 ()", which
// ReadLabColumnName rejects with an exception.
std::string LabColumnHeader(LabColumn column, const LabMeter& meter)
{
    switch (column) {
        case LabColumn::P1:
            return "P1 (" + PressureUnitName(meter.unitP1) + ")";
        case LabColumn::P2:
            return "P2 (" + PressureUnitName(meter.unitP2) + ")";
        case LabColumn::Volume:
            return "volume (L)";
        case LabColumn::Time:
            return "time (s)";
        case LabColumn::FlowRate:
            return "Q (m3/s)";
        case LabColumn::Note:
            return "note";
    }
    return {};
}

std::string PressureUnitName(std::int32_t index)
{
    // Checked before subtracting 1, since index 0 would wrap to a huge position.
    if (index < 1 || static_cast<size_t>(index) > PressureUnits.size()) return {};
    std::string_view name = PressureUnits[static_cast<size_t>(index - 1)];
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

std::optional<std::int32_t> PressureUnitIndex(std::string_view name)
{
    // Compares names already stripped of trailing spaces, so the table's padding need not be
    // typed. An empty name is never matched, and the first of equal names wins.
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(PressureUnits.size()); ++i)
        if (!name.empty() && PressureUnitName(i) == name) return i;
    return std::nullopt;
}

}  // namespace quorelix
