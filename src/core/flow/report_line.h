// Report lines: a C-style format with "%W.Pf" conversions filled with double
// values exactly as the C library prints them (the exact decimal value of the
// double, ties to even, every digit of a huge value), always with a point as
// decimal mark. Not-a-number and infinite values print as "+NAN", "-NAN",
// "+INF", "-INF", right-aligned in the field.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/form_view.h"

namespace quorelix {

// One "%W.Pf" field.
std::string FormatFixed(double value, int width, int precision);

// The longest number WriteFixedNumber writes, for a precision up to 40.
inline constexpr std::size_t kFixedNumberRoom = 400;

// The number of one "%W.Pf" field without its padding blanks, written at
// `out` (room for kFixedNumberRoom characters, of which those after the
// number may be overwritten too); returns its end.
char* WriteFixedNumber(char* out, double value, int precision);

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

// Formats into CalcState.LineBuffer and appends that text to the results
// panel; a view that takes the line's values itself gets them unformatted.
void AppendReportLine(FormView& view, std::string_view format, std::initializer_list<double> values = {});

}  // namespace quorelix
