// A sheet of readings: CSV in, CSV (or JSON Lines) out. The header names the
// columns after the options (fluid, P1, P1-unit, ..., decimal-separator), any
// subset in any order; every row is one independent reading from the window's
// initial state, and an empty cell leaves its field or selector as the window
// starts. The output repeats the input columns, then one column per result,
// "checks" (the failed meter checks, "; "-joined) and "error", the first box
// of the row (or what was wrong with the row). Result, "checks" and "error"
// columns of the input (a sheet this program wrote) are computed afresh.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/csv/csv_reader.h"

namespace quorelix::cli {

struct SheetOptions {
    std::optional<char> separator;  // --decimal-separator; else the dialect's
    std::optional<char> delimiter;  // --delimiter; else detected from the header
    bool json = false;              // JSON Lines instead of CSV
    unsigned jobs = 0;              // threads computing rows; 0: one per available core
    bool windowWay = false;         // every row the window's way (sheet_rows.h)
    size_t blockRows = 0;           // rows a block holds; 0: a few thousand (tests set fewer)
};

// Exit status: the worst row's (see exit_status.h): 0 when every row was
// calculated, 3 when a math report let one go on, 1 when an error stopped at
// least one row or a row was bad, 2 when the sheet is malformed (a message
// with its line number goes to `err`; the rows before it have been written).
// `name` names the sheet in messages.
int RunSheet(CsvReader& reader, std::string_view name, std::FILE* out, std::FILE* err, const SheetOptions& options);

}  // namespace quorelix::cli
