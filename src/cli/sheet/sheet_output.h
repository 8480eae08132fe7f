// What a sheet writes for each row: CSV with the input's delimiter, so that
// the output reads back as it was written (the input columns, the results,
// the flowing-mass columns, "checks" and "error") or JSON Lines (one object per row, see
// reading_json.h). Rows are appended to a text, so that a block of rows can be
// formatted on the thread that computed it and written later in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output/flowing_columns.h"
#include "cli/output/result_columns.h"
#include "cli/reading/reading.h"
#include "core/checks/meter_checks.h"
#include "core/csv/csv_fields.h"
#include "core/csv/csv_writer.h"

namespace quorelix::cli {

// One row's outcome. `values` and `checks` are null for a row that could not
// be run (its `error` says why).
struct SheetRowOutcome {
    long line = 0;
    const CsvFields* cells = nullptr;  // the input cells, the row's from `firstCell` on
    size_t firstCell = 0;
    const std::vector<size_t>* echoed = nullptr;  // which of the row's the output repeats
    // The echoed cells joined by the delimiter, when they are the first
    // cells of a row read without quotes: written back as they are.
    std::optional<std::string_view> echoedText;
    const Reading* reading = nullptr;
    const ResultValueArray* values = nullptr;
    std::optional<std::string_view> joinedValues;      // in place of `values`: the cells joined (CSV)
    FlowingValueArray flowing{};                       // the columns after the report's
    std::string_view flowingJoined;                    // the same joined by the delimiter (with joinedValues)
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

// Appends rows to a block's text, which holds them all once the writer is
// gone.
class SheetRowWriter {
public:
    SheetRowWriter(SheetFormat format, char delimiter, std::string& out);

    // One row's record or object, with its line end.
    void Row(const SheetRowOutcome& row);

private:
    void CsvRow(const SheetRowOutcome& row);

    std::string& out_;
    std::optional<CsvWriter> csv_;  // none for JSON Lines
};

}  // namespace quorelix::cli
