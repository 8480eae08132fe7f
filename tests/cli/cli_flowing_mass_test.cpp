// A gas reading's mass flow and inlet velocity at its flowing densities on the
// command line: one "note: " line on standard error, the same numbers in JSON
// and in the sheet's two columns after the report's, nothing for a liquid,
// and the report's own lines and columns as they always were.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/flow/flowing_mass.h"
#include "core/numeric/number_reader.h"
#include "run_process.h"
#include "support/csv_records.h"
#include "support/pressurised_air.h"
#include "support/reference_numbers.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

// The pressurised line's options.
std::vector<std::string> PressurisedAirArgs()
{
    std::vector<std::string> args = {"--fluid", "gas"};
    for (const auto& [entry, text] : testing::kPressurisedAirEntries) {
        args.push_back("--" + std::string(EntryFieldOf(entry).symbol));
        args.push_back(text);
    }
    return args;
}

std::vector<std::string> NoteLines(const std::string& err)
{
    std::vector<std::string> notes;
    for (const std::string& line : Lines(err))
        if (line.rfind("note: ", 0) == 0) notes.push_back(line);
    return notes;
}

const std::string kExpectedNote =
    "note: " + FlowingMassNote({testing::kPressurisedAirMassFlow, testing::kPressurisedAirInletVelocity});

