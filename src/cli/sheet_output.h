// What a sheet writes for each row: CSV with the input's delimiter, so that
// the output reads back as it was written (the input columns, the results,
// "checks" and "error") or JSON Lines (one object per row, see
// reading_json.h). Both go through one interface so the row loop is shared.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/reading.h"
#include "core/checks/meter_checks.h"

namespace quorelix::cli {

// One row's outcome. `panel`, `checks` and `boxes` are null for a row that
// could not be run (its `error` says why).
struct SheetRowOutcome {
    long line = 0;
    std::vector<std::string_view> cells;  // the input cells the output repeats
    const Reading* reading = nullptr;
    const std::vector<std::string>* panel = nullptr;
    const std::vector<CheckResult>* checks = nullptr;
    const std::vector<std::string>* boxes = nullptr;
    std::string_view error;  // the first box, or what is wrong with the row
    int status = 0;
};

class SheetOutput {
public:
    virtual ~SheetOutput() = default;
    // The names of the input columns the rows repeat, and the sheet's delimiter.
    virtual void Header(const std::vector<std::string_view>& columns, char delimiter) = 0;
    virtual void Row(const SheetRowOutcome& row) = 0;
    // Writes what is buffered (before a message on standard error).
    virtual void Flush() = 0;
};

std::unique_ptr<SheetOutput> MakeCsvSheetOutput(std::FILE* out);
std::unique_ptr<SheetOutput> MakeJsonLinesSheetOutput(std::FILE* out);

}  // namespace quorelix::cli
