// Running a sheet row by row, streaming: one record in, one record out, in
// blocks computed on several threads (sheet_blocks.h).
#include "cli/sheet/sheet.h"

#include <span>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/fields.h"
#include "cli/output/flowing_columns.h"
#include "cli/output/result_columns.h"
#include "cli/reading/reading.h"
#include "cli/sheet/sheet_blocks.h"
#include "cli/sheet/sheet_dialect.h"
#include "cli/sheet/sheet_output.h"
#include "core/csv/integer_text.h"

namespace quorelix::cli {
namespace {

// What one header name stands for, worked out once so that rows go by index instead of looking
// names up again. `field` and `entry` are filled for the Entry and Unit kinds; the other kinds
// leave them at their defaults.
struct Column {
    enum class Kind { Entry, Fluid, Unit, Separator, Output };
    Kind kind;
    const EntryFieldRow* field = nullptr;  // of an entry or a unit selector
    size_t entry = 0;                      // the field's place in a Reading's arrays
};

// The names come from kEntryFields, the table the entry columns belong to, so a new field shows up
// here by itself. Output columns are accepted by ReadHeader but not offered in this list.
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
    for (std::string_view flowing : kFlowingColumns)
        if (name == flowing) return true;
    return false;
}

// Turns the header's names into columns, one for each name and in the same order, so that column i
// describes cell i of each row. A repeated or unknown name throws and no row is run.
std::vector<Column> ReadHeader(const std::vector<std::string>& names)
{
    std::vector<Column> columns;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Each name is compared with those before it, output columns included, so a repeated
        // "checks" is refused as well.
        for (size_t j = 0; j < i; ++j)
            if (names[j] == name) throw CsvError(1, "column '" + name + "' appears twice");
        if (name == "fluid") {
            columns.push_back({Column::Kind::Fluid});
        } else if (name == "decimal-separator") {
            columns.push_back({Column::Kind::Separator});
        } else if (const EntryFieldRow* entry = FindEntryField(name)) {
            columns.push_back({Column::Kind::Entry, entry, static_cast<size_t>(entry->entry)});
        } else if (const EntryFieldRow* selector = FindUnitSelector(name)) {
            columns.push_back({Column::Kind::Unit, selector, static_cast<size_t>(selector->entry)});
        } else if (IsOutputColumn(name)) {
            // Kept as a placeholder although its cells are ignored: dropping it would shift the
            // cells after it and make the expected width too small.
            columns.push_back({Column::Kind::Output});
        } else {
            throw CsvError(1, "unknown column '" + name + "'; " + ValidColumns());
        }
    }
    return columns;
}

// The reading a row gives (its cells from `first` on); a text naming what is
// wrong when it gives none.
std::string ReadRow(std::span<const Column> columns, const CsvFields& cells, size_t first, Reading& reading)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        // `cells` holds a whole block's rows one after the other, so the row's own cells are
        // reached through `first`.
        const std::string_view cell = cells[first + i];
        if (cell.empty()) continue;  // the window's initial text or unit
        const Column& column = columns[i];
        if (column.kind == Column::Kind::Entry) {  // most cells
            // The text is taken as it stands; nothing here tests whether it reads as a number.
            reading.entries[column.entry] = cell;
            continue;
        }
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
            case Column::Kind::Unit:
                if (const auto unit = FindUnit(column.field->selector->units, cell))
                    reading.units[column.entry] = *unit;
                else
                    return UnknownUnitMessage(*column.field, cell, "");
                break;
            // Entry cells were taken before the switch, and an earlier run's results are skipped
            // because the row is computed anew.
            case Column::Kind::Entry:
            case Column::Kind::Output:
                break;
        }
    }
    // Tested after the loop because the fluid's column may stand after Gamma's. An empty Gamma
    // cell sets no entry, so one sheet can mix gas rows with liquid rows that give Gamma.
    if (reading.fluid != 0 && reading.entries[static_cast<size_t>(Entry::Gamma)]) return GammaForGasMessage("");
    return {};
}

// The input columns that the output repeats: all but the results of an earlier run.
std::vector<size_t> EchoedColumns(const std::vector<Column>& columns)
{
    // The positions come out in increasing order, which the echoesLeadingColumns test in RunSheet
    // relies on. A header "fluid,checks,decimal-separator" gives 0 and 2.
    std::vector<size_t> echoed;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].kind != Column::Kind::Output) echoed.push_back(i);
    return echoed;
}

// What every row of a sheet is run and written with.
struct SheetLayout {
    std::vector<Column> columns;
    std::vector<size_t> echoed;
    // The echoed columns are the first ones (increasing, the last is their
    // count less one): a row read without quotes is written back as it is.
    bool echoesLeadingColumns = false;
    SheetDialect dialect;
    SheetFormat format = SheetFormat::Csv;
};

