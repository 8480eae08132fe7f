// The window program run as a real process: --help and --version print and end
// without a display, and without a display it says so in one line of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "run_process.h"
#include "support/build_arithmetic.h"

namespace quorelix {
namespace {

const std::string kProgram = QUORELIX_WINDOW_PROGRAM;

// No display of any kind, and the desktop's own platform rather than the
// tests' offscreen one.
const std::vector<std::pair<std::string, std::string>> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

TEST(WindowCommandLine, HelpAndVersionPrintAndEndWithoutADisplay)
{
    const struct {
        std::vector<std::string> args;
        const char* firstLine;
    } cases[] = {
        {{"--help"}, "Usage: quorelix [--help | --version]"},
        {{"--version"}, "quorelix " QUORELIX_PROJECT_VERSION},
        {{"--unknown", "--version"}, "quorelix " QUORELIX_PROJECT_VERSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const testing::ProcessResult result = testing::RunProcess(kProgram, c.args, {}, kNoDisplay);
        EXPECT_EQ(result.status, 0);
        ASSERT_FALSE(testing::Lines(result.out).empty());
        EXPECT_EQ(testing::Lines(result.out)[0], c.firstLine);
        if (c.args.back() == "--version") {
            ASSERT_EQ(testing::Lines(result.out).size(), 2u);
            EXPECT_EQ(testing::Lines(result.out)[1], std::string("arithmetic: ") + kExpectedArithmetic);
        }
        EXPECT_EQ(result.err, "");
    }
}

// In a login session without a display (XDG_RUNTIME_DIR set, as a session
// sets it), one line of ours; the toolkit's complaints are held back.
TEST(WindowCommandLine, NoDisplayGivesOneLineAndStatusOne)
{
    char runtime[] = "/tmp/quorelix-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    std::vector<std::pair<std::string, std::string>> environment = kNoDisplay;
    environment.emplace_back("XDG_RUNTIME_DIR", runtime);
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--ignored-argument"}}) {
        const testing::ProcessResult result = testing::RunProcess(kProgram, args, {}, environment);
        EXPECT_EQ(result.status, 1) << "no abort";
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "quorelix: cannot open the display; start it in a desktop session, or use quorelix-cli\n");
    }
    rmdir(runtime);
}

// Outside any session (no XDG_RUNTIME_DIR), the Wayland library may say so on
// its own before the toolkit falls back; the program's line still ends it.
TEST(WindowCommandLine, NoSessionEndsWithTheProgramsLineAndStatusOne)
{
    std::vector<std::pair<std::string, std::string>> environment = kNoDisplay;
    environment.emplace_back("XDG_RUNTIME_DIR", "");
    const testing::ProcessResult result = testing::RunProcess(kProgram, {}, {}, environment);
    EXPECT_EQ(result.status, 1) << "no abort";
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(testing::Lines(result.err).empty());
    EXPECT_EQ(testing::Lines(result.err).back(),
              "quorelix: cannot open the display; start it in a desktop session, or use quorelix-cli");
}

}  // namespace
}  // namespace quorelix
