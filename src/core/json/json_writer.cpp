// JSON strings and numbers.
#include "core/json/json_writer.h"

#include "core/json/utf8.h"

namespace quorelix {
namespace {

// Builds JSON text by appending to the caller's string. The string writer walks the bytes,
// escaping quotes, backslashes and control characters, and copies a multi-byte sequence whole once
// its length is confirmed. The number writer trims blanks, then lets a grammar test choose between
// copying the text and writing null, so digits are never converted or rounded.
constexpr char kHex[] = "0123456789abcdef";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// JSON's number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i == s.size() || !IsDigit(s[i])) return false;
    // A leading zero must stand alone: "0.5" goes on, "05" is refused.
    if (s[i] == '0' && i + 1 < s.size() && IsDigit(s[i + 1])) return false;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i < s.size() && s[i] == '.') {
        if (++i == s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Steps past the exponent letter and an optional sign; the next test then refuses "1e" and
        // "1e+".
        if (++i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    return i == s.size();
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text, InvalidUtf8 invalid)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        // char may be signed, which would make 0xC3 negative, so it would pass as a control
        // character and index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            (out += '\\') += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            ((out += "\\u00") += kHex[byte >> 4]) += kHex[byte & 0xF];
        } else if (byte >= 0x80) {
            const size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                if (invalid == InvalidUtf8::Replace)
                    out += "\xEF\xBF\xBD";
                else
                    ((out += "\\udc") += kHex[byte >> 4]) += kHex[byte & 0xF];
                // Only one byte is consumed, so a valid character after a broken lead survives: E2
                // 41 gives one substitute, then "A".
                ++i;
                continue;
            }
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += c;
        }
        ++i;
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, std::string_view number)
{
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    if (IsJsonNumber(number))
        out += number;
    else
        out += "null";
}

}  // namespace quorelix
