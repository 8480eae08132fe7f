// What a sheet writes for each row: CSV with the input's delimiter, so that
// the output reads back as it was written (the input columns, the results,
// "checks" and "error") or JSON Lines (one object per row, see
// reading_json.h). Rows are appended to a text, so that a block of rows can be
// formatted on the thread that computed it and written later in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/reading.h"
#include "cli/result_columns.h"
#include "core/checks/meter_checks.h"

namespace quorelix::cli {

// One row's outcome. `values` and `checks` are null for a row that could not
// be run (its `error` says why).
struct SheetRowOutcome {
    long line = 0;
    const std::vector<std::string>* cells = nullptr;  // the row's input cells
    const std::vector<size_t>* echoed = nullptr;      // which of them the output repeats
    const Reading* reading = nullptr;
    const ResultValueArray* values = nullptr;
    std::string_view checksText;                       // the failed checks' briefs, "; "-joined
    const std::vector<CheckResult>* checks = nullptr;  // every check (JSON only)
    const std::vector<std::string>* boxes = nullptr;
    std::string_view error;  // the first box, or what is wrong with the row
    int status = 0;
};

enum class SheetFormat { Csv, JsonLines };

// The header record (CSV only: JSON Lines has none), with the names of the
// input columns the rows repeat.
void AppendSheetHeader(SheetFormat format, const std::vector<std::string_view>& columns, char delimiter,
                       std::string& out);

// One row's record or object, with its line end.
void AppendSheetRow(SheetFormat format, const SheetRowOutcome& row, char delimiter, std::string& out);

}  // namespace quorelix::cli
