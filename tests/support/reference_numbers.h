// Slow references for the number reader's and the report's fast exact paths:
// the same results, always through the C library's conversions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numeric/decimal_digits.h"
#include "core/numeric/extended.h"

namespace quorelix::testing {

// LeadingDigitsAsInteger's digits as text, to compare with LeadingDigitsByPrinting.
DecimalDigits LeadingDigitsOf(Extended magnitude, int count);

// ParseNumber's reading, converted by strtold in the "C" locale: the same
// grammar (a text ParseNumber refuses gives nothing), the value from the library.
std::optional<Extended> ParseNumberByLibrary(std::string_view text, char separator);

// NumberToText's text, its digits always from exact printing and built as
// strings, step by step: the reference for the writer's integer path.
std::string NumberToTextByPrinting(Extended value, int digits, char separator);

// FormatFixed's "%W.Pf" field, always printed by the library.
std::string FormatFixedByLibrary(double value, int width, int precision);

}  // namespace quorelix::testing
