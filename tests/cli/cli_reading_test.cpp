// quorelix-cli run as a real process for one reading: its standard output must
// be the results panel that the window shows for the same actions, its
// standard error the window's boxes in order, its exit status 0 or 1 by
// whether an error stopped Calculate. The window side is driven through the
// window's own handlers (fluid switch, unit selectors, text changes).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "core/units/unit_selectors.h"
#include "run_process.h"
#include "support/box_recorder.h"
#include "support/locale_guard.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

// Checks one reading by producing it twice: InWindow drives a MemoryForm in this process, and
// RunProcess starts the command line program with equivalent arguments. ReadingCases pairs the two
// descriptions, and the CliReading test compares panel lines, boxes and exit status, after
// BoxLines has reduced standard error to what the window would show. The later tests compare
// against literal numbers, bytes and messages instead. The window side works on calculation state
// kept outside the form, so each run resets it before building the form.
const std::string kCli = QUORELIX_CLI;

// What one window run leaves to compare with the process: status is 1 when Calculate was stopped,
// 3 when it finished after a math report, otherwise 0.
struct WindowRun {
    std::vector<std::string> panel;
    std::vector<std::string> boxes;  // the window's texts, led by what each is about
    int status = 0;
};

// The window from its opening state: `actions`, then a click on Calculate.
// The command line writes each box's text after its subject, and exits with 3
// when Calculate went on after a math report.
WindowRun InWindow(char separator, const std::function<void(MemoryForm&)>& actions)
{
    // Declared before the form and the actions, because typing can raise boxes of its own before
    // Calculate is clicked, and those must be in the list too.
    testing::BoxRecorder boxes;
    ResetCalculationState();
    MemoryForm form(separator);
    actions(form);
    // DispatchEvent tells whether the handler ran to its end. The panel is read in either case,
    // since a calculation that stops halfway can leave lines the command line must print as well.
    const bool calculated = DispatchEvent([&] { Calculate(form); });
    WindowRun run{form.Results(), {}, calculated ? 0 : 1};
    for (const MessageBoxRequest& box : boxes.Boxes()) {
        run.boxes.push_back(box.subject.empty() ? box.text : box.subject + ": " + box.text);
        // Only a finished calculation can get 3. If an error stopped Calculate after a math
        // report, the status stays 1.
        if (calculated && box.mathReport) run.status = 3;
    }
    return run;
}

void Gas(MemoryForm& form)
{
    DispatchEvent([&] { ChangeFluid(form, 1); });
}
// The position counts from 0 in the selector's own list, so the same number means different units:
// 0 is atm for P1, while 1 is m for D2 and 'F for T.
void Pick(MemoryForm& form, Entry selector, int position)
{
    DispatchEvent([&] { ChangeUnit(form, selector, position); });
}
void Type(MemoryForm& form, Entry entry, const std::string& text)
{
    form.SetEntryText(entry, text);
}

// One reading written twice, as arguments and as window actions; both must describe the same
// entries or the comparison means nothing. The separator sets up the form, and a comma case must
// also carry --decimal-separator in its args, because the test adds that option only for a point.
struct ReadingCase {
    const char* name;
    std::vector<std::string> args;
    char separator;
    std::function<void(MemoryForm&)> window;
};

