// quorelix-cli --lab as a real process: the per-row table and the summary are
// the core's numbers for the same sheet and meter (what the window shows),
// bad cells and unreadable sheets, and the options --lab refuses. Also the
// meter checks of one reading with --nu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/csv/csv_reader.h"
#include "core/lab/lab_compute.h"
#include "core/lab/lab_csv.h"
#include "core/lab/lab_document_file.h"
#include "core/lab/lab_sheet_result.h"
#include "run_process.h"
#include "support/csv_records.h"

namespace quorelix {
namespace {

using testing::ReadCsv;

using testing::Lines;
using testing::RunProcess;

// Runs the command-line program as a child process and checks its exit status, standard output and
// standard error. Sheets go in through standard input or as files in a temporary folder. Expected
// results come either from literal text or from calling the core in this process on an equal
// LabDocument, so those comparisons test how the program passes options and prints results, not
// the formulas. In these tests status 0 is success, 1 a sheet with a bad row, 2 refused options or
// input, and 3 a single reading whose math reported errors. The builders for the sheet, its saved
// form and its options must describe the same readings and meter, or the comparisons between them
// fail.
const std::string kCli = QUORELIX_CLI;

// Only volume_L has fractions, and SavedSheet relies on that when it swaps the decimal mark. The
// quoted note holds a comma, so the table also has to survive CSV quoting on the way in and out.
const std::string kSheet =
    "P1,P2,volume_L,time_s,note\n"
    "1200,700,46.5,5,first\n"
    "1500,700,59,5,\n"
    "2000,800,72,5,\n"
    "2500,900,83.5,5,\"warm, cloudy\"\n"
    "3000,1000,92.8,5,\n";

// With nu left empty the meter has no viscosity, and the Reynolds cells are expected to be blank.
LabMeter Meter(const std::string& nu = "")
{
    LabMeter meter = InitialLabMeter('.');
    meter.D1 = "100";
    meter.D2 = "60";
    meter.nu = nu;
    return meter;
}

LabDocument Sheet(const LabMeter& meter)
{
    LabDocument document;
    document.meter = meter;
    // Read with '.', the same mark the tests name with --decimal-separator when they pass kSheet
    // to the program.
    document.rows = ReadLabSheet(kSheet, '.');
    return document;
}

std::string Cell(const std::optional<double>& value)
{
    // A result that could not be computed is an empty cell. Present values go through the core's
    // own formatter, so cells compare as exact text without a tolerance.
    return value ? LabNumberText(*value, '.') : "";
}

TEST(CliLab, RowsAndSummaryAreTheCoresNumbers)
{
    // Both runs use the same sheet; only the second can fill the Reynolds columns.
    for (const std::string nu : {"", "1e-6"}) {
        SCOPED_TRACE("nu '" + nu + "'");
        std::vector<std::string> args = {"--lab", "-", "--D1", "100", "--D2", "60", "--decimal-separator", "."};
        if (!nu.empty()) args.insert(args.end(), {"--nu", nu});
        const testing::ProcessResult cli = RunProcess(kCli, args, kSheet);
        EXPECT_EQ(cli.status, 0) << cli.err;

        // The in-process counterpart of the command line above: the same sheet, diameters and nu,
        // with no uncertainties.
        const LabResult lab = ComputeLabDocument(Sheet(Meter(nu)));
        std::vector<std::string> summary = LabResultLines(lab, '.');
        EXPECT_EQ(Lines(cli.err), summary);
        EXPECT_EQ(summary[0], "rows used 5");

        const auto records = ReadCsv(cli.out);
        // One header and five readings. This has to be an ASSERT because the records are indexed
        // below.
        ASSERT_EQ(records.size(), 6u) << cli.out;
        EXPECT_EQ(records[0], (std::vector<std::string>{"P1", "P2", "volume_L", "time_s", "note", "dh_m", "sqrt_dh",
                                                        "Q_theory_m3_s", "Q_measured_m3_s", "C", "u_C", "V2_m_s",
                                                        "Re_inlet", "Re_throat", "checks", "error"}));
        const auto input = ReadCsv(kSheet);
        // Computed rows have no header, so lab.rows[i] belongs to record i + 1 in both the output
        // and the input sheet.
        for (size_t i = 0; i < lab.rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            const LabRowResult& r = lab.rows[i];
            // The expected record is built in column order: 5 cells repeated as typed, 9 results,
            // then checks and error, which makes the 16 columns of the header.
            std::vector<std::string> expected = input[i + 1];
            for (const auto& value : {r.dh, r.sqrtDh, r.Qtheory, r.Qmeasured, r.C, r.uC, r.V2, r.ReInlet, r.ReThroat})
                expected.push_back(Cell(value));
            expected.push_back(FailedChecksText(r.checks));
            expected.push_back("");
            EXPECT_EQ(records[i + 1], expected);
            EXPECT_EQ(records[i + 1][10], "");  // no uncertainty given
            // Index 12 is Re_inlet. It must be blank exactly when no nu was given.
            EXPECT_EQ(records[i + 1][12].empty(), nu.empty());
        }
        // An anchor that does not come from the core: 46.5 L in 5 s is 0.0093 m3/s, the measured
        // flow of the first row.
        EXPECT_EQ(records[1][9], "0.979751");  // 0.0093 / 0.00949221 worked by hand
    }
}

TEST(CliLab, BadCellIsReportedAndTheOtherRowsCount)
{
    // The third line has two letters O in place of zeros. The flow is given directly here, so
    // there are three input columns instead of the volume and time pair.
    const std::string sheet = "P1,P2,Q_m3_s\n1200,700,0.0093\n12OO,700,0.0093\n1500,700,0.0118\n";
    const testing::ProcessResult cli =
        RunProcess(kCli, {"--lab", "-", "--D1", "100", "--D2", "60", "--decimal-separator", "."}, sheet);
    // A bad cell costs only its own row: the table is still written, and status 1 tells a script
    // that something in it failed.
    EXPECT_EQ(cli.status, 1);
    const auto records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].back(), "P1: '12OO' is not a valid floating point value.");
    // With three input columns, index 3 is dh_m, the first result.
    EXPECT_EQ(records[2][3], "");  // no dh for the bad row
    // Three readings less the bad one.
    EXPECT_EQ(Lines(cli.err).at(0), "rows used 2");
}

