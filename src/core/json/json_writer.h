// Pieces of JSON text: strings that are valid UTF-8 JSON whatever bytes the
// input held, and the report's numbers as JSON numbers.
#pragma once

#include <string>
#include <string_view>

namespace quorelix {

// What AppendJsonString writes for a byte that is not part of valid UTF-8.
enum class InvalidUtf8 {
    Replace,  // U+FFFD: a report's strings, which are shown, never read back
    Escape,   // "\udc80" ... "\udcff", a lone low surrogate per byte, which
              // ReadJson turns back into that byte: a saved text comes back as it was
};

// `text` as a JSON string in quotes: quotes, backslashes and control
// characters escaped, valid UTF-8 kept as it is.
void AppendJsonString(std::string& out, std::string_view text, InvalidUtf8 invalid = InvalidUtf8::Replace);

// A number as the report prints it ("0.000531", "-12.500"), trimmed of
// blanks; "null" for what JSON has no number for ("+NAN", "-INF").
void AppendJsonNumber(std::string& out, std::string_view number);

}  // namespace quorelix