// The list is built on the first call, so the suite registration below can use it without
// depending on the order in which globals are initialized.
const std::vector<ReadingCase>& ReadingCases()
{
    static const std::vector<ReadingCase> cases = {
        {"LiquidInitialEntries", {}, '.', [](MemoryForm&) {}},
        {"LiquidLargerMeter",
         {"--D1", "80", "--D2", "60", "--P1", "10000", "--P2", "2000", "--C", "0.95"},
         '.',
         [](MemoryForm& f) {
             Type(f, Entry::P2, "2000");
             Type(f, Entry::P1, "10000");
             Type(f, Entry::D1, "80");
             Type(f, Entry::D2, "60");
             Type(f, Entry::C, "0.95");
         }},
        {"LiquidUnitsPickedBeforeTyping",
         {"--P1-unit", "atm",       "--P1",         "0.0312682", "--P2-unit", "Nt/m2",     "--P2",
          "421.7",     "--D1-unit", "cm",           "--D1",      "2.6",       "--D2-unit", "m",
          "--D2",      "0.016",     "--Gamma-unit", "Nt/m3",     "--Gamma",   "9810"},
         '.',
         [](MemoryForm& f) {
             // All units are picked before any text is typed, so that each typed number is taken
             // in its new unit. The entries restate the opening ones: 2.6 cm is 26 mm, 0.016 m is
             // 16 mm, and 421.7 Nt/m2 is about 43 mmH2O.
             Pick(f, Entry::P1, 0);
             Pick(f, Entry::P2, 3);
             Pick(f, Entry::D1, 2);
             Pick(f, Entry::D2, 1);
             Pick(f, Entry::Gamma, 3);
             Type(f, Entry::P2, "421.7");
             Type(f, Entry::P1, "0.0312682");
             Type(f, Entry::D1, "2.6");
             Type(f, Entry::D2, "0.016");
             Type(f, Entry::Gamma, "9810");
         }},
        {"GasInitialEntries", {"--fluid", "gas"}, '.', [](MemoryForm& f) { Gas(f); }},
        {"GasFahrenheitAndAtmospheres",
         {"--fluid", "gas", "--T-unit", "'F", "--T", "59", "--Patm-unit", "atm", "--Patm", "0.98", "--P1", "500", "--R",
          "287.05"},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Pick(f, Entry::T, 1);
             Pick(f, Entry::Patm, 0);
             Type(f, Entry::P1, "500");
             Type(f, Entry::T, "59");
             Type(f, Entry::Patm, "0.98");
             Type(f, Entry::R, "287.05");
         }},
        // Typed in tab order, T before R: the estimate of T's change still
        // sees R 287, the one of R's change fails.
        {"GasTemperatureTypedBeforeGasConstant",
         {"--fluid", "gas", "--R", "0", "--T", "5"},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Type(f, Entry::T, "5");
             Type(f, Entry::R, "0");
         }},
        // The initial 10330 now in atm, as if picked first and then typed: the
        // estimate must follow the new unit.
        {"GasPatmUnitWithoutTypedPressure",
         {"--fluid", "gas", "--Patm-unit", "atm"},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Pick(f, Entry::Patm, 0);
             Type(f, Entry::Patm, "10330");
         }},
        {"GasWithGammaUnitPickedWhileLiquid",
         {"--fluid", "gas", "--Gamma-unit", "Nt/m3"},
         '.',
         [](MemoryForm& f) {
             // The selector is worked before the switch to gas, although the arguments name the
             // fluid first.
             Pick(f, Entry::Gamma, 3);
             Gas(f);
         }},
        {"CommaSeparator",
         {"--decimal-separator", ",", "--fluid", "gas", "--C", "0,95", "--k", "1,3", "--T", "15,5"},
         ',',
         [](MemoryForm& f) {
             Gas(f);
             Type(f, Entry::C, "0,95");
             Type(f, Entry::k, "1,3");
             Type(f, Entry::T, "15,5");
         }},
        {"PointTextUnderCommaSeparator",
         {"--decimal-separator", ",", "--C", "0.95"},
         ',',
         [](MemoryForm& f) { Type(f, Entry::C, "0.95"); }},
        {"LiquidThroatAboveInletShowsTwoRootBoxes",
         {"--P2", "400"},
         '.',
         [](MemoryForm& f) { Type(f, Entry::P2, "400"); }},
        {"LiquidEqualDiametersStopsAtGoals", {"--D2", "26"}, '.', [](MemoryForm& f) { Type(f, Entry::D2, "26"); }},
        {"TextNotANumberLeavesPanelEmpty", {"--P1", "abc"}, '.', [](MemoryForm& f) { Type(f, Entry::P1, "abc"); }},
        {"GasEmptyTemperatureBoxesOnTypingAndOnCalculate",
         {"--fluid", "gas", "--T", ""},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Type(f, Entry::T, "");
         }},
        {"GasZeroGasConstant",
         {"--fluid", "gas", "--R", "0"},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Type(f, Entry::R, "0");
         }},
        {"GasRatioOfSpecificHeatsOne",
         {"--fluid", "gas", "--k", "1"},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Type(f, Entry::k, "1");
         }},
        {"GasThroatAboveInletShowsOneRootBox",
         {"--fluid", "gas", "--P2", "400"},
         '.',
         [](MemoryForm& f) {
             Gas(f);
             Type(f, Entry::P2, "400");
         }},
    };
    return cases;
}

