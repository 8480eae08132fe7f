// The CSV writer. Fields are copied as they are, with padding after them,
// and the copy is then checked for bytes that need quoting sixteen at a
// time; only a field found to hold one is looked at byte by byte.
#include "core/csv/csv_writer.h"

#include <algorithm>
#include <cstring>

#include "core/csv/byte_vectors.h"

namespace quorelix {
namespace {

using bytevectors::Bytes;

// Room made at a time, at least: a few records' worth (the string clears
// what it adds, so not much more at once).
constexpr size_t kRoom = 2048;

// The most bytes Fields copies and checks together: 31 blocks of sixteen,
// so that the count of the delimiters in each place stays below 32.
constexpr size_t kJoint = 31 * bytevectors::kSize;

// Room for a field: at most the delimiter, the quotes and every byte a
// doubled quote.
constexpr size_t FieldRoom(std::string_view text)
{
    return 2 * text.size() + 3;
}

// Whether a byte from `begin` to `end` may need quoting: a quote, the
// delimiter or a byte below 14 (the line ends among them; the other control
// bytes are rare and looked at again). Reads whole blocks of sixteen: the
// padding must follow `end`.
bool MayNeedQuotes(const char* begin, const char* end, unsigned char delimiter)
{
    Bytes suspect{};
    for (const char* c = begin; c < end; c += bytevectors::kSize) {
        const Bytes bytes = bytevectors::Load(c);
        suspect |= (bytes < 14) | (bytes == '"') | (bytes == delimiter);
    }
    return bytevectors::Any(suspect);
}

// The same for fields written with the delimiter between them, at most
// kJoint bytes: whether a byte may need quoting or there are more delimiters
// than `delimiters`.
bool MayNeedQuotes(const char* begin, const char* end, unsigned char delimiter, size_t delimiters)
{
    Bytes suspect{};
    Bytes counts{};  // of the delimiters in each of the sixteen places
    for (const char* c = begin; c < end; c += bytevectors::kSize) {
        const Bytes bytes = bytevectors::Load(c);
        suspect |= (bytes < 14) | (bytes == '"');
        counts -= bytes == delimiter;  // a match is -1
    }
    return bytevectors::Any(suspect) || bytevectors::SumOfSmall(counts) != delimiters;
}

// Copies `text` to `out` a word or half a word at a time, the last
// overlapping the one before, so that no byte beyond the text is read: a
// call to memcpy costs more than a short field.
[[gnu::always_inline]] inline void Copy(char* out, std::string_view text)
{
    const char* in = text.data();
    const size_t size = text.size();
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8) std::memcpy(out + i, in + i, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, in, 4);
        std::memcpy(&last, in + size - 4, 4);
        std::memcpy(out, &first, 4);
        std::memcpy(out + size - 4, &last, 4);
    } else if (size > 0) {
        const char a = in[0];
        const char b = in[size / 2];
        const char c = in[size - 1];
        out[0] = a;
        out[size / 2] = b;
        out[size - 1] = c;
    }
}

bool NeedsQuotes(std::string_view text, char delimiter)
{
    for (char c : text)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

char* WriteQuoted(char* out, std::string_view text)
{
    *out++ = '"';
    for (char c : text) {
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

}  // namespace

CsvWriter::CsvWriter(std::FILE* out) : out_(out), text_(&buffer_), size_(0)
{
    buffer_.reserve(kFlushSize + 4096);
    SetDelimiter(delimiter_);
}

CsvWriter::CsvWriter(std::string& text) : text_(&text), size_(text.size())
{
    SetDelimiter(delimiter_);
}

void CsvWriter::SetDelimiter(char delimiter)
{
    delimiter_ = delimiter;
    // A byte that needs no quoting and is not the delimiter.
    pad_ = static_cast<unsigned char>(delimiter) == 0xFF ? '\xFE' : '\xFF';
}

void CsvWriter::MakeRoom(size_t size)
{
    text_->resize(size_ + std::max(size, kRoom));
}

inline void CsvWriter::PadAt(char* out) const
{
    bytevectors::Store(out, bytevectors::Broadcast(static_cast<unsigned char>(pad_)));
}

void CsvWriter::Field(std::string_view text)
{
    char* const begin = Room(FieldRoom(text) + kPadding);
    char* out = begin;
    if (!firstField_) *out++ = delimiter_;
    firstField_ = false;
    Copy(out, text);
    PadAt(out + text.size());
    if (MayNeedQuotes(out, out + text.size(), static_cast<unsigned char>(delimiter_)) && NeedsQuotes(text, delimiter_))
        out = WriteQuoted(out, text);
    else
        out += text.size();
    size_ += static_cast<size_t>(out - begin);
}

void CsvWriter::Fields(std::span<const std::string_view> texts)
{
    if (texts.empty()) return;
    // Copied with the delimiters between them and checked together: a field
    // that needs quotes is rare. More than kJoint bytes go one at a time.
    char* const begin = Room(1 + kJoint + kPadding);
    char* out = begin;
    const char delimiter = delimiter_;  // to the compiler, the bytes written could be the member
    if (!firstField_) *out++ = delimiter;
    char* const first = out;
    char* const last = first + kJoint;
    bool joint = texts[0].size() <= kJoint;
    if (joint) {
        Copy(out, texts[0]);
        out += texts[0].size();
    }
    for (std::string_view text : texts.subspan(1)) {
        if (!joint || text.size() >= static_cast<size_t>(last - out)) {
            joint = false;
            break;
        }
        *out++ = delimiter;
        Copy(out, text);
        out += text.size();
    }
    if (joint) {
        PadAt(out);
        joint = !MayNeedQuotes(first, out, static_cast<unsigned char>(delimiter), texts.size() - 1);
    }
    if (!joint) {
        // Over again, one at a time, quoting those that need it.
        for (std::string_view text : texts) Field(text);
        return;
    }
    firstField_ = false;
    size_ += static_cast<size_t>(out - begin);
}

void CsvWriter::JoinedFields(std::string_view text)
{
    char* out = Room(text.size() + 1);
    if (!firstField_) *out++ = delimiter_;
    firstField_ = false;
    std::memcpy(out, text.data(), text.size());
    size_ = static_cast<size_t>(out + text.size() - text_->data());
}

void CsvWriter::EndRecord()
{
    firstField_ = true;
    *Room(1) = '\n';
    ++size_;
    if (out_ != nullptr && size_ >= kFlushSize) Flush();
}

void CsvWriter::Flush()
{
    if (out_ == nullptr) {
        text_->resize(size_);
        return;
    }
    if (size_ != 0) std::fwrite(buffer_.data(), 1, size_, out_);
    size_ = 0;
    std::fflush(out_);
}

}  // namespace quorelix
