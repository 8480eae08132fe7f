// Pieces of JSON text for --format json: strings that are valid UTF-8 JSON
// whatever bytes the input held, and the report's numbers as JSON numbers.
#pragma once

#include <string>
#include <string_view>

namespace quorelix::cli {

// `text` as a JSON string in quotes: quotes, backslashes and control
// characters escaped; a byte that is not part of valid UTF-8 becomes U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// A number as the report prints it ("0.000531", "-12.500"), trimmed of
// blanks; "null" for what JSON has no number for ("+NAN", "-INF").
void AppendJsonNumber(std::string& out, std::string_view number);

}  // namespace quorelix::cli