// GoogleTest finds this overload by argument type and shows the case's name in failure messages;
// the std::function member has no readable form.
void PrintTo(const ReadingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Standard error without the meter checks' lines: the boxes alone, without
// the decimal separator hint (CliMessages checks where it is given).
std::vector<std::string> BoxLines(const std::string& err)
{
    std::vector<std::string> lines;
    // Taken by value because the hint is cut from the copy. A line ending in "value. (the decimal
    // separator here is '.')" is kept up to "value.", which is all the window's box says.
    for (std::string line : Lines(err)) {
        if (line.rfind("check: ", 0) == 0 || line.rfind("note: ", 0) == 0) continue;
        const size_t hint = line.find(" (the decimal separator here is ");
        if (hint != std::string::npos) line.erase(hint);
        lines.push_back(line);
    }
    return lines;
}

class CliReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CliReading, PrintsTheWindowsPanelAndBoxes)
{
    const ReadingCase& c = GetParam();
    const WindowRun window = InWindow(c.separator, c.window);
    std::vector<std::string> args = c.args;
    // A point is passed explicitly so that the locale of the machine running the test cannot
    // decide how the numbers are read.
    if (c.separator == '.') args.insert(args.begin(), {"--decimal-separator", "."});

    const testing::ProcessResult cli = RunProcess(kCli, args);
    EXPECT_EQ(Lines(cli.out), window.panel);
    EXPECT_EQ(BoxLines(cli.err), window.boxes);
    EXPECT_EQ(cli.status, window.status);
    // A reading stopped early may print nothing, and back() on an empty string is undefined. The
    // final line break is checked on the raw text rather than on the split lines.
    if (!cli.out.empty()) {
        EXPECT_EQ(cli.out.back(), '\n');
    }
}

// GoogleTest requires these names to be unique and free of blanks and punctuation, so a new case
// needs a name of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CliReading, ::testing::ValuesIn(ReadingCases()),
                         [](const ::testing::TestParamInfo<ReadingCase>& param) { return param.param.name; });

// In liquid mode the gas fields are disabled: typing them raises no density
// estimate, and only Calculate reads them.
TEST(CliReadingLiquid, GasFieldsRaiseNoEstimate)
{
    // Just one box is expected: Calculate stops at Patm, so the empty T gets no message. For a
    // gas, typing the empty T would already have raised a box.
    const testing::ProcessResult cli = RunProcess(kCli, {"--R", "0", "--T", "", "--Patm", "x"});
    EXPECT_EQ(cli.err, "Patm: 'x' is not a valid floating point value.\n");
    EXPECT_EQ(cli.out, "");
    EXPECT_EQ(cli.status, 1);
}

// The numbers of the result lines (after "Goals:"), as printed.
std::vector<std::string> ResultNumbers(const std::string& out)
{
    std::vector<std::string> numbers;
    bool goals = false;
    for (const std::string& line : Lines(out)) {
        if (line == "Goals:") {
            goals = true;
            continue;
        }
        if (!goals) continue;
        // Takes the number after the first '=' and then one after each later '('. For example "Q=
        // 1.5 x (90 y)" gives "1.5" and "90". A number without a blank after it runs to the end of
        // the line, but something other than blanks and parentheses must follow the '=', or substr
        // throws.
        for (size_t at = line.find('='); at != std::string::npos;) {
            const size_t begin = line.find_first_not_of(" (", at + 1);
            const size_t end = line.find(' ', begin);
            numbers.push_back(line.substr(begin, end - begin));
            at = line.find('(', end);
        }
    }
    return numbers;
}

