// The report-line formatter.
#include "core/flow/report_line.h"

#include <algorithm>
#include <cstring>

#include "core/numeric/fixed_number.h"
#include "core/state/calc_state.h"

namespace quorelix {

// For "%8.3f" at position 0 this gives begin 0, width 8, precision 3 and end 5, the position just
// after the 'f'.
std::optional<FixedConversion> NextConversion(std::string_view format, size_t from)
{
    const size_t percent = format.find('%', from);
    if (percent == std::string_view::npos) return std::nullopt;
    // "%W.Pf"
    FixedConversion conversion;
    conversion.begin = percent;
    size_t j = percent + 1;
    // The bound is tested before each digit, so the width stops at four digits and the int cannot
    // overflow; the precision is held the same way.
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && conversion.width < 1000)
        conversion.width = conversion.width * 10 + (format[j++] - '0');
    if (j < format.size() && format[j] == '.') {
        // A point replaces the default of 6 even when no digit follows, so "%8.f" has precision 0.
        conversion.precision = 0;
        ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && conversion.precision < 1000)
            conversion.precision = conversion.precision * 10 + (format[j++] - '0');
    }
    // The character is skipped without being checked, so formats may use '%' only for these
    // conversions. For a format that ends early, `end` is one past its size, which still stops the
    // loop in FormatReport.
    conversion.end = j + 1;  // the 'f'
    return conversion;
}

std::string FormatReport(std::string_view format, std::initializer_list<double> values)
{
    std::string line;
    line.reserve(format.size() + values.size() * 16);
    auto next = values.begin();
    size_t i = 0;
    while (i < format.size()) {
        const std::optional<FixedConversion> conversion = NextConversion(format, i);
        if (!conversion) {
            line.append(format.substr(i));
            break;
        }
        line.append(format.substr(i, conversion->begin - i));
        // A double has up to 309 digits before the point, so 400 leaves room for them with the
        // sign and the point, and for a width of 300.
        char field[400 + kMaxFixedPrecision];
        // Values are taken in order; a conversion with no value left prints 0, and surplus values
        // are ignored.
        const char* end = WriteFixedField(field, next != values.end() ? *next++ : 0.0, std::min(conversion->width, 300),
                                          conversion->precision);
        line.append(field, static_cast<size_t>(end - field));
        i = conversion->end;
    }
    return line;
}

void AppendReportLine(FormView& view, std::string_view format, std::initializer_list<double> values)
{
    std::string line = FormatReport(format, values);
    // The line buffer keeps the last line formatted, cut to its size if need be.
    const size_t length = std::min(line.size(), sizeof CalcState.LineBuffer - 1);
    std::memcpy(CalcState.LineBuffer, line.data(), length);
    CalcState.LineBuffer[length] = '\0';
    // Only the buffer's copy is cut; the panel gets the whole line. The move comes last because
    // the copy above reads from `line`.
    view.AppendResult(std::move(line));
}

}  // namespace quorelix