TEST(CliLab, UnreadableSheetsAndRefusedOptions)
{
    // The name only labels a failure. The input is what the child reads on standard input, and err
    // is the complete expected error text, not a fragment.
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
         "P1,P2,flow\n",
         "quorelix-cli: standard input: line 1: unknown column 'flow'; valid columns: P1, P2, volume_L, time_s, "
         "Q_m3_s, note (also volume, time, Q; a unit may follow in parentheses, as in 'P1 (mmHg)')\n"},
        {"PressureFromOption",
         {"--lab", "-", "--P2", "40"},
         "",
         "quorelix-cli: --lab cannot be combined with --P2: each row gives P1 and P2, and C is computed from the "
         "measured flow\nTry 'quorelix-cli --help' for more information.\n"},
        {"UncertaintyWithoutLab",
         {"--csv", "-", "--u-P", "1"},
         "",
         "quorelix-cli: --u-P applies to a lab sheet (--lab) only\n"
         "Try 'quorelix-cli --help' for more information.\n"},
        {"SemicolonSheetReadWithACommaDelimiter",
         {"--lab", "-", "--delimiter", ","},
         "P1;P2;volume_L;time_s\n400;50;100;12,9\n",
         "quorelix-cli: standard input: line 1: unknown column 'P1;P2;volume_L;time_s'; valid columns: P1, P2, "
         "volume_L, time_s, Q_m3_s, note (also volume, time, Q; a unit may follow in parentheses, as in 'P1 "
         "(mmHg)')\n"},
        {"DelimiterForOneReading",
         {"--delimiter", ";"},
         "",
         "quorelix-cli: --delimiter applies to a CSV sheet (--csv or --lab) only\n"
         "Try 'quorelix-cli --help' for more information.\n"},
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

