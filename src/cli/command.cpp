// Dispatch of the command line.
#include "cli/command.h"

#include <string>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/reading/lab_command.h"
#include "cli/reading/one_reading.h"
#include "cli/sheet/sheet.h"
#include "cli/sheet/sheet_file.h"
#include "cli/usage.h"
#include "core/platform/decimal_separator.h"

namespace quorelix::cli {
namespace {

void Write(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Opens the sheet and runs `run` on its reader; a sheet that cannot be opened
// or read is a usage mistake with the system's reason.
template <class Run>
int WithSheet(std::string_view path, std::FILE* in, std::FILE* err, Run&& run)
{
    SheetFile file(path, in);
    if (!file.OpenError().empty()) {
        Write(err, "quorelix-cli: " + file.OpenError() + "\n");
        return kStatusUsage;
    }
    try {
        // The try block covers the whole run as well as the making of the reader, so a read that
        // fails halfway ends with the same status, even if run has already written rows.
        CsvReader reader = file.Reader();
        return run(reader, file.Name());
    } catch (const SheetReadError& error) {
        Write(err, std::string("quorelix-cli: ") + error.what() + "\n");
        return kStatusUsage;
    }
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    Command command;
    try {
        // The command's texts are views into args, so the arguments must stay alive until the run
        // below has finished.
        command = ParseCommandLine(args);
    } catch (const UsageError& error) {
        Write(err,
              std::string("quorelix-cli: ") + error.Message() + "\nTry 'quorelix-cli --help' for more information.\n");
        return kStatusUsage;
    }

    // One reading's entries follow the user's locale, as the window's do; a
    // sheet is a data file and does not (sheet_dialect.h).
    const char separator = command.separator.value_or(UserDecimalSeparator());
    switch (command.kind) {
        case Command::Kind::Help:
            Write(out, HelpText());
            return kStatusCalculated;
        case Command::Kind::Version:
            Write(out, VersionText());
            return kStatusCalculated;
        case Command::Kind::Sheet:
            return WithSheet(command.sheetPath, in, err, [&](CsvReader& reader, const std::string& name) {
                // The sheet gets the separator option itself, empty when it was not given, instead
                // of the one worked out above, so no locale value is passed on to it.
                const SheetOptions options{command.separator, command.delimiter, command.json, command.jobs,
                                           command.windowWay};
                return RunSheet(reader, name, out, err, options);
            });
        case Command::Kind::Lab: {
            // RunLab takes the whole text at once instead of a reader, so WithSheet does not fit
            // here; a failure to open or to read ends the same way as there.
            SheetFile file(command.sheetPath, in);
            if (!file.OpenError().empty()) {
                Write(err, "quorelix-cli: " + file.OpenError() + "\n");
                return kStatusUsage;
            }
            std::string text;
            try {
                text = file.ReadAll();
            } catch (const SheetReadError& error) {
                Write(err, std::string("quorelix-cli: ") + error.what() + "\n");
                return kStatusUsage;
            }
            // Whether the separator was given is recorded here because the next statement stores
            // the resolved one, which is set either way: without the option the third value is
            // false and meter.separator holds the locale's character.
            LabOptions options{command.reading, command.fluidGiven, command.separator.has_value(), command.nu,
                               command.labTexts};
            options.meter.separator = separator;
            return RunLab(text, file.Name(), options, out, err);
        }
        case Command::Kind::Reading:
            // Leaves the switch for the two ways to run one reading below; the other kinds have
            // returned.
            break;
    }
    if (command.solve) return RunSolvedReading(command, separator, out, err);
    return RunOneReading(command, separator, out, err);
}

}  // namespace quorelix::cli
