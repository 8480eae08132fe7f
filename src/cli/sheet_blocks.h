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

namespace quorelix::cli {

struct SheetRunOptions {
    unsigned jobs = 0;       // threads computing rows; 0: one per available core
    bool exactPath = false;  // every row the window's way
    bool allChecks = false;  // every check with its texts, not only the failed ones' briefs (JSON)
};

// Reads the next row's cells and returns the line it starts on; 0 at the end.
// What it throws (a malformed row) ends the sheet once the rows before it are
// written.
using NextSheetRow = std::function<long(std::vector<std::string>& cells)>;

// Computes one row, appends its record to `out` and its messages to `err`;
// returns the row's exit status (exit_status.h). Called on the computing
// threads.
using WriteSheetRow = std::function<int(SheetWorker& worker, const std::vector<std::string>& cells, long line,
                                        std::string& out, std::string& err)>;

// The worst row's exit status.
int RunSheetRows(const NextSheetRow& next, const WriteSheetRow& write, const SheetRunOptions& options, std::FILE* out,
                 std::FILE* err);

}  // namespace quorelix::cli
