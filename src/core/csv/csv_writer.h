// A buffered CSV writer: fields are quoted only when they hold a comma, a
// quote or a line end (RFC 4180); records end with LF. It writes to a stream,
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

    void Field(std::string_view text);
    void EndRecord();
    void Flush();

private:
    static constexpr size_t kFlushSize = 1 << 16;

    std::FILE* out_ = nullptr;
    std::string* text_ = nullptr;
    std::string buffer_;
    bool firstField_ = true;
};

}  // namespace quorelix
