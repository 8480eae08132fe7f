// A strict JSON reader (RFC 8259) for files the program writes and reads back:
// UTF-8 only, no comments, no trailing commas, no key twice in an object,
// nesting limited so that hostile input cannot exhaust the stack. The whole
// text is read into a tree of values in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorelix {

struct JsonValue {
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    // A string's bytes (escapes decoded; "\udc80" ... "\udcff" alone give the
    // bytes 0x80 ... 0xFF, see InvalidUtf8::Escape); a number's text as written.
    std::string text;
    std::vector<JsonValue> items;   // an array's items, or an object's values
    std::vector<std::string> keys;  // an object's keys, one per item, in the text's order
    std::size_t offset = 0;         // where the value starts in the text

    // An object's value under `key`; nothing when it has none.
    const JsonValue* Find(std::string_view key) const;
};

// Text that is not JSON: what() is "line 3, column 7: a ',' or '}' was
// expected", columns counted in characters from 1.
class JsonError : public std::runtime_error {
public:
    JsonError(long line, long column, const std::string& reason);
    long Line() const { return line_; }
    long Column() const { return column_; }

private:
    long line_;
    long column_;
};

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxJsonDepth = 64;

// Reads one value filling the whole text (white space around it and a UTF-8
// byte-order mark at the start allowed); throws JsonError.
JsonValue ReadJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// The line and column (1-based, columns in characters) of a byte offset.
struct JsonPosition {
    long line;
    long column;
};
JsonPosition JsonPositionOf(std::string_view text, std::size_t offset);

}  // namespace quorelix
