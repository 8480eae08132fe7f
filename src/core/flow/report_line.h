// Report lines: a C-style format with "%W.Pf" conversions filled with double
// values as core/numeric/fixed_number.h prints them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/form_view.h"

namespace quorelix {

// A "%W.Pf" conversion in a format: where it starts and ends, its width and
// precision ("%f": precision 6).
struct FixedConversion {
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;
    int precision = 6;
};

// The first conversion at or after `from`; nothing when there is none.
std::optional<FixedConversion> NextConversion(std::string_view format, std::size_t from);

// The format with each "%W.Pf" replaced by the next value.
std::string FormatReport(std::string_view format, std::initializer_list<double> values);

// Formats into CalcState.LineBuffer and appends that text to the results panel.
void AppendReportLine(FormView& view, std::string_view format, std::initializer_list<double> values = {});

}  // namespace quorelix
