// quorelix-cli --lab as a real process: the per-row table and the summary are
// the core's numbers for the same sheet and meter (what the window shows),
// bad cells and unreadable sheets, and the options --lab refuses. Also the
// meter checks of one reading with --nu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/csv/csv_reader.h"
#include "core/lab/lab_compute.h"
#include "core/lab/lab_csv.h"
#include "run_process.h"
#include "support/csv_records.h"

namespace quorelix {
namespace {

using testing::ReadCsv;

using testing::Lines;
using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

const std::string kSheet =
    "P1,P2,volume_L,time_s,note\n"
    "1200,700,46.5,5,first\n"
    "1500,700,59,5,\n"
    "2000,800,72,5,\n"
    "2500,900,83.5,5,\"warm, cloudy\"\n"
    "3000,1000,92.8,5,\n";

LabMeter Meter(const std::string& nu = "")
{
    LabMeter meter = InitialLabMeter('.');
    meter.D1 = "100";
    meter.D2 = "60";
    meter.nu = nu;
    return meter;
}

std::string Cell(const std::optional<double>& value)
{
    return value ? LabNumberText(*value, '.') : "";
}

TEST(CliLab, RowsAndSummaryAreTheCoresNumbers)
{
    for (const std::string nu : {"", "1e-6"}) {
        SCOPED_TRACE("nu '" + nu + "'");
        std::vector<std::string> args = {"--lab", "-", "--D1", "100", "--D2", "60", "--decimal-separator", "."};
        if (!nu.empty()) args.insert(args.end(), {"--nu", nu});
        const testing::ProcessResult cli = RunProcess(kCli, args, kSheet);
        EXPECT_EQ(cli.status, 0) << cli.err;

        const LabResult lab = ComputeLab(Meter(nu), ReadLabSheet(kSheet, '.'));
        std::vector<std::string> summary = LabSummaryLines(lab.summary, '.');
        EXPECT_EQ(Lines(cli.err), summary);
        EXPECT_EQ(summary[0], "rows used 5");

        const auto records = ReadCsv(cli.out);
        ASSERT_EQ(records.size(), 6u) << cli.out;
        EXPECT_EQ(records[0], (std::vector<std::string>{"P1", "P2", "volume_L", "time_s", "note", "dh_m", "sqrt_dh",
                                                        "Q_theory_m3_s", "Q_measured_m3_s", "C", "V2_m_s", "Re_inlet",
                                                        "Re_throat", "checks", "error"}));
        const auto input = ReadCsv(kSheet);
        for (size_t i = 0; i < lab.rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            const LabRowResult& r = lab.rows[i];
            std::vector<std::string> expected = input[i + 1];
            for (const auto& value : {r.dh, r.sqrtDh, r.Qtheory, r.Qmeasured, r.C, r.V2, r.ReInlet, r.ReThroat})
                expected.push_back(Cell(value));
            expected.push_back(FailedChecksText(r.checks));
            expected.push_back("");
            EXPECT_EQ(records[i + 1], expected);
            EXPECT_EQ(records[i + 1][11].empty(), nu.empty());
        }
        EXPECT_EQ(records[1][9], "0.979751");  // 0.0093 / 0.00949221 worked by hand
    }
}

TEST(CliLab, BadCellIsReportedAndTheOtherRowsCount)
{
    const std::string sheet = "P1,P2,Q_m3_s\n1200,700,0.0093\n12OO,700,0.0093\n1500,700,0.0118\n";
    const testing::ProcessResult cli =
        RunProcess(kCli, {"--lab", "-", "--D1", "100", "--D2", "60", "--decimal-separator", "."}, sheet);
    EXPECT_EQ(cli.status, 1);
    const auto records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].back(), "P1: '12OO' is not a valid floating point value.");
    EXPECT_EQ(records[2][3], "");  // no dh for the bad row
    EXPECT_EQ(Lines(cli.err).at(0), "rows used 2");
}

TEST(CliLab, UnreadableSheetsAndRefusedOptions)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string err;
    };
    const Case cases[] = {
        {"ShortRow",
         {"--lab", "-"},
         "P1,P2,volume_L,time_s\n1,2,3,4\n1,2\n",
         "quorelix-cli: standard input: line 3: the row has 2 fields, the header 4\n"},
        {"UnknownColumn",
         {"--lab", "-"},
         "P1,P2,Q\n",
         "quorelix-cli: standard input: line 1: unknown column 'Q'; valid columns: P1, P2, volume_L, time_s, Q_m3_s, "
         "note\n"},
        {"PressureFromOption",
         {"--lab", "-", "--P2", "40"},
         "",
         "quorelix-cli: --lab cannot be combined with --P2: each row gives P1 and P2, and C is computed from the "
         "measured flow\nTry 'quorelix-cli --help' for more information.\n"},
        {"WithCsv",
         {"--csv", "-", "--lab", "-"},
         "",
         "quorelix-cli: --csv and --lab cannot be combined: each reads a sheet of its own kind\n"
         "Try 'quorelix-cli --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::ProcessResult cli = RunProcess(kCli, c.args, c.input);
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.out, "");
        EXPECT_EQ(cli.err, c.err);
    }
}

// One reading: the boxes, then a "check: " line per failed check, then the notes.
TEST(CliChecks, OneReadingWritesItsChecksAfterItsBoxes)
{
    const testing::ProcessResult liquid = RunProcess(kCli, {"--P2", "400", "--nu", "1e-6", "--decimal-separator", "."});
    EXPECT_EQ(liquid.status, 3);  // Calculate went on after the math reports
    EXPECT_EQ(Lines(liquid.err),
              (std::vector<std::string>{
                  "sqrt: DOMAIN error", "sqrt: DOMAIN error",
                  "check: throat pressure above inlet pressure: readings swapped or flow reversed (P2 = 400 mmH2O, "
                  "P1 = 323 mmH2O)",
                  "check: D1 = 26 mm below 50 mm (ISO 5167-4 classical venturi: 50 – 1200 mm)"}));

    const testing::ProcessResult gas =
        RunProcess(kCli, {"--fluid", "gas", "--D1", "100", "--D2", "60", "--nu", "1.5e-5", "--decimal-separator", "."});
    EXPECT_EQ(gas.status, 0);
    const std::vector<std::string> lines = Lines(gas.err);
    ASSERT_EQ(lines.size(), 2u) << gas.err;
    EXPECT_EQ(lines[0].rfind("check: inlet Reynolds number = ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("check: throat Mach number ", 0), 0u) << lines[1];

    const testing::ProcessResult bad = RunProcess(kCli, {"--nu", "0"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "quorelix-cli: --nu '0' is not a kinematic viscosity: a number above 0, in m2/s\n");
}

}  // namespace
}  // namespace quorelix
