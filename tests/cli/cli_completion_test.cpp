// The bash completion offers what the program accepts: every option its help
// names, every unit of every selector (from the entry-field table), the fluid
// kinds and the entries --solve finds. Run in a real bash.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/fields.h"
#include "core/state/entry_fields.h"
#include "run_process.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

// COMPREPLY for the words typed so far, the last being completed, unquoted
// as bash would insert them (\'C is 'C).
std::vector<std::string> Complete(const std::vector<std::string>& words)
{
    std::string script = "source '" QUORELIX_COMPLETION "' && COMP_WORDS=(quorelix-cli";
    for (const std::string& word : words) {
        std::string quoted;
        for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        script += " '" + quoted + "'";
    }
    script += ") && COMP_CWORD=" + std::to_string(words.size()) +
              " && _quorelix_cli && for w in \"${COMPREPLY[@]}\"; do eval \"printf '%s\\n' $w\"; done";
    const testing::ProcessResult bash = RunProcess("/bin/bash", {"--norc", "-c", script});
    EXPECT_EQ(bash.status, 0) << bash.err;
    return Lines(bash.out);
}

std::vector<std::string> Sorted(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end());
    return words;
}

TEST(CliCompletion, OffersEveryOptionOfTheHelp)
{
    std::set<std::string> help;
    const std::string text = RunProcess(kCli, {"--help"}).out;
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        size_t end = at + 2;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        // --FIELD and --FIELD-unit stand for the options named after the fields.
        const std::string option = text.substr(at, end - at);
        if (end > at + 2 && std::isalpha(static_cast<unsigned char>(text[at + 2])) && option.rfind("--FIELD", 0) != 0)
            help.insert(option);
    }
    const std::vector<std::string> offered = Complete({"--"});
    const std::set<std::string> offeredSet(offered.begin(), offered.end());
    for (const std::string& option : help) EXPECT_TRUE(offeredSet.count(option)) << option;
    for (const std::string& option : offered) EXPECT_TRUE(help.count(option)) << option << " is not in the help";
}

TEST(CliCompletion, OffersTheWindowsUnitsAndKinds)
{
    for (const EntryFieldRow& field : kEntryFields) {
        if (field.selector == nullptr) continue;
        SCOPED_TRACE(field.symbol);
        std::vector<std::string> units;
        for (std::string unit : field.selector->units) {
            while (!unit.empty() && unit.back() == ' ') unit.pop_back();
            units.push_back(unit);
        }
        const std::vector<std::string> offered = Complete({"--" + cli::UnitOptionName(field), ""});
        EXPECT_EQ(Sorted(offered), Sorted(units));
        // Each offered spelling is one the program takes.
        for (const std::string& unit : offered)
            EXPECT_EQ(RunProcess(kCli, {"--" + cli::UnitOptionName(field), unit, "--version"}).status, 0) << unit;
    }
    EXPECT_EQ(Complete({"--fluid", ""}), (std::vector<std::string>{"liquid", "gas"}));
    EXPECT_EQ(Complete({"--solve", ""}), (std::vector<std::string>{"P1", "P2", "D2", "C"}));
    EXPECT_EQ(Complete({"--format", "j"}), (std::vector<std::string>{"json"}));
    EXPECT_EQ(Complete({"--P1-unit", "mm"}), (std::vector<std::string>{"mmHg", "mmH2O"}));
    EXPECT_EQ(Complete({"--T-unit", "'F"}), (std::vector<std::string>{"'F"}));
}

}  // namespace
}  // namespace quorelix
