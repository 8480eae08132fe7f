// quorelix-cli's usage mistakes (exit status 2, a message naming the mistake
// and what is valid, nothing on standard output), --help and --version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_process.h"
#include "support/build_arithmetic.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

// Runs the command line program as a child process and judges it only by exit status, standard
// output and standard error. Tables of argument lists drive the first two tests: one looks for
// fragments of the message, the other compares whole outputs between spellings. The last two read
// the help text, first for its contents and then as a source of commands to run. The tests share
// nothing but the program's path, so they do not depend on order.
const std::string kCli = QUORELIX_CLI;

TEST(CliUsage, MistakesExitWithTwoAndNameWhatIsValid)
{
    struct Mistake {
        std::vector<std::string> args;
        std::vector<std::string> messageParts;
    };
    // The parts of a row are looked for independently, so their order in the message does not
    // matter. The quoted "Nt/m2 " includes its trailing blank, which pins that the message shows
    // the unit's name exactly.
    const Mistake mistakes[] = {
        {{"--bogus", "1"}, {"unknown option '--bogus'", "--P1", "--Patm-unit", "--fluid", "--csv"}},
        {{"-x"}, {"unknown option '-x'"}},
        {{"--p1", "300"}, {"unknown option '--p1'"}},
        {{"323"}, {"unexpected argument '323'"}},
        {{"--P1"}, {"'--P1' needs a value"}},
        {{"--P1-unit", "psi"}, {"unknown unit 'psi' for --P1-unit", "PSI", "\"Nt/m2 \"", "mmH2O"}},
        {{"--D2-unit", "inch"}, {"unknown unit 'inch' for --D2-unit", "km, m, cm, mm"}},
        {{"--T-unit", "C"}, {"unknown unit 'C' for --T-unit", "'C, 'F, 'K, 'R"}},
        {{"--Gamma-unit", "kg/m3"}, {"for --Gamma-unit", "kgf/m3, kgf/cm3, grf/cm3, Nt/m3, Nt/cm3"}},
        {{"--R-unit", "J/kg"}, {"for --R-unit", "J/kgK"}},
        {{"--fluid", "water"}, {"unknown fluid 'water'", "liquid, gas"}},
        {{"--decimal-separator", ";"}, {"unknown decimal separator ';'"}},
        {{"--fluid", "gas", "--Gamma", "1.2"}, {"--Gamma cannot be given for a gas"}},
        {{"--Gamma", "1.2", "--fluid=gas"}, {"--Gamma cannot be given for a gas"}},
        {{"--csv", "-", "--P1", "300"}, {"--csv cannot be combined with --P1"}},
        {{"--csv", "/nonexistent/sheet.csv"}, {"cannot open '/nonexistent/sheet.csv'"}},
        {{"--csv", "-", "--jobs", "0"}, {"--jobs '0' is not a number of threads: a whole number from 1 to 256"}},
        {{"--csv", "-", "--jobs=2x"}, {"--jobs '2x' is not a number of threads"}},
        {{"--csv", "-", "--jobs", "257"}, {"--jobs '257' is not a number of threads"}},
        {{"--csv", "-", "--jobs"}, {"'--jobs' needs a value"}},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(::testing::PrintToString(mistake.args));
        const testing::ProcessResult cli = RunProcess(kCli, mistake.args);
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.out, "");
        for (const std::string& part : mistake.messageParts)
            EXPECT_NE(cli.err.find(part), std::string::npos) << cli.err;
    }
}

// Spellings that look like mistakes but are not.
TEST(CliUsage, AcceptedSpellings)
{
    // Within a group all argument lists must print the same report. The empty list in the last
    // group stands for no arguments at all, so that group pins J/kgK as the unit used when
    // --R-unit is not given.
    const std::vector<std::vector<std::string>> equivalents[] = {
        {{"--P2-unit", "Nt/m2", "--P2", "421.7"},
         {"--P2-unit", "Nt/m2 ", "--P2", "421.7"},
         {"--P2-unit=Nt/m2", "--P2=421.7"}},
        {{"--fluid", "gas"}, {"--fluid", "Gas"}, {"--fluid=GAS"}},
        {{"--P2", "-5"}, {"--P2=-5"}},
        {{"--R-unit", "J/kgK"}, {}},
    };
    for (const auto& group : equivalents) {
        const testing::ProcessResult first = RunProcess(kCli, group.front());
        EXPECT_EQ(first.status, 0) << ::testing::PrintToString(group.front()) << first.err;
        // The loop includes the first spelling again, so a report that changed from run to run
        // would fail here too.
        for (const auto& args : group) {
            SCOPED_TRACE(::testing::PrintToString(args));
            const testing::ProcessResult other = RunProcess(kCli, args);
            EXPECT_EQ(other.out, first.out);
            EXPECT_EQ(other.status, first.status);
        }
    }
}

