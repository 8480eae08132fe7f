// A sheet of readings: CSV in, CSV out. The header names the columns after
// the options (fluid, P1, P1-unit, ..., decimal-separator), any subset in any
// order; every row is one independent reading from the window's initial state,
// and an empty cell leaves its field or selector as the window starts. The
// output repeats the input columns, then one column per result, "checks" (the
// failed meter checks, "; "-joined) and "error", the first box of the row (or
// what was wrong with the row).
#pragma once

#include <cstdio>
#include <string_view>

#include "cli/sheet_blocks.h"
#include "core/csv/csv_reader.h"

namespace quorelix::cli {

// Exit status: 0 when every row was calculated, 1 when an error stopped at
// least one row, 2 when the sheet is malformed (a message with its line number
// goes to `err`; the rows before it have been written).
// `name` names the sheet in messages.
int RunSheet(CsvReader& reader, std::string_view name, std::FILE* out, std::FILE* err, char defaultSeparator,
             const SheetRunOptions& options = {});

}  // namespace quorelix::cli
