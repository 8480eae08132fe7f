// The state folder's look for recovery files: regular files with the ending
// count, links to them too; folders, other endings, the bare ending and broken
// links do not, and a missing folder holds nothing.
#include "core/platform/state_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quorelix {
namespace {

namespace fs = std::filesystem;

// Each test works in a new folder of its own under the system's temporary directory, removed with
// its contents afterwards, so no test sees files left by another.
class StateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quorelix-state-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so folder_ can be set only
        // after it succeeds.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is searched.
    void MakeFile(const std::string& name) { std::ofstream(folder_ / name) << "{}"; }

    fs::path folder_;
};

TEST_F(StateFolderTest, FindsOnlyRegularFilesWithTheEnding)
{
    struct Case {
        const char* what;
        std::vector<std::string> files, folders;
        std::vector<std::pair<std::string, std::string>> links;  // name, target
        bool holds;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}, {}, false},
        {"a sheet", {"sheet-1.qlab"}, {}, {}, true},
        {"a sheet among others", {"sheet-1.lock", "notes.txt", "sheet-1.qlab"}, {}, {}, true},
        {"only its lock", {"sheet-1.lock", "sheet-1.qlab.lock"}, {}, {}, false},
        {"the bare ending", {".qlab"}, {}, {}, false},
        {"a folder so named", {}, {"old.qlab"}, {}, false},
        {"a link to a sheet", {"elsewhere.json"}, {}, {{"kept.qlab", "elsewhere.json"}}, true},
        {"a broken link", {}, {}, {{"gone.qlab", "missing.json"}}, false},
        {"a link to a folder", {}, {"inner"}, {{"inner.qlab", "inner"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one path, so it is emptied first: a sheet-1.qlab left from an earlier case
        // would make "only its lock" report true.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        for (const auto& name : c.files) MakeFile(name);
        for (const auto& name : c.folders) fs::create_directory(folder_ / name);
        // A relative target is resolved from the link's own folder, and need not exist, which is
        // how the broken link is made.
        for (const auto& [name, target] : c.links) fs::create_symlink(target, folder_ / name);
        EXPECT_EQ(FolderHoldsFileEndingIn(folder_.string(), ".qlab"), c.holds);
    }
}

TEST_F(StateFolderTest, MissingOrUnreadableFolderHoldsNothing)
{
    EXPECT_FALSE(FolderHoldsFileEndingIn((folder_ / "not-there").string(), ".qlab"));
    // The name has the ending itself, so a match on the given path would show up as true.
    MakeFile("plain.qlab");
    EXPECT_FALSE(FolderHoldsFileEndingIn((folder_ / "plain.qlab").string(), ".qlab"));  // a file, not a folder
}

}  // namespace
}  // namespace quorelix
