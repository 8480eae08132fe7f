// quorelix-cli --csv as a real process: every row is the window's reading,
// its result cells are the report's numbers, a bad row stops no other, and a
// malformed sheet is named with its line and exit status 2.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/checks/meter_checks.h"
#include "core/csv/csv_reader.h"
#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/flow/report_line.h"
#include "core/numeric/extended.h"
#include "core/numeric/fixed_number.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "core/units/unit_selectors.h"
#include "run_process.h"
#include "support/box_recorder.h"
#include "support/csv_records.h"

namespace quorelix {
namespace {

using testing::ReadCsv;

using testing::Lines;
using testing::RunProcess;

// Feeds whole sheets to the command line program and reads its CSV output back. ExpectedCells
// repeats a row's entries on a MemoryForm, runs Calculate and formats the shared CalcState into
// the cells that should follow the row's own columns. The other tests cover default columns, rows
// refused with a message in their error cell, sheets that end the run with status 2, and reading
// from a named file. CalcState and idx_fluid are global, so ExpectedCells resets them first and
// reads them before another reading can overwrite them.
const std::string kCli = QUORELIX_CLI;

// Report numbers are padded on the left to a fixed width, while cells hold the bare number: "
// 44.28" becomes "44.28". Text of blanks alone becomes empty.
std::string Trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : text.substr(begin);
}

// The cells a row should get, worked out from CalcState after the window's
// Calculate, each value formatted as its report line formats it.
std::vector<std::string> ExpectedCells(char separator, const std::function<void(MemoryForm&)>& actions)
{
    testing::BoxRecorder boxes;
    ResetCalculationState();
    MemoryForm form(separator);
    actions(form);
    // Filled in by Calculate once the entries are converted. It can hold a value even when the
    // calculation stops later, so it is kept apart from the calculated flag.
    std::optional<TCalcState> converted;
    const bool calculated = DispatchEvent([&] { Calculate(form, &converted); });
    const TCalcState& s = CalcState;
    const bool gas = idx_fluid != 0;
    auto cell = [&](double value, int precision) { return Trimmed(FormatFixed(value, 8, precision)); };
    std::vector<std::string> cells;
    // The order must match the output header, since cells are compared by position: 0 to 7 are
    // areas, heads, pressures and velocities, 8 to 10 densities, 11 and 12 the flow per second and
    // per hour, 13 W, 14 and 15 the mass flow and inlet velocity, 16 the checks and 17 the error.
    if (calculated) {
        cells = {cell(s.A1, 6), cell(s.A2, 6), cell(s.H1, 3), cell(s.H2, 3),
                 cell(s.P1, 3), cell(s.P2, 3), cell(s.V1, 3), cell(s.V2, 3)};
        for (float density : {s.ro, s.ro1, s.ro2}) cells.push_back(gas ? cell(density, 3) : "");
        cells.push_back(cell(s.Q, 6));
        // Q is widened before the multiplication and only the product is narrowed, so the hourly
        // figure is not rounded in between. A liquid's cell stays empty.
        cells.push_back(gas ? cell(static_cast<double>(static_cast<Extended>(s.Q) * 3600), 2) : "");
        cells.push_back(cell(s.W, gas ? 3 : 6));
        // A gas's mass flow and inlet velocity at its flowing densities.
        // (A zero divisor, a liquid's, gives no figure rather than a division.)
        const double mass = static_cast<double>(s.Q) * s.ro2;
        const double divisor = static_cast<double>(s.ro1) * s.A1;
        const double velocity = divisor != 0 ? mass / divisor : std::numeric_limits<double>::infinity();
        // Infinity from a zero divisor and a not-a-number result both fail this test, and then
        // both cells stay empty. For the opening gas entries the mass flow is 0.0123 * 1.209,
        // about 0.015, and the velocity about 22.55.
        const bool flowing = gas && std::isfinite(velocity);
        cells.push_back(flowing ? cell(mass, 3) : "");
        cells.push_back(flowing ? cell(velocity, 3) : "");
    } else {
        // A stopped row still gets 16 empty cells, so that checks and error stay in columns 16 and
        // 17.
        cells.assign(16, "");
    }
    // The checks need only the converted entries; results are passed along when there are some. A
    // row that stopped after conversion can therefore still report failed checks.
    cells.push_back(converted ? FailedChecksText(RunMeterChecks(
                                    MeterCheckInputFrom(*converted, calculated ? &CalcState : nullptr, idx_fluid != 0)))
                              : "");
    // The first box, led by what it is about, as the command line writes it.
    const std::vector<MessageBoxRequest>& shown = boxes.Boxes();
    // Filled whenever a box was shown, even if Calculate finished, so a row can have both results
    // and an error text.
    cells.push_back(shown.empty()                   ? ""
                    : shown.front().subject.empty() ? shown.front().text
                                                    : shown.front().subject + ": " + shown.front().text);
    return cells;
}

// The index must not exceed the record's size, so callers check the size first.
std::vector<std::string> Tail(const std::vector<std::string>& record, size_t from)
{
    return {record.begin() + static_cast<std::ptrdiff_t>(from), record.end()};
}

TEST(CliSheet, RowsAreIndependentReadingsWithTheReportsNumbers)
{
    // CRLF line ends, quoted fields (a comma decimal, a unit with its trailing
    // blank, a doubled quote in a bad text), empty cells, a bad row between
    // good ones, a row whose boxes do not stop Calculate.
    const std::string sheet =
        "fluid,P2,P1,D1,D1-unit,C,T,T-unit,P2-unit,decimal-separator\r\n"
        "liquid,,,,,,,,,\r\n"
        "gas,,,,,,,,,\r\n"
        "liquid,2000,10000,8,cm,\"0,95\",,,,\",\"\r\n"
        "liquid,\"a\"\"b\",,,,,,,,\r\n"
        "gas,400,,,,,,,,\r\n"
        "gas,,,,,,59,'F,\"Nt/m2 \",\r\n"
        "Gas,\"1,5\",,,,,,,,\r\n";
    const testing::ProcessResult cli = RunProcess(kCli, {"--csv", "-", "--decimal-separator", "."}, sheet);
    // Two rows are stopped by bad text and one only has a math report; the sheet takes the worst
    // status, 1.
    EXPECT_EQ(cli.status, 1);

    std::vector<std::vector<std::string>> expected = {
        ExpectedCells('.', [](MemoryForm&) {}),
        ExpectedCells('.', [](MemoryForm& f) { DispatchEvent([&] { ChangeFluid(f, 1); }); }),
        ExpectedCells(',',
                      [](MemoryForm& f) {
                          // This row brings its own comma separator, so "0,95" is a number here
                          // while the other rows stay with the point from the command line.
                          // Position 2 is cm, making D1 80 mm.
                          DispatchEvent([&] { ChangeUnit(f, Entry::D1, 2); });
                          f.SetEntryText(Entry::P2, "2000");
                          f.SetEntryText(Entry::P1, "10000");
                          f.SetEntryText(Entry::D1, "8");
                          f.SetEntryText(Entry::C, "0,95");
                      }),
        ExpectedCells('.', [](MemoryForm& f) { f.SetEntryText(Entry::P2, "a\"b"); }),
        ExpectedCells('.',
                      [](MemoryForm& f) {
                          DispatchEvent([&] { ChangeFluid(f, 1); });
                          f.SetEntryText(Entry::P2, "400");
                      }),
        ExpectedCells('.',
                      [](MemoryForm& f) {
                          DispatchEvent([&] { ChangeFluid(f, 1); });
                          DispatchEvent([&] { ChangeUnit(f, Entry::T, 1); });
                          // Picked before typing: the number stays as it was typed.
                          DispatchEvent([&] { ChangeUnit(f, Entry::P2, 3); });
                          // The row gives a unit for P2 but no number. The opening 43 is then
                          // taken as 43 Nt/m2, not converted to the roughly 421.7 Nt/m2 that 43
                          // mmH2O would be.
                          f.SetEntryText(Entry::P2, "43");
                          f.SetEntryText(Entry::T, "59");
                      }),
        ExpectedCells('.',
                      [](MemoryForm& f) {
                          DispatchEvent([&] { ChangeFluid(f, 1); });
                          f.SetEntryText(Entry::P2, "1,5");
                      }),
    };
    // The comma text under a point sheet: the command line names the separator.
    ASSERT_EQ(expected[6][17], "P2: '1,5' is not a valid floating point value.");
    // The form's box carries no hint, so it is added by hand once the window's own text has been
    // confirmed.
    expected[6][17] += " (the decimal separator here is '.')";
    // The window's own numbers for the first rows, as a check on the check.
    ASSERT_EQ(expected[0][13], "0.432804");
    ASSERT_EQ(expected[1][12], "44.28");
    ASSERT_EQ(expected[0][16], "D1 = 26 mm below 50 mm");
    ASSERT_EQ(expected[3][17], "P2: 'a\"b' is not a valid floating point value.");
    // Failed checks share one cell, joined by "; ". Here P2 400 exceeds P1 323, and 26 mm is under
    // the 50 mm limit.
    ASSERT_EQ(expected[4][16], "P2 = 400 above P1 = 323 mmH2O; D1 = 26 mm below 50 mm");
    ASSERT_EQ(expected[4][17], "sqrt: DOMAIN error");

    const std::vector<std::vector<std::string>> records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), expected.size() + 1) << cli.out;
    const std::vector<std::string> header = {"fluid",      "P2",
                                             "P1",         "D1",
                                             "D1-unit",    "C",
                                             "T",          "T-unit",
                                             "P2-unit",    "decimal-separator",
                                             "A1_m2",      "A2_m2",
                                             "H1_m",       "H2_m",
                                             "P1_kgf_m2",  "P2_kgf_m2",
                                             "V1_m_s",     "V2_m_s",
                                             "ro_kg_m3",   "ro1_kg_m3",
                                             "ro2_kg_m3",  "Q_m3_s",
                                             "Q_m3_h",     "W_kg_s",
                                             "m_dot_kg_s", "V1_at_inlet_density_m_s",
                                             "checks",     "error"};
    EXPECT_EQ(records[0], header);
    const std::vector<std::vector<std::string>> input = ReadCsv(sheet);
    for (size_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        ASSERT_EQ(records[row + 1].size(), header.size());
        // Input cells come back as given: an empty one stays empty although a default was used,
        // and "Gas" keeps its capital although it is accepted as the gas fluid. The given sheet
        // goes through the same reader, so differences in quoting do not count.
        EXPECT_EQ(std::vector<std::string>(records[row + 1].begin(), records[row + 1].begin() + 10), input[row + 1]);
        EXPECT_EQ(Tail(records[row + 1], 10), expected[row]);
    }
    // Every box of a row, on standard error with the row's line.
    EXPECT_EQ(Lines(cli.err),
              (std::vector<std::string>{
                  "line 5: P2: 'a\"b' is not a valid floating point value.", "line 6: sqrt: DOMAIN error",
                  "line 8: P2: '1,5' is not a valid floating point value. (the decimal separator here is '.')"}));
}

