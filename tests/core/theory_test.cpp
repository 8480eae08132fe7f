// The Theory command: the command line it builds from the working directory
// captured at start, and what the browser (a stub here) receives.
#include "core/help/theory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/platform/launch_process.h"
#include "core/state/calc_state.h"
#include "support/launch_support.h"

namespace quorelix {
namespace {

const std::string kHelper = QUORELIX_LAUNCH_HELPER;

struct TheoryCase {
    const char* name;
    std::string currentDir;
    std::string document;  // the one argument the browser must receive
};

class TheoryCommand : public ::testing::TestWithParam<TheoryCase> {
protected:
    void SetUp() override
    {
        ResetCalculationState();
        ASSERT_LT(GetParam().currentDir.size(), sizeof CalcState.CurrentDir);
        std::memcpy(CalcState.CurrentDir, GetParam().currentDir.c_str(), GetParam().currentDir.size() + 1);
    }
    void TearDown() override { ResetCalculationState(); }
};

// The browser gets the directory, one "/" always added, and the document's
// name as a single unquoted argument; the launch line follows.
TEST_P(TheoryCommand, HandsTheBrowserTheDocumentPath)
{
    testing::StubBrowser stub(kHelper);
    testing::AfterStartHookGuard endFirst;
    testing::StdoutCapture out;
    EXPECT_EQ(OpenTheory(), 0u);
    EXPECT_EQ(out.Take(), "varivado returned: 0\n");
    EXPECT_EQ(stub.TakeArguments(), (std::vector<std::string>{kHelper, GetParam().document}));
    EXPECT_EQ(endFirst.Started().size(), 1u) << "one browser start per use";
}

INSTANTIATE_TEST_SUITE_P(
    WorkingDirectories, TheoryCommand,
    ::testing::Values(TheoryCase{"Plain", "/home/user/calc", "/home/user/calc/quorelix.pdf"},
                      TheoryCase{"Root", "/", "//quorelix.pdf"},
                      TheoryCase{"TrailingSeparator", "/srv/calc/", "/srv/calc//quorelix.pdf"},
                      TheoryCase{"Blanks", "/tmp/My Calc  Files", "/tmp/My Calc  Files/quorelix.pdf"},
                      TheoryCase{"ShellCharacters", "/tmp/$HOME;x&y|`z`'\"", "/tmp/$HOME;x&y|`z`'\"/quorelix.pdf"},
                      // Longer than the 497 characters a fixed 512-byte buffer
                      // would take with the blank, the name and the end mark.
                      TheoryCase{"LongestStoredDirectory", "/" + std::string(510, 'd'),
                                 "/" + std::string(510, 'd') + "/quorelix.pdf"},
                      TheoryCase{"NotCaptured", "", "/quorelix.pdf"}),
    [](const auto& row) { return std::string(row.param.name); });

// The command line itself has no length limit of its own.
TEST(TheoryCommandLine, TakesADirectoryOfAnyLength)
{
    const std::string dir = "/" + std::string(8000, 'x');
    EXPECT_EQ(TheoryCommandLine(dir), " " + dir + "/quorelix.pdf");
}

}  // namespace
}  // namespace quorelix
