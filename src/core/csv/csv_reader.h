// A streaming reader of CSV text (RFC 4180): fields separated by commas (or
// another delimiter, such as the semicolon of spreadsheets in comma locales),
// records ended by LF, CRLF or a lone CR; a field in double quotes may hold
// commas, line ends and doubled quotes. A UTF-8 byte-order mark at the start
// is skipped, and so are empty lines. The input is read in blocks, so memory
// does not grow with the number of records.
#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/csv_fields.h"

namespace quorelix {

// Malformed input, with the line where the offending record starts.
class CsvError : public std::runtime_error {
public:
    CsvError(long line, const std::string& what);
    long Line() const { return line_; }
    // The whole text: what() ends at a zero byte, which a sheet may hold.
    const std::string& Message() const { return message_; }

private:
    long line_;
    std::string message_;
};

class CsvReader {
public:
    // Fills up to `capacity` bytes and returns how many; 0 at the end.
    using Source = std::function<size_t(char* buffer, size_t capacity)>;

    explicit CsvReader(Source source, size_t blockSize = 1 << 20);
    // Reads a stream (a file or standard input); the caller keeps it open.
    explicit CsvReader(std::FILE* file);
    // Reads text held in memory.
    explicit CsvReader(std::string_view text);

    // The next record's fields, appended to `fields`; false at the end of the
    // input. Throws CsvError on a quote that is not closed, a quote inside an
    // unquoted field or text after a closing quote, and then leaves `fields`
    // as they were.
    bool Next(CsvFields& fields);
    // The same, as a string a field.
    bool Next(std::vector<std::string>& fields);

    // Fields are separated by `delimiter` from the next record on (default ',').
    void SetDelimiter(char delimiter);
    char Delimiter() const { return delimiter_; }

    // Before the first record: the delimiter its first line uses, ';' when a
    // semicolon comes before any comma outside quotes, else ','. Reads ahead
    // within the first block and consumes nothing.
    char DetectDelimiter();

    // The line on which the last record read starts (1-based).
    long RecordLine() const { return recordLine_; }

private:
    int Peek()
    {
        if (pos_ == end_ && !Fill()) return EOF;
        return static_cast<unsigned char>(buffer_[pos_]);
    }
    void Advance() { ++pos_; }
    bool Fill();
    void Start()
    {
        if (!started_) StartReading();
    }
    void StartReading();
    void SkipByteOrderMark();
    // Consumes a line end at the current position, if there is one.
    bool SkipLineEnd()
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
    bool SplitPlainRecord(CsvFields& fields);
    void ReadRecord(CsvFields& fields);

    Source source_;
    size_t capacity_;           // bytes a block holds
    std::vector<char> buffer_;  // a block, and 16 bytes after it for SplitPlainRecord
    bool splitPlain_ = true;    // SplitPlainRecord can split with this delimiter
    CsvFields record_;          // for Next with a string a field
    size_t pos_ = 0;
    size_t end_ = 0;
    bool atEnd_ = false;
    bool started_ = false;
    char delimiter_ = ',';
    long line_ = 1;
    long recordLine_ = 0;
};

}  // namespace quorelix
