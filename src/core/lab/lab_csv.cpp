// Reading and writing the lab sheet file.
#include "core/lab/lab_csv.h"

#include <array>

#include "core/csv/csv_writer.h"
#include "core/csv/integer_text.h"
#include "core/units/number_text.h"

namespace quorelix {
namespace {

enum class Field { P1, P2, Volume, Time, FlowRate, Note };

constexpr std::array<std::pair<std::string_view, Field>, 6> kColumns = {{{"P1", Field::P1},
                                                                         {"P2", Field::P2},
                                                                         {"volume_L", Field::Volume},
                                                                         {"time_s", Field::Time},
                                                                         {"Q_m3_s", Field::FlowRate},
                                                                         {"note", Field::Note}}};

std::string* Cell(LabRow& row, Field field)
{
    switch (field) {
        case Field::P1:
            return &row.P1;
        case Field::P2:
            return &row.P2;
        case Field::Volume:
            return &row.volume_L;
        case Field::Time:
            return &row.time_s;
        case Field::FlowRate:
            return &row.Q_m3_s;
        case Field::Note:
            return &row.note;
    }
    return nullptr;
}

// A number's text with its decimal mark changed from `from` to `to`; any
// other text as it is.
std::string Transcribe(const std::string& text, char from, char to)
{
    if (from == to || !ParseNumber(text, from)) return text;
    std::string out = text;
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

std::vector<Field> ReadHeader(const std::vector<std::string>& names)
{
    std::vector<Field> fields;
    bool seen[kColumns.size()] = {};
    for (const std::string& name : names) {
        size_t i = 0;
        while (i < kColumns.size() && kColumns[i].first != name) ++i;
        if (i == kColumns.size())
            throw CsvError(1, "unknown column '" + name + "'; valid columns: P1, P2, volume_L, time_s, Q_m3_s, note");
        if (seen[i]) throw CsvError(1, "column '" + name + "' appears twice");
        seen[i] = true;
        fields.push_back(kColumns[i].second);
    }
    if (!seen[0] || !seen[1]) throw CsvError(1, "the sheet needs the columns P1 and P2");
    if (seen[2] != seen[3]) throw CsvError(1, "volume_L and time_s go together: the sheet has only one of them");
    if (!seen[2] && !seen[4]) throw CsvError(1, "the sheet needs the measured flow: volume_L and time_s, or Q_m3_s");
    return fields;
}

}  // namespace

std::vector<LabRow> ReadLabSheet(CsvReader& reader, char separator, std::vector<std::string>* columns)
{
    std::vector<std::string> cells;
    if (!reader.Next(cells)) throw CsvError(1, "the sheet is empty: it needs a header row");
    const std::vector<Field> fields = ReadHeader(cells);
    if (columns != nullptr) *columns = cells;
    std::vector<LabRow> rows;
    while (reader.Next(cells)) {
        if (cells.size() != fields.size())
            throw CsvError(reader.RecordLine(), "the row has " + IntegerText(static_cast<long long>(cells.size())) +
                                                    (cells.size() == 1 ? " field" : " fields") + ", the header " +
                                                    IntegerText(static_cast<long long>(fields.size())));
        LabRow row;
        for (size_t i = 0; i < fields.size(); ++i)
            *Cell(row, fields[i]) = fields[i] == Field::Note ? cells[i] : Transcribe(cells[i], '.', separator);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LabRow> ReadLabSheet(std::string_view text, char separator, std::vector<std::string>* columns)
{
    CsvReader reader(text);
    return ReadLabSheet(reader, separator, columns);
}

std::vector<std::string> LabSheetColumns(const std::vector<LabRow>& rows)
{
    bool volume = false;
    bool rate = false;
    bool note = false;
    for (const LabRow& row : rows) {
        volume = volume || !row.volume_L.empty() || !row.time_s.empty();
        rate = rate || !row.Q_m3_s.empty();
        note = note || !row.note.empty();
    }
    std::vector<std::string> columns = {"P1", "P2"};
    if (volume || !rate) columns.insert(columns.end(), {"volume_L", "time_s"});
    if (rate) columns.push_back("Q_m3_s");
    if (note) columns.push_back("note");
    return columns;
}

std::vector<std::string> LabRowFileCells(const LabRow& row, const std::vector<std::string>& columns, char separator)
{
    std::vector<std::string> cells;
    LabRow copy = row;
    for (const std::string& name : columns) {
        for (const auto& [column, field] : kColumns) {
            if (column != name) continue;
            const std::string& text = *Cell(copy, field);
            cells.push_back(field == Field::Note ? text : Transcribe(text, separator, '.'));
        }
    }
    return cells;
}

std::string WriteLabSheet(const std::vector<LabRow>& rows, char separator)
{
    std::string text;
    CsvWriter writer(text);
    const std::vector<std::string> columns = LabSheetColumns(rows);
    for (const std::string& name : columns) writer.Field(name);
    writer.EndRecord();
    for (const LabRow& row : rows) {
        for (const std::string& cell : LabRowFileCells(row, columns, separator)) writer.Field(cell);
        writer.EndRecord();
    }
    writer.Flush();
    return text;
}

}  // namespace quorelix
