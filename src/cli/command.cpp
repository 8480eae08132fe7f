// Dispatch of the command line.
#include "cli/command.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/box_sink.h"
#include "core/csv/csv_reader.h"
#include "cli/options.h"
#include "cli/reading.h"
#include "cli/sheet.h"
#include "cli/usage.h"
#include "platform/decimal_separator.h"

namespace quorelix::cli {
namespace {

constexpr int kUsageStatus = 2;

void Write(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

int RunOneReading(const Command& command, char separator, std::FILE* out, std::FILE* err)
{
    BoxSink boxes(err);
    ReadingRunner runner;
    Reading reading = command.reading;
    reading.separator = separator;
    const bool calculated = runner.Run(reading);
    std::string text;
    for (const std::string& line : runner.Panel()) (text += line) += '\n';
    Write(out, text);
    std::fflush(out);
    return calculated ? 0 : 1;
}

int RunSheetFile(std::string_view path, char separator, std::FILE* in, std::FILE* out, std::FILE* err)
{
    if (path == "-") {
        CsvReader reader(in);
        return RunSheet(reader, "standard input", out, err, separator);
    }
    const std::string name(path);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        Write(err, "quorelix-cli: cannot open '" + name + "': " + std::strerror(errno) + "\n");
        return kUsageStatus;
    }
    CsvReader reader(file);
    const int status = RunSheet(reader, name, out, err, separator);
    std::fclose(file);
    return status;
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    Command command;
    try {
        command = ParseCommandLine(args);
    } catch (const UsageError& error) {
        Write(err,
              std::string("quorelix-cli: ") + error.Message() + "\nTry 'quorelix-cli --help' for more information.\n");
        return kUsageStatus;
    }

    const char separator = command.separator.value_or(UserDecimalSeparator());
    switch (command.kind) {
        case Command::Kind::Help:
            Write(out, HelpText());
            return 0;
        case Command::Kind::Version:
            Write(out, VersionText());
            return 0;
        case Command::Kind::Sheet:
            return RunSheetFile(command.sheetPath, separator, in, out, err);
        case Command::Kind::Reading:
            break;
    }
    return RunOneReading(command, separator, out, err);
}

}  // namespace quorelix::cli