TEST(CliReadingExamples, WorkedExamplesPrintTheKnownNumbers)
{
    struct Example {
        std::vector<std::string> args;
        std::vector<std::string> numbers;
    };
    // These literals do not come from the window code, so a change that moved both sides together
    // would still show. In the first, pi/4 * 0.026^2 gives the area 0.000531, and times the
    // velocity 0.815 that is the flow 0.000433. In the gas one 0.012300 * 3600 is 44.28. The last
    // has equal diameters, which stop a liquid reading but not a gas one.
    const Example examples[] = {
        {{}, {"0.000531", "0.000201", "0.323", "0.043", "316.747", "42.168", "0.815", "2.153", "0.000433", "0.432804"}},
        {{"--D1", "80", "--D2", "60", "--P1", "10000", "--P2", "2000", "--C", "0.95"},
         {"0.005027", "0.002827", "10.000", "2.000", "9806.421", "1961.284", "8.097", "14.395", "0.040702",
          "40.701591"}},
        {{"--fluid", "gas"},
         {"0.000531", "0.000201", "263.072", "35.022", "10446.780", "10172.201", "23.167", "61.176", "1.228", "1.242",
          "1.209", "0.012300", "44.28", "0.015"}},
        {{"--fluid", "gas", "--D2", "26"},
         {"0.000531", "0.000531", "263.072", "35.022", "10446.780", "10172.201", "293.942", "293.942", "1.228", "1.242",
          "1.209", "0.156062", "561.82", "0.192"}},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(::testing::PrintToString(example.args));
        const testing::ProcessResult cli = RunProcess(kCli, example.args);
        EXPECT_EQ(cli.status, 0);
        EXPECT_EQ(BoxLines(cli.err), std::vector<std::string>{});
        EXPECT_EQ(ResultNumbers(cli.out), example.numbers);
    }
}

TEST(CliReadingExamples, PanelIsUtf8)
{
    // The bytes C2 B2 and C2 B3 are the superscript two and three. The blanks count too: numbers
    // are padded to 8 characters after one blank, so 1.228 has four blanks before it and 0.000531
    // has one.
    const testing::ProcessResult cli = RunProcess(kCli, {"--fluid", "gas"});
    EXPECT_NE(cli.out.find("A1= 0.000531 m\xC2\xB2\n"), std::string::npos);
    EXPECT_NE(cli.out.find("ro=    1.228 kg/m\xC2\xB3\n"), std::string::npos);
}

// Without --decimal-separator the user's locale decides, as in the window.
TEST(CliReadingLocale, DefaultSeparatorIsTheUsersLocales)
{
    {
        // Only tests that the locale is installed; without it the comma run below would fail for a
        // reason that has nothing to do with the program.
        testing::LocaleGuard locale(testing::kCommaLocale);
        ASSERT_TRUE(locale.Active()) << "the locale " << testing::kCommaLocale << " is missing";
    }
    const WindowRun window = InWindow(',', [](MemoryForm& f) { Type(f, Entry::C, "0,95"); });
    const testing::ProcessResult comma = RunProcess(kCli, {"--C", "0,95"}, {}, {{"LC_ALL", testing::kCommaLocale}});
    EXPECT_EQ(Lines(comma.out), window.panel);
    EXPECT_EQ(comma.status, 0);

    // The same text under a point locale must be refused, which shows that the environment, not
    // the text, chose the separator above.
    const testing::ProcessResult point = RunProcess(kCli, {"--C", "0,95"}, {}, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(point.err, "C: '0,95' is not a valid floating point value. (the decimal separator here is '.')\n");
    EXPECT_EQ(point.status, 1);
}

}  // namespace
}  // namespace quorelix
