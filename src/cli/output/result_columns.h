// The results of a reading as sheet columns. The values are cut out of the
// report lines themselves, so a sheet shows exactly the digits the window's
// panel shows, with the same formatting and no second copy of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorelix::cli {

inline constexpr std::array<std::string_view, 14> kResultColumns = {
    "A1_m2",  "A2_m2",    "H1_m",      "H2_m",      "P1_kgf_m2", "P2_kgf_m2", "V1_m_s",
    "V2_m_s", "ro_kg_m3", "ro1_kg_m3", "ro2_kg_m3", "Q_m3_s",    "Q_m3_h",    "W_kg_s"};

using ResultValueArray = std::array<std::string_view, kResultColumns.size()>;

inline constexpr size_t kFlowColumn = 11;    // Q, m3/s
inline constexpr size_t kHourlyColumn = 12;  // Q, m3/h: the second number of the gas flow line

// One value per column, without the padding; empty where the report has no
// such line (the other fluid kind, or an error stopped Calculate). The views
// point into `panel`.
ResultValueArray ResultValues(const std::vector<std::string>& panel);

// The values of one line after "Goals:" into their columns (views into `line`).
void TakeResultLine(std::string_view line, ResultValueArray& values);

// The symbol a result line names before its "=" at `equals` ("A1"), and the
// column of its (first) number; nothing for a symbol that is no result.
std::string_view SymbolBefore(std::string_view line, size_t equals);
std::optional<size_t> ResultColumnOf(std::string_view symbol);

// Where the numbers of a result line's format go, worked out from the format.
struct ResultLineLayout {
    // Each number is a word of its own right after "=" (or "(" on the flow
    // line): printed alone, it is what the panel's line would show. Every
    // result line of the report is so; a sheet's row whose line is not takes
    // the window's way.
    bool simple = false;
    struct Number {
        size_t column;
        size_t value;  // which of the line's values
        int precision;
    };
    std::vector<Number> numbers;  // none on a simple line that shows no result
};
ResultLineLayout LayoutOfResultLine(std::string_view format);

}  // namespace quorelix::cli
