// Running a sheet row by row, streaming: one record in, one record out.
#include "cli/sheet.h"

#include <memory>
#include <string>
#include <vector>

#include "cli/box_sink.h"
#include "cli/exit_status.h"
#include "cli/fields.h"
#include "cli/reading.h"
#include "cli/result_columns.h"
#include "cli/sheet_dialect.h"
#include "cli/sheet_output.h"
#include "core/csv/integer_text.h"

namespace quorelix::cli {
namespace {

struct Column {
    enum class Kind { Fluid, Entry, Unit, Separator, Output };
    Kind kind;
    const EntryFieldRow* entry = nullptr;
    const EntryFieldRow* selector = nullptr;
};

std::string ValidColumns()
{
    std::string list = "valid columns: fluid";
    for (const EntryFieldRow& field : kEntryFields) (list += ", ") += field.symbol;
    for (const EntryFieldRow& field : kEntryFields)
        if (field.selector != nullptr) (list += ", ") += UnitOptionName(field);
    return list += ", decimal-separator";
}

// A column this program writes after the input's: read back, it is computed again.
bool IsOutputColumn(std::string_view name)
{
    if (name == "checks" || name == "error") return true;
    for (std::string_view result : kResultColumns)
        if (name == result) return true;
    return false;
}

std::vector<Column> ReadHeader(const std::vector<std::string>& names)
{
    std::vector<Column> columns;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        for (size_t j = 0; j < i; ++j)
            if (names[j] == name) throw CsvError(1, "column '" + name + "' appears twice");
        if (name == "fluid") {
            columns.push_back({Column::Kind::Fluid});
        } else if (name == "decimal-separator") {
            columns.push_back({Column::Kind::Separator});
        } else if (const EntryFieldRow* entry = FindEntryField(name)) {
            columns.push_back({Column::Kind::Entry, entry});
        } else if (const EntryFieldRow* selector = FindUnitSelector(name)) {
            columns.push_back({Column::Kind::Unit, nullptr, selector});
        } else if (IsOutputColumn(name)) {
            columns.push_back({Column::Kind::Output});
        } else {
            throw CsvError(1, "unknown column '" + name + "'; " + ValidColumns());
        }
    }
    return columns;
}

// The reading a row gives; a text naming what is wrong when it gives none.
std::string ReadRow(const std::vector<Column>& columns, const std::vector<std::string>& cells, Reading& reading)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string& cell = cells[i];
        if (cell.empty()) continue;  // the window's initial text or unit
        const Column& column = columns[i];
        switch (column.kind) {
            case Column::Kind::Fluid:
                if (const auto fluid = FindFluid(cell))
                    reading.fluid = *fluid;
                else
                    return UnknownFluidMessage(cell, "");
                break;
            case Column::Kind::Separator:
                if (const auto separator = FindSeparator(cell))
                    reading.separator = *separator;
                else
                    return UnknownSeparatorMessage(cell, "");
                break;
            case Column::Kind::Entry:
                reading.entries[static_cast<size_t>(column.entry->entry)] = cell;
                break;
            case Column::Kind::Unit:
                if (const auto unit = FindUnit(column.selector->selector->units, cell))
                    reading.units[static_cast<size_t>(column.selector->entry)] = *unit;
                else
                    return UnknownUnitMessage(*column.selector, cell, "");
                break;
            case Column::Kind::Output:
                break;
        }
    }
    if (reading.fluid != 0 && reading.entries[static_cast<size_t>(Entry::Gamma)]) return GammaForGasMessage("");
    return {};
}

// The cells of the input columns that the output repeats.
void EchoedCells(const std::vector<Column>& columns, const std::vector<std::string>& cells,
                 std::vector<std::string_view>& echoed)
{
    echoed.clear();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].kind != Column::Kind::Output) echoed.push_back(cells[i]);
}

// Runs one well-formed row and hands its outcome to the output.
int RunRow(const std::vector<Column>& columns, const std::vector<std::string>& cells, long line, char separator,
           ReadingRunner& runner, BoxSink& boxes, SheetOutput& output, std::FILE* err)
{
    SheetRowOutcome outcome;
    outcome.line = line;
    EchoedCells(columns, cells, outcome.cells);
    Reading reading;
    reading.separator = separator;
    outcome.reading = &reading;
    const std::string mistake = ReadRow(columns, cells, reading);
    if (!mistake.empty()) {
        outcome.error = mistake;
        outcome.status = kStatusStopped;
        const std::string message = "line " + IntegerText(line) + ": " + mistake + "\n";
        std::fwrite(message.data(), 1, message.size(), err);
        output.Row(outcome);
        return outcome.status;
    }
    boxes.Clear();
    boxes.SetLine(line);
    const bool calculated = runner.Run(reading);
    outcome.status = !calculated ? kStatusStopped : boxes.SawMathReport() ? kStatusMathReport : kStatusCalculated;
    outcome.panel = &runner.Panel();
    outcome.checks = &runner.Checks();
    outcome.boxes = &boxes.Texts();
    const std::string firstBox = boxes.FirstText();
    outcome.error = firstBox;
    output.Row(outcome);
    return outcome.status;
}

}  // namespace

int RunSheet(CsvReader& reader, std::string_view name, std::FILE* out, std::FILE* err, const SheetOptions& options)
{
    const std::unique_ptr<SheetOutput> output = options.json ? MakeJsonLinesSheetOutput(out) : MakeCsvSheetOutput(out);
    BoxSink boxes(err);
    ReadingRunner runner;
    boxes.SetForm(&runner.Form());
    int status = kStatusCalculated;
    try {
        const SheetDialect dialect = ChooseSheetDialect(reader, options.delimiter, options.separator);
        std::vector<std::string> cells;
        if (!reader.Next(cells)) throw CsvError(1, "the sheet is empty: it needs a header row");
        const std::vector<Column> columns = ReadHeader(cells);
        std::vector<std::string_view> names;
        EchoedCells(columns, cells, names);
        output->Header(names, dialect.delimiter);

        while (reader.Next(cells)) {
            const long line = reader.RecordLine();
            if (cells.size() != columns.size())
                throw CsvError(line, "the row has " + IntegerText(static_cast<long long>(cells.size())) +
                                         (cells.size() == 1 ? " field" : " fields") + ", the header " +
                                         IntegerText(static_cast<long long>(columns.size())));
            status = WorseStatus(status,
                                 RunRow(columns, cells, line, dialect.decimalSeparator, runner, boxes, *output, err));
        }
    } catch (const CsvError& error) {
        output->Flush();
        std::string message = "quorelix-cli: ";
        ((message += name) += ": ") += error.Message();
        message += '\n';
        std::fwrite(message.data(), 1, message.size(), err);
        return kStatusUsage;
    }
    return status;
}

}  // namespace quorelix::cli
