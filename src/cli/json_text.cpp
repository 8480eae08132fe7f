// JSON strings and numbers.
#include "cli/json_text.h"

namespace quorelix::cli {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 if none.
size_t Utf8SequenceLength(std::string_view text)
{
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers and
    // miss each range below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unasked, so `text` must not be empty; AppendJsonString calls only with
    // a byte left.
    const unsigned char lead = byte(0);
    size_t length;
    unsigned char low = 0x80;   // the first continuation byte's range, narrowed
    unsigned char high = 0xBF;  // against overlong forms, surrogates and > U+10FFFF
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, and the reads below stay inside
    // it.
    if (text.size() < length) return 0;
    // Only the second byte has a narrowed range: E0 80 80 fails here, as 0x80 is below the 0xA0
    // set for the lead E0.
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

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
    // A zero may not lead further digits: "007" is refused, "0.5" goes on to the fraction.
    if (s[i] == '0' && i + 1 < s.size() && IsDigit(s[i + 1])) return false;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i < s.size() && s[i] == '.') {
        // Steps over the point and wants a digit after it, so "5." is refused.
        if (++i == s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        if (++i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    // Anything left over refuses the text: "1.5x" stops at the x with i at 3 of 4.
    return i == s.size();
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // The step is taken in the body, since a valid UTF-8 sequence moves on by its whole length and
    // other bytes by one.
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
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
                // These three bytes are U+FFFD in UTF-8. Only one input byte is skipped, so a
                // valid character right after a bad byte is still kept.
                out += "\xEF\xBF\xBD";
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

// Only blanks at the ends are trimmed before the grammar decides; an empty text becomes null as
// well.
void AppendJsonNumber(std::string& out, std::string_view number)
{
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    if (IsJsonNumber(number))
        out += number;
    else
        out += "null";
}

}  // namespace quorelix::cli
