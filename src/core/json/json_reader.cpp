// The strict JSON reader: recursive descent, bounded by the nesting limit.
#include "core/json/json_reader.h"

#include <algorithm>
#include <tuple>

#include "core/csv/integer_text.h"
#include "core/json/utf8.h"

namespace quorelix {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Accepts both cases and returns -1 for anything else, which Hex4 uses as its failure sign.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A single pass over the text with pos_ as the only moving state. Each parsing method starts at
// the first byte of its construct and leaves pos_ just after it. Errors leave by exception, so a
// partly filled value never reaches the caller.
class Reader {
public:
    Reader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    JsonValue Document()
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        // Depth counts the containers around a value, so the outermost value has 0 and an
        // outermost array or object enters level 1.
        JsonValue value = Value(0);
        SkipSpace();
        if (pos_ != text_.size()) Fail(pos_, "the document ends before this: nothing may follow it");
        return value;
    }

private:
    [[noreturn]] void Fail(size_t at, const std::string& reason) const
    {
        // Line and column are worked out only here, by rescanning from the start; parsing itself
        // tracks nothing but a byte offset.
        const JsonPosition position = JsonPositionOf(text_, at);
        throw JsonError(position.line, position.column, reason);
    }

    // Fails at the current position: "the text ends where X was expected"
    // at the end, else "X was expected".
    [[noreturn]] void Expected(const char* what) const
    {
        if (pos_ == text_.size()) Fail(pos_, std::string("the text ends where ") + what + " was expected");
        Fail(pos_, std::string(what) + " was expected");
    }

    void SkipSpace()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // Moves on only when the character matches, and is false at the end of the text, so callers
    // need no bounds test of their own.
    bool Take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Expects the space before the value to be skipped already, so that `offset` marks the value's
    // own first byte.
    JsonValue Value(int depth)
    {
        JsonValue value;
        value.offset = pos_;
        if (pos_ == text_.size()) Expected("a value");
        switch (text_[pos_]) {
            case '{':
                Object(value, depth + 1);
                break;
            case '[':
                Array(value, depth + 1);
                break;
            case '"':
                value.kind = JsonValue::Kind::String;
                String(value.text);
                break;
            case 't':
            case 'f':
            case 'n':
                Literal(value);
                break;
            default:
                if (text_[pos_] != '-' && !IsDigit(text_[pos_])) Expected("a value");
                value.kind = JsonValue::Kind::Number;
                Number(value.text);
        }
        return value;
    }

    // Bounds the recursion through Value, Object and Array, and so the stack a hostile or broken
    // text can use. With a limit of 2, [[1]] is read and [[[1]]] fails at the third bracket; the
    // call comes before pos_ moves so that the error points there.
    void Enter(int depth) const
    {
        if (depth > maxDepth_) Fail(pos_, "the values nest deeper than " + IntegerText(maxDepth_) + " levels");
    }

    void Object(JsonValue& value, int depth)
    {
        Enter(depth);
        value.kind = JsonValue::Kind::Object;
        ++pos_;
        SkipSpace();
        // An empty object can end only here. After a comma the loop insists on another key, so
        // {"a":1,} fails at the brace.
        if (Take('}')) return;
        std::vector<size_t> keyOffsets;
        for (;;) {
            if (pos_ == text_.size() || text_[pos_] != '"') Expected("a key in double quotes");
            // Noted before String moves past the key, so that a repeated key can be reported at
            // its opening quote.
            keyOffsets.push_back(pos_);
            std::string key;
            String(key);
            SkipSpace();
            if (!Take(':')) Expected("a ':'");
            SkipSpace();
            // keys and items grow together: keys[i] names items[i], which Find relies on.
            value.keys.push_back(std::move(key));
            value.items.push_back(Value(depth));
            SkipSpace();
            if (Take('}')) break;
            if (!Take(',')) Expected("a ',' or '}'");
            SkipSpace();
        }
        // Runs after the closing brace, so a syntax error inside the object is reported ahead of a
        // repeated key.
        CheckKeysOnce(value, keyOffsets);
    }

