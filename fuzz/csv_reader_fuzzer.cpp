// Fuzzes the command-line front end's CSV reader against a plain reference
// reading of the same rules, held in memory: fields separated by commas,
// records ended by LF, CRLF or a lone CR, empty lines skipped, a UTF-8
// byte-order mark skipped at the very start, a field in double quotes holding
// commas, line ends and doubled quotes; a quote that is not closed, a quote
// inside an unquoted field and text after a closing quote are errors.
//
// Input: the first byte picks the reader's block size (1 to 8 bytes, so that
// every refill boundary is crossed), the rest is the CSV text. Checked: the
// same records, the same line numbers, and an error exactly where the
// reference has one; the same result whatever the block size.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/csv_reader.h"
#include "fuzz_check.h"

namespace {

struct Reading {
    std::vector<std::vector<std::string>> records;
    std::vector<long> lines;        // the line each record starts on
    std::optional<long> errorLine;  // where reading stopped with an error
};

bool operator==(const Reading& a, const Reading& b)
{
    return a.records == b.records && a.lines == b.lines && a.errorLine == b.errorLine;
}

Reading ReferenceReading(std::string_view text)
{
    Reading out;
    size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    long line = 1;
    const size_t n = text.size();
    const auto lineEnd = [&] {
        if (pos < n && text[pos] == '\n') {
            ++pos;
        } else if (pos < n && text[pos] == '\r') {
            ++pos;
            if (pos < n && text[pos] == '\n') ++pos;
        } else {
            return false;
        }
        ++line;
        return true;
    };
    for (;;) {
        while (lineEnd()) {
        }
        if (pos == n) return out;
        const long recordLine = line;
        std::vector<std::string> fields;
        for (;;) {
            std::string field;
            if (pos < n && text[pos] == '"') {
                ++pos;
                for (;;) {
                    if (pos == n) {
                        out.errorLine = recordLine;
                        return out;
                    }
                    const char c = text[pos++];
                    if (c == '"') {
                        if (pos < n && text[pos] == '"') {
                            ++pos;
                        } else {
                            break;
                        }
                    } else if (c == '\n' || (c == '\r' && !(pos < n && text[pos] == '\n'))) {
                        ++line;
                    }
                    field += c;
                }
                if (pos < n && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r') {
                    out.errorLine = line;
                    return out;
                }
            } else {
                while (pos < n && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r' && text[pos] != '"')
                    field += text[pos++];
                if (pos < n && text[pos] == '"') {
                    out.errorLine = line;
                    return out;
                }
            }
            fields.push_back(std::move(field));
            if (pos < n && text[pos] == ',') {
                ++pos;
                continue;
            }
            lineEnd();
            break;
        }
        out.records.push_back(std::move(fields));
        out.lines.push_back(recordLine);
    }
}

Reading ReaderReading(quorelix::CsvReader& reader)
{
    Reading out;
    std::vector<std::string> fields;
    try {
        while (reader.Next(fields)) {
            out.records.push_back(fields);
            out.lines.push_back(reader.RecordLine());
        }
    } catch (const quorelix::CsvError& error) {
        out.errorLine = error.Line();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const size_t blockSize = 1 + data[0] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // The text in blocks of `block` bytes.
    const auto readInBlocks = [text](size_t block) {
        size_t offset = 0;
        quorelix::CsvReader reader(
            [&](char* buffer, size_t capacity) {
                const size_t count = std::min(capacity, text.size() - offset);
                if (count != 0) std::memcpy(buffer, text.data() + offset, count);
                offset += count;
                return count;
            },
            block);
        return ReaderReading(reader);
    };
    const Reading small = readInBlocks(blockSize);
    const Reading large = readInBlocks(text.size() + 1);  // all of it in the first block
    const Reading reference = ReferenceReading(text);

    FUZZ_CHECK(small == large, text);
    FUZZ_CHECK(large == reference, text);
    return 0;
}
