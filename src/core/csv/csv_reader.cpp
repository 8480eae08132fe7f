// The CSV reader: a small state machine over a refilled block.
#include "core/csv/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "core/csv/byte_vectors.h"
#include "core/csv/integer_text.h"

namespace quorelix {

CsvError::CsvError(long line, const std::string& what)
    : std::runtime_error("line " + IntegerText(line) + ": " + what),
      line_(line),
      message_("line " + IntegerText(line) + ": " + what)
{
}

CsvReader::CsvReader(Source source, size_t blockSize)
    : source_(std::move(source)), capacity_(std::max<size_t>(blockSize, 3)), buffer_(capacity_ + bytevectors::kSize)
{
    SetDelimiter(delimiter_);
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

void CsvReader::SetDelimiter(char delimiter)
{
    delimiter_ = delimiter;
    // A delimiter that is also a line end or a quote is left to ReadRecord.
    splitPlain_ = delimiter != '\n' && delimiter != '\r' && delimiter != '"';
}

bool CsvReader::Fill()
{
    if (atEnd_) return false;
    pos_ = 0;
    end_ = source_(buffer_.data(), capacity_);
    if (end_ == 0) atEnd_ = true;
    return end_ != 0;
}

void CsvReader::SkipByteOrderMark()
{
    // The first three bytes, however small the blocks, so that a lone "\xEF"
    // or "\xEF\xBB" stays data.
    while (!atEnd_ && end_ < 3) {
        const size_t n = source_(buffer_.data() + end_, capacity_ - end_);
        if (n == 0) atEnd_ = true;
        end_ += n;
    }
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
}

void CsvReader::StartReading()
{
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
    while (!atEnd_ && end_ < capacity_ && !lineEnd()) {
        const size_t n = source_(buffer_.data() + end_, capacity_ - end_);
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

bool CsvReader::Next(CsvFields& fields)
{
    Start();
    while (SkipLineEnd()) {
    }
    if (Peek() == EOF) return false;

    recordLine_ = line_;
    const size_t count = fields.Size();
    try {
        if (!splitPlain_ || !SplitPlainRecord(fields)) ReadRecord(fields);
        SkipLineEnd();
    } catch (...) {
        fields.Truncate(count);
        throw;
    }
    return true;
}

bool CsvReader::Next(std::vector<std::string>& fields)
{
    record_.Clear();
    if (!Next(record_)) return false;
    fields.resize(record_.Size());
    for (size_t i = 0; i < fields.size(); ++i) fields[i].assign(record_[i]);
    return true;
}

// Nearly every record of a sheet: no quote, and its line end in the block.
// Sixteen bytes at a time, it finds the delimiters and the end; the record
// is copied at once, its delimiters and line end with it. Consumes nothing
// and returns false for any other record.
bool CsvReader::SplitPlainRecord(CsvFields& fields)
{
    using namespace bytevectors;
    constexpr size_t kBlockEnds = kSize + 1;  // the ends a block can give, and the record's last
    buffer_[end_] = '\n';                     // stops the scan at the end of the block
    const char* const begin = buffer_.data() + pos_;
    const char* const end = buffer_.data() + end_;
    const unsigned char delimiter = static_cast<unsigned char>(delimiter_);
    const size_t base = fields.size_;
    const size_t first = fields.count_;
    size_t count = first;
    size_t* ends = fields.EndsRoom(kBlockEnds);
    size_t endsRoom = fields.EndsCapacity();
    char* text = fields.TextRoom(base, kSize);
    size_t textRoom = fields.text_.size();
    // The ends of the fields at the delimiters `found` marks, from `at` on.
    auto add = [&](std::uint64_t found, size_t at) {
        for (; found != 0; found &= found - 1) ends[count++] = at + FirstIndex(found);
    };
    const char* c = begin;
    size_t at = base;  // where the bytes at `c` go in the text
    for (;;) {
        // Whole blocks are read up to the one holding the stop, at most 15
        // bytes past it (the buffer has room), and copied to the text whole
        // (bytes past the record's end are room).
        const Bytes bytes = Load(c);
        Store(text + at, bytes);
        const Matches stops = HighBits((bytes == '\n') | (bytes == '\r') | (bytes == '"'));
        const Matches delimiters = HighBits(bytes == delimiter);
        if ((stops.first | stops.second) == 0) {
            add(delimiters.first, at);
            add(delimiters.second, at + 8);
            c += kSize;
            at += kSize;
            if (endsRoom - count < kBlockEnds || textRoom - at < kSize) {
                fields.count_ = count;
                ends = fields.EndsRoom(kBlockEnds);
                endsRoom = fields.EndsCapacity();
                text = fields.TextRoom(at, kSize);
                textRoom = fields.text_.size();
            }
            continue;
        }
        // The delimiters before the first stop (the bits below its lowest),
        // and the stop.
        size_t stop;
        if (stops.first != 0) {
            add(delimiters.first & ((stops.first & -stops.first) - 1), at);
            stop = FirstIndex(stops.first);
        } else {
            add(delimiters.first, at);
            add(delimiters.second & ((stops.second & -stops.second) - 1), at + 8);
            stop = 8 + FirstIndex(stops.second);
        }
        c += stop;
        at += stop;
        break;
    }
    if (c == end || *c == '"') {
        fields.count_ = first;
        return false;
    }
    ends[count++] = at;
    fields.count_ = count;
    fields.size_ = at + 1;  // with the line end after the last field
    pos_ += static_cast<size_t>(c - begin);
    return true;
}

// Any record, byte by byte across blocks; stops before the line end.
void CsvReader::ReadRecord(CsvFields& fields)
{
    const int delimiter = static_cast<unsigned char>(delimiter_);  // as Peek gives it
    for (;;) {
        int c = Peek();
        if (c == '"') {
            fields.quoted_.push_back(fields.count_);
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
                fields.AddChar(static_cast<char>(c));
            }
            c = Peek();
            if (c != delimiter && c != '\n' && c != '\r' && c != EOF)
                throw CsvError(line_, "text after the closing quote of a field");
        } else {
            // Copy the run of plain characters in the block at once.
            for (;;) {
                if (pos_ == end_ && !Fill()) break;
                const char* begin = buffer_.data() + pos_;
                const char* stop = begin;
                const char* limit = buffer_.data() + end_;
                while (stop != limit && *stop != delimiter_ && *stop != '\n' && *stop != '\r' && *stop != '"') ++stop;
                fields.AddText(begin, static_cast<size_t>(stop - begin));
                pos_ += static_cast<size_t>(stop - begin);
                if (stop != limit) break;
            }
            if (Peek() == '"') throw CsvError(line_, "a quote inside a field that does not start with one");
        }
        fields.AddEnd(fields.size_);
        c = Peek();
        fields.AddChar(delimiter_);  // the byte after the field
        if (c != delimiter) return;
        Advance();
    }
}

}  // namespace quorelix
