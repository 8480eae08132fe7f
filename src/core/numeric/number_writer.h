// Writing the numbers of entry fields, with the user's decimal separator
// passed in. No locale-dependent C function is used, so the text does not
// depend on the process's locale.
#pragma once

#include <optional>
#include <string>

#include "core/numeric/extended.h"

namespace quorelix {

// General format with `digits` significant digits, halves away from zero:
// "0", "0.026", "101325", "1.23457E6", "2.6E-5".
std::string NumberToText(Extended value, int digits, char separator);

// The number NumberToText(value, digits, s) reads back as (TextToNumber with
// the same s), without writing the text; nothing for a value whose text takes
// more than one exact step to read (not finite, or beyond 10^27 in scale).
std::optional<Extended> NumberReadBack(Extended value, int digits);

}  // namespace quorelix