// Runs row `row` of the block and writes its outcome with `out` and its
// messages to `err`; returns the row's exit status. On the computing threads.
int RunRow(const SheetLayout& layout, const SheetRows& rows, size_t row, SheetWorker& worker, SheetRowWriter& out,
           std::string& err)
{
    const long line = rows.lines[row];
    SheetRowOutcome outcome;
    outcome.line = line;
    outcome.cells = &rows.cells;
    // Rows lie end to end at a fixed width: with 5 columns, row 2 starts at cell 10. This holds
    // because RunSheet's `read` admits no row of another width.
    outcome.firstCell = row * layout.columns.size();
    outcome.echoed = &layout.echoed;
    if (layout.echoesLeadingColumns) outcome.echoedText = rows.cells.Joined(outcome.firstCell, layout.echoed.size());
    Reading reading;
    // The sheet's separator is the default; a filled decimal-separator cell replaces it in
    // ReadRow.
    reading.separator = layout.dialect.decimalSeparator;
    outcome.reading = &reading;
    const std::string mistake = ReadRow(layout.columns, rows.cells, outcome.firstCell, reading);
    // A cell that cannot be understood stops this row alone: nothing is computed, but the row is
    // still written with its error, and the block goes on.
    if (!mistake.empty()) {
        outcome.error = mistake;
        outcome.status = kStatusStopped;
        (((err += "line ") += IntegerText(line)) += ": ") += mistake;
        err += '\n';
        out.Row(outcome);
        return outcome.status;
    }
    BoxSink& boxes = worker.boxes;
    // The sink serves one row after another, so it is emptied first; otherwise an earlier row's
    // boxes would count in this row's status and error.
    boxes.Clear();
    boxes.SetLine(line);
    const RowResults& results = worker.rows.Run(reading, boxes);
    // A stopped calculation outranks a math report: a row with both gets kStatusStopped.
    outcome.status = !results.calculated     ? kStatusStopped
                     : boxes.SawMathReport() ? kStatusMathReport
                                             : kStatusCalculated;
    // The outcome points into `results` and the sink, so the row has to be written before this
    // worker runs another.
    outcome.values = &results.values;
    outcome.joinedValues = results.joinedValues;
    outcome.flowing = results.flowing;
    outcome.flowingJoined = results.flowingJoined;
    outcome.checksText = results.checks;
    outcome.checks = results.checkList;
    outcome.boxes = &boxes.Texts();
    // Only the first box becomes the error text, and a row that was calculated can have one too;
    // the full list goes along in `boxes`.
    if (!boxes.Texts().empty()) outcome.error = boxes.Texts().front();
    out.Row(outcome);
    return outcome.status;
}

}  // namespace

// Reads and writes the header, then hands RunSheetRows two callbacks: `read` fills a block of
// rows, `write` turns a block into text and a status. A CsvError caught here ends the sheet with
// kStatusUsage, unlike a bad cell, which costs only its row.
int RunSheet(CsvReader& reader, std::string_view name, std::FILE* out, std::FILE* err, const SheetOptions& options)
{
    try {
        SheetLayout layout;
        layout.format = options.json ? SheetFormat::JsonLines : SheetFormat::Csv;
        layout.dialect = ChooseSheetDialect(reader, options.delimiter, options.separator);
        std::vector<std::string> cells;
        if (!reader.Next(cells)) throw CsvError(1, "the sheet is empty: it needs a header row");
        layout.columns = ReadHeader(cells);
        layout.echoed = EchoedColumns(layout.columns);
        // Positions 0, 1, 2 pass, as 2 is 3 less one; 0, 2 fail, as an output column lies between
        // them. The emptiness test must come first, since back() needs an element.
        layout.echoesLeadingColumns = !layout.echoed.empty() && layout.echoed.back() == layout.echoed.size() - 1;
        std::vector<std::string_view> names;
        // These are views into `cells`, which must stay unchanged until the header has been built.
        for (size_t column : layout.echoed) names.push_back(cells[column]);
        std::string header;
        AppendSheetHeader(layout.format, names, layout.dialect.delimiter, header);
        std::fwrite(header.data(), 1, header.size(), out);
        std::fflush(out);

        const size_t width = layout.columns.size();
        // Appends rows until the block holds `count`. False means the input has ended, and the
        // block may still hold rows read before that.
        auto read = [&reader, width](SheetRows& rows, size_t count) {
            while (rows.lines.size() < count) {
                const size_t first = rows.cells.Size();
                if (!reader.Next(rows.cells)) return false;
                const size_t fields = rows.cells.Size() - first;
                if (fields != width) {
                    // Takes the misfit row's cells out again, so the block keeps exactly `width`
                    // cells for each line recorded.
                    rows.cells.Truncate(first);
                    throw CsvError(reader.RecordLine(), "the row has " + IntegerText(static_cast<long long>(fields)) +
                                                            (fields == 1 ? " field" : " fields") + ", the header " +
                                                            IntegerText(static_cast<long long>(width)));
                }
                // Recorded only once the width is right, so the number of lines is the number of
                // complete rows.
                rows.lines.push_back(reader.RecordLine());
            }
            return true;
        };
        // On the computing threads: `layout` is only read.
        auto write = [&layout](SheetWorker& worker, const SheetRows& rows, std::string& rowOut, std::string& rowErr) {
            // Output and messages are gathered in the strings the caller passes, not written to
            // the files from here.
            SheetRowWriter writer(layout.format, layout.dialect.delimiter, rowOut);
            int status = kStatusCalculated;
            for (size_t row = 0; row < rows.lines.size(); ++row)
                status = WorseStatus(status, RunRow(layout, rows, row, worker, writer, rowErr));
            return status;
        };
        SheetRunOptions run;
        run.jobs = options.jobs;
        run.windowWay = options.windowWay;
        run.blockRows = options.blockRows;
        run.allChecks = options.json;
        run.delimiter = layout.dialect.delimiter;
        return RunSheetRows(read, write, run, out, err);
    } catch (const CsvError& error) {
        // Pushes out what is already written, so that the message follows it when both streams go
        // to the same place.
        std::fflush(out);
        std::string message = "quorelix-cli: ";
        ((message += name) += ": ") += error.Message();
        message += '\n';
        std::fwrite(message.data(), 1, message.size(), err);
        return kStatusUsage;
    }
}

}  // namespace quorelix::cli
