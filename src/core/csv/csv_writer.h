// A buffered CSV writer: fields are separated by commas (or another
// delimiter) and quoted only when they hold the delimiter, a quote or a line
// end (RFC 4180); records end with LF. It writes to a stream,
// or appends to a string (a window saving through its own file class).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorelix {

class CsvWriter {
public:
    explicit CsvWriter(std::FILE* out) : out_(out) { buffer_.reserve(kFlushSize + 4096); }
    // Appends every record to `text`, which must outlive the writer.
    explicit CsvWriter(std::string& text) : text_(&text) {}
    ~CsvWriter() { Flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // Separates the fields of the records written from now on (default ',').
    void SetDelimiter(char delimiter) { delimiter_ = delimiter; }

    void Field(std::string_view text);
    void EndRecord();
    void Flush();

private:
    static constexpr size_t kFlushSize = 1 << 16;

    std::FILE* out_ = nullptr;
    std::string* text_ = nullptr;
    std::string buffer_;
    bool firstField_ = true;
    char delimiter_ = ',';
};

}  // namespace quorelix
