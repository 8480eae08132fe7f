// Reading the numbers of entry fields and sheet cells, with the user's decimal
// separator passed in. No locale-dependent C function is used, so the result
// does not depend on the process's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numeric/extended.h"

namespace quorelix {

// Reads a number: blanks, an optional sign, a mantissa of digits with at most
// one separator (a lone separator reads as 0), an optional exponent ("e"/"E",
// optional sign, digits that may be absent), blanks; nothing else. A value
// beyond the extended range is not a number. Returns nothing on failure.
std::optional<Extended> ParseNumber(std::string_view text, char separator);

// The same reading, the number written to `value` (left as it was when the
// text is no number). For a caller reading many numbers into an array: on the
// x87 an extended value returned in memory and copied from there waits for
// its store, and this writes each number once, where it is kept.
bool ReadNumber(std::string_view text, char separator, Extended& value);

// The strict reading: a text that is not a number raises ConvertError.
Extended TextToNumber(std::string_view text, char separator);

// The lenient reading: a text that is not a number gives `fallback`.
Extended TextToNumberOr(std::string_view text, Extended fallback, char separator);

}  // namespace quorelix
