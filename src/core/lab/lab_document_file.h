// The lab sheet file: one JSON object (UTF-8) holding a whole LabDocument,
// versioned, described in docs/lab-sheet-file.md. Entry and cell texts are
// kept as typed together with the sheet's decimal separator, and units by
// name, so a file gives the same numbers under every locale and whatever the
// main window holds.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/lab/lab_document.h"

namespace quorelix {

// The version this program writes and the newest it reads.
inline constexpr int kLabDocumentVersion = 1;
// The file name extension, with its dot.
inline constexpr const char* kLabDocumentExtension = ".qlab";

// A file that cannot be read: what() says why in one sentence, e.g.
// "line 3, column 7: a ',' or '}' was expected", "it was written by a newer
// Quorelix (format version 2; this one reads up to 1)", "unknown unit 'cmHg'
// for P1 (known: atm, bar, ...)". It never names the file: the caller does.
class LabDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole document as the file's text, ending with a newline.
std::string WriteLabDocument(const LabDocument& document);

// Reads a file's text; throws LabDocumentError. What it returns compares
// equal to the document that was written.
LabDocument ReadLabDocument(std::string_view text);

// True when the text is meant as a lab sheet file rather than CSV: its first
// character other than white space (after a UTF-8 byte order mark) is '{'.
bool IsLabDocumentText(std::string_view text);

}  // namespace quorelix
