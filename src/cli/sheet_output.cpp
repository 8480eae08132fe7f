// The sheet's CSV and JSON Lines outputs.
#include "cli/sheet_output.h"

#include "cli/reading_json.h"
#include "core/csv/csv_writer.h"

namespace quorelix::cli {
namespace {

// Formats the header and row outcomes as text appended to the caller's string, leaving what it
// already holds in place. AppendSheetHeader and AppendSheetRow both branch on the format. CSV
// columns line up only because header and rows write the same sequence: echoed inputs, results,
// checks, error.
void AppendCsvRow(const SheetRowOutcome& row, char delimiter, std::string& out)
{
    CsvWriter writer(out);
    writer.SetDelimiter(delimiter);
    // These are indices into cells, and their order must match that of the names given to
    // AppendSheetHeader.
    for (size_t column : *row.echoed) writer.Field((*row.cells)[column]);
    if (row.values != nullptr) {
        for (std::string_view value : *row.values) writer.Field(value);
        writer.Field(row.checksText);
    } else {
        // The <= adds one empty field for checks: with 3 results it writes 4, which keeps error in
        // its column.
        for (size_t i = 0; i <= kResultColumns.size(); ++i) writer.Field({});  // results and checks
    }
    writer.Field(row.error);
    writer.EndRecord();
}

// Hands over the list of checks itself, where the CSV record takes the joined checksText.
void AppendJsonRow(const SheetRowOutcome& row, std::string& out)
{
    ReadingJsonInput json;
    json.line = row.line;
    json.reading = row.reading;
    json.values = row.values;
    json.checks = row.checks;
    json.boxes = row.boxes;
    json.error = row.error;
    json.status = row.status;
    (out += ReadingJson(json)) += '\n';
}

}  // namespace

void AppendSheetHeader(SheetFormat format, const std::vector<std::string_view>& columns, char delimiter,
                       std::string& out)
{
    if (format != SheetFormat::Csv) return;
    CsvWriter writer(out);
    writer.SetDelimiter(delimiter);
    for (std::string_view column : columns) writer.Field(column);
    for (std::string_view result : kResultColumns) writer.Field(result);
    writer.Field("checks");
    writer.Field("error");
    writer.EndRecord();
}

void AppendSheetRow(SheetFormat format, const SheetRowOutcome& row, char delimiter, std::string& out)
{
    if (format == SheetFormat::Csv)
        AppendCsvRow(row, delimiter, out);
    else
        AppendJsonRow(row, out);
}

}  // namespace quorelix::cli
