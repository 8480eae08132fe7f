// Reading and writing the lab sheet file.
#include "core/lab/lab_csv.h"

#include <iterator>

#include "core/csv/csv_writer.h"
#include "core/csv/integer_text.h"
#include "core/lab/lab_columns.h"
#include "core/lab/lab_paste.h"
#include "core/numeric/number_reader.h"

namespace quorelix {
namespace {

// Turns CSV text into lab rows and lab rows into CSV text. Reading starts with the header, which
// ReadHeader checks and turns into a list of columns; each later record is stored cell by cell
// through that list, so the header must come first. Writing walks such a list the other way, after
// a header in the same order. Both directions reach a row's text through Cell and change decimal
// marks with Transcribe, except in notes.
std::string* Cell(LabRow& row, LabColumn column)
{
    switch (column) {
        case LabColumn::P1:
            return &row.P1;
        case LabColumn::P2:
            return &row.P2;
        case LabColumn::Volume:
            return &row.volume_L;
        case LabColumn::Time:
            return &row.time_s;
        case LabColumn::FlowRate:
            return &row.Q_m3_s;
        case LabColumn::Note:
            return &row.note;
    }
    return nullptr;
}

// Shares Cell's switch for rows that are const. The reference points into `row`, so it must not
// outlive it.
const std::string& Text(const LabRow& row, LabColumn column)
{
    return *Cell(const_cast<LabRow&>(row), column);  // only read
}

// A number's text with its decimal mark changed from `from` to `to`; any
// other text as it is.
std::string Transcribe(const std::string& text, char from, char to)
{
    // With ',' to '.', "1,5" becomes "1.5", while text that does not parse with `from`, such as a
    // word with a comma in it, comes back unchanged.
    if (from == to || !ParseNumber(text, from)) return text;
    std::string out = text;
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

// The header's columns; the pressure units it names go to `units`.
std::vector<LabColumn> ReadHeader(const std::vector<std::string>& names, LabSheetUnits* units)
{
    std::vector<LabColumn> columns;
    // Indexed by the value of a LabColumn, so each column's value must stay below the length of
    // kLabTypedColumns.
    bool seen[std::size(kLabTypedColumns)] = {};
    for (const std::string& name : names) {
        std::optional<LabColumnName> read;
        try {
            read = ReadLabColumnName(name);
        } catch (const LabColumnNameError& error) {
            throw CsvError(1, error.what());
        }
        if (!read)
            throw CsvError(1, "unknown column '" + name +
                                  "'; valid columns: P1, P2, volume_L, time_s, Q_m3_s, note (also volume, time, Q; a "
                                  "unit may follow in parentheses, as in 'P1 (mmHg)')");
        // Duplicates are found by column, not by spelling: "volume" and "volume_L" in one header
        // are the same column twice.
        bool& once = seen[static_cast<size_t>(read->column)];
        if (once) throw CsvError(1, "column '" + name + "' appears twice");
        once = true;
        columns.push_back(read->column);
        if (units != nullptr && read->column == LabColumn::P1) units->P1 = read->pressureUnit;
        if (units != nullptr && read->column == LabColumn::P2) units->P2 = read->pressureUnit;
    }
    const auto has = [&](LabColumn column) { return seen[static_cast<size_t>(column)]; };
    if (!has(LabColumn::P1) || !has(LabColumn::P2)) throw CsvError(1, "the sheet needs the columns P1 and P2");
    // True when exactly one of the two is there; both or neither passes.
    if (has(LabColumn::Volume) != has(LabColumn::Time))
        throw CsvError(1, "volume_L and time_s go together: the sheet has only one of them");
    // Volume stands for the pair here, since the check above has made sure that time_s is present
    // whenever volume_L is.
    if (!has(LabColumn::Volume) && !has(LabColumn::FlowRate))
        throw CsvError(1, "the sheet needs the measured flow: volume_L and time_s, or Q_m3_s");
    return columns;
}

// `columns` must be in the order in which the header was written, as the fields carry no names of
// their own.
void WriteRecord(CsvWriter& writer, const LabRow& row, const std::vector<LabColumn>& columns, char separator)
{
    for (LabColumn column : columns) {
        const std::string& text = Text(row, column);
        // A note is free text: "1,5" in a note stays so, while in a number cell it is written as
        // "1.5".
        writer.Field(column == LabColumn::Note ? text : Transcribe(text, separator, '.'));
    }
    writer.EndRecord();
}

}  // namespace

std::vector<LabRow> ReadLabSheet(CsvReader& reader, char separator, std::vector<std::string>* columns,
                                 LabSheetUnits* units, std::optional<char> delimiter)
{
    // "1,5;2,25" or "1.5,2.25": a semicolon sheet has no other use for the comma.
    reader.SetDelimiter(delimiter ? *delimiter : reader.DetectDelimiter());
    // Follows the delimiter in use, including one given by the caller: ';' means decimal commas,
    // and a tab would mean points.
    const char fileSeparator = reader.Delimiter() == ';' ? ',' : '.';
    std::vector<std::string> cells;
    if (!reader.Next(cells)) throw CsvError(1, "the sheet is empty: it needs a header row");
    // Collected locally, so that a refused header leaves the caller's `columns` and `units`
    // untouched. An error in a later row comes after both have been filled.
    LabSheetUnits headerUnits;
    const std::vector<LabColumn> fields = ReadHeader(cells, &headerUnits);
    if (columns != nullptr) *columns = cells;
    if (units != nullptr) *units = headerUnits;
    std::vector<LabRow> rows;
    while (reader.Next(cells)) {
        // The loop below indexes `cells` by the header's positions, so a shorter record must be
        // refused before it.
        if (cells.size() != fields.size())
            throw CsvError(reader.RecordLine(), "the row has " + IntegerText(static_cast<long long>(cells.size())) +
                                                    (cells.size() == 1 ? " field" : " fields") + ", the header " +
                                                    IntegerText(static_cast<long long>(fields.size())));
        LabRow row;
        for (size_t i = 0; i < fields.size(); ++i)
            *Cell(row, fields[i]) =
                fields[i] == LabColumn::Note ? cells[i] : Transcribe(cells[i], fileSeparator, separator);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LabRow> ReadLabSheet(std::string_view text, char separator, std::vector<std::string>* columns,
                                 LabSheetUnits* units, std::optional<char> delimiter)
{
    CsvReader reader(text);
    return ReadLabSheet(reader, separator, columns, units, delimiter);
}

std::string ExportLabSheet(const std::vector<LabRow>& rows, const LabMeter& meter)
{
    std::string text;
    CsvWriter writer(text);
    const std::vector<LabColumn> columns(std::begin(kLabTypedColumns), std::end(kLabTypedColumns));
    for (LabColumn column : columns) writer.Field(LabColumnHeader(column, meter));
    writer.EndRecord();
    for (const LabRow& row : rows) WriteRecord(writer, row, columns, meter.separator);
    writer.Flush();
    return text;
}

std::vector<std::string> LabSheetColumns(const std::vector<LabRow>& rows)
{
    bool volume = false;
    bool rate = false;
    bool note = false;
    for (const LabRow& row : rows) {
        // Either cell brings in both columns, because ReadHeader refuses a sheet with only one of
        // them.
        volume = volume || !row.volume_L.empty() || !row.time_s.empty();
        rate = rate || !row.Q_m3_s.empty();
        note = note || !row.note.empty();
    }
    std::vector<std::string> columns = {"P1", "P2"};
    // Rows without any flow still get volume_L and time_s: a header of P1 and P2 alone would be
    // refused on reading.
    if (volume || !rate) columns.insert(columns.end(), {"volume_L", "time_s"});
    if (rate) columns.push_back("Q_m3_s");
    if (note) columns.push_back("note");
    return columns;
}

std::vector<std::string> LabRowFileCells(const LabRow& row, const std::vector<std::string>& columns, char separator)
{
    std::vector<std::string> cells;
    for (const std::string& name : columns) {
        std::optional<LabColumnName> read;
        try {
            read = ReadLabColumnName(name);
        } catch (const LabColumnNameError&) {
        }
        // A name that is no column, or that was refused above, adds no cell, so the result can be
        // shorter than `columns`.
        if (!read) continue;
        const std::string& text = Text(row, read->column);
        cells.push_back(read->column == LabColumn::Note ? text : Transcribe(text, separator, '.'));
    }
    return cells;
}

std::string WriteLabSheet(const std::vector<LabRow>& rows, char separator)
{
    std::string text;
    CsvWriter writer(text);
    const std::vector<std::string> names = LabSheetColumns(rows);
    std::vector<LabColumn> columns;
    for (const std::string& name : names) {
        writer.Field(name);
        // Dereferenced without a test: the names come from LabSheetColumns, and each of them must
        // be one that ReadLabColumnName knows.
        columns.push_back(ReadLabColumnName(name)->column);
    }
    writer.EndRecord();
    for (const LabRow& row : rows) WriteRecord(writer, row, columns, separator);
    writer.Flush();
    return text;
}

}  // namespace quorelix
