// Running a sheet's rows in blocks: the rows are read in blocks of a few
// thousand, each block is computed on one of several threads, and the blocks'
// records and messages are written in the sheet's order, so the output is the
// same whatever the number of threads. Memory stays that of a few blocks.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/sheet_rows.h"
#include "core/csv/csv_writer.h"

namespace quorelix::cli {

struct SheetRunOptions {
    unsigned jobs = 0;       // threads computing rows; 0: one per available core
    bool exactPath = false;  // every row the window's way
};

// Reads the next row's cells and returns the line it starts on; 0 at the end.
// What it throws (a malformed row) ends the sheet once the rows before it are
// written.
using NextSheetRow = std::function<long(std::vector<std::string>& cells)>;

// Computes one row, appends its record to `out` and its messages to `err`;
// false when an error stopped its reading. Called on the computing threads.
using WriteSheetRow = std::function<bool(SheetWorker& worker, const std::vector<std::string>& cells, long line,
                                         CsvWriter& out, std::string& err)>;

// 1 when a row failed, else 0.
int RunSheetRows(const NextSheetRow& next, const WriteSheetRow& write, const SheetRunOptions& options, std::FILE* out,
                 std::FILE* err);

}  // namespace quorelix::cli
