// The report-line formatter.
#include "flow/report_line.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/calc_state.h"

namespace quorelix {

// The width is a minimum: shorter numbers are padded with blanks on the left, longer ones are kept
// whole, so a large value widens its column instead of losing digits.
std::string FormatFixed(double value, int width, int precision)
{
    std::string number;
    // Handled apart because to_chars spells these in lower case and without a plus sign.
    if (std::isnan(value) || std::isinf(value)) {
        number = std::signbit(value) ? "-" : "+";
        number += std::isnan(value) ? "NAN" : "INF";
    } else {
        // 309 integer digits, a sign, a point and the decimals at the most.
        std::vector<char> buffer(static_cast<size_t>(precision) + 320);
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, precision);
        // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
        number.assign(buffer.data(), result.ptr);
    }
    if (static_cast<int>(number.size()) < width)
        number.insert(0, static_cast<size_t>(width) - number.size(), ' ');
    return number;
}

// Copies the literal text and replaces each conversion with the next value: "Q = %8.3f" with
// 3.14159 gives "Q = ", three blanks and "3.142".
std::string FormatReport(std::string_view format, std::initializer_list<double> values)
{
    std::string line;
    auto next = values.begin();
    size_t i = 0;
    while (i < format.size()) {
        const size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            line.append(format.substr(i));
            break;
        }
        line.append(format.substr(i, percent - i));
        // "%W.Pf"
        int width = 0;
        // Six decimals hold only when there is no point; a point without digits, as in "%5.f",
        // means none.
        int precision = 6;
        size_t j = percent + 1;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') width = width * 10 + (format[j++] - '0');
        if (j < format.size() && format[j] == '.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                precision = precision * 10 + (format[j++] - '0');
        }
        // Stepped over without being looked at, so a format may hold only f conversions.
        ++j;  // the 'f'
        // Once the values run out, the remaining conversions print 0; surplus values are ignored.
        line += FormatFixed(next != values.end() ? *next++ : 0.0, width, precision);
        i = j;
    }
    return line;
}

void AppendReportLine(FormView& view, std::string_view format, std::initializer_list<double> values)
{
    const std::string line = FormatReport(format, values);
    // The line buffer keeps the last line formatted, cut to its size if need be.
    const size_t length = std::min(line.size(), sizeof CalcState.LineBuffer - 1);
    std::memcpy(CalcState.LineBuffer, line.data(), length);
    CalcState.LineBuffer[length] = '\0';
    // The view gets the whole line, even where the buffer's copy was cut.
    view.AppendResult(line);
}

}  // namespace quorelix
