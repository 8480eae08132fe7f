// Planning a paste into the lab sheet: splitting the block, telling a header
// line from readings, and refusing a block that does not fit.
#include "core/lab/lab_paste.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/csv/integer_text.h"
#include "core/lab/lab_columns.h"
#include "core/numeric/number_reader.h"

namespace quorelix {
namespace {

using Line = std::vector<std::string>;

// The lines and their tab-separated cells. A cell a spreadsheet quoted (it
// holds a tab, a line end or a quote) is unquoted, "" giving ", when its
// closing quote ends the cell; any other quote is text.
std::vector<Line> SplitBlock(std::string_view text)
{
    std::vector<Line> lines;
    Line line;
    std::string cell;
    size_t i = 0;
    const size_t n = text.size();
    const auto endLine = [&] {
        line.push_back(std::move(cell));
        cell.clear();
        lines.push_back(std::move(line));
        line.clear();
    };
    while (i < n) {
        if (cell.empty() && text[i] == '"') {
            // Look for the closing quote; the cell is quoted only if it ends there.
            std::string unquoted;
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == '"') {
                    if (j + 1 < n && text[j + 1] == '"') {
                        unquoted += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                unquoted += text[j++];
            }
            if (closed && (j == n || text[j] == '\t' || text[j] == '\n' || text[j] == '\r')) {
                cell = std::move(unquoted);
                i = j;
                if (i == n) break;
            } else {
                cell += text[i++];
                continue;
            }
        }
        const char c = text[i];
        if (c == '\t') {
            line.push_back(std::move(cell));
            cell.clear();
            ++i;
        } else if (c == '\n' || c == '\r') {
            i += c == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
            endLine();
        } else {
            cell += c;
            ++i;
        }
    }
    // A last line without a line end; a block ending in a line end has no empty last row.
    if (!cell.empty() || !line.empty()) endLine();
    return lines;
}

// The cells without the empty ones at the end.
size_t Width(const Line& line)
{
    size_t width = line.size();
    while (width > 0 && line[width - 1].empty()) --width;
    return width;
}

std::string Count(size_t n, const char* one, const char* many)
{
    return IntegerText(static_cast<long long>(n)) + " " + (n == 1 ? one : many);
}

LabPastePlan Refused(std::string error)
{
    LabPastePlan plan;
    plan.error = std::move(error) + " Nothing was pasted.";
    return plan;
}

// The first line as a header: a column for each cell (nothing under an
// empty cell), or nothing when a non-empty cell names no column. Throws
// LabColumnNameError for a column name with a unit it cannot have.
std::optional<std::vector<std::optional<LabColumnName>>> ReadHeaderLine(const Line& line)
{
    std::vector<std::optional<LabColumnName>> columns;
    bool any = false;
    for (const std::string& cell : line) {
        if (cell.find_first_not_of(" \t") == std::string::npos) {
            columns.emplace_back();
            continue;
        }
        std::optional<LabColumnName> name = ReadLabColumnName(cell);
        if (!name) return std::nullopt;
        columns.push_back(name);
        any = true;
    }
    if (!any) return std::nullopt;
    return columns;
}

LabPastePlan PlanNamed(const std::vector<Line>& lines, const std::vector<std::optional<LabColumnName>>& header,
                       const LabMeter& meter)
{
    bool seen[std::size(kLabTypedColumns)] = {};
    for (const std::optional<LabColumnName>& name : header) {
        if (!name) continue;
        bool& once = seen[static_cast<size_t>(name->column)];
        if (once)
            return Refused("The block's first line names " + std::string(LabColumnShortName(name->column)) + " twice.");
        once = true;
        if (!name->pressureUnit) continue;
        const bool p1 = name->column == LabColumn::P1;
        const std::int32_t sheetUnit = p1 ? meter.unitP1 : meter.unitP2;
        if (*name->pressureUnit != sheetUnit) {
            const std::string title(LabColumnShortName(name->column));
            return Refused("The block's " + title + " is in " + PressureUnitName(*name->pressureUnit) +
                           ", the sheet's in " + PressureUnitName(sheetUnit) + ": set the sheet's " + title +
                           " unit first.");
        }
    }

    LabPastePlan plan;
    plan.named = true;
    plan.rows = lines.size() - 1;
    for (size_t row = 0; row < plan.rows; ++row) {
        const Line& line = lines[row + 1];
        if (Width(line) > header.size())
            return Refused("Line " + IntegerText(static_cast<long long>(row + 2)) + " of the block has " +
                           Count(Width(line), "cell", "cells") + ", its first line names " +
                           Count(header.size(), "column", "columns") + ".");
        for (size_t i = 0; i < line.size() && i < header.size(); ++i) {
            if (!header[i]) {
                if (!line[i].empty())
                    return Refused("Column " + IntegerText(static_cast<long long>(i + 1)) +
                                   " of the block has no name in its first line.");
                continue;
            }
            plan.cells.push_back({row, header[i]->column, line[i]});
        }
    }
    return plan;
}

LabPastePlan PlanPlain(const std::vector<Line>& lines, LabColumn start)
{
    const auto first = std::find(std::begin(kLabTypedColumns), std::end(kLabTypedColumns), start);
    const size_t room = static_cast<size_t>(std::end(kLabTypedColumns) - first);
    size_t widest = 0;
    for (const Line& line : lines) widest = std::max(widest, Width(line));
    if (widest > room)
        return Refused("The block has " + Count(widest, "column", "columns") + ", but from " +
                       std::string(LabColumnShortName(start)) + " on the sheet has " +
                       Count(room, "typed column", "typed columns") + ".");

    LabPastePlan plan;
    plan.rows = lines.size();
    for (size_t row = 0; row < lines.size(); ++row)
        for (size_t i = 0; i < lines[row].size() && i < room; ++i) plan.cells.push_back({row, first[i], lines[row][i]});
    return plan;
}

}  // namespace

LabPastePlan PlanLabPaste(std::string_view text, LabColumn start, const LabMeter& meter)
{
    const std::vector<Line> lines = SplitBlock(text);
    if (lines.empty()) return {};
    std::optional<std::vector<std::optional<LabColumnName>>> header;
    try {
        header = ReadHeaderLine(lines[0]);
    } catch (const LabColumnNameError& error) {
        return Refused("The block's first line: " + std::string(error.what()) + ".");
    }
    LabPastePlan plan = header ? PlanNamed(lines, *header, meter) : PlanPlain(lines, start);
    // Copied from a sheet (or a spreadsheet) of the other decimal separator:
    // a number that reads only with the other mark is written with the sheet's.
    const char other = meter.separator == ',' ? '.' : ',';
    for (LabPasteCell& cell : plan.cells) {
        if (cell.column == LabColumn::Note || ParseNumber(cell.text, meter.separator) || !ParseNumber(cell.text, other))
            continue;
        std::replace(cell.text.begin(), cell.text.end(), other, meter.separator);
    }
    return plan;
}

}  // namespace quorelix
