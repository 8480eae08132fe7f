// The CSV reader: a small state machine over a refilled block.
#include "core/csv/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "core/csv/integer_text.h"

namespace quorelix {

CsvError::CsvError(long line, const std::string& what)
    : std::runtime_error("line " + IntegerText(line) + ": " + what),
      line_(line),
      message_("line " + IntegerText(line) + ": " + what)
{
}

CsvReader::CsvReader(Source source, size_t blockSize)
    : source_(std::move(source)), buffer_(std::max<size_t>(blockSize, 3))
{
}

CsvReader::CsvReader(std::FILE* file)
    : CsvReader([file](char* buffer, size_t capacity) { return std::fread(buffer, 1, capacity, file); })
{
}

CsvReader::CsvReader(std::string_view text)
    : CsvReader([text, offset = size_t{0}](char* buffer, size_t capacity) mutable {
          const size_t n = std::min(capacity, text.size() - offset);
          std::memcpy(buffer, text.data() + offset, n);
          offset += n;
          return n;
      })
{
}

bool CsvReader::Fill()
{
    if (atEnd_) return false;
    pos_ = 0;
    end_ = source_(buffer_.data(), buffer_.size());
    if (end_ == 0) atEnd_ = true;
    return end_ != 0;
}

void CsvReader::SkipByteOrderMark()
{
    // The first three bytes, however small the blocks, so that a lone "\xEF"
    // or "\xEF\xBB" stays data.
    while (!atEnd_ && end_ < 3) {
        const size_t n = source_(buffer_.data() + end_, buffer_.size() - end_);
        if (n == 0) atEnd_ = true;
        end_ += n;
    }
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
}

void CsvReader::Start()
{
    if (started_) return;
    started_ = true;
    SkipByteOrderMark();
}

char CsvReader::DetectDelimiter()
{
    Start();
    // Top the first block up until it holds a whole line (or is full).
    auto lineEnd = [this] {
        const char* begin = buffer_.data() + pos_;
        const char* end = buffer_.data() + end_;
        for (const char* c = begin; c != end; ++c)
            if (*c == '\n' || *c == '\r') return true;
        return false;
    };
    while (!atEnd_ && end_ < buffer_.size() && !lineEnd()) {
        const size_t n = source_(buffer_.data() + end_, buffer_.size() - end_);
        if (n == 0) atEnd_ = true;
        end_ += n;
    }
    bool quoted = false;
    for (size_t i = pos_; i < end_; ++i) {
        const char c = buffer_[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == ',' || c == ';') return c;
        if (c == '\n' || c == '\r') break;
    }
    return ',';
}

int CsvReader::Peek()
{
    if (pos_ == end_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[pos_]);
}

bool CsvReader::SkipLineEnd()
{
    const int c = Peek();
    if (c == '\n') {
        Advance();
    } else if (c == '\r') {
        Advance();
        if (Peek() == '\n') Advance();
    } else {
        return false;
    }
    ++line_;
    return true;
}

bool CsvReader::Next(std::vector<std::string>& fields)
{
    Start();
    while (SkipLineEnd()) {
    }
    if (Peek() == EOF) return false;

    recordLine_ = line_;
    size_t count = 0;
    for (;;) {
        // One field; the strings of the previous record are reused.
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        int c = Peek();
        if (c == '"') {
            Advance();
            for (;;) {
                c = Peek();
                if (c == EOF) throw CsvError(recordLine_, "a quoted field is not closed");
                Advance();
                if (c == '"') {
                    if (Peek() != '"') break;
                    Advance();
                } else if (c == '\n' || (c == '\r' && Peek() != '\n')) {
                    ++line_;
                }
                field += static_cast<char>(c);
            }
            c = Peek();
            if (c != delimiter_ && c != '\n' && c != '\r' && c != EOF)
                throw CsvError(line_, "text after the closing quote of a field");
        } else {
            // Copy the run of plain characters in the block at once.
            for (;;) {
                if (pos_ == end_ && !Fill()) break;
                const char* begin = buffer_.data() + pos_;
                const char* stop = begin;
                const char* limit = buffer_.data() + end_;
                while (stop != limit && *stop != delimiter_ && *stop != '\n' && *stop != '\r' && *stop != '"') ++stop;
                field.append(begin, stop);
                pos_ += static_cast<size_t>(stop - begin);
                if (stop != limit) break;
            }
            if (Peek() == '"') throw CsvError(line_, "a quote inside a field that does not start with one");
        }
        c = Peek();
        if (c == delimiter_) {
            Advance();
            continue;
        }
        SkipLineEnd();
        break;
    }
    fields.resize(count);
    return true;
}

}  // namespace quorelix
