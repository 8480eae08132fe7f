// Parsing the command line. Every option but --help and --version takes a
// value, as the next argument or after "=", so "--P2 -5" types "-5".
#include "cli/command_line.h"

#include <charconv>
#include <string>
#include <system_error>

#include "core/csv/integer_text.h"

namespace quorelix::cli {
namespace {

// The delimiter named by "," or ";" (--delimiter).
std::optional<char> FindDelimiter(std::string_view text)
{
    // The whole text must match, so ",," or an empty value finds nothing, and ParseCommandLine
    // reports it as an unknown delimiter.
    if (text == "," || text == ";") return text[0];
    return std::nullopt;
}

std::string ValidOptions()
{
    // Entries, units and lab texts come from tables, so a new row there is listed by itself; the
    // names written out below must be kept in step by hand with the known test in
    // ParseCommandLine.
    std::string list = "valid options:";
    for (const EntryFieldRow& field : kEntryFields) (list += " --") += field.symbol;
    for (const EntryFieldRow& field : kEntryFields)
        if (field.selector != nullptr) (list += " --") += UnitOptionName(field);
    list += " --fluid --decimal-separator --nu --csv --lab --delimiter --format --solve --target --jobs --window-way";
    for (const char* name : kLabTextOptions) (list += " --") += name;
    list += " --help --version";
    return list;
}

// A count of threads: 1 to kMaxJobs.
constexpr unsigned kMaxJobs = 256;

unsigned ParseJobs(std::string_view text)
{
    unsigned jobs = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or sign and stops at the first character that is not a
    // digit: "8x" leaves the pointer before the end, and a number too large for unsigned sets the
    // error code. "0" is refused too, as 0 in the command stands for no --jobs.
    const auto result = std::from_chars(text.data(), end, jobs);
    if (text.empty() || result.ptr != end || result.ec != std::errc() || jobs < 1 || jobs > kMaxJobs)
        throw UsageError("--jobs '" + std::string(text) + "' is not a number of threads: a whole number from 1 to " +
                         IntegerText(kMaxJobs));
    return jobs;
}

// The entries --solve can find.
Entry FindSolvable(std::string_view name)
{
    for (Entry entry : {Entry::P1, Entry::P2, Entry::D2, Entry::C})
        if (EntryFieldOf(entry).symbol == name) return entry;
    throw UsageError("--solve cannot find '" + std::string(name) + "'; valid: P1, P2, D2, C");
}

// The index of a lab sheet's text option in kLabTextOptions, if it is one.
std::optional<size_t> FindLabTextOption(std::string_view name)
{
    for (size_t i = 0; i < kLabTextOptions.size(); ++i)
        if (name == kLabTextOptions[i]) return i;
    return std::nullopt;
}

// Options that belong to one kind of run only.
void CheckCombinations(const CommandLine& command)
{
    // A text counts as given even when it is empty ("--u-P="), since the test is on the optional
    // and not on its content.
    for (size_t i = 0; i < kLabTextOptions.size(); ++i)
        if (command.labTexts[i] && command.kind != CommandLine::Kind::Lab)
            throw UsageError("--" + std::string(kLabTextOptions[i]) + " applies to a lab sheet (--lab) only");
    const bool sheet = command.kind == CommandLine::Kind::Sheet;
    if (command.delimiter && !sheet && command.kind != CommandLine::Kind::Lab)
        throw UsageError("--delimiter applies to a CSV sheet (--csv or --lab) only");
    if (command.json && command.kind == CommandLine::Kind::Lab)
        throw UsageError("--format json is for one reading and --csv; a lab sheet writes CSV");
    if (command.solve && command.kind != CommandLine::Kind::Reading)
        throw UsageError("--solve solves one reading; it cannot be combined with --csv or --lab");
    if (command.solve && command.targetQuantity.empty())
        throw UsageError("--solve needs --target Q=VALUE (m3/s) or --target W=VALUE (kg/s)");
    if (!command.solve && !command.targetQuantity.empty()) throw UsageError("--target needs --solve NAME");
    if (command.solve && command.reading.entries[static_cast<size_t>(*command.solve)])
        throw UsageError("--" + std::string(EntryFieldOf(*command.solve).symbol) + " cannot be given with --solve " +
                         std::string(EntryFieldOf(*command.solve).symbol) + ": it is what --solve finds");
}

}  // namespace

// Goes through the arguments once, storing each option as it comes, and checks --solve, --target,
// --Gamma and the sheet options against the rest only after the loop, so that their order on the
// command line does not matter. A repeated option replaces its earlier value.
CommandLine ParseCommandLine(std::span<const std::string_view> args)
{
    CommandLine command;
    std::string_view firstReadingOption;  // for the message when --csv is combined with one
    std::string_view rowOption;           // an option a lab sheet's rows give (--P1, --P2) or fix (--C)
    bool gammaGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Ends the parsing at once: a mistake after --help goes unreported, while one before it
        // may already have thrown. In "--P1 --help" the second word is taken as P1's value and
        // does not get here.
        if (arg == "--help" || arg == "-h") {
            command.kind = CommandLine::Kind::Help;
            return command;
        }
        if (arg == "--version") {
            command.kind = CommandLine::Kind::Version;
            return command;
        }
        // --exact-path is the option's earlier name, kept for scripts that use it.
        if (arg == "--window-way" || arg == "--exact-path") {
            // Takes no value, so "--window-way=1" does not match here and ends as an unknown
            // option below.
            command.windowWay = true;
            continue;
        }
        // The size test refuses a bare "--", which would leave an empty name. A stray "-5" gets
        // the first message, a stray "323" the second.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            if (!arg.empty() && arg[0] == '-')
                throw UsageError("unknown option '" + std::string(arg) + "'\n" + ValidOptions());
            throw UsageError("unexpected argument '" + std::string(arg) + "': every value follows its option\n" +
                             ValidOptions());
        }

