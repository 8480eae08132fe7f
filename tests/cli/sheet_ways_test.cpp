// The direct way through a sheet against the window's way (--window-way): the
// same records, the same standard error and the same exit status, byte for
// byte, on one thread and on several, in one block and in many.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli/output/box_sink.h"
#include "cli/reading/window_way.h"
#include "cli/sheet/direct_way.h"
#include "cli/sheet/sheet.h"
#include "core/checks/meter_checks.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "core/units/unit_tables.h"
#include "run_process.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

// Rows that reach every step and every way a row can go wrong, by hand.
const char* const kHeader =
    "fluid,P1,P2,D1,D2,C,T,Patm,R,k,P1-unit,D1-unit,T-unit,Patm-unit,Gamma-unit,Gamma,"
    "decimal-separator\n";
const std::vector<std::string> kRows = {
    // liquid and gas, plain; with units; with the comma
    "liquid,400,100,100,60,0.98,,,,,,,,,,,\n",
    "gas,400,100,100,60,0.98,25,10200,287,1.4,,,,,,,\n",
    "gas,4,1,0.1,0.06,,300,1.01,,,kPa,m,'K,bar,Nt/m3,,\n",
    "liquid,\"4,5\",\"1,2\",100,60,\"0,97\",,,,,,,,,,\"998,2\",\",\"\n",
    "gas,\"400,5\",100,100,60,,\"25,5\",10200,\"287,1\",\"1,3\",,,,,,,\",\"\n",
    // empty cells everywhere: the window's initial state
    ",,,,,,,,,,,,,,,,\n",
    "gas,,,,,,,,,,,,,,,,\n",
    // mistakes of the row: unknown names, Gamma for a gas
    "water,1,1,1,1,1,1,1,1,1,,,,,,,\n",
    "liquid,1,1,1,1,1,,,,,psi,,,,,,\n",
    "gas,1,1,1,1,1,,,,,,,,,,1.2,\n",
    "liquid,1,1,1,1,1,,,,,,,,,,,;\n",
    // entries that are not numbers, in every field Calculate reads
    "liquid,abc,1,1,1,1,,,,,,,,,,,\n",
    "liquid,1,1,1,1,\" 1 x\",,,,,,,,,,,\n",
    "gas,1,1,1,1,1,x,,,,,,,,,,\n",
    "gas,1,1,1,1,1,,x,,,,,,,,,\n",
    "gas,1,1,1,1,1,,,x,,,,,,,,\n",
    "gas,1,1,1,1,1,,,,x,,,,,,,\n",
    "gas,1,1,1,1,1,x,y,z,,,,,,,,\n",
    // floating-point faults and math boxes
    "liquid,1,1,0,0,1,,,,,,,,,,,\n",
    "liquid,100,400,100,60,1,,,,,,,,,,,\n",
    "liquid,1e38,1,1,1,1,,,,,,,,,,,\n",
    "liquid,1,1,1,1,1,,,,,,,,,,0,\n",
    "liquid,1e4000,1,1,1,1,,,,,,,,,,,\n",
    "gas,400,100,100,60,1,-273.15,,,,,,,,,,\n",
    "gas,400,100,100,60,1,0,,,,,,,,,,\n",
    "gas,400,100,100,60,1,,,0,,,,,,,,\n",
    "gas,400,100,100,60,1,,0,0,,,,,,,,\n",
    "gas,400,100,100,60,1,,1e40,,,,,,,,,\n",
    "gas,400,100,100,60,1,0.5,,,,,,'K,,,,\n",
    "gas,400,100,100,60,1,1e-40,,,,,,'K,,,,\n",
    "gas,400,100,100,60,1,-5,,,,,,'K,,,,\n",
    "gas,400,100,100,60,1,-459.67,,,,,,'F,,,,\n",
    // an estimate before the last overflows where the last does not
    "gas,400,100,100,60,1,1e-40,,1e10,,,,'K,,,,\n",
    "gas,400,100,100,60,1,1e-38,1e-10,,,,,'K,,,,\n",
    "gas,-20000,100,100,60,1,,,,,,,,,,,\n",
    "gas,400,100,100,60,1,,,,1,,,,,,,\n",
    "gas,400,100,100,60,1,,,,0,,,,,,,\n",
    "gas,100,400,100,60,1,,,,,,,,,,,\n",
    "gas,400,100,60,100,1,,,1e-30,,,,,,,,\n",
    "gas,400,100,100,60,1,20,10330,287,,,,,,,,\n",
    // hostile texts: quotes, line ends, blanks, a zero byte, long numbers
    "liquid,\" 400 \",\"1\"\"00\",100,60,1,,,,,,,,,,,\n",
    "liquid,\"4\n00\",100,100,60,1,,,,,,,,,,,\n",
    "gas,400,100,100,60,1,\"2\r\n5\",,,,,,,,,,\n",
    std::string("liquid,4\0"
                "00,1,1,1,1,,,,,,,,,,,\n",
                31),  // a zero byte in P1
    "liquid,400.000000000000000000000000000001,100,100,60,1,,,,,,,,,,,\n",
    "gas,400,100,100,60,1,20.0000000000000000000001,10330.00000000000000000001,287e0,,,,,,,,\n",
    "liquid,1e-300,1e-300,1e-300,1e-300,1,,,,,,,,,,,\n",
    "gas,3e38,1,1,1,1,,,,,,,,,,,\n",
};