TEST(CliSheet, MissingColumnsTakeTheWindowsDefaultsAndGoodSheetsExitZero)
{
    const testing::ProcessResult cli = RunProcess(kCli, {"--csv", "-"}, "k\n1.3\n");
    EXPECT_EQ(cli.status, 0) << cli.err;
    const auto records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), 2u);
    // Without a fluid column the row is a liquid one, whose results do not depend on k. The sheet
    // has one column of its own, so the results start at index 1.
    EXPECT_EQ(Tail(records[1], 1), ExpectedCells('.', [](MemoryForm&) {}));
}

TEST(CliSheet, BadRowsAreNamedInTheirErrorCell)
{
    // The two psi rows differ only in case: 'psi' is refused and 'PSI' accepted, so unit names
    // must match exactly.
    const std::string sheet =
        "fluid,P1-unit,Gamma,decimal-separator\n"
        "water,,,\n"
        "liquid,psi,,\n"
        "gas,,1.2,\n"
        "liquid,,,;\n"
        "liquid,PSI,,\n";
    const testing::ProcessResult cli = RunProcess(kCli, {"--csv", "-"}, sheet);
    EXPECT_EQ(cli.status, 1);
    const auto records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), 6u);
    const char* errors[] = {"unknown fluid 'water'", "unknown unit 'psi' for P1-unit",
                            "Gamma cannot be given for a gas", "unknown decimal separator ';'"};
    for (size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Position 0 means the cell begins with this text; more may follow it.
        EXPECT_EQ(records[row + 1].back().find(errors[row]), 0u) << records[row + 1].back();
        EXPECT_EQ(records[row + 1][4], "");  // no results
        EXPECT_NE(cli.err.find("line " + std::to_string(row + 2) + ": " + errors[row]), std::string::npos);
    }
    EXPECT_EQ(records[5].back(), "");  // the last row, after the bad ones, is calculated
    EXPECT_NE(records[5][4], "");
}

