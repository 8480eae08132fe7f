// Opening and reading a sheet with the system's reasons.
#include "cli/sheet/sheet_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quorelix::cli {

// Holds one stdio stream, borrowed or opened here, and reads it in chunks through Reader or whole
// through ReadAll. A failed open throws nothing but leaves file_ null, so OpenError must be
// checked first. Both reads advance the same stream.
SheetFile::SheetFile(std::string_view path, std::FILE* in)
{
    if (path == "-") {
        file_ = in;
        name_ = "standard input";
        return;
    }
    name_ = std::string(path);
    // fopen opens a folder for reading, whose first read then fails.
    std::error_code error;
    // A missing path gives false here, so fopen reports the reason.
    if (std::filesystem::is_directory(name_, error)) {
        openError_ = "'" + name_ + "' is a folder, not a sheet";
        return;
    }
    file_ = std::fopen(name_.c_str(), "rb");
    if (file_ == nullptr) {
        openError_ = "cannot open '" + name_ + "': " + std::strerror(errno);
        return;
    }
    owned_ = true;
}

SheetFile::~SheetFile()
{
    if (owned_) std::fclose(file_);
}

CsvReader SheetFile::Reader()
{
    // Copies the stream pointer, so the reader must not be used after this object has closed a
    // file it owns.
    return CsvReader([file = file_, name = name_](char* buffer, size_t capacity) {
        const size_t n = std::fread(buffer, 1, capacity, file);
        if (n == 0 && std::ferror(file)) throw SheetReadError("cannot read '" + name + "': " + std::strerror(errno));
        return n;
    });
}

std::string SheetFile::ReadAll()
{
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file_);
        text.append(buffer, n);
        // A short count means end or failure, which ferror tells apart: 70000 bytes come as 65536,
        // then 4464.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file_)) throw SheetReadError("cannot read '" + name_ + "': " + std::strerror(errno));
    return text;
}

}  // namespace quorelix::cli
