// The sheet's CSV and JSON Lines outputs.
#include "cli/sheet/sheet_output.h"

#include <array>
#include <utility>

#include "cli/output/reading_json.h"

namespace quorelix::cli {
namespace {

void AppendJsonRow(const SheetRowOutcome& row, std::string& out)
{
    ReadingJsonInput json;
    json.line = row.line;
    json.reading = row.reading;
    json.values = row.values;
    json.flowing = &row.flowing;
    json.checks = row.checks;
    json.boxes = row.boxes;
    json.error = row.error;
    json.status = row.status;
    (out += ReadingJson(json)) += '\n';
}

// The fields after the input's, built in place (an array filled afterwards
// would be cleared first).
template <size_t... Column>
std::array<std::string_view, kResultColumns.size() + kFlowingColumns.size() + 2> LastFields(
    const ResultValueArray& values, const FlowingValueArray& flowing, std::string_view checks, std::string_view error,
    std::index_sequence<Column...>)
{
    static_assert(kFlowingColumns.size() == 2);
    return {values[Column]..., flowing[0], flowing[1], checks, error};
}

}  // namespace

SheetRowWriter::SheetRowWriter(SheetFormat format, char delimiter, std::string& out) : out_(out)
{
    if (format != SheetFormat::Csv) return;
    csv_.emplace(out);
    csv_->SetDelimiter(delimiter);
}

void SheetRowWriter::Row(const SheetRowOutcome& row)
{
    if (csv_)
        CsvRow(row);
    else
        AppendJsonRow(row, out_);
}

void SheetRowWriter::CsvRow(const SheetRowOutcome& row)
{
    CsvWriter& writer = *csv_;
    if (row.echoedText) {
        writer.JoinedFields(*row.echoedText);
    } else {
        for (size_t column : *row.echoed) writer.Field((*row.cells)[row.firstCell + column]);
    }
    if (row.joinedValues) {
        // Numbers, which need no quotes, already joined by the delimiter: the
        // results, then the flowing-mass cells.
        writer.JoinedFields(*row.joinedValues);
        writer.JoinedFields(row.flowingJoined);
        writer.Field(row.checksText);
        writer.Field(row.error);
        writer.EndRecord();
        return;
    }
    // The results, the flowing-mass columns, "checks" and "error", in one go.
    static constexpr ResultValueArray kNoValues{};
    writer.Fields(LastFields(row.values != nullptr ? *row.values : kNoValues, row.flowing, row.checksText, row.error,
                             std::make_index_sequence<kResultColumns.size()>()));
    writer.EndRecord();
}

void AppendSheetHeader(SheetFormat format, const std::vector<std::string_view>& columns, char delimiter,
                       std::string& out)
{
    if (format != SheetFormat::Csv) return;
    CsvWriter writer(out);
    writer.SetDelimiter(delimiter);
    for (std::string_view column : columns) writer.Field(column);
    for (std::string_view result : kResultColumns) writer.Field(result);
    for (std::string_view flowing : kFlowingColumns) writer.Field(flowing);
    writer.Field("checks");
    writer.Field("error");
    writer.EndRecord();
}

}  // namespace quorelix::cli
