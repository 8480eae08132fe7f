// Report lines: a C-style format with "%W.Pf" conversions filled with double
// values exactly as the C library prints them (the exact decimal value of the
// double, ties to even, every digit of a huge value), always with a point as
// decimal mark. Not-a-number and infinite values print as "+NAN", "-NAN",
// "+INF", "-INF", right-aligned in the field.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/state/form_view.h"

namespace quorelix {

// One "%W.Pf" field.
std::string FormatFixed(double value, int width, int precision);

// The format with each "%W.Pf" replaced by the next value.
std::string FormatReport(std::string_view format, std::initializer_list<double> values);

// Formats into CalcState.LineBuffer and appends that text to the results panel.
void AppendReportLine(FormView& view, std::string_view format, std::initializer_list<double> values = {});

}  // namespace quorelix
