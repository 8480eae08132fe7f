// Dispatch of the command line.
#include "cli/run_command_line.h"

#include <string>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/output/stream_text.h"
#include "cli/reading/lab_command.h"
#include "cli/reading/one_reading.h"
#include "cli/sheet/sheet.h"
#include "cli/sheet/sheet_file.h"
#include "cli/usage.h"
#include "core/platform/decimal_separator.h"

namespace quorelix::cli {
namespace {

// Opens the sheet and runs `run` on its reader; a sheet that cannot be opened
// or read is a usage mistake with the system's reason.
template <class Run>
int WithSheet(std::string_view path, std::FILE* in, std::FILE* err, Run&& run)
{
    // Declared outside the try, so the file outlives the reader made from it and is still there
    // when the handler runs.
    SheetFile file(path, in);
    if (!file.OpenError().empty()) {
        WriteText(err, "quorelix-cli: " + file.OpenError() + "\n");
        return kStatusUsage;
    }
    // The try spans the run as well as the making of the reader. A SheetReadError that comes up
    // while rows are being pulled ends here too: what was already written to `out` stays, and the
    // status is still kStatusUsage.
    try {
        CsvReader reader = file.Reader();
        return run(reader, file.Name());
    } catch (const SheetReadError& error) {
        WriteText(err, std::string("quorelix-cli: ") + error.what() + "\n");
        return kStatusUsage;
    }
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    CommandLine command;
    try {
        command = ParseCommandLine(args);
    } catch (const UsageError& error) {
        WriteText(err, std::string("quorelix-cli: ") + error.Message() +
                           "\nTry 'quorelix-cli --help' for more information.\n");
        return kStatusUsage;
    }

    // One reading's entries follow the user's locale, as the window's do; a
    // sheet is a data file and does not (sheet_dialect.h).
    const char separator = command.separator.value_or(UserDecimalSeparator());
    // Kind::Reading alone leaves the switch by a break; the other cases return, so the code after
    // it deals with a single reading.
    switch (command.kind) {
        case CommandLine::Kind::Help:
            WriteText(out, HelpText());
            return kStatusCalculated;
        case CommandLine::Kind::Version:
            WriteText(out, VersionText());
            return kStatusCalculated;
        case CommandLine::Kind::Sheet:
            return WithSheet(command.sheetPath, in, err, [&](CsvReader& reader, const std::string& name) {
                // The optional goes in as given, not the resolved `separator`, so that the sheet
                // can tell an absent option from a chosen one.
                const SheetOptions options{command.separator, command.delimiter, command.json, command.jobs,
                                           command.windowWay};
                return RunSheet(reader, name, out, err, options);
            });
        case CommandLine::Kind::Lab: {
            // The lab text is read whole, not record by record through a CsvReader, so the open
            // and read failures are handled here in the same way as in WithSheet.
            SheetFile file(command.sheetPath, in);
            if (!file.OpenError().empty()) {
                WriteText(err, "quorelix-cli: " + file.OpenError() + "\n");
                return kStatusUsage;
            }
            std::string text;
            try {
                text = file.ReadAll();
            } catch (const SheetReadError& error) {
                WriteText(err, std::string("quorelix-cli: ") + error.what() + "\n");
                return kStatusUsage;
            }
            // Whether a separator was given travels as its own flag, since the resolved character
            // no longer tells an option from the locale.
            LabOptions options{command.reading, command.fluidGiven, command.separator.has_value(),
                               command.nu,      command.labTexts,   command.delimiter};
            // Set once the options are built: the option's character when there was one, otherwise
            // the locale's.
            options.meter.separator = separator;
            return RunLab(text, file.Name(), options, out, err);
        }
        case CommandLine::Kind::Reading:
            break;
    }
    if (command.solve) return RunSolvedReading(command, separator, out, err);
    return RunOneReading(command, separator, out, err);
}

}  // namespace quorelix::cli
