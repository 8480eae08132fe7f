// The lab sheet as CSV: UTF-8, a header row, the point as decimal mark
// whatever the locale. Columns, in any order: P1, P2, then volume_L and
// time_s, or Q_m3_s (both sets may be present; a row uses Q_m3_s when that
// cell is not empty), and an optional note. A header may also name them as
// Export CSV does, with units: "P1 (mmHg)", "volume (L)", "time (s)",
// "Q (m3/s)" (lab_columns.h). Anything else is an error.
//
// Number cells are converted between the file's point and the sheet's
// separator: a cell that reads as a number with a point gets `separator` on
// reading, and one that reads as a number with `separator` gets a point on
// writing; other text is kept as it is (it stays a bad cell). A sheet with a
// comma as separator cannot keep a cell typed with a point apart from one
// typed with a comma: both come back with the comma.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/csv_reader.h"
#include "core/lab/lab_sheet.h"

namespace quorelix {

// A sheet that cannot be read. Message() is the whole text with the line,
// "line 3: the row has 2 fields, the header 4"; Line() the line alone.
using LabSheetError = CsvError;

// The pressure units a sheet's header gives ("P1 (mmHg)"); nothing for a
// column named without one.
struct LabSheetUnits {
    std::optional<std::int32_t> P1, P2;
};

// Reads a whole sheet; throws LabSheetError. A file is read by the caller
// (the window with its file class, the CLI with a stream). `columns`, when
// given, receives the header's names in the file's order; `units` the units
// the header names. Header names are those of lab_columns.h. A sheet whose
// header separates its fields with ';' (as spreadsheets write CSV where the
// comma is the decimal mark) is read with ',' decimals; any other with '.'.
// `delimiter`, when given, is used instead of the one the header shows.
// A UTF-8 byte order mark and CRLF line ends are read as a spreadsheet writes
// them. The numbers come out in `separator`.
std::vector<LabRow> ReadLabSheet(CsvReader& reader, char separator, std::vector<std::string>* columns = nullptr,
                                 LabSheetUnits* units = nullptr, std::optional<char> delimiter = std::nullopt);
std::vector<LabRow> ReadLabSheet(std::string_view text, char separator, std::vector<std::string>* columns = nullptr,
                                 LabSheetUnits* units = nullptr, std::optional<char> delimiter = std::nullopt);

// Export CSV: every typed column, the header naming each with its unit
// ("P1 (mmH2O)", "volume (L)", ...), numbers with a point.
std::string ExportLabSheet(const std::vector<LabRow>& rows, const LabMeter& meter);

// The sheet as a file's text: the header names the columns the rows need
// (volume_L,time_s when any row has a volume or a time; Q_m3_s when any row
// has a flow rate; note when any row has one), then a record per row.
std::string WriteLabSheet(const std::vector<LabRow>& rows, char separator);

// The header's column names of the file as written.
std::vector<std::string> LabSheetColumns(const std::vector<LabRow>& rows);

// A row's cells under `columns` (names as in the file), as the file holds
// them: numbers with a point.
std::vector<std::string> LabRowFileCells(const LabRow& row, const std::vector<std::string>& columns, char separator);

}  // namespace quorelix
