// Dispatch of the command line.
#include "cli/command.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/box_sink.h"
#include "cli/lab_command.h"
#include "cli/options.h"
#include "cli/reading.h"
#include "cli/sheet.h"
#include "cli/usage.h"
#include "core/csv/csv_reader.h"
#include "core/platform/decimal_separator.h"
#include "core/units/number_text.h"

namespace quorelix::cli {
namespace {

constexpr int kUsageStatus = 2;

void Write(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The meter checks after the boxes, one "check: " line each: the failed ones,
// then the notes (the throat Mach number).
void WriteChecks(const std::vector<CheckResult>& checks, std::FILE* err)
{
    std::string text;
    for (bool failed : {true, false})
        for (const CheckResult& check : checks)
            if (failed ? !check.passed : check.informative) ((text += "check: ") += check.message) += '\n';
    Write(err, text);
}

int RunOneReading(const Command& command, char separator, std::FILE* out, std::FILE* err)
{
    std::optional<double> nu;
    if (command.nu) {
        nu = ParseNumber(*command.nu, separator);
        if (!nu || !(*nu > 0)) {
            Write(err, "quorelix-cli: --nu '" + std::string(*command.nu) +
                           "' is not a kinematic viscosity: a number above 0, in m2/s\n");
            return kUsageStatus;
        }
    }
    BoxSink boxes(err);
    ReadingRunner runner;
    Reading reading = command.reading;
    reading.separator = separator;
    const bool calculated = runner.Run(reading, nu);
    std::string text;
    for (const std::string& line : runner.Panel()) (text += line) += '\n';
    Write(out, text);
    std::fflush(out);
    WriteChecks(runner.Checks(), err);
    return calculated ? 0 : 1;
}

int RunLabFile(const Command& command, char separator, std::FILE* in, std::FILE* out, std::FILE* err)
{
    Reading meter = command.reading;
    meter.separator = separator;
    if (command.sheetPath == "-") {
        CsvReader reader(in);
        return RunLab(reader, "standard input", meter, command.nu, out, err);
    }
    const std::string name(command.sheetPath);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        Write(err, "quorelix-cli: cannot open '" + name + "': " + std::strerror(errno) + "\n");
        return kUsageStatus;
    }
    CsvReader reader(file);
    const int status = RunLab(reader, name, meter, command.nu, out, err);
    std::fclose(file);
    return status;
}

int RunSheetFile(const Command& command, char separator, std::FILE* in, std::FILE* out, std::FILE* err)
{
    const std::string_view path = command.sheetPath;
    const SheetRunOptions options{command.jobs, command.exactPath};
    if (path == "-") {
        CsvReader reader(in);
        return RunSheet(reader, "standard input", out, err, separator, options);
    }
    const std::string name(path);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        Write(err, "quorelix-cli: cannot open '" + name + "': " + std::strerror(errno) + "\n");
        return kUsageStatus;
    }
    CsvReader reader(file);
    const int status = RunSheet(reader, name, out, err, separator, options);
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
            return RunSheetFile(command, separator, in, out, err);
        case Command::Kind::Lab:
            return RunLabFile(command, separator, in, out, err);
        case Command::Kind::Reading:
            break;
    }
    return RunOneReading(command, separator, out, err);
}

}  // namespace quorelix::cli
