// Fixed-point numbers as the C library's "%W.Pf" prints a double: the exact
// decimal value of the double rounded half to even, every digit of a huge
// value, always with a point as decimal mark. Not-a-number and infinite values
// print as "+NAN", "-NAN", "+INF", "-INF", right-aligned in the field.
//
// Two printers give these digits: the exact general one, and for the report's
// usual numbers (2, 3 or 6 decimals, eight digits at most) the fast one of
// usual_fixed_number.h, which the sheet needs for its dozen numbers a row and
// which the general one checks in the tests.
#pragma once

#include <cstddef>
#include <string>

namespace quorelix {

// The most digits printed after the point; a larger precision prints this many.
inline constexpr int kMaxFixedPrecision = 40;

// One "%W.Pf" field at `out` (room for 360 + precision characters, the width
// cut to 300); returns its end.
char* WriteFixedField(char* out, double value, int width, int precision);

// One "%W.Pf" field.
std::string FormatFixed(double value, int width, int precision);

// The longest number WriteFixedNumber writes, for a precision up to 40.
inline constexpr std::size_t kFixedNumberRoom = 400;

// The number of one "%W.Pf" field without its padding blanks, written at
// `out` (room for kFixedNumberRoom characters, of which those after the
// number may be overwritten too); returns its end.
char* WriteFixedNumber(char* out, double value, int precision);

}  // namespace quorelix
