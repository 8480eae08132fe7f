// Running a sheet's rows in blocks: the rows are read in blocks of a few
// thousand, each block is computed on one of several threads, and the blocks'
// records and messages are written in the sheet's order, so the output is the
// same whatever the number of threads. Memory stays that of a few blocks.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/sheet/sheet_rows.h"
#include "core/csv/csv_fields.h"

namespace quorelix::cli {

struct SheetRunOptions {
    unsigned jobs = 0;       // threads computing rows; 0: one per available core
    bool windowWay = false;  // every row the window's way
    size_t blockRows = 0;    // rows a block holds; 0: a few thousand (tests set fewer)
    bool allChecks = false;  // every check with its texts, not only the failed ones' briefs (JSON)
    char delimiter = ',';    // the CSV output's
};

// A block of rows as read: their cells one after the other, every row as
// many as the header has columns, and the line each row starts on.
struct SheetRows {
    CsvFields cells;
    std::vector<long> lines;
};

// Reads rows into `rows` (empty, with the room of the block before) until it
// holds `count`; false at the end of the sheet. What it throws (a malformed
// row) ends the sheet once the rows read before it are written.
using ReadSheetRows = std::function<bool(SheetRows& rows, size_t count)>;

// Computes the rows, appends their records to `out` and their messages to
// `err`; returns the worst row's exit status (exit_status.h). Called on the
// computing threads.
using WriteSheetRows =
    std::function<int(SheetWorker& worker, const SheetRows& rows, std::string& out, std::string& err)>;

// The worst row's exit status.
int RunSheetRows(const ReadSheetRows& read, const WriteSheetRows& write, const SheetRunOptions& options, std::FILE* out,
                 std::FILE* err);

}  // namespace quorelix::cli
