// A sheet is a data file: it reads the same under every locale. Points by
// default, or the ";"-separated export of spreadsheets in comma locales with
// commas, detected from the header row or forced with --delimiter. One
// reading's options keep following the user's locale, as the window does.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/csv/csv_reader.h"
#include "run_process.h"
#include "support/locale_guard.h"

namespace quorelix {
namespace {

using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;
const std::vector<std::pair<std::string, std::string>> kComma = {{"LC_ALL", testing::kCommaLocale}};
const std::vector<std::pair<std::string, std::string>> kPoint = {{"LC_ALL", "C.UTF-8"}};

const std::string kPointSheet =
    "fluid,P1,P2,C,T,D1-unit,D1\n"
    "liquid,400,50.5,0.9,,cm,2.6\n"
    "gas,400,50.5,0.95,15.5,,\n"
    "liquid,400,50.5,1e-1,,,\n";
const std::string kSemicolonSheet =
    "fluid;P1;P2;C;T;D1-unit;D1\n"
    "liquid;400;50,5;0,9;;cm;2,6\n"
    "gas;400;50,5;0,95;15,5;;\n"
    "liquid;400;50,5;1e-1;;;\n";

std::vector<std::vector<std::string>> Records(const std::string& csv, char delimiter = ',')
{
    CsvReader reader{std::string_view(csv)};
    reader.SetDelimiter(delimiter);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    while (reader.Next(fields)) records.push_back(fields);
    return records;
}

// Everything after the repeated input columns: results, checks, error.
std::vector<std::vector<std::string>> Computed(const std::string& csv, size_t inputColumns, char delimiter = ',')
{
    std::vector<std::vector<std::string>> computed;
    for (const auto& record : Records(csv, delimiter))
        computed.emplace_back(record.begin() + inputColumns, record.end());
    return computed;
}

// The comma locale must exist and be in force in the child, or every
// comparison below would pass without testing anything.
void ExpectCommaLocaleActive()
{
    {
        testing::LocaleGuard locale(testing::kCommaLocale);
        ASSERT_TRUE(locale.Active()) << testing::kCommaLocale << " is missing: run scripts/setup.sh";
        ASSERT_STRNE(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    // One reading follows the locale: a comma number reads under it, not under C.
    EXPECT_EQ(RunProcess(kCli, {"--C", "0,95"}, {}, kComma).status, 0);
    EXPECT_EQ(RunProcess(kCli, {"--C", "0,95"}, {}, kPoint).status, 1);
}

TEST(CliSheetLocale, PointSheetReadsTheSameUnderACommaLocale)
{
    ExpectCommaLocaleActive();
    const testing::ProcessResult point = RunProcess(kCli, {"--csv", "-"}, kPointSheet, kPoint);
    const testing::ProcessResult comma = RunProcess(kCli, {"--csv", "-"}, kPointSheet, kComma);
    EXPECT_EQ(point.status, 0) << point.err;
    EXPECT_EQ(comma.out, point.out);
    EXPECT_EQ(comma.err, point.err);
    EXPECT_EQ(comma.status, point.status);
    // Every row calculated: no error cells.
    const auto records = Records(point.out);
    ASSERT_EQ(records.size(), 4u);
    for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].back(), "") << records[i].back();
}

TEST(CliSheetLocale, SemicolonSheetWithCommasGivesThePointSheetsResults)
{
    ExpectCommaLocaleActive();
    const testing::ProcessResult point = RunProcess(kCli, {"--csv", "-"}, kPointSheet, kPoint);
    for (const auto& environment : {kPoint, kComma}) {
        SCOPED_TRACE(environment.front().second);
        const testing::ProcessResult semicolon = RunProcess(kCli, {"--csv", "-"}, kSemicolonSheet, environment);
        EXPECT_EQ(semicolon.status, 0) << semicolon.err;
        EXPECT_EQ(Computed(semicolon.out, 7, ';'), Computed(point.out, 7));
        // The output keeps the input's delimiter and repeats its cells as read.
        ASSERT_EQ(Records(semicolon.out, ';').size(), 4u);
        EXPECT_EQ(Records(semicolon.out, ';')[1][2], "50,5");
    }
}

TEST(CliSheetLocale, OptionsOverrideTheDetectedDialect)
{
    // A one-column sheet has no delimiter to detect: --delimiter says ";", so
    // "0,9" is one field, read with the comma that goes with it.
    const testing::ProcessResult forced = RunProcess(kCli, {"--csv", "-", "--delimiter", ";"}, "C\n0,9\n", kPoint);
    const testing::ProcessResult reference = RunProcess(kCli, {"--csv", "-"}, "C\n0.9\n", kPoint);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(Computed(forced.out, 1, ';'), Computed(reference.out, 1));

    // --decimal-separator beats the ";" sheet's comma; a row's column beats both.
    const testing::ProcessResult points = RunProcess(kCli, {"--csv", "-", "--decimal-separator", "."},
                                                     "P2;C;decimal-separator\n50.5;0.9;\n50,5;0,9;\",\"\n", kComma);
    EXPECT_EQ(points.status, 0) << points.err;
    const auto rows = Computed(points.out, 3, ';');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], rows[2]);

    // Without the option, the ";" sheet's point row fails and says which separator is in use.
    const testing::ProcessResult commas = RunProcess(kCli, {"--csv", "-"}, "P2;C\n50.5;0,9\n", kPoint);
    EXPECT_EQ(commas.status, 1);
    EXPECT_EQ(commas.err,
              "line 2: P2: '50.5' is not a valid floating point value. (the decimal separator here is ',')\n");
}

// The output is a sheet too: read back, under another locale, it gives
// itself (its result, checks and error columns are computed afresh).
TEST(CliSheetLocale, OutputReadsBackAsItself)
{
    ExpectCommaLocaleActive();
    for (const std::string& sheet : {kPointSheet, kSemicolonSheet}) {
        const testing::ProcessResult first = RunProcess(kCli, {"--csv", "-"}, sheet, kPoint);
        const testing::ProcessResult again = RunProcess(kCli, {"--csv", "-"}, first.out, kComma);
        EXPECT_EQ(again.status, first.status) << again.err;
        EXPECT_EQ(again.out, first.out);
    }
}

}  // namespace
}  // namespace quorelix