// A pseudo-random row from pools of cells that mix sound and hostile texts.
std::string RandomRow(std::uint64_t& state, char delimiter = ',')
{
    auto pick = [&state](const std::vector<std::string>& pool) -> const std::string& {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return pool[(state >> 33) % pool.size()];
    };
    const std::vector<std::string> fluids = {"liquid", "gas", "gas", "Gas", ""};
    const std::vector<std::string> pressures = {"400", "100", "-50", "0", "1e30", "x", "", "\"12,5\"", "3.25"};
    const std::vector<std::string> diameters = {"100", "60", "0", "26", "16", "-1", "", "1e-20", "\"2,5\""};
    const std::vector<std::string> coefficients = {"0.98", "1", "0", "", "-1", "\"0,9\""};
    const std::vector<std::string> temperatures = {"20", "25", "-273.15", "0",    "0.5",
                                                   "x",  "",   "1e10",    "-500", "\"3,5\""};
    const std::vector<std::string> atmospheres = {"10330", "10200", "0", "", "x", "1e40", "-10", "1"};
    const std::vector<std::string> gasConstants = {"287", "", "0", "x", "8314", "1e-30"};
    const std::vector<std::string> ratios = {"1.4", "", "1", "0", "x", "1.67"};
    const std::vector<std::string> pressureUnits = {"", "", "kPa", "atm", "mmHg", "Nt/m2", "PSI", "bar"};
    const std::vector<std::string> lengthUnits = {"", "", "m", "cm", "mm", "km"};
    const std::vector<std::string> temperatureUnits = {"", "", "'C", "'F", "'K", "'R"};
    const std::vector<std::string> weightUnits = {"", "", "kgf/m3", "Nt/m3", "grf/cm3"};
    const std::vector<std::string> gammas = {"", "", "", "1000", "0", "x"};
    const std::vector<std::string> separators = {"", "", ".", "\",\""};
    std::string row;
    const std::vector<const std::vector<std::string>*> columns = {
        &fluids,           &pressures,     &pressures,    &diameters, &diameters,     &coefficients,
        &temperatures,     &atmospheres,   &gasConstants, &ratios,    &pressureUnits, &lengthUnits,
        &temperatureUnits, &pressureUnits, &weightUnits,  &gammas,    &separators};
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) row += delimiter;
        row += pick(*columns[i]);
    }
    return row + "\n";
}

std::string VariedSheet()
{
    std::string sheet = kHeader;
    for (const std::string& row : kRows) sheet += row;
    std::uint64_t state = 20261216;
    for (int i = 0; i < 400; ++i) sheet += RandomRow(state);
    return sheet;
}

// The export of a spreadsheet set to a comma locale: ';' between fields and
// ',' as the decimal mark, so the random pools' points are mistakes with the
// separator hint; and result columns of an earlier run, which are read back
// and computed again.
std::string SemicolonSheet()
{
    std::string sheet =
        "fluid;P1;P2;D1;D2;C;T;Patm;R;k;P1-unit;D1-unit;T-unit;Patm-unit;Gamma-unit;Gamma;decimal-separator;"
        "Q_m3_s;error\n";
    sheet += "liquid;\"400,5\";100;100;60;\"0,98\";;;;;;;;;;;;\"0,1\";stale-result\n";
    sheet += "gas;400;100;100;60;1;\"25,5\";10200;287;\"1,4\";;;;;;;;;\n";
    sheet += "liquid;400.5;100;100;60;1;;;;;;;;;;;;;\n";
    sheet += "liquid;400.5;100;100;60;1;;;;;;;;;;;.;;\n";
    std::uint64_t state = 20261217;
    for (int i = 0; i < 300; ++i) {
        std::string row = RandomRow(state, ';');
        row.insert(row.size() - 1, i % 3 == 0 ? ";1.5;x" : ";;");  // the old result columns
        sheet += row;
    }
    return sheet;
}

