// The names of a lab sheet's typed columns as a CSV header or a pasted
// block's first row gives them, with or without a unit: "P1", "P1 (mmH2O)",
// "volume_L", "volume", "volume (L)", "time_s", "time (s)", "Q_m3_s",
// "Q (m3/s)", "note". Pressures may be in any of the pressure units; the
// volume is in L, the time in s and the flow in m3/s (m³/s) only.
//
// Column names are read in any case ("p1", "Volume (L)": spreadsheet users
// capitalise headings), units only as the unit tables spell them ("mmHg",
// not "MMHG"): a unit's case carries meaning (mPa is not MPa).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/lab/lab_sheet.h"

namespace quorelix {

struct LabColumnName {
    LabColumn column;
    // A pressure column's unit index (1-based, as LabMeter::unitP1) when the
    // name gives a unit; nothing when it gives none.
    std::optional<std::int32_t> pressureUnit;
};

class LabColumnNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one header name (spaces around it are ignored). Nothing when the
// name is no column's; throws LabColumnNameError when it names a column with
// a unit that column cannot have ("unknown unit 'cmHg' for P1; known: ...").
std::optional<LabColumnName> ReadLabColumnName(std::string_view name);

// A column's name without a unit, short ("volume", as messages and Export CSV
// name it) and as the first lab sheet files named it ("volume_L").
std::string_view LabColumnShortName(LabColumn column);
std::string_view LabColumnFileName(LabColumn column);

// The header name with the unit, as Export CSV writes it: "P1 (mmH2O)",
// "volume (L)", "time (s)", "Q (m3/s)", "note".
std::string LabColumnHeader(LabColumn column, const LabMeter& meter);

// A pressure unit's name from its index ("mmH2O"; the table's name without
// trailing spaces; empty for an index that names no unit) and the index from
// a name, spelt exactly; nothing for an unknown name.
std::string PressureUnitName(std::int32_t index);
std::optional<std::int32_t> PressureUnitIndex(std::string_view name);

}  // namespace quorelix
