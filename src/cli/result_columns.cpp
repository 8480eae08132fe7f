// Cutting the values out of the result lines. Every result line reads
// "<description> <symbol>= <number> <unit>"; the gas flow-rate line carries
// the hourly flow as a second number in parentheses.
#include "cli/result_columns.h"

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

ResultValueArray ResultValues(const std::vector<std::string>& panel)
{
    ResultValueArray values{};
    size_t i = 0;
    while (i < panel.size() && panel[i] != "Goals:") ++i;
    for (++i; i < panel.size(); ++i) TakeResultLine(panel[i], values);
    return values;
}

}  // namespace quorelix::cli