// The sheet run in this process, as quorelix-cli runs standard input, with
// blocks of `blockRows` rows.
testing::ProcessResult RunSheetHere(const std::string& sheet, const std::vector<std::string>& extra, unsigned jobs,
                                    size_t blockRows)
{
    char* outData = nullptr;
    size_t outSize = 0;
    char* errData = nullptr;
    size_t errSize = 0;
    std::FILE* out = open_memstream(&outData, &outSize);
    std::FILE* err = open_memstream(&errData, &errSize);
    cli::SheetOptions options;
    options.json = extra == std::vector<std::string>{"--format", "json"};
    options.jobs = jobs;
    options.blockRows = blockRows;
    CsvReader reader{std::string_view(sheet)};
    testing::ProcessResult result;
    result.status = cli::RunSheet(reader, "standard input", out, err, options);
    std::fclose(out);
    std::fclose(err);
    result.out.assign(outData, outSize);
    result.err.assign(errData, errSize);
    std::free(outData);
    std::free(errData);
    return result;
}

// Every way of running the sheet against the window's way on one thread;
// `extra` is given to every run (--format json).
void ExpectEveryWayTheSame(const std::string& sheet, int expectedStatus, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> referenceArgs = {"--csv", "-", "--window-way", "--jobs", "1"};
    referenceArgs.insert(referenceArgs.end(), extra.begin(), extra.end());
    const testing::ProcessResult reference = RunProcess(kCli, referenceArgs, sheet);
    ASSERT_EQ(reference.status, expectedStatus) << reference.err;
    auto expectSame = [&reference](const testing::ProcessResult& run) {
        EXPECT_EQ(run.status, reference.status);
        EXPECT_TRUE(run.out == reference.out) << "standard output differs";
        EXPECT_TRUE(run.err == reference.err) << "standard error differs";
    };
    const std::vector<std::string> processRuns[] = {{"--jobs", "1"}, {"--jobs", "4"}, {}};
    for (const std::vector<std::string>& run : processRuns) {
        std::vector<std::string> args = {"--csv", "-"};
        args.insert(args.end(), run.begin(), run.end());
        args.insert(args.end(), extra.begin(), extra.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        expectSame(RunProcess(kCli, args, sheet));
    }
    // Small blocks make the sheet span many of them.
    struct Blocks {
        unsigned jobs;
        size_t rows;
    };
    for (const Blocks blocks : {Blocks{1, 3}, Blocks{4, 3}, Blocks{3, 1}}) {
        SCOPED_TRACE(::testing::Message() << blocks.jobs << " jobs, blocks of " << blocks.rows);
        expectSame(RunSheetHere(sheet, extra, blocks.jobs, blocks.rows));
    }
}

TEST(SheetWays, GivesTheWindowsWayOutputByteForByte)
{
    const std::string sheet = VariedSheet();
    const testing::ProcessResult reference = RunProcess(kCli, {"--csv", "-", "--window-way"}, sheet);
    // The sheet reaches what it is meant to: boxes of each kind, row mistakes.
    for (const char* text : {"is not a valid floating point value.", "Floating point division by zero.",
                             "Invalid floating point operation.", "Floating point overflow.", "sqrt: DOMAIN error",
                             "unknown unit 'psi'", "Gamma cannot be given for a gas", "+NAN"})
        EXPECT_NE((reference.out + reference.err).find(text), std::string::npos) << text;
    ExpectEveryWayTheSame(sheet, 1);
}

TEST(SheetWays, ASemicolonSheetGivesTheSameBytesEveryWay)
{
    const std::string sheet = SemicolonSheet();
    const testing::ProcessResult reference = RunProcess(kCli, {"--csv", "-", "--window-way"}, sheet);
    // Written back with ';', the old result columns computed again, the
    // messages naming their line and column, with the separator hint.
    EXPECT_EQ(reference.out.substr(0, reference.out.find('\n')).find("fluid;P1;P2;"), 0u);
    EXPECT_EQ(reference.out.find("stale-result"), std::string::npos);
    for (const char* text :
         {"line 4: P1: '400.5' is not a valid floating point value. (the decimal separator here is ',')",
          "Q_m3_s;Q_m3_h"})
        EXPECT_NE((reference.out + reference.err).find(text), std::string::npos) << text;
    ExpectEveryWayTheSame(sheet, 1);
}

TEST(SheetWays, JsonLinesGiveTheSameBytesEveryWay)
{
    const std::string sheet = VariedSheet();
    const testing::ProcessResult reference =
        RunProcess(kCli, {"--csv", "-", "--window-way", "--format", "json"}, sheet);
    EXPECT_EQ(reference.out.find("{\"line\":2,"), 0u);
    EXPECT_NE(reference.out.find("\"passed\":true"), std::string::npos);  // every check, not only the failed
    EXPECT_NE(reference.out.find("\"status\":3}"), std::string::npos);
    ExpectEveryWayTheSame(sheet, 1, {"--format", "json"});
}

// A math report on a row of one block and a stopped row on a later one: the
// worst status (1) wins over 3 whichever block finishes first, and 3 over 0.
TEST(SheetWays, TheWorstRowsStatusWinsAcrossBlocks)
{
    const std::string good = kRows[0];
    const std::string nan = "liquid,100,400,100,60,1,,,,,,,,,,,\n";  // sqrt: DOMAIN error, exit 3
    const std::string bad = "liquid,abc,1,1,1,1,,,,,,,,,,,\n";       // stopped, exit 1
    std::string three = kHeader;
    for (int i = 0; i < 20; ++i) three += i == 13 ? nan : good;
    ExpectEveryWayTheSame(three, 3);
    std::string one = three;
    one += bad;
    for (int i = 0; i < 5; ++i) one += nan;
    ExpectEveryWayTheSame(one, 1);
}

TEST(SheetWays, AMalformedRowStopsEveryWayAfterTheSameRows)
{
    std::string sheet = VariedSheet();
    sheet += "liquid,1\n";  // too few fields
    sheet += kRows[0];
    ExpectEveryWayTheSame(sheet, 2);
}

TEST(SheetWays, GoodSheetsExitZeroEveryWay)
{
    std::string sheet = kHeader;
    for (int i = 0; i < 50; ++i) sheet += i % 2 == 0 ? kRows[0] : kRows[1];
    ExpectEveryWayTheSame(sheet, 0);
}

// Gas rows of plain numbers over the whole range of pressure ratios and
// isentropic exponents: the direct way raises the ratio to its powers
// without the math library where the result is certain, and must still give
// the window's bytes.
TEST(SheetWays, PlainGasRowsGiveTheSameBytesEveryWay)
{
    std::uint64_t state = 20261218;
    auto uniform = [&state](double low, double high) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<double>(state >> 11) * 0x1p-53;
    };
    auto text = [](double value, int decimals) {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        return std::string(buffer, written.ptr);
    };
    std::string sheet = kHeader;
    for (int i = 0; i < 2000; ++i) {
        const double p1 = uniform(0, 3000);
        const double p2 = p1 * uniform(i % 4 == 0 ? 0.999 : 0.0, 1.0);
        const double d1 = uniform(30, 200);
        sheet += "gas," + text(p1, 3) + "," + text(p2, 3) + "," + text(d1, 2) + "," + text(d1 * uniform(0.2, 0.9), 2) +
                 "," + text(uniform(0.9, 1.0), 4) + "," + text(uniform(-20, 80), 2) + "," +
                 text(uniform(9000, 11000), 1) + "," + text(uniform(200, 600), 2) + "," + text(uniform(1.05, 1.7), 3) +
                 ",,,,,,,\n";
    }
    ExpectEveryWayTheSame(sheet, 0);
}

