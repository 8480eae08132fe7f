// The CSV writer.
#include "cli/csv_writer.h"

namespace quorelix::cli {

void CsvWriter::Field(std::string_view text)
{
    if (!firstField_) buffer_ += ',';
    firstField_ = false;
    bool plain = true;
    // A text needs quotes only for these four characters; a quote inside is doubled, so a"b is
    // written as "a""b".
    for (char c : text) plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        buffer_ += text;
        return;
    }
    buffer_ += '"';
    for (char c : text) {
        if (c == '"') buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
}

void CsvWriter::EndRecord()
{
    buffer_ += '\n';
    firstField_ = true;
    // The size is tested only at the end of a record, so this call does not write half a record.
    if (buffer_.size() >= kFlushSize) Flush();
}

void CsvWriter::Flush()
{
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    buffer_.clear();
    std::fflush(out_);
}

}  // namespace quorelix::cli
