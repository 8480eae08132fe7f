// quorelix-cli --solve NAME --target Q=VALUE|W=VALUE: the entry found must
// give the target through the same Calculate. Each answer is checked by
// running the reading again with the printed text, as a user would type it:
// the report's Q (or W) must equal the target to the digits it prints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/numeric/extended.h"
#include "core/solve/brent.h"
#include "run_process.h"
#include "support/extended_literal.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

// The first number after "<symbol>= " in the report.
std::string ReportNumber(const std::string& out, const std::string& symbol)
{
    for (const std::string& line : Lines(out)) {
        const size_t at = line.find(" " + symbol + "= ");
        if (at == std::string::npos) continue;
        const size_t begin = line.find_first_not_of(' ', at + symbol.size() + 3);
        return line.substr(begin, line.find(' ', begin) - begin);
    }
    return {};
}

struct SolveCase {
    const char* name;
    std::vector<std::string> args;  // the reading without the unknown
    std::string unknown;
    std::string target;    // "Q=0.0005"
    std::string expected;  // the target as the report prints it
};

TEST(CliSolve, AnswersReproduceTheTargetThroughCalculate)
{
    const SolveCase cases[] = {
        {"LiquidP1", {}, "P1", "Q=0.0005", "0.000500"},
        {"LiquidP2", {}, "P2", "Q=0.0004", "0.000400"},
        {"LiquidD2", {}, "D2", "Q=0.0005", "0.000500"},
        {"LiquidC", {}, "C", "Q=0.0004", "0.000400"},
        {"LiquidMassRate", {}, "P1", "W=0.6", "0.600000"},
        {"LiquidP1InBar", {"--P1-unit", "bar", "--D1", "100", "--D2", "60"}, "P1", "Q=0.02", "0.020000"},
        {"LiquidD2InCm", {"--D2-unit", "cm", "--D1", "100"}, "D2", "Q=0.003", "0.003000"},
        {"LiquidCommaSeparator", {"--decimal-separator", ",", "--C", "0,9"}, "P1", "Q=0,0005", "0.000500"},
        {"GasP1", {"--fluid", "gas"}, "P1", "Q=0.014", "0.014000"},
        {"GasP2", {"--fluid", "gas"}, "P2", "Q=0.01", "0.010000"},
        {"GasD2", {"--fluid", "gas"}, "D2", "Q=0.02", "0.020000"},
        {"GasC", {"--fluid", "gas"}, "C", "Q=0.0125", "0.012500"},
        {"GasMassRate", {"--fluid", "gas", "--T", "40"}, "P1", "W=0.02", "0.020"},
        {"GasP2InKpa", {"--fluid", "gas", "--P2-unit", "kPa", "--P1", "1000"}, "P2", "Q=0.02", "0.020000"},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        if (args.empty() || args[0] != "--decimal-separator") args.insert(args.begin(), {"--decimal-separator", "."});
        std::vector<std::string> solve = args;
        solve.insert(solve.end(), {"--solve", c.unknown, "--target", c.target});
        const testing::ProcessResult solved = RunProcess(kCli, solve);
        ASSERT_EQ(solved.status, 0) << solved.err;
        const std::vector<std::string> lines = Lines(solved.out);
        ASSERT_FALSE(lines.empty());
        const std::string prefix = "Solved: " + c.unknown + " = ";
        ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        const std::string text = lines[0].substr(prefix.size(), lines[0].find(' ', prefix.size()) - prefix.size());
        const std::string quantity = c.target.substr(0, 1);
        // The report after the answer is the solved reading's.
        EXPECT_EQ(ReportNumber(solved.out, quantity), c.expected);

        // The round trip: type the answer, Calculate again.
        args.insert(args.end(), {"--" + c.unknown, text});
        const testing::ProcessResult again = RunProcess(kCli, args);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(ReportNumber(again.out, quantity), c.expected) << c.unknown << " = " << text;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), Lines(again.out));
    }
}

