// The CSV writer.
#include "core/csv/csv_writer.h"

namespace quorelix {

void CsvWriter::Field(std::string_view text)
{
    std::string& buffer = text_ != nullptr ? *text_ : buffer_;
    if (!firstField_) buffer += delimiter_;
    firstField_ = false;
    bool plain = true;
    for (char c : text) plain = plain && c != delimiter_ && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        buffer += text;
        return;
    }
    buffer += '"';
    for (char c : text) {
        if (c == '"') buffer += '"';
        buffer += c;
    }
    buffer += '"';
}

void CsvWriter::EndRecord()
{
    firstField_ = true;
    if (text_ != nullptr) {
        *text_ += '\n';
        return;
    }
    buffer_ += '\n';
    if (buffer_.size() >= kFlushSize) Flush();
}

void CsvWriter::Flush()
{
    if (out_ == nullptr) return;
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    buffer_.clear();
    std::fflush(out_);
}

}  // namespace quorelix