TEST(CliSheet, MalformedSheetsExitWithTwoNamingTheLine)
{
    using namespace std::string_literals;
    // Rows are written as they are read, so those before the fault are already on standard output
    // when the run stops. A fault in the header leaves nothing there.
    struct Malformed {
        const char* name;
        std::string sheet;
        std::string message;
        size_t rowsWritten;  // records on standard output before the stop, header included
    };
    const Malformed cases[] = {
        {"UnknownColumn", "P1,Pressure\n1,2\n", "line 1: unknown column 'Pressure'", 0},
        // The message names the whole column, past a zero byte in it.
        {"UnknownColumnWithAZeroByte", "P1,Pr\0ssure\n1,2\n"s, "line 1: unknown column 'Pr\0ssure'"s, 0},
        {"DuplicateColumn", "P1,P1\n1,2\n", "line 1: column 'P1' appears twice", 0},
        {"Empty", "", "line 1: the sheet is empty", 0},
        {"UnclosedQuote", "P1,P2\n1,2\n\"3,4\n5,6\n", "line 3: a quoted field is not closed", 2},
        {"TextAfterClosingQuote", "P1,P2\r\n\"1\"x,2\r\n", "line 2: text after the closing quote", 1},
        {"QuoteInsideField", "P1,P2\n1,2\n3,4\"\n", "line 3: a quote inside a field", 2},
        {"TooFewFields", "P1,P2\n1,2\n\n3\n", "line 4: the row has 1 field, the header 2", 2},
        {"TooManyFields", "P1,P2\n\"1\n\",2,3\n", "line 2: the row has 3 fields, the header 2", 1},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::ProcessResult cli = RunProcess(kCli, {"--csv", "-"}, c.sheet);
        EXPECT_EQ(cli.status, 2);
        EXPECT_NE(cli.err.find("quorelix-cli: standard input: " + c.message), std::string::npos) << cli.err;
        EXPECT_EQ(ReadCsv(cli.out).size(), c.rowsWritten);
    }
}

TEST(CliSheet, ReadsAFileByName)
{
    // mkstemp replaces the six X's in place, so this must be a writable array.
    char path[] = "/tmp/quorelix_sheet_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The sheet starts with a UTF-8 byte order mark. The literal is split because D and 2 are hex
    // digits and would otherwise be read as part of the last escape.
    const std::string sheet =
        "\xEF\xBB\xBF"
        "D2\n26\n";
    ASSERT_EQ(write(fd, sheet.data(), sheet.size()), static_cast<ssize_t>(sheet.size()));
    close(fd);
    const testing::ProcessResult cli = RunProcess(kCli, {"--csv", path});
    // Removed as soon as the process has ended, so a failed check below leaves no file behind.
    std::remove(path);
    EXPECT_EQ(cli.status, 1);
    const auto records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), 2u);
    // The byte order mark must not become part of the first column's name, or D2 would be an
    // unknown column.
    EXPECT_EQ(records[0][0], "D2");
    // D2 equals the default D1 of 26 mm, which makes the liquid flow divide by zero; this shows
    // the value in the file was used.
    EXPECT_EQ(records[1].back(), "Q: Floating point division by zero.");
}

}  // namespace
}  // namespace quorelix