        std::string_view name = arg.substr(2);
        std::optional<std::string_view> value;
        // Only the first '=' splits, so "--target=Q=0.01" gives the name target and the value
        // Q=0.01. An empty value after '=' counts as given.
        if (const size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }

        const EntryFieldRow* entry = FindEntryField(name);
        const EntryFieldRow* selector = FindUnitSelector(name);
        const std::optional<size_t> labText = FindLabTextOption(name);
        const bool known = entry != nullptr || selector != nullptr || labText || name == "fluid" ||
                           name == "decimal-separator" || name == "csv" || name == "lab" || name == "nu" ||
                           name == "delimiter" || name == "format" || name == "solve" || name == "target" ||
                           name == "jobs";
        // Tested before a value is fetched, so a misspelt last option is called unknown and not
        // said to lack a value.
        if (!known) throw UsageError("unknown option '--" + std::string(name) + "'\n" + ValidOptions());
        if (!value) {
            if (i + 1 == args.size()) throw UsageError("option '--" + std::string(name) + "' needs a value");
            value = args[++i];
        }

        if (entry != nullptr) {
            command.reading.entries[static_cast<size_t>(entry->entry)] = *value;
            // Keeps the first such option for the message; substr drops a value joined by '=', so
            // "--P1=323" is kept as its first 2 + 2 characters, "--P1".
            if (rowOption.empty() &&
                (entry->entry == Entry::P1 || entry->entry == Entry::P2 || entry->entry == Entry::C))
                rowOption = arg.substr(0, 2 + name.size());
            gammaGiven = gammaGiven || entry->entry == Entry::Gamma;
        } else if (selector != nullptr) {
            const std::optional<int> unit = FindUnit(selector->selector->units, *value);
            if (!unit) throw UsageError(UnknownUnitMessage(*selector, *value, "--"));
            command.reading.units[static_cast<size_t>(selector->entry)] = *unit;
        } else if (name == "fluid") {
            const std::optional<int> fluid = FindFluid(*value);
            if (!fluid) throw UsageError(UnknownFluidMessage(*value, "--"));
            command.reading.fluid = *fluid;
            command.fluidGiven = true;
        } else if (name == "decimal-separator") {
            // The branches that end in continue skip the last line of the loop, which marks an
            // option as describing a single reading; entries, units, --fluid and --nu reach it,
            // and --csv then refuses them.
            command.separator = FindSeparator(*value);
            if (!command.separator) throw UsageError(UnknownSeparatorMessage(*value, "--"));
            continue;
        } else if (labText) {
            command.labTexts[*labText] = *value;
            continue;
        } else if (name == "nu") {
            command.nu = *value;
        } else if (name == "jobs") {
            command.jobs = ParseJobs(*value);
            continue;
        } else if (name == "delimiter") {
            command.delimiter = FindDelimiter(*value);
            if (!command.delimiter)
                throw UsageError("unknown delimiter '" + std::string(*value) + "' for --delimiter; valid: , ;");
            continue;
        } else if (name == "format") {
            if (*value != "text" && *value != "json")
                throw UsageError("unknown format '" + std::string(*value) + "' for --format; valid: text, json");
            command.json = *value == "json";
            continue;
        } else if (name == "solve") {
            command.solve = FindSolvable(*value);
            continue;
        } else if (name == "target") {
            // For "Q=0.01" the quantity is "Q" and the value "0.01". Without '=', substr(0, npos)
            // gives the whole text, so a plain "Q" is refused by the npos test alone. The value's
            // text is not examined here and may be empty.
            const size_t equals = value->find('=');
            const std::string_view quantity = value->substr(0, equals);
            if (equals == std::string_view::npos || (quantity != "Q" && quantity != "W"))
                throw UsageError("--target takes Q=VALUE (m3/s) or W=VALUE (kg/s), not '" + std::string(*value) + "'");
            command.targetQuantity = quantity;
            command.targetValue = value->substr(equals + 1);
            continue;
        } else {
            // Only csv and lab are left at this point: a name added to the known test without a
            // branch of its own would be taken for --lab.
            const CommandLine::Kind kind = name == "csv" ? CommandLine::Kind::Sheet : CommandLine::Kind::Lab;
            if (command.kind != CommandLine::Kind::Reading && command.kind != kind)
                throw UsageError("--csv and --lab cannot be combined: each reads a sheet of its own kind");
            command.kind = kind;
            command.sheetPath = *value;
            continue;
        }
        if (firstReadingOption.empty()) firstReadingOption = arg.substr(0, 2 + name.size());
    }

    // Only P1, P2 and C are refused; the other reading options describe the meter and stay allowed
    // with a lab sheet.
    if (command.kind == CommandLine::Kind::Lab && !rowOption.empty())
        throw UsageError("--lab cannot be combined with " + std::string(rowOption) +
                         ": each row gives P1 and P2, and C is computed from the measured flow");
    if (command.kind == CommandLine::Kind::Sheet && !firstReadingOption.empty())
        throw UsageError("--csv cannot be combined with " + std::string(firstReadingOption) +
                         ": a sheet gives each reading in its own row");
    // Waits for the end of the loop because --fluid may follow --Gamma. Fluid 0, also the value
    // without --fluid, is the one that accepts a typed Gamma.
    if (command.reading.fluid != 0 && gammaGiven) throw UsageError(GammaForGasMessage("--"));
    CheckCombinations(command);
    return command;
}

}  // namespace quorelix::cli