// When no value in the unknown's physical range reaches the target, the
// message says which limit stands in the way, and the exit status is 1.
TEST(CliSolve, NoSolutionSaysWhy)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {"GasP1WouldChoke",
         {"--fluid", "gas", "--solve", "P1", "--target", "Q=0.1"},
         "no P1 gives Q = 0.1 m3/s: the throat would have to choke: the most this reading passes is Q = "},
        {"GasP2WouldChoke",
         {"--fluid", "gas", "--solve", "P2", "--target", "Q=0.1"},
         "no P2 gives Q = 0.1 m3/s: the throat would have to choke"},
        {"GasD2NotSmallerThanD1",
         {"--fluid", "gas", "--solve", "D2", "--target", "Q=1"},
         "no D2 gives Q = 1 m3/s: D2 would have to be at least D1: the most is Q = 0.156"},
        {"CAboveOne", {"--solve", "C", "--target", "Q=0.001"}, "no C gives Q = 0.001 m3/s: C would have to be above 1"},
        {"LiquidP2BelowAbsoluteZero",
         {"--solve", "P2", "--target", "Q=0.01"},
         "no P2 gives Q = 0.01 m3/s: the throat pressure would have to fall below absolute zero"},
        {"GivenThroatNotSmaller", {"--D2", "30", "--solve", "P1", "--target", "Q=0.001"}, "D2 must be smaller than D1"},
        {"PressuresReversed",
         {"--P2", "400", "--solve", "C", "--target", "Q=0.001"},
         "the other entries give no flow (at C = 0: sqrt: DOMAIN error)"},
        {"UnreadableEntry",
         {"--C", "abc", "--solve", "P1", "--target", "Q=0.001"},
         "the entries cannot be read: C: 'abc' is not a valid floating point value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--decimal-separator", "."});
        const testing::ProcessResult cli = RunProcess(kCli, args);
        EXPECT_EQ(cli.status, 1);
        EXPECT_EQ(cli.out, "");
        EXPECT_NE(cli.err.find(c.reason), std::string::npos) << cli.err;
    }
}

TEST(CliSolve, UsageMistakes)
{
    const std::vector<std::string> mistakes[] = {
        {"--solve", "D1", "--target", "Q=1"},
        {"--solve", "P1"},
        {"--target", "Q=1"},
        {"--solve", "P1", "--target", "V=1"},
        {"--solve", "P1", "--target", "Q=-1"},
        {"--solve", "P1", "--target", "Q=abc"},
        {"--solve", "P1", "--P1", "3", "--target", "Q=1"},
        {"--csv", "-", "--solve", "P1", "--target", "Q=1"},
    };
    for (const auto& args : mistakes) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const testing::ProcessResult cli = RunProcess(kCli, args);
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.out, "");
        EXPECT_NE(cli.err, "");
    }
}

// The root finder itself: a smooth root, a root of a step function (what a
// single-precision flow is), and a root at an end of the bracket.
TEST(BrentRoot, FindsTheSignChange)
{
    auto smooth = [](Extended x) { return Extended(std::cos(static_cast<double>(x))) - x; };
    const Extended root = BrentRoot(smooth, {0, 1, smooth(0), smooth(1)}, FromLiteral(1e-18L));
    EXPECT_NEAR(static_cast<double>(root), 0.7390851332151607, 1e-15);

    int calls = 0;
    auto steps = [&](Extended x) {
        ++calls;
        return static_cast<Extended>(static_cast<float>(x * x)) - 2;
    };
    const Extended step = BrentRoot(steps, {0, 2, -2, 2}, FromLiteral(1e-15L));
    EXPECT_NEAR(static_cast<double>(step), 1.41421356, 1e-6);
    EXPECT_LT(calls, 100);

    auto atEnd = [](Extended x) { return x - 3; };
    EXPECT_EQ(BrentRoot(atEnd, {0, 3, -3, 0}, FromLiteral(1e-12L)), FromLiteral(3.0L));
}

}  // namespace
}  // namespace quorelix
