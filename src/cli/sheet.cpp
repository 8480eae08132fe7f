// Running a sheet row by row, streaming: one record in, one record out, in
// blocks computed on several threads (sheet_blocks.h).
#include "cli/sheet.h"

#include <string>
#include <vector>

#include "cli/fields.h"
#include "cli/reading.h"
#include "cli/result_columns.h"
#include "cli/sheet_blocks.h"
#include "core/csv/csv_writer.h"
#include "core/csv/integer_text.h"

namespace quorelix::cli {
namespace {

// What one header cell stands for. `entry` is set for Kind::Entry and `selector` for Kind::Unit,
// and both are null otherwise; ReadRow dereferences them by kind without a check, so a new kind
// must keep to this.
struct Column {
    enum class Kind { Fluid, Entry, Unit, Separator };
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

std::vector<Column> ReadHeader(const std::vector<std::string>& names)
{
    std::vector<Column> columns;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Without this check a repeated column would be accepted, and ReadRow would let the later
        // non-empty cell silently replace the earlier one.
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
        } else {
            throw CsvError(1, "unknown column '" + name + "'; " + ValidColumns());
        }
    }
    return columns;
}

// The reading a row gives; a text naming what is wrong when it gives none.
std::string ReadRow(const std::vector<Column>& columns, const std::vector<std::string>& cells, Reading& reading)
{
    // Indexing `cells` by column relies on the row being as wide as the header, which RunSheet's
    // `next` checks first. An empty return means success; after a mistake `reading` is only partly
    // filled and must not be run.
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
                // The entry is a view of the cell, not a copy, so the row's strings must stay
                // alive and unchanged until the reading has been run.
                reading.entries[static_cast<size_t>(column.entry->entry)] = cell;
                break;
            case Column::Kind::Unit:
                // The text is looked up among this field's own units. The index found is 1-based,
                // which leaves 0 to mean that no unit was picked.
                if (const auto unit = FindUnit(column.selector->selector->units, cell))
                    reading.units[static_cast<size_t>(column.selector->entry)] = *unit;
                else
                    return UnknownUnitMessage(*column.selector, cell, "");
                break;
        }
    }
    // Checked after the loop because columns come in any order: under the header "Gamma,fluid" the
    // Gamma cell is read before the row is known to be a gas. An empty Gamma cell passes, as it
    // was never stored.
    if (reading.fluid != 0 && reading.entries[static_cast<size_t>(Entry::Gamma)]) return GammaForGasMessage("");
    return {};
}

}  // namespace

int RunSheet(CsvReader& reader, std::string_view name, std::FILE* out, std::FILE* err, char defaultSeparator,
             const SheetRunOptions& options)
{
    CsvWriter writer(out);
    int status = 0;
    try {
        std::vector<std::string> cells;
        // ReadHeader comes before the first field is written, so a bad header leaves no output
        // record behind.
        if (!reader.Next(cells)) throw CsvError(1, "the sheet is empty: it needs a header row");
        const std::vector<Column> columns = ReadHeader(cells);
        for (const std::string& header : cells) writer.Field(header);
        for (std::string_view result : kResultColumns) writer.Field(result);
        writer.Field("checks");
        writer.Field("error");
        writer.EndRecord();
        // RunSheetRows writes to the same `out` by itself, so the header record has to leave this
        // writer's buffer before the rows start.
        writer.Flush();

        // Gives the record's line number, or 0 at the end of the sheet. The line is asked for
        // right after Next, while it still belongs to this record.
        auto next = [&](std::vector<std::string>& row) -> long {
            if (!reader.Next(row)) return 0;
            const long line = reader.RecordLine();
            // A short or long row stops the whole sheet, unlike a bad cell, which costs only its
            // own row. One field under a three-column header gives "the row has 1 field, the
            // header 3".
            if (row.size() != columns.size())
                throw CsvError(line, "the row has " + IntegerText(static_cast<long long>(row.size())) +
                                         (row.size() == 1 ? " field" : " fields") + ", the header " +
                                         IntegerText(static_cast<long long>(columns.size())));
            return line;
        };
        // On the computing threads: `columns` is only read.
        auto write = [&columns, defaultSeparator](SheetWorker& worker, const std::vector<std::string>& row, long line,
                                                  CsvWriter& rowOut, std::string& rowErr) {
            // The input cells are repeated before the row is judged, so a row with a mistake still
            // shows what it held.
            for (const std::string& cell : row) rowOut.Field(cell);

            // A new Reading for each row carries nothing over from the row before, which lets rows
            // be computed on several threads.
            Reading reading;
            reading.separator = defaultSeparator;
            const std::string mistake = ReadRow(columns, row, reading);
            bool calculated = true;
            if (!mistake.empty()) {
                // The `<=` is deliberate: N result columns need N + 1 empty fields, the extra one
                // for "checks", so that the mistake lands under "error".
                for (size_t i = 0; i <= kResultColumns.size(); ++i) rowOut.Field({});  // results and checks
                rowOut.Field(mistake);
                (((rowErr += "line ") += IntegerText(line)) += ": ") += mistake;
                rowErr += '\n';
                calculated = false;
            } else {
                // The worker's box sink serves one row after another; unless it is cleared,
                // FirstText could give this row an earlier row's box.
                worker.boxes.Clear();
                worker.boxes.SetLine(line);
                // A reference into the worker's runner, not a copy, so the cells are written out
                // before this worker takes its next row.
                const RowResults& results = worker.rows.Run(reading);
                calculated = results.calculated;
                for (std::string_view value : results.values) rowOut.Field(value);
                rowOut.Field(results.checks);
                rowOut.Field(worker.boxes.FirstText());
            }
            rowOut.EndRecord();
            return calculated;
        };
        status = RunSheetRows(next, write, options, out, err);
    } catch (const CsvError& error) {
        // Sends out what the writer still holds before the message is printed. A CsvError from the
        // header or from `next` ends here, and its status 2 replaces whatever the rows would have
        // given.
        writer.Flush();
        std::string message = "quorelix-cli: ";
        ((message += name) += ": ") += error.Message();
        message += '\n';
        std::fwrite(message.data(), 1, message.size(), err);
        return 2;
    }
    return status;
}

}  // namespace quorelix::cli
