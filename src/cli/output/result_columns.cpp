// Cutting the values out of the result lines. Every result line reads
// "<description> <symbol>= <number> <unit>"; the gas flow-rate line carries
// the hourly flow as a second number in parentheses.
#include "cli/output/result_columns.h"

#include "core/flow/report_line.h"

namespace quorelix::cli {
namespace {

// The column of each symbol's (first) number.
struct SymbolColumn {
    std::string_view symbol;
    size_t column;
};

constexpr std::array<SymbolColumn, 13> kSymbols = {{
    {"A1", 0},
    {"A2", 1},
    {"H1", 2},
    {"H2", 3},
    {"P1", 4},
    {"P2", 5},
    {"V1", 6},
    {"V2", 7},
    {"ro", 8},
    {"ro1", 9},
    {"ro2", 10},
    {"Q", 11},
    {"W", 13},
}};

// The blank-delimited word that starts at or after `from`.
std::string_view WordAt(std::string_view line, size_t from)
{
    const size_t begin = line.find_first_not_of(' ', from);
    if (begin == std::string_view::npos) return {};
    const size_t end = line.find(' ', begin);
    return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

bool BlanksOnly(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::string_view SymbolBefore(std::string_view line, size_t equals)
{
    const size_t symbolStart = line.rfind(' ', equals);
    const size_t begin = symbolStart == std::string_view::npos ? 0 : symbolStart + 1;
    return line.substr(begin, equals - begin);
}

std::optional<size_t> ResultColumnOf(std::string_view symbol)
{
    for (const SymbolColumn& entry : kSymbols)
        if (entry.symbol == symbol) return entry.column;
    return std::nullopt;
}

void TakeResultLine(std::string_view line, ResultValueArray& values)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::optional<size_t> column = ResultColumnOf(SymbolBefore(line, equals));
    if (!column) return;
    values[*column] = WordAt(line, equals + 1);
    const size_t parenthesis = line.find('(', equals);
    if (*column == kFlowColumn && parenthesis != std::string_view::npos)
        values[kHourlyColumn] = WordAt(line, parenthesis + 1);
}

ResultLineLayout LayoutOfResultLine(std::string_view format)
{
    ResultLineLayout layout;
    std::vector<FixedConversion> conversions;
    size_t at = 0;
    while (const std::optional<FixedConversion> conversion = NextConversion(format, at)) {
        if (conversion->end > format.size() || format[conversion->end - 1] != 'f') return layout;
        conversions.push_back(*conversion);
        at = conversion->end;
    }
    // Literal text everywhere but in the conversions, so that "=" and "("
    // sit in the line where they sit in the format.
    const size_t equals = format.find('=');
    if (equals == std::string_view::npos) {
        layout.simple = true;  // no result on this line
        return layout;
    }
    for (const FixedConversion& conversion : conversions)
        if (conversion.begin < equals && equals < conversion.end) return layout;
    if (!conversions.empty() && conversions.front().begin < equals) return layout;
    const std::optional<size_t> column = ResultColumnOf(SymbolBefore(format, equals));
    if (!column) {
        layout.simple = true;
        return layout;
    }
    // A number alone in its word: blanks before it, a blank or the end after.
    auto wordAfter = [&](size_t from, size_t value, size_t into) {
        if (value >= conversions.size()) return false;
        const FixedConversion& conversion = conversions[value];
        if (conversion.begin < from || !BlanksOnly(format.substr(from, conversion.begin - from))) return false;
        if (conversion.end < format.size() && format[conversion.end] != ' ') return false;
        layout.numbers.push_back({into, value, conversion.precision});
        return true;
    };
    if (!wordAfter(equals + 1, 0, *column)) return layout;
    if (*column == kFlowColumn) {
        const size_t parenthesis = format.find('(', equals);
        if (parenthesis != std::string_view::npos && !wordAfter(parenthesis + 1, 1, kHourlyColumn)) return layout;
    }
    layout.simple = true;
    return layout;
}

ResultValueArray ResultValues(const std::vector<std::string>& panel)
{
    ResultValueArray values{};
    size_t i = 0;
    while (i < panel.size() && panel[i] != "Goals:") ++i;
    for (++i; i < panel.size(); ++i) TakeResultLine(panel[i], values);
    return values;
}

}  // namespace quorelix::cli