// A sheet as a spreadsheet writes it where the comma is the decimal mark
// (';' between fields, ',' in numbers) gives the same rows as the same sheet
// written with commas and points, found from its header or named.
TEST(CliLab, SemicolonSheetsGiveTheSameNumbers)
{
    // No --decimal-separator here: the decimal mark has to follow from the delimiter. The
    // diameters are whole numbers, so they read the same with either mark.
    const std::vector<std::string> meter = {"--D1", "100", "--D2", "60"};
    // Takes args by value because it adds to both ends: the sheet option in front, the meter
    // behind.
    const auto run = [&](std::vector<std::string> args, const std::string& input) {
        args.insert(args.begin(), {"--lab", "-"});
        args.insert(args.end(), meter.begin(), meter.end());
        return RunProcess(kCli, args, input);
    };
    const testing::ProcessResult points = run({}, "P1,P2,volume_L,time_s\n400,50,100,12.9\n300,40,100.5,15\n");
    ASSERT_EQ(points.status, 0) << points.err;
    // The empty list leaves the delimiter to be found from the header; the other names it.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--delimiter", ";"}}) {
        SCOPED_TRACE(extra.empty() ? "found from the header" : "--delimiter ;");
        // Starts with a UTF-8 byte order mark and ends its lines with CR LF. The last hex escape
        // stops before P because P is not a hex digit; a header starting with a letter from A to F
        // would be taken into the escape.
        const testing::ProcessResult commas =
            run(extra, "\xEF\xBB\xBFP1;P2;volume_L;time_s\r\n400;50;100;12,9\r\n300;40;100,5;15\r\n");
        EXPECT_EQ(commas.status, 0) << commas.err;
        // Equal byte for byte, repeated input cells included: 12,9 comes out as 12.9 and the
        // fields are separated by commas, whatever the sheet used.
        EXPECT_EQ(commas.out, points.out);
    }
}

