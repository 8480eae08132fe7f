// A buffered CSV writer: fields are separated by commas (or another
// delimiter) and quoted only when they hold the delimiter, a quote or a line
// end (RFC 4180); records end with LF. It writes to a stream,
// or appends to a string (a window saving through its own file class).
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace quorelix {

class CsvWriter {
public:
    explicit CsvWriter(std::FILE* out);
    // Appends every record to `text`, which must outlive the writer. The text
    // holds exactly the records written after Flush and once the writer is
    // gone; before, it also holds room made for the next records.
    explicit CsvWriter(std::string& text);
    ~CsvWriter() { Flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // Separates the fields of the records written from now on (default ',').
    void SetDelimiter(char delimiter);

    void Field(std::string_view text);
    void Fields(std::span<const std::string_view> texts);
    // Fields joined by the delimiter, none of which needs quotes: the fields
    // of a record read without quotes and the same delimiter, which are
    // written back as they were read.
    void JoinedFields(std::string_view text);
    void EndRecord();
    void Flush();

private:
    static constexpr size_t kFlushSize = 1 << 16;
    static constexpr size_t kPadding = 16;  // after the fields being checked

    // Where `size` more bytes can be written, after what is written.
    char* Room(size_t size)
    {
        if (text_->size() - size_ < size) MakeRoom(size);
        return text_->data() + size_;
    }
    void MakeRoom(size_t size);
    // Writes kPadding bytes of pad_.
    void PadAt(char* out) const;

    std::FILE* out_ = nullptr;
    std::string buffer_;  // the stream's records not yet written to it
    std::string* text_;   // where the records go: the caller's text or buffer_
    size_t size_;         // how much of *text_ the records fill
    bool firstField_ = true;
    char delimiter_ = ',';
    char pad_;  // a byte that needs no quoting and is not the delimiter
};

}  // namespace quorelix
