// How a sheet writes its fields and numbers. A sheet is a data file, so it is
// read the same under every locale: fields separated by commas and numbers
// with a point, unless the header row is separated by semicolons, the export
// of spreadsheets set to a comma locale, whose numbers then have a comma.
// --delimiter and --decimal-separator override either; a row's
// decimal-separator column overrides the separator for that row.
#pragma once

#include <optional>

#include "core/csv/csv_reader.h"

namespace quorelix::cli {

struct SheetDialect {
    char delimiter = ',';
    char decimalSeparator = '.';
};

// Looks at the header row (without consuming it) unless `delimiter` is
// given, and sets the reader's delimiter.
SheetDialect ChooseSheetDialect(CsvReader& reader, std::optional<char> delimiter, std::optional<char> separator);

}  // namespace quorelix::cli