TEST(CliFlowingMass, OneNoteLineForAGasThatRanToItsEnd)
{
    const struct {
        const char* name;
        std::vector<std::string> extra;  // after the pressurised line's options
        std::vector<std::string> notes;
    } cases[] = {
        {"the pressurised line", {}, {kExpectedNote}},
        {"a liquid has no note", {"--fluid", "liquid"}, {}},
        {"an error stopped Calculate", {"--C", "0.9x"}, {}},
        {"reversed pressures: +NAN results, no figures", {"--P2", "6000"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = PressurisedAirArgs();
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const testing::ProcessResult run = RunProcess(kCli, args);
        EXPECT_EQ(NoteLines(run.err), c.notes) << run.err;
        // After every check: scripts read "check: " lines, then the note.
        if (!c.notes.empty()) {
            EXPECT_EQ(Lines(run.err).back(), c.notes.back());
        }
    }
}

TEST(CliFlowingMass, TheReportIsPrintedAsItAlwaysWas)
{
    const testing::ProcessResult run = RunProcess(kCli, PressurisedAirArgs());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    const auto goals = std::find(lines.begin(), lines.end(), "Goals:");
    ASSERT_NE(goals, lines.end());
    EXPECT_EQ(std::vector<std::string>(goals + 1, lines.end()), testing::kPressurisedAirReport);
    EXPECT_EQ(run.out.find("ṁ"), std::string::npos) << "nothing beside the report on standard output";
}

// JSON's two results and its note are the note line's numbers and text; a
// liquid has neither.
TEST(CliFlowingMass, JsonCarriesTheNotesNumbers)
{
    constexpr const char* kSummary = R"(
import json, sys
obj = json.loads(sys.stdin.buffer.read().decode("utf-8"))
results = obj["results"]
print(repr(results.get("m_dot_kg_s")), repr(results.get("V1_at_inlet_density_m_s")), "W_kg_s" in results)
print(list(results)[-3:])
print(obj.get("note"))
)";
    std::vector<std::string> gas = PressurisedAirArgs();
    gas.insert(gas.end(), {"--format", "json"});
    const testing::ProcessResult gasJson = RunProcess(kCli, gas);
    ASSERT_EQ(gasJson.status, 0) << gasJson.err;
    const testing::ProcessResult gasSummary = RunProcess("/usr/bin/python3", {"-c", kSummary}, gasJson.out);
    ASSERT_EQ(gasSummary.status, 0) << gasSummary.err;
    EXPECT_EQ(Lines(gasSummary.out), (std::vector<std::string>{std::string(testing::kPressurisedAirMassFlow) + " " +
                                                                   testing::kPressurisedAirInletVelocity + " True",
                                                               "['W_kg_s', 'm_dot_kg_s', 'V1_at_inlet_density_m_s']",
                                                               kExpectedNote.substr(std::string("note: ").size())}));
    EXPECT_EQ(NoteLines(gasJson.err), std::vector<std::string>{kExpectedNote});

    const testing::ProcessResult liquidJson = RunProcess(kCli, {"--format", "json"});
    const testing::ProcessResult liquidSummary = RunProcess("/usr/bin/python3", {"-c", kSummary}, liquidJson.out);
    ASSERT_EQ(liquidSummary.status, 0) << liquidSummary.err;
    const std::vector<std::string> liquid = Lines(liquidSummary.out);
    ASSERT_EQ(liquid.size(), 3u);
    EXPECT_EQ(liquid[0], "None None True") << "no flowing-mass results";
    EXPECT_EQ(liquid[2], "None") << "no note";
    EXPECT_TRUE(NoteLines(liquidJson.err).empty());
}

// The sheet's two columns after W_kg_s hold the one reading's note numbers
// for a gas and nothing for a liquid or a row an error stopped; the report's
// columns are the report's digits; JSON Lines carry the same numbers, and
// the sheet reads back as itself.
TEST(CliFlowingMass, SheetColumnsAfterTheReportsCarryTheNotesNumbers)
{
    std::string header = "fluid";
    std::string gasRow = "gas";
    for (const auto& [entry, text] : testing::kPressurisedAirEntries) {
        (header += ',') += EntryFieldOf(entry).symbol;
        (gasRow += ',') += text;
    }
    const std::string sheet = header + "\n" + gasRow + "\nliquid,,,,,,\ngas,,,,,0.9x,\n";
    const testing::ProcessResult csv = RunProcess(kCli, {"--csv", "-"}, sheet);
    const std::vector<std::vector<std::string>> records = testing::ReadCsv(csv.out);
    ASSERT_EQ(records.size(), 4u) << csv.out;
    const std::vector<std::string>& names = records[0];
    const auto column = [&names](const char* name) {
        return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const size_t mass = column("m_dot_kg_s");
    ASSERT_EQ(mass, column("W_kg_s") + 1);
    ASSERT_EQ(column("V1_at_inlet_density_m_s"), mass + 1);
    ASSERT_EQ(column("checks"), mass + 2);
    EXPECT_EQ(records[1][mass], testing::kPressurisedAirMassFlow);
    EXPECT_EQ(records[1][mass + 1], testing::kPressurisedAirInletVelocity);
    for (size_t row : {2u, 3u}) {
        SCOPED_TRACE(row == 2 ? "liquid" : "stopped by an error");
        EXPECT_EQ(records[row][mass], "");
        EXPECT_EQ(records[row][mass + 1], "");
    }
    // The report's columns: the numbers of its lines, unchanged.
    const std::vector<std::string> reportCells(records[1].begin() + static_cast<long>(column("A1_m2")),
                                               records[1].begin() + static_cast<long>(mass));
    std::vector<std::string> reportNumbers;
    for (const std::string& line : testing::kPressurisedAirReport) {
        const size_t at = line.find_first_not_of(' ', line.find('=') + 1);
        reportNumbers.push_back(line.substr(at, line.find(' ', at) - at));
        if (const size_t hourly = line.find("( "); hourly != std::string::npos) {
            const size_t h = line.find_first_not_of(' ', hourly + 1);
            reportNumbers.push_back(line.substr(h, line.find(' ', h) - h));
        }
    }
    EXPECT_EQ(reportCells, reportNumbers);

    // Every way, and read back, the same bytes.
    EXPECT_EQ(RunProcess(kCli, {"--csv", "-", "--window-way"}, sheet).out, csv.out);
    EXPECT_EQ(RunProcess(kCli, {"--csv", "-"}, csv.out).out, csv.out);

    const testing::ProcessResult json = RunProcess(kCli, {"--csv", "-", "--format", "json"}, sheet);
    const testing::ProcessResult summary = RunProcess("/usr/bin/python3", {"-c", R"(
import json, sys
for line in sys.stdin.buffer.read().decode("utf-8").splitlines():
    obj = json.loads(line)
    r = obj["results"]
    print(r.get("m_dot_kg_s"), r.get("V1_at_inlet_density_m_s"), "note" in obj)
)"},
                                                      json.out);
    ASSERT_EQ(summary.status, 0) << summary.err;
    EXPECT_EQ(Lines(summary.out), (std::vector<std::string>{std::string(testing::kPressurisedAirMassFlow) + " " +
                                                                testing::kPressurisedAirInletVelocity + " True",
                                                            "None None False", "None None False"}));
}

// A gas lab sheet's rows: the same figures with C = 1, the note's numbers of
// the reading with C = 1 to their printed digits; a liquid sheet has no such columns.
TEST(CliFlowingMass, AGasLabSheetGivesTheFiguresOfEachRowWithCOne)
{
    const std::vector<std::string> meter = {"--fluid", "gas", "--D1", "100", "--D2", "60", "--T", "20"};
    std::vector<std::string> lab = meter;
    lab.insert(lab.end(), {"--lab", "-"});
    const testing::ProcessResult run = RunProcess(kCli, lab, "P1,P2,Q_m3_s\n5000,4000,0.3\n");
    const std::vector<std::vector<std::string>> records = testing::ReadCsv(run.out);
    ASSERT_EQ(records.size(), 2u) << run.out << run.err;
    const auto& names = records[0];
    const size_t v2 = static_cast<size_t>(std::find(names.begin(), names.end(), "V2_m_s") - names.begin());
    ASSERT_LT(v2 + 2, names.size());
    EXPECT_EQ(names[v2 + 1], "m_dot_theory_kg_s");
    EXPECT_EQ(names[v2 + 2], "V1_theory_at_inlet_density_m_s");

    std::vector<std::string> reading = meter;
    reading.insert(reading.end(), {"--P1", "5000", "--P2", "4000", "--C", "1"});
    const std::vector<std::string> notes = NoteLines(RunProcess(kCli, reading).err);
    ASSERT_EQ(notes.size(), 1u);
    for (size_t i : {v2 + 1, v2 + 2}) {
        SCOPED_TRACE(names[i]);
        const auto cell = ParseNumber(records[1][i], '.');
        ASSERT_TRUE(cell.has_value()) << records[1][i];
        const std::string printed = testing::FormatFixedByLibrary(static_cast<double>(*cell), 0, kFlowingMassDecimals);
        EXPECT_NE(notes[0].find("= " + printed + (i == v2 + 1 ? " kg/s" : " m/s")), std::string::npos)
            << printed << " in " << notes[0];
    }
}

}  // namespace
}  // namespace quorelix