    // A key given twice is refused where it comes the second time. Sorting
    // keeps an object of many keys from taking quadratic time.
    void CheckKeysOnce(const JsonValue& value, const std::vector<size_t>& keyOffsets) const
    {
        // Indices are sorted instead of the keys, which leaves the members in document order.
        std::vector<size_t> order(value.keys.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // Equal keys are ordered by position, so the later one follows the earlier. For keys
            // b, a, b the order is 1, 0, 2, and the comparison of 2 with 0 reports the third key.
            return value.keys[a] != value.keys[b] ? value.keys[a] < value.keys[b] : a < b;
        });
        for (size_t i = 1; i < order.size(); ++i)
            if (value.keys[order[i]] == value.keys[order[i - 1]])
                Fail(keyOffsets[order[i]], "the key '" + value.keys[order[i]] + "' appears twice in one object");
    }

    void Array(JsonValue& value, int depth)
    {
        Enter(depth);
        value.kind = JsonValue::Kind::Array;
        ++pos_;
        SkipSpace();
        // As in Object, only an empty array may close here; a comma must be followed by a value.
        if (Take(']')) return;
        for (;;) {
            value.items.push_back(Value(depth));
            SkipSpace();
            if (Take(']')) return;
            if (!Take(',')) Expected("a ',' or ']'");
            SkipSpace();
        }
    }

    void Literal(JsonValue& value)
    {
        for (const auto& [word, kind, boolean] :
             {std::tuple{std::string_view("true"), JsonValue::Kind::Boolean, true},
              std::tuple{std::string_view("false"), JsonValue::Kind::Boolean, false},
              std::tuple{std::string_view("null"), JsonValue::Kind::Null, false}}) {
            // Only the word itself is compared. In "truex" the literal is taken, and the caller
            // then fails at the 'x', where it wants a separator, a bracket or the end.
            if (text_.substr(pos_, word.size()) == word) {
                value.kind = kind;
                value.boolean = boolean;
                pos_ += word.size();
                return;
            }
        }
        Expected("a value");
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    void Number(std::string& out)
    {
        // The number is checked but not converted: its text is kept as written, so no range or
        // precision is lost here.
        const size_t start = pos_;
        const auto digits = [&] {
            if (pos_ == text_.size() || !IsDigit(text_[pos_])) Expected("a digit");
            while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
        };
        // The sign is optional, so the result is ignored; a lone '-' then fails for want of a
        // digit.
        Take('-');
        if (Take('0')) {
            // Reported at the number's start, sign included: "-012" fails at the '-'.
            if (pos_ < text_.size() && IsDigit(text_[pos_])) Fail(start, "a number may not start with 0");
        } else {
            digits();
        }
        if (Take('.')) digits();
        if (Take('e') || Take('E')) {
            // Takes at most one sign, so "1e+-5" fails at the '-'.
            if (!Take('+')) Take('-');
            digits();
        }
        out.assign(text_.substr(start, pos_ - start));
    }

    unsigned Hex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = pos_ < text_.size() ? HexDigit(text_[pos_]) : -1;
            if (digit < 0) Expected("a hex digit of a \\u escape");
            code = code * 16 + static_cast<unsigned>(digit);
            ++pos_;
        }
        return code;
    }

    // Reads keys and string values alike, appending the decoded bytes to `out`. Each round copies
    // a plain run, then handles the one thing that stopped it: the closing quote, a multi-byte
    // character or an escape.
    void String(std::string& out)
    {
        ++pos_;  // the opening quote
        for (;;) {
            // A run of bytes that need no decoding is copied at once.
            const size_t runStart = pos_;
            while (pos_ < text_.size()) {
                const auto byte = static_cast<unsigned char>(text_[pos_]);
                // The byte is compared unsigned; as a signed char, a byte from 0x80 up would be
                // negative and pass for a control character.
                if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) break;
                ++pos_;
            }
            out.append(text_.substr(runStart, pos_ - runStart));
            if (pos_ == text_.size()) Expected("a '\"' closing the string");
            const char c = text_[pos_];
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos_;
                return;
            }
            if (byte < 0x20) Fail(pos_, "a control character in a string must be written as an escape");
            if (byte >= 0x80) {
                // Non-ASCII text is checked one sequence at a time and copied unchanged.
                const size_t length = Utf8SequenceLength(text_.substr(pos_));
                if (length == 0) Fail(pos_, "the text is not valid UTF-8");
                out.append(text_.substr(pos_, length));
                pos_ += length;
                continue;
            }
            Escape(out);
        }
    }

    void Escape(std::string& out)
    {
        const size_t start = pos_;
        ++pos_;  // the backslash
        if (pos_ == text_.size()) Expected("an escape");
        // pos_ is now past the letter, so the failures below use `start`, the place of the
        // backslash.
        const char c = text_[pos_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                break;
            default:
                Fail(start, "unknown escape '\\" + std::string(1, c) + "'");
        }
        const unsigned code = Hex4();
        if (code >= 0xD800 && code <= 0xDBFF) {
            const size_t low = pos_;
            if (text_.substr(pos_, 2) == "\\u") {
                pos_ += 2;
                const unsigned second = Hex4();
                if (second >= 0xDC00 && second <= 0xDFFF) {
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00));
                    return;
                }
            }
            // Reached both when no second escape follows and when the one that follows is no
            // second half; either way the error points at where it should have begun.
            Fail(low, "the escape '\\u" + std::string(text_.substr(start + 2, 4)) +
                          "' is not followed by the second half of its surrogate pair");
        }
        // Must come before the wider test below, which would refuse this range. DCE9 becomes the
        // single byte 0xE9, so a decoded string need not be valid UTF-8.
        if (code >= 0xDC80 && code <= 0xDCFF) {
            out += static_cast<char>(code - 0xDC00);  // a byte of a text that was not UTF-8
            return;
        }
        if (code >= 0xDC00 && code <= 0xDFFF)
            Fail(start, "the escape '\\u" + std::string(text_.substr(start + 2, 4)) +
                            "' is the second half of a surrogate pair without the first");
        AppendUtf8(out, code);
    }

    // A view, not a copy: the text must outlive the reader. The values built from it hold their
    // own strings.
    std::string_view text_;
    int maxDepth_;
    // Each step forward follows a check against the size, so pos_ never passes the end and
    // substr(pos_) cannot throw.
    size_t pos_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const
{
    // A linear search, returning a pointer into `items` that holds only as long as that vector is
    // neither changed nor destroyed. A value without keys, such as an array, gives null.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

JsonError::JsonError(long line, long column, const std::string& reason)
    : std::runtime_error("line " + IntegerText(line) + ", column " + IntegerText(column) + ": " + reason),
      line_(line),
      column_(column)
{
}

JsonValue ReadJson(std::string_view text, int maxDepth)
{
    return Reader(text, maxDepth).Document();
}

// Lines and columns count from 1, and columns count characters, not bytes. In "aé" followed by a
// newline, the newline is at offset 3 but column 3, since the two bytes of the é count once.
JsonPosition JsonPositionOf(std::string_view text, std::size_t offset)
{
    JsonPosition position{1, 1};
    // An offset beyond the text is taken as its end, which keeps the loop below in bounds.
    offset = std::min(offset, text.size());
    // A byte-order mark is no character an editor shows.
    const size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? std::min<size_t>(3, offset) : 0;
    for (size_t i = start; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++position.column;  // continuation bytes belong to the character before
        }
    }
    return position;
}

}  // namespace quorelix
