// quorelix-cli's messages name what they are about (the option or column
// whose text they quote, the result being computed) and its exit status tells
// a script what happened: 0 calculated, 1 stopped, 2 usage, 3 a math report
// let Calculate go on. A sheet exits with its worst row's status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_process.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

// Standard error without the meter checks' lines.
std::vector<std::string> Boxes(const std::string& err)
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(err))
        if (line.rfind("check: ", 0) != 0 && line.rfind("note: ", 0) != 0) lines.push_back(line);
    return lines;
}

TEST(CliMessages, EachBoxNamesItsOptionOrResult)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> boxes;
        int status;
    };
    const Case cases[] = {
        {"ConversionNamesTheOption", {"--C", "0.9x"}, {"C: '0.9x' is not a valid floating point value."}, 1},
        {"CommaTextUnderAPointNamesTheSeparator",
         {"--P1", "3,5"},
         {"P1: '3,5' is not a valid floating point value. (the decimal separator here is '.')"},
         1},
        {"PointTextUnderACommaNamesTheSeparator",
         {"--decimal-separator", ",", "--C", "0.9"},
         {"C: '0.9' is not a valid floating point value. (the decimal separator here is ',')"},
         1},
        // Not a number with either separator: no hint.
        {"NoHintForOtherMistakes", {"--D2", "1,2,3"}, {"D2: '1,2,3' is not a valid floating point value."}, 1},
        {"OverflowOnStoringAnEntry", {"--P1", "1e300"}, {"P1: Floating point overflow."}, 1},
        {"DivisionInAHead", {"--Gamma", "0"}, {"H1: Floating point division by zero."}, 1},
        {"DivisionInTheFlow", {"--D2", "26"}, {"Q: Floating point division by zero."}, 1},
        // Areas that underflow to zero: the flow is 0, the inlet velocity 0 / 0.
        {"InvalidOperationInAVelocity",
         {"--D1-unit", "m", "--D1", "1e-25", "--D2-unit", "m", "--D2", "0.5e-25"},
         {"V1: Invalid floating point operation."},
         1},
        {"GasTemperatureOfTheEstimate",
         {"--fluid", "gas", "--T", ""},
         {"T: '' is not a valid floating point value.", "T: '' is not a valid floating point value."},
         1},
        {"GasDensityAtAbsoluteZero",
         {"--fluid", "gas", "--T", "-273.15"},
         {"ro: Floating point division by zero.", "ro: Floating point division by zero."},
         1},
        {"GasRatioOfSpecificHeatsOne", {"--fluid", "gas", "--k", "1"}, {"Q: Floating point division by zero."}, 1},
        // The math library's boxes stay as they are; Calculate goes on: 3.
        {"MathReportsKeepTheirText", {"--P2", "400"}, {"sqrt: DOMAIN error", "sqrt: DOMAIN error"}, 3},
        {"NegativeDiameterGivesAMathReport", {"--D1", "-5"}, {"sqrt: DOMAIN error", "sqrt: DOMAIN error"}, 3},
        {"GoodReading", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        if (args.empty() || args[0] != "--decimal-separator") args.insert(args.begin(), {"--decimal-separator", "."});
        const testing::ProcessResult cli = RunProcess(kCli, args);
        EXPECT_EQ(Boxes(cli.err), c.boxes);
        EXPECT_EQ(cli.status, c.status);
    }
}

// The window's own texts after the prefix: the sheet's error column and
// standard error name the line and the column.
TEST(CliMessages, SheetMessagesNameLineAndColumn)
{
    const std::string sheet =
        "P1,C,Gamma\n"
        "323,0.85,1000\n"
        "323,abc,1000\n"
        "323,0.85,0\n"
        "323,\"0,85\",1000\n";
    const testing::ProcessResult cli = RunProcess(kCli, {"--csv", "-"}, sheet);
    EXPECT_EQ(cli.status, 1);
    EXPECT_EQ(
        Boxes(cli.err),
        (std::vector<std::string>{
            "line 3: C: 'abc' is not a valid floating point value.", "line 4: H1: Floating point division by zero.",
            "line 5: C: '0,85' is not a valid floating point value. (the decimal separator here is '.')"}));
    const std::vector<std::string> out = Lines(cli.out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_NE(out[2].find(",C: 'abc' is not a valid floating point value."), std::string::npos) << out[2];
    EXPECT_NE(out[3].find(",H1: Floating point division by zero."), std::string::npos) << out[3];
}

TEST(CliExitStatus, OneReadingAndSheetsTellWhatHappened)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
    };
    const Case cases[] = {
        {"ReadingCalculated", {}, "", 0},
        {"ReadingStopped", {"--C", "abc"}, "", 1},
        {"ReadingUsageMistake", {"--bogus", "1"}, "", 2},
        {"ReadingMathReport", {"--P2", "400"}, "", 3},
        {"SheetAllCalculated", {"--csv", "-"}, "P2\n40\n41\n", 0},
        {"SheetOneRowMathReport", {"--csv", "-"}, "P2\n40\n400\n41\n", 3},
        // A stopped row is worse than a not-a-number one, whatever the order.
        {"SheetStoppedAfterMathReport", {"--csv", "-"}, "P2\n400\nabc\n41\n", 1},
        {"SheetMathReportAfterStopped", {"--csv", "-"}, "P2\nabc\n400\n", 1},
        {"SheetBadRow", {"--csv", "-"}, "P1-unit\npsi\n", 1},
        {"SheetMalformedAfterMathReport", {"--csv", "-"}, "P2\n400\n\"1\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--decimal-separator", "."});
        EXPECT_EQ(RunProcess(kCli, args, c.input).status, c.status);
    }
}

// A folder or a file that cannot be read is named with the system's reason,
// not read as an empty or cut-off sheet.
TEST(CliSheetFiles, FoldersAndUnreadableFilesSayWhy)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--csv", "/tmp"}, "quorelix-cli: '/tmp' is a folder, not a sheet\n"},
        {{"--lab", "/tmp"}, "quorelix-cli: '/tmp' is a folder, not a sheet\n"},
        {{"--csv", "/nonexistent/sheet.csv"},
         "quorelix-cli: cannot open '/nonexistent/sheet.csv': No such file or directory\n"},
        // Opens, then every read fails.
        {{"--csv", "/proc/self/mem"}, "quorelix-cli: cannot read '/proc/self/mem': Input/output error\n"},
        {{"--lab", "/proc/self/mem"}, "quorelix-cli: cannot read '/proc/self/mem': Input/output error\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const testing::ProcessResult cli = RunProcess(kCli, c.args, {}, {{"LC_ALL", "C"}});
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.err, c.message);
        EXPECT_EQ(cli.out, "");
    }
}

}  // namespace
}  // namespace quorelix
