// A sheet named on the command line: a file, or "-" for standard input.
// Opening a folder or a file that cannot be opened or read gives a message
// with the system's reason instead of an empty or cut-off sheet.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/csv/csv_reader.h"

namespace quorelix::cli {

// Reading the sheet failed part way; the message names the file and the reason.
class SheetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SheetFile {
public:
    // `in` is standard input, for "-".
    SheetFile(std::string_view path, std::FILE* in);
    ~SheetFile();
    SheetFile(const SheetFile&) = delete;
    SheetFile& operator=(const SheetFile&) = delete;

    // Empty when the sheet is open, else why not ("'x' is a folder, not a sheet").
    const std::string& OpenError() const { return openError_; }
    // "standard input" or the path, for messages.
    const std::string& Name() const { return name_; }
    // A reader of the open sheet whose reads throw SheetReadError on failure.
    CsvReader Reader();
    // The whole sheet at once (a lab sheet, which is held whole anyway);
    // throws SheetReadError.
    std::string ReadAll();

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    std::string name_;
    std::string openError_;
};

}  // namespace quorelix::cli
