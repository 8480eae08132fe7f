// The sheet's CSV and JSON Lines outputs.
#include "cli/sheet_output.h"

#include "cli/reading_json.h"
#include "cli/result_columns.h"
#include "core/csv/csv_writer.h"

namespace quorelix::cli {
namespace {

class CsvSheetOutput : public SheetOutput {
public:
    explicit CsvSheetOutput(std::FILE* out) : writer_(out) {}

    void Header(const std::vector<std::string_view>& columns, char delimiter) override
    {
        writer_.SetDelimiter(delimiter);
        for (std::string_view column : columns) writer_.Field(column);
        for (std::string_view result : kResultColumns) writer_.Field(result);
        writer_.Field("checks");
        writer_.Field("error");
        writer_.EndRecord();
    }

    void Row(const SheetRowOutcome& row) override
    {
        for (std::string_view cell : row.cells) writer_.Field(cell);
        if (row.panel != nullptr) {
            for (std::string_view value : ResultValues(*row.panel)) writer_.Field(value);
            writer_.Field(FailedChecksText(*row.checks));
        } else {
            for (size_t i = 0; i <= kResultColumns.size(); ++i) writer_.Field({});  // results and checks
        }
        writer_.Field(row.error);
        writer_.EndRecord();
    }

    void Flush() override { writer_.Flush(); }

private:
    CsvWriter writer_;
};

class JsonLinesSheetOutput : public SheetOutput {
public:
    explicit JsonLinesSheetOutput(std::FILE* out) : out_(out) {}
    ~JsonLinesSheetOutput() override { Flush(); }

    void Header(const std::vector<std::string_view>&, char) override {}

    void Row(const SheetRowOutcome& row) override
    {
        ReadingJsonInput json;
        json.line = row.line;
        json.reading = row.reading;
        json.panel = row.panel;
        json.checks = row.checks;
        json.boxes = row.boxes;
        json.error = row.error;
        json.status = row.status;
        (buffer_ += ReadingJson(json)) += '\n';
        if (buffer_.size() >= kFlushSize) Flush();
    }

    void Flush() override
    {
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
    }

private:
    static constexpr size_t kFlushSize = 1 << 16;
    std::FILE* out_;
    std::string buffer_;
};

}  // namespace

std::unique_ptr<SheetOutput> MakeCsvSheetOutput(std::FILE* out)
{
    return std::make_unique<CsvSheetOutput>(out);
}

std::unique_ptr<SheetOutput> MakeJsonLinesSheetOutput(std::FILE* out)
{
    return std::make_unique<JsonLinesSheetOutput>(out);
}

}  // namespace quorelix::cli