// A folder of files for one test, removed with it.
class LabFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the template must end with them and must be a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorelix-lab-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists, so TearDown removes nothing but what this test created.
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string File(const std::string& name, const std::string& text) const
    {
        const std::string path = (folder_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before a child opens it. Binary mode keeps line ends as given. Writing the same
        // name again replaces the file, which the loops below rely on.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path folder_;
};

// kSheet's readings in mmHg with a comma, for the 100 mm / 60 mm meter, as the window saves them.
LabDocument SavedSheet(char separator)
{
    LabDocument document;
    document.meter = InitialLabMeter(separator);
    document.meter.D1 = "100";
    document.meter.D2 = "60";
    // 8 selects mmHg, as the saved file's unit text and the output headings confirm.
    document.meter.unitP1 = 8;
    document.meter.unitP2 = 8;
    // Spelled differently from the 1e-6 in kSheetOptions on purpose of value comparison: both are
    // the same number, so results must match.
    document.meter.nu = separator == ',' ? "1,0e-6" : "1.0e-6";
    const auto input = ReadCsv(kSheet);
    // Starts at 1 to skip the header.
    for (size_t i = 1; i < input.size(); ++i) {
        std::string volume = input[i][2];
        // For a comma file 46.5 becomes 46,5. The pressures and times are whole numbers and need
        // no change.
        for (char& c : volume)
            if (c == '.') c = separator;
        // The cells go in as P1, P2, volume, time, Q, note. Q stays empty because the flow comes
        // from volume and time.
        document.rows.push_back({input[i][0], input[i][1], volume, input[i][3], "", input[i][4]});
    }
    return document;
}

// The meter of SavedSheet written as options for the plain CSV. A change to one has to be made in
// the other.
const std::vector<std::string> kSheetOptions = {"--D1",      "100",  "--D2", "60",   "--P1-unit",           "mmHg",
                                                "--P2-unit", "mmHg", "--nu", "1e-6", "--decimal-separator", "."};

using CliLabFile = LabFiles;

TEST_F(CliLabFile, ComputesTheFileForItsOwnMeterAsTheCsvWithOptions)
{
    std::vector<std::string> args = {"--lab", "-"};
    args.insert(args.end(), kSheetOptions.begin(), kSheetOptions.end());
    // The reference run: kSheet as CSV with the meter given by options. Each saved file below must
    // reproduce it with no meter option at all.
    const testing::ProcessResult csv = RunProcess(kCli, args, kSheet);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto csvRecords = ReadCsv(csv.out);

    for (char separator : {',', '.'}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        const std::string text = WriteLabDocument(SavedSheet(separator));
        // The same text is given on standard input and as a named file, so a lab sheet must also
        // be recognised when there is no file name to go by.
        for (const bool fromStandardInput : {false, true}) {
            const testing::ProcessResult lab = fromStandardInput
                                                   ? RunProcess(kCli, {"--lab", "-"}, text)
                                                   : RunProcess(kCli, {"--lab", File("readings.qlab", text)});
            ASSERT_EQ(lab.status, 0) << lab.err;
            // The summary uses a point even when the file's own decimal mark is a comma.
            EXPECT_EQ(lab.err, csv.err);  // the summary
            const auto records = ReadCsv(lab.out);
            ASSERT_EQ(records.size(), csvRecords.size());
            EXPECT_EQ(
                std::vector<std::string>(records[0].begin(), records[0].begin() + 6),
                (std::vector<std::string>{"P1 (mmHg)", "P2 (mmHg)", "volume (L)", "time (s)", "Q (m3/s)", "note"}));
            for (size_t i = 0; i < records.size(); ++i) {
                SCOPED_TRACE("record " + std::to_string(i));
                // The file's table has six input columns against five in the CSV, so results start
                // at index 6 in one and 5 in the other.
                ASSERT_EQ(records[i].size(), csvRecords[i].size() + 1);  // the Q column besides
                // Results alike, and the typed cells with a point as the CSV holds them.
                EXPECT_EQ(std::vector<std::string>(records[i].begin() + 6, records[i].end()),
                          std::vector<std::string>(csvRecords[i].begin() + 5, csvRecords[i].end()));
                // The typed columns have different headings, with units in the file's table, so
                // only the result headings are compared for the header.
                if (i == 0) continue;
                EXPECT_EQ(std::vector<std::string>(records[i].begin(), records[i].begin() + 4),
                          std::vector<std::string>(csvRecords[i].begin(), csvRecords[i].begin() + 4));
                // The note moves from index 4 to 5 because Q stands before it.
                EXPECT_EQ(records[i][5], csvRecords[i][4]);
            }
        }
    }
}

TEST_F(CliLabFile, OptionsMayRepeatTheFileButNeverChangeIt)
{
    const std::string path = File("readings.qlab", WriteLabDocument(SavedSheet(',')));
    const testing::ProcessResult plain = RunProcess(kCli, {"--lab", path});
    ASSERT_EQ(plain.status, 0) << plain.err;

    // Numbers are compared by value after reading them with the file's comma: 1,0e2 equals 100 and
    // 1e-6 equals 1,0e-6. The entries for k and the R unit match values that SavedSheet never
    // sets; they come from InitialLabMeter.
    const std::vector<std::vector<std::string>> agreeing = {
        {"--D1", "100"},       {"--D1", "1,0e2"}, {"--D1-unit", "mm"},          {"--fluid", "liquid"},
        {"--P1-unit", "mmHg"}, {"--nu", "1e-6"},  {"--decimal-separator", ","}, {"--k", "1,4"},
        {"--R-unit", "J/kgK"},
    };
    for (const auto& options : agreeing) {
        SCOPED_TRACE(options[0] + " " + options[1]);
        std::vector<std::string> args = {"--lab", path};
        args.insert(args.end(), options.begin(), options.end());
        const testing::ProcessResult cli = RunProcess(kCli, args);
        EXPECT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.out, plain.out);
    }

    const std::string tail =
        "; leave the option out or give the file's value\n"
        "Try 'quorelix-cli --help' for more information.\n";
    // Messages quote typed texts as written and name units bare. The option 1.4 is refused
    // although 1,4 is accepted above, because a file with a comma mark sets how the option's
    // number is read.
    const std::pair<std::vector<std::string>, std::string> contradicting[] = {
        {{"--D1", "30"}, "--D1 '30' contradicts the file's D1 '100'" + tail},
        {{"--D1-unit", "cm"}, "--D1-unit cm contradicts the file's D1 unit mm" + tail},
        {{"--P1-unit", "mmH2O"}, "--P1-unit mmH2O contradicts the file's P1 unit mmHg" + tail},
        {{"--Patm-unit", "Nt/m2"}, "--Patm-unit Nt/m2 contradicts the file's Patm unit mmH2O" + tail},
        {{"--fluid", "gas"}, "--fluid gas contradicts the file's fluid liquid" + tail},
        {{"--decimal-separator", "."}, "--decimal-separator '.' contradicts the file's decimal separator ','" + tail},
        {{"--nu", "1,5e-6"}, "--nu '1,5e-6' contradicts the file's nu '1,0e-6'" + tail},
        {{"--k", "1.4"}, "--k '1.4' contradicts the file's k '1,4'" + tail},
    };
    for (const auto& [options, message] : contradicting) {
        SCOPED_TRACE(options[0] + " " + options[1]);
        std::vector<std::string> args = {"--lab", path};
        args.insert(args.end(), options.begin(), options.end());
        const testing::ProcessResult cli = RunProcess(kCli, args);
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.out, "");
        EXPECT_EQ(cli.err, "quorelix-cli: " + path + ": " + message);
    }

    // A value the file leaves out may not be supplied by an option either, and the message then
    // has no file value to offer.
    LabDocument withoutNu = SavedSheet('.');
    withoutNu.meter.nu.clear();
    const testing::ProcessResult cli =
        RunProcess(kCli, {"--lab", File("no-nu.qlab", WriteLabDocument(withoutNu)), "--nu", "1e-6"});
    EXPECT_EQ(cli.status, 2);
    EXPECT_NE(cli.err.find(": --nu '1e-6' contradicts the file, which gives no nu; leave the option out\n"),
              std::string::npos)
        << cli.err;
}

