// Running and printing one reading, plain or solved.
#include "cli/reading/one_reading.h"

#include <cmath>
#include <string>

#include "cli/exit_status.h"
#include "cli/output/box_sink.h"
#include "cli/output/flowing_columns.h"
#include "cli/output/reading_json.h"
#include "cli/output/stream_text.h"
#include "cli/reading/window_way.h"
#include "core/lab/calc_state_guard.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/solve/solve_entry.h"
#include "core/state/calc_state.h"

namespace quorelix::cli {
namespace {

// The meter checks after the boxes, one "check: " line each: the failed ones,
// then the notes (the throat Mach number); then a gas's mass flow and inlet
// velocity at its flowing densities, one "note: " line.
void WriteChecks(const std::vector<CheckResult>& checks, const FlowingValueArray& flowing, std::FILE* err)
{
    std::string text;
    // The outer loop makes two passes over `checks`, so within the failed ones and within the
    // notes the lines keep the order the checks have there.
    for (bool failed : {true, false})
        for (const CheckResult& check : checks)
            if (failed ? !check.passed : check.informative) ((text += "check: ") += check.message) += '\n';
    if (const std::string note = FlowingNoteText(flowing); !note.empty()) ((text += "note: ") += note) += '\n';
    WriteText(err, text);
}

// The unit an entry's selector has in `reading`, as the window lists it
// without trailing blanks; empty for an entry without units (C).
std::string EntryUnit(const Reading& reading, Entry entry)
{
    const EntryFieldRow& field = EntryFieldOf(entry);
    if (field.selector == nullptr) return {};
    const int given = reading.units[static_cast<size_t>(entry)];
    // Unit numbers count from 1, and 0 means that none was given, in which case the selector's
    // initial unit applies. A given 3 reads units[2]; a given 0 with an initial unit of 1 reads
    // units[0].
    std::string unit =
        field.selector->units[static_cast<size_t>((given != 0 ? given : field.selector->initialUnit) - 1)];
    while (!unit.empty() && unit.back() == ' ') unit.pop_back();
    return unit;
}

struct Solved {
    Entry entry;
    std::string text;
};

// Shared by the plain and the solved reading; `solved` is null for a plain one. For a solved one
// its text must already stand in `reading`, since here it only labels the output. A refused --nu
// returns before the run, with nothing written to `out`.
int Print(const CommandLine& command, const Reading& reading, const Solved* solved, std::FILE* out, std::FILE* err)
{
    std::optional<double> nu;
    if (command.nu) {
        if (const std::optional<Extended> number = ParseNumber(*command.nu, reading.separator))
            nu = static_cast<double>(*number);
        // The test is on the double that Run receives, so a number that becomes 0 in the
        // conversion is refused too. The negated comparison also catches NaN.
        if (!nu || !(*nu > 0)) {
            WriteText(err, "quorelix-cli: --nu '" + std::string(*command.nu) +
                               "' is not a kinematic viscosity: a number above 0, in m2/s\n");
            return kStatusUsage;
        }
    }
    BoxSink boxes(err);
    WindowWayRunner runner;
    boxes.SetForm(&runner.Form());
    const bool calculated = runner.Run(reading, nu);
    FlowingCells flowingCells;
    // CalcState is shared state, so the cells must be taken after Run and before another
    // calculation. `flowingCells` stays in scope as long as `flowing` is used.
    const FlowingValueArray& flowing = flowingCells.Take(CalcState, reading.fluid != 0, calculated);
    // A stopped calculation takes precedence: if a math report was seen as well, the status is
    // still kStatusStopped.
    const int status = !calculated ? kStatusStopped : boxes.SawMathReport() ? kStatusMathReport : kStatusCalculated;

    std::string text;
    if (command.json) {
        ReadingJsonInput json;
        json.reading = &reading;
        json.panel = &runner.Panel();
        json.checks = &runner.Checks();
        json.flowing = &flowing;
        json.boxes = &boxes.Texts();
        // `json.error` is only a view, so the text needs a named string that lives until
        // ReadingJson has run.
        const std::string firstBox = boxes.FirstText();
        json.error = firstBox;
        if (solved != nullptr) {
            json.solvedEntry = EntryFieldOf(solved->entry).symbol;
            json.solvedText = solved->text;
        }
        json.status = status;
        (text += ReadingJson(json)) += '\n';
    } else {
        if (solved != nullptr) {
            // With a unit the line reads like "Solved: P1 = 323 mmH2O"; without one it ends after
            // the number.
            const std::string unit = EntryUnit(reading, solved->entry);
            (((text += "Solved: ") += EntryFieldOf(solved->entry).symbol) += " = ") += solved->text;
            if (!unit.empty()) (text += ' ') += unit;
            text += '\n';
        }
        for (const std::string& line : runner.Panel()) (text += line) += '\n';
    }
    WriteText(out, text);
    // Flushed before the checks go to `err`, so that they follow the results when both streams
    // share a terminal.
    std::fflush(out);
    WriteChecks(runner.Checks(), flowing, err);
    return status;
}

}  // namespace

int RunOneReading(const CommandLine& command, char separator, std::FILE* out, std::FILE* err)
{
    Reading reading = command.reading;
    reading.separator = separator;
    return Print(command, reading, nullptr, out, err);
}

// Finds the unknown entry's text first, then runs the reading again in full with that text, so the
// printed results come from the ordinary calculation. `command.solve` must hold an entry.
int RunSolvedReading(const CommandLine& command, char separator, std::FILE* out, std::FILE* err)
{
    Reading reading = command.reading;
    reading.separator = separator;
    const Entry unknown = *command.solve;
    const std::string name(EntryFieldOf(unknown).symbol);
    // Every target quantity other than "Q" is handled as W, in kg/s.
    const bool volume = command.targetQuantity == "Q";
    const std::string flowUnit = volume ? " m3/s" : " kg/s";

    const std::optional<Extended> target = ParseNumber(command.targetValue, separator);
    if (!target || !(*target > 0) || !IsFinite(*target)) {
        WriteText(err, "quorelix-cli: --target " + std::string(command.targetQuantity) + "=" +
                           std::string(command.targetValue) + ": the value must be a number above 0, in" + flowUnit +
                           " (the decimal separator here is '" + separator + "')\n");
        return kStatusUsage;
    }

    // Declared outside the block so that the capture and the trial runner are gone before Print
    // sets up its own.
    SolveResult result;
    {
        // The reading's own boxes are shown once, when the solved reading runs.
        BoxCapture silent;
        WindowWayRunner runner;
        runner.Prepare(reading);
        result = SolveEntry(runner.Form(), unknown, volume ? FlowQuantity::Q : FlowQuantity::W, *target);
    }
    if (!result.solved) {
        WriteText(err, "quorelix-cli: no " + name + " gives " + std::string(command.targetQuantity) + " = " +
                           std::string(command.targetValue) + flowUnit + ": " + result.reason + "\n");
        return kStatusStopped;
    }
    // `solved` must outlive the Print call, which receives its address.
    const Solved solved{unknown, result.text};
    reading.entries[static_cast<size_t>(unknown)] = solved.text;
    return Print(command, reading, &solved, out, err);
}

}  // namespace quorelix::cli
