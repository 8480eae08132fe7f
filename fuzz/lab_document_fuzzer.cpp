// Fuzzes the lab sheet file's reader and writer.
//
// Input: the first byte picks what the rest is. Even: a file's text, which
// must either be refused with a LabDocumentError (whose message is one line)
// or read to a document that writes and reads back to itself. Odd: texts for
// a document (title, notes, a meter entry and row cells, split at zero
// bytes), which must come back byte for byte from the file written for it,
// that file being valid UTF-8 whatever bytes the texts held.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/utf8.h"
#include "core/lab/lab_document_file.h"
#include "fuzz_check.h"

namespace {

using quorelix::LabDocument;

bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = quorelix::Utf8SequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void ReadText(std::string_view text)
{
    LabDocument document;
    try {
        document = quorelix::ReadLabDocument(text);
    } catch (const quorelix::LabDocumentError& error) {
        const std::string_view message = error.what();
        FUZZ_CHECK(!message.empty() && message.find('\n') == std::string_view::npos, text);
        return;
    }
    const std::string written = quorelix::WriteLabDocument(document);
    FUZZ_CHECK(IsValidUtf8(written), text);
    FUZZ_CHECK(quorelix::ReadLabDocument(written) == document, text);
}

void WriteTexts(std::string_view data)
{
    std::vector<std::string> texts;
    size_t start = 0;
    for (size_t i = 0; i <= data.size(); ++i) {
        if (i == data.size() || data[i] == '\0') {
            texts.emplace_back(data.substr(start, i - start));
            start = i + 1;
        }
    }
    LabDocument document;
    document.meter = quorelix::InitialLabMeter(texts.size() % 2 == 0 ? '.' : ',');
    document.title = texts[0];
    if (texts.size() > 1) document.notes = texts[1];
    if (texts.size() > 2) document.meter.D1 = texts[2];
    for (size_t i = 3; i < texts.size(); i += 2)
        document.rows.push_back({texts[i], "", "", "", "", i + 1 < texts.size() ? texts[i + 1] : ""});
    const std::string written = quorelix::WriteLabDocument(document);
    FUZZ_CHECK(IsValidUtf8(written), data);
    FUZZ_CHECK(quorelix::ReadLabDocument(written) == document, data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        ReadText(rest);
    else
        WriteTexts(rest);
    return 0;
}