// The sheet's own texts given as options: u_C and deviation_pct in each row,
// the uncertainty, water and deviation lines after the summary, all the
// core's numbers for the same document.
TEST(CliLab, UncertaintiesWaterAndReferenceCAreTheCoresNumbers)
{
    const std::vector<std::string> args = {"--lab",
                                           "-",
                                           "--D1",
                                           "100",
                                           "--D2",
                                           "60",
                                           "--decimal-separator",
                                           ".",
                                           "--u-P",
                                           "2",
                                           "--u-volume",
                                           "0.05",
                                           "--u-time",
                                           "0.2",
                                           "--u-D1",
                                           "0.1",
                                           "--u-D2",
                                           "0.05",
                                           "--T-unit",
                                           "'F",
                                           "--water-T",
                                           "68",
                                           "--reference-C",
                                           "0.98"};
    const testing::ProcessResult cli = RunProcess(kCli, args, kSheet);
    EXPECT_EQ(cli.status, 0) << cli.err;

    // No nu is given, so the Reynolds numbers asserted below can only come from the water
    // temperature.
    LabDocument document = Sheet(Meter());
    // Must select the unit that --T-unit names, Fahrenheit; 68 there is 20 degrees Celsius.
    document.meter.unitT = 2;
    // In order: pressure, volume, time, one left empty because no option here gives it, D1 and D2.
    document.uncertainties = {"2", "0.05", "0.2", "", "0.1", "0.05"};
    document.waterT = "68";
    document.referenceC = "0.98";
    const LabResult lab = ComputeLabDocument(document);
    ASSERT_TRUE(lab.water.has_value());
    const std::vector<std::string> lines = LabResultLines(lab, '.');
    EXPECT_EQ(Lines(cli.err), lines);
    // Fixed positions pin the order of the lines, which comparing with the core's own list would
    // not catch if the core changed.
    EXPECT_EQ(lines.at(6), "u(mean C) " + LabNumberText(*lab.summary.uMeanC, '.'));
    EXPECT_EQ(lines.at(10), "water nu " + LabNumberText(lab.water->kinematicViscosity_m2_s, '.') + " m2/s");
    EXPECT_EQ(lines.back(), "mean C deviation " + LabNumberText(*lab.summary.meanDeviationPercent, '.') + " %");

    const auto records = ReadCsv(cli.out);
    ASSERT_EQ(records.size(), 6u) << cli.out;
    // deviation_pct appears because a reference C was given. It sits after u_C and moves Re_inlet
    // from index 12 to 13.
    EXPECT_EQ(std::vector<std::string>(records[0].begin() + 9, records[0].begin() + 14),
              (std::vector<std::string>{"C", "u_C", "deviation_pct", "V2_m_s", "Re_inlet"}));
    for (size_t i = 0; i < lab.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const LabRowResult& r = lab.rows[i];
        // Without this, a missing result would give an empty expected cell and could match an
        // empty printed one.
        ASSERT_TRUE(r.uC && r.deviationPercent && r.ReInlet);
        EXPECT_EQ(records[i + 1][10], Cell(r.uC));
        EXPECT_EQ(records[i + 1][11], Cell(r.deviationPercent));
        EXPECT_EQ(records[i + 1][13], Cell(r.ReInlet));
    }
}

