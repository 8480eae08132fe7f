// Saving a file whole or not at all: a save that succeeds leaves exactly the
// new bytes (keeping the old file's permissions and a symbolic link); a save
// that fails, on a full disk above all (a small file as well as a large one),
// a read-only folder or a folder that is gone, says why, leaves the old file
// byte for byte and no half-written file beside it.
#include "core/platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/small_disk.h"

namespace quorelix {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in `folder`, but for the disk's own filler.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "filler") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quorelix-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    fs::path folder_;
};

TEST_F(WholeFileTest, NewFileHoldsTheBytesAndTheUmasksPermissions)
{
    const fs::path path = folder_ / "sheet.qlab";
    const mode_t mask = umask(022);
    const auto error = SaveWholeFile(path.string(), std::string("a\0b\n", 4));
    umask(mask);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(Bytes(path), std::string("a\0b\n", 4));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0644));
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"sheet.qlab"});
}

TEST_F(WholeFileTest, ReplacingKeepsThePermissionsAndTheLink)
{
    const fs::path target = folder_ / "real.csv";
    const fs::path link = folder_ / "link.csv";
    Put(target, "old contents that are longer than the new\n");
    fs::permissions(target, fs::perms(0600));
    fs::create_symlink("real.csv", link);

    ASSERT_FALSE(SaveWholeFile(link.string(), "new\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(target), "new\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0600));
    ASSERT_FALSE(SaveWholeFile(target.string(), ""));  // an empty file is a file too
    EXPECT_EQ(Bytes(target), "");
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"link.csv", "real.csv"}));
}

TEST_F(WholeFileTest, AFolderThatIsGoneOrAFolderInTheWayIsAReason)
{
    struct Case {
        const char* what;
        fs::path path;
        const char* reason;
    };
    fs::create_directory(folder_ / "taken");
    const Case cases[] = {
        {"a folder that was removed", folder_ / "gone" / "sheet.qlab", "No such file or directory"},
        {"a folder where the file would go", folder_ / "taken", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = SaveWholeFile(c.path.string(), "bytes");
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.reason);
    }
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"taken"});
}

// A full disk and a read-only one, with a small file (what a buffered writer
// loses) and a large one: the old file stays as it was and nothing is left
// beside it.
TEST_F(WholeFileTest, FailedSaveLeavesTheOldFileAsItWas)
{
    struct Case {
        const char* what;
        bool full;
        std::size_t size;
    };
    const Case cases[] = {
        {"full disk, small file", true, 3000},
        {"full disk, large file", true, 200000},
        {"read-only disk, small file", false, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path disk = folder_ / (c.full ? "full" : "read-only");
        fs::create_directory(disk);
        testing::SmallDisk small(disk.string());
        const fs::path path = disk / "sheet.qlab";
        const std::string old = "the old sheet\n";
        Put(path, old);

        std::optional<testing::FileSizeLimit> limit;
        if (c.full) {
            if (small.Mounted()) {
                small.Fill();
            } else {
                limit.emplace(1000);
                ASSERT_TRUE(limit->Active());
            }
        } else if (small.Mounted()) {
            ASSERT_TRUE(small.MakeReadOnly());
        } else {
            fs::permissions(disk, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const auto error = SaveWholeFile(path.string(), std::string(c.size, 'n'));
        limit.reset();
        std::error_code ignored;  // a read-only disk keeps its permissions
        fs::permissions(disk, fs::perms::owner_all, fs::perm_options::add, ignored);

        ASSERT_TRUE(error);
        const std::string expected = !c.full ? (small.Mounted() ? "Read-only file system" : "Permission denied")
                                     : small.Mounted() ? "No space left on device"
                                                       : "File too large";
        EXPECT_EQ(*error, expected);
        EXPECT_EQ(Bytes(path), old);
        EXPECT_EQ(Names(disk), std::vector<std::string>{"sheet.qlab"});
    }
}

}  // namespace
}  // namespace quorelix