TEST(CliUsage, VersionIsTheProjectsVersionAndNamesTheArithmetic)
{
    const testing::ProcessResult cli = RunProcess(kCli, {"--version"});
    // The whole output is compared, not searched, so an extra line or a missing final line end
    // fails.
    EXPECT_EQ(cli.out,
              std::string("quorelix-cli ") + QUORELIX_PROJECT_VERSION + "\narithmetic: " + kExpectedArithmetic + "\n");
    EXPECT_EQ(cli.status, 0);
}

TEST(CliUsage, HelpDocumentsEveryOptionAndExitStatus)
{
    const testing::ProcessResult cli = RunProcess(kCli, {"--help"});
    EXPECT_EQ(cli.status, 0);
    // The blank after "--P1 " and "--k " matters: without it "--P1-unit" alone would satisfy the
    // search for "--P1".
    for (const char* part :
         {"SYNOPSIS", "OPTIONS", "SHEETS", "EXIT STATUS", "EXAMPLES", "--P1 ", "--Gamma", "--Patm", "--k ", "--P1-unit",
          "--T-unit", "--R-unit", "--fluid", "--decimal-separator", "--csv", "--version", "Nt/m2 ", "Q_m3_h", "W_kg_s"})
        EXPECT_NE(cli.out.find(part), std::string::npos) << part;
    // The limit counts bytes, so a character that takes several bytes in UTF-8 uses up more than
    // one of the 80.
    for (const std::string& line : Lines(cli.out)) EXPECT_LE(line.size(), 80u) << line;
}

// Every example command of the help runs as printed: no usage mistake and no error.
TEST(CliUsage, HelpExamplesRun)
{
    const testing::ProcessResult help = RunProcess(kCli, {"--help"});
    int examples = 0;
    bool liquid = false;
    bool gas = false;
    for (const std::string& line : Lines(help.out)) {
        const size_t at = line.find("quorelix-cli --");
        // Only lines that begin with the command, after blanks, are taken. Those with '|' or '['
        // are passed over: RunProcess starts the program without a shell, so a pipe would arrive
        // as a plain argument.
        if (at == std::string::npos || line.find_first_not_of(' ') != at || line.find('|') != std::string::npos ||
            line.find('[') != std::string::npos)
            continue;
        std::vector<std::string> args;
        // Splits the rest of the line at blanks: "quorelix-cli --P1 300" gives {"--P1", "300"}.
        // Quotes are not interpreted, so an example whose value contains a blank would be cut in
        // two.
        for (size_t i = at + std::string("quorelix-cli").size(); i < line.size();) {
            const size_t begin = line.find_first_not_of(' ', i);
            if (begin == std::string::npos) break;
            // For the last word find returns npos, the largest size_t, so the minimum turns it
            // into the end of the line.
            const size_t end = std::min(line.find(' ', begin), line.size());
            args.push_back(line.substr(begin, end - begin));
            i = end;
        }
        if (args.size() < 2 || args[0] == "--csv" || args[0] == "--lab" || args[0] == "--help") continue;
        SCOPED_TRACE(line);
        ++examples;
        const testing::ProcessResult run = RunProcess(kCli, args);
        EXPECT_EQ(run.status, 0) << run.err;
        // Nothing but the meter checks' lines and a gas's flowing-mass note.
        for (const std::string& message : Lines(run.err))
            EXPECT_TRUE(message.rfind("check: ", 0) == 0 || message.rfind("note: ", 0) == 0) << message;
        // Tells the fluid from the report, not from the arguments: a report with this label counts
        // as gas, one without it as liquid.
        const bool isGas = run.out.find("Density at Inlet") != std::string::npos;
        gas = gas || isGas;
        liquid = liquid || !isGas;
    }
    // Without these counts the test would pass when the filter above matched no line, for instance
    // after a change in the help's layout.
    EXPECT_GE(examples, 2);
    EXPECT_TRUE(liquid);
    EXPECT_TRUE(gas);
}

}  // namespace
}  // namespace quorelix