TEST_F(CliLabFile, SheetTextsComeFromTheFileAndOptionsMayOnlyRepeatThem)
{
    LabDocument document = SavedSheet(',');
    document.uncertainties.P = "0,5";
    document.uncertainties.D2 = "0,05";
    document.waterT = "20";
    document.referenceC = "0,98";
    const std::string path = File("texts.qlab", WriteLabDocument(document));
    const testing::ProcessResult plain = RunProcess(kCli, {"--lab", path});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The file's texts use a comma, but the expected lines are formatted with a point.
    EXPECT_EQ(Lines(plain.err), LabResultLines(ComputeLabDocument(document), '.'));
    EXPECT_NE(plain.out.find(",u_C,deviation_pct,"), std::string::npos);

    // Agreement is again by value: 5e-2 is the file's 0,05 and 2e1 is its 20.
    for (const auto& options : std::vector<std::vector<std::string>>{
             {"--u-P", "0,50"}, {"--u-D2", "5e-2"}, {"--water-T", "2e1"}, {"--reference-C", "0,98"}}) {
        SCOPED_TRACE(options[0] + " " + options[1]);
        const testing::ProcessResult cli = RunProcess(kCli, {"--lab", path, options[0], options[1]});
        EXPECT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.out, plain.out);
    }

    const std::string tail = "\nTry 'quorelix-cli --help' for more information.\n";
    // u(time) was left empty in the file, so giving it is a contradiction, not an addition.
    const std::pair<std::vector<std::string>, std::string> contradicting[] = {
        {{"--u-P", "1"}, "--u-P '1' contradicts the file's u(P) '0,5'; leave the option out or give the file's value"},
        {{"--water-T", "25"},
         "--water-T '25' contradicts the file's water T '20'; leave the option out or give the file's value"},
        {{"--u-time", "0,2"}, "--u-time '0,2' contradicts the file, which gives no u(time); leave the option out"},
    };
    for (const auto& [options, message] : contradicting) {
        SCOPED_TRACE(options[0]);
        const testing::ProcessResult cli = RunProcess(kCli, {"--lab", path, options[0], options[1]});
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.out, "");
        EXPECT_EQ(cli.err, "quorelix-cli: " + path + ": " + message + tail);
    }
}

// A lab sheet file has no field delimiter to name.
TEST_F(CliLabFile, DelimiterIsRefusedForALabSheetFile)
{
    const std::string path = File("sheet.qlab", WriteLabDocument(SavedSheet('.')));
    const testing::ProcessResult cli = RunProcess(kCli, {"--lab", path, "--delimiter", ";"});
    EXPECT_EQ(cli.status, 2);
    EXPECT_EQ(cli.out, "");
    EXPECT_EQ(cli.err, "quorelix-cli: " + path +
                           ": --delimiter is for a CSV sheet; this is a lab sheet file\n"
                           "Try 'quorelix-cli --help' for more information.\n");
}

TEST_F(CliLabFile, UnreadableFileGivesOneMessageNamingIt)
{
    const std::string good = WriteLabDocument(SavedSheet('.'));
    // Changes the first match in a valid file. If the text is not found, replace throws
    // std::out_of_range, so a change in the written format cannot leave a case silently unedited.
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The first case cuts the text right after the opening bracket of the rows, 9 characters from
    // the quote. The reported line and column depend on the layout of the written file, so a field
    // added before the rows moves them.
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.find("\"rows\": [") + 9), "line 24, column 12: the text ends where a value was expected"},
        {edited("\"version\": 1", "\"version\": 2"),
         "it was written by a newer Quorelix (format version 2; this one reads up to 1)"},
        {edited("\"P1\": \"mmHg\"", "\"P1\": \"cmHg\""),
         "unknown unit 'cmHg' for P1; known: atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, mmH2O, mH2O, PSI"},
        {"{\"rows\": []}\n", "it is not a Quorelix lab sheet"},
        // Named as a lab sheet, read as one: no CSV reader's complaint.
        {"", "the lab sheet file is empty"},
        {"\n \r\n", "the lab sheet file is empty"},
        {"P1,P2,volume_L,time_s\n400,50,100,12.9\n", "it is not a Quorelix lab sheet"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string path = File("bad.qlab", text);
        // --D1 agrees with the valid file, yet the message must be about the file, which has to be
        // readable before options can be compared with it.
        const testing::ProcessResult cli = RunProcess(kCli, {"--lab", path, "--D1", "100"});
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.out, "");
        EXPECT_EQ(cli.err, "quorelix-cli: " + path + ": " + reason + "\n");
    }
}