// The direct way skips the density estimates that picking "Gas" and new T or
// Patm units run, on the initial texts, because none of them can raise a box:
// try every unit they can run in.
TEST(SheetWays, EstimatesOnTheInitialTextsRaiseNoBoxInAnyUnit)
{
    testing::BoxRecorder boxes;
    for (int pa = 1; pa <= static_cast<int>(PressureUnits.size()); ++pa)
        for (int t = 1; t <= static_cast<int>(TemperatureUnits.size()); ++t)
            for (int sg = 1; sg <= static_cast<int>(WeightUnits.size()); ++sg)
                for (char separator : {'.', ','}) {
                    SCOPED_TRACE(std::to_string(pa) + " " + std::to_string(t) + " " + std::to_string(sg));
                    ResetCalculationState();
                    idx_Pa = pa;
                    idx_T = t;
                    idx_Sg = sg;
                    MemoryForm form(separator);
                    EstimateGasDensity(form);
                    EXPECT_GE(CalcState.T, 1.0f);
                }
    EXPECT_TRUE(boxes.Texts().empty());
}

// The direct way takes the rows of plain numbers, with what the window's way
// gives them (CSV's joined cells and failed briefs, JSON's cells and every
// check), and leaves every other row to it having shown nothing.
TEST(SheetDirectWay, TakesPlainRowsAndLeavesTheRestUnseen)
{
    struct Case {
        const char* name;
        int fluid;
        std::vector<std::pair<Entry, const char*>> texts;
        std::vector<std::pair<Entry, int>> units;
        char separator;
        bool direct;
    };
    const Case cases[] = {
        {"liquid, initial texts", 0, {}, {}, '.', true},
        {"liquid", 0, {{Entry::P1, "400"}, {Entry::P2, "100"}, {Entry::Gamma, "998.2"}}, {}, '.', true},
        {"gas", 1, {{Entry::P1, "400"}, {Entry::T, "25"}, {Entry::Patm, "10200"}}, {}, '.', true},
        {"gas in other units",
         1,
         {{Entry::T, "300"}, {Entry::Patm, "1,01"}},
         {{Entry::T, 3}, {Entry::Patm, 2}},
         ',',
         true},
        {"an exponent", 0, {{Entry::P1, "4e2"}}, {}, '.', true},
        {"beta above its range", 0, {{Entry::D2, "20"}}, {}, '.', true},
        {"no number", 0, {{Entry::C, "abc"}}, {}, '.', false},
        {"a math box", 0, {{Entry::P1, "100"}, {Entry::P2, "400"}}, {}, '.', false},
        {"division by zero", 0, {{Entry::D1, "0"}, {Entry::D2, "0"}}, {}, '.', false},
        {"an error after the stores", 1, {{Entry::k, "1"}}, {}, '.', false},
        {"too cold for the skipped estimates", 1, {{Entry::T, "0.5"}}, {{Entry::T, 3}}, '.', false},
    };
    std::string shown;
    cli::BoxSink boxes(nullptr);
    boxes.WriteTo(&shown);
    cli::DirectWayRunner csv(';', false);
    cli::DirectWayRunner json(';', true);
    cli::WindowWayRunner window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cli::Reading reading;
        reading.fluid = c.fluid;
        reading.separator = c.separator;
        for (const auto& [entry, text] : c.texts) reading.entries[static_cast<size_t>(entry)] = text;
        for (const auto& [entry, unit] : c.units) reading.units[static_cast<size_t>(entry)] = unit;
        boxes.Clear();
        cli::RowResults csvResults;
        ASSERT_EQ(csv.Run(reading, boxes, csvResults), c.direct);
        cli::RowResults jsonResults;
        ASSERT_EQ(json.Run(reading, boxes, jsonResults), c.direct);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(shown, "");
        if (!c.direct) continue;
        EXPECT_TRUE(csvResults.calculated);
        EXPECT_TRUE(jsonResults.calculated);
        ASSERT_TRUE(csvResults.joinedValues);
        const std::string csvValues(*csvResults.joinedValues);
        const std::string csvChecks(csvResults.checks);
        EXPECT_FALSE(jsonResults.joinedValues);

        ASSERT_TRUE(window.Run(reading));
        const cli::ResultValueArray windowValues = cli::ResultValues(window.Panel());
        std::string joined;
        for (std::string_view value : windowValues) (joined += value) += ';';
        joined.pop_back();
        EXPECT_EQ(csvValues, joined);
        EXPECT_EQ(csvChecks, FailedChecksText(window.Checks()));
        EXPECT_EQ(std::string(jsonResults.checks), csvChecks);
        for (size_t column = 0; column < windowValues.size(); ++column)
            EXPECT_EQ(jsonResults.values[column], windowValues[column]) << cli::kResultColumns[column];
        ASSERT_NE(jsonResults.checkList, nullptr);
        ASSERT_EQ(jsonResults.checkList->size(), window.Checks().size());
        for (size_t i = 0; i < window.Checks().size(); ++i) {
            EXPECT_EQ((*jsonResults.checkList)[i].passed, window.Checks()[i].passed);
            EXPECT_EQ((*jsonResults.checkList)[i].message, window.Checks()[i].message);
        }
    }
}

}  // namespace
}  // namespace quorelix