TEST(CliLab, CsvHeaderUnitsAreUsedAndAContradictingOptionRefused)
{
    std::string withUnits = kSheet;
    // Replaces only the header row; the readings stay identical, so units are the one difference.
    withUnits.replace(0, withUnits.find('\n'), "P1 (mmHg),P2 (mmHg),volume (L),time (s),note");
    const std::vector<std::string> meter = {"--D1", "100", "--D2", "60", "--decimal-separator", "."};

    std::vector<std::string> args = {"--lab", "-", "--P1-unit", "mmHg", "--P2-unit", "mmHg"};
    args.insert(args.end(), meter.begin(), meter.end());
    const testing::ProcessResult byOptions = RunProcess(kCli, args, kSheet);
    ASSERT_EQ(byOptions.status, 0) << byOptions.err;

    // The empty string means no option, leaving the header alone to give the units; the second run
    // repeats the header's unit.
    for (const std::string agreeing : {"", "mmHg"}) {
        SCOPED_TRACE("--P1-unit '" + agreeing + "'");
        std::vector<std::string> headerArgs = {"--lab", "-"};
        if (!agreeing.empty()) headerArgs.insert(headerArgs.end(), {"--P1-unit", agreeing});
        headerArgs.insert(headerArgs.end(), meter.begin(), meter.end());
        const testing::ProcessResult byHeader = RunProcess(kCli, headerArgs, withUnits);
        EXPECT_EQ(byHeader.status, 0) << byHeader.err;
        EXPECT_EQ(byHeader.err, byOptions.err);
        const auto a = ReadCsv(byHeader.out);
        const auto b = ReadCsv(byOptions.out);
        ASSERT_EQ(a.size(), b.size());
        // Record 0 is left out because the two sheets spell their headings differently.
        for (size_t i = 1; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    }

    args = {"--lab", "-", "--P2-unit", "mmH2O"};
    args.insert(args.end(), meter.begin(), meter.end());
    const testing::ProcessResult refused = RunProcess(kCli, args, withUnits);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "quorelix-cli: standard input: --P2-unit mmH2O contradicts the header's P2 (mmHg); leave the option "
              "out\nTry 'quorelix-cli --help' for more information.\n");
}

// One reading: the boxes, then a "check: " line per failed check, then the
// notes, then a gas's flowing-mass "note: " line.
TEST(CliChecks, OneReadingWritesItsChecksAfterItsBoxes)
{
    // P1 and D1 are not given, so the program's own 323 mmH2O and 26 mm apply. P2 at 400 is above
    // P1, which makes the difference negative and leads to the square root errors.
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
    // Failed checks and notes do not change the exit status.
    EXPECT_EQ(gas.status, 0);
    const std::vector<std::string> lines = Lines(gas.err);
    ASSERT_EQ(lines.size(), 3u) << gas.err;
    // rfind with position 0 tests for a prefix. The figures after it are left open, so only the
    // order and kind of the lines are fixed.
    EXPECT_EQ(lines[0].rfind("check: inlet Reynolds number = ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("check: throat Mach number ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("note: mass flow through the meter ṁ = ", 0), 0u) << lines[2];

    // Zero parses as a number but is out of range, so it is refused with status 2 before any
    // calculation is reported.
    const testing::ProcessResult bad = RunProcess(kCli, {"--nu", "0"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "quorelix-cli: --nu '0' is not a kinematic viscosity: a number above 0, in m2/s\n");
}

}  // namespace
}  // namespace quorelix
