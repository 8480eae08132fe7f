// Where Theory looks for its document: the working directory first, then the
// copy installed with the program, found from the executable's own place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/help/theory.h"
#include "core/platform/installed_data_dir.h"

namespace quorelix {
namespace {

class TheoryDocumentPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/quorelix-theory-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        working_ = root_ + "/work";
        installed_ = root_ + "/share";
        ASSERT_EQ(mkdir(working_.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(installed_.c_str(), 0700), 0);
    }
    void TearDown() override
    {
        for (const std::string& dir : {working_, installed_}) {
            unlink((dir + "/quorelix.pdf").c_str());
            rmdir(dir.c_str());
        }
        rmdir(root_.c_str());
    }
    void PutDocument(const std::string& dir) { std::ofstream(dir + "/quorelix.pdf") << "%PDF-1.4\n"; }

    std::string root_, working_, installed_;
};

TEST_F(TheoryDocumentPlace, WorkingDirectoryFirstThenTheInstalledCopy)
{
    const struct {
        const char* name;
        bool inWorking;
        bool inInstalled;
        bool installedWins;
    } cases[] = {
        {"in both: the working directory's", true, true, false},
        {"only installed: the installed copy", false, true, true},
        {"only in the working directory", true, false, false},
        {"nowhere: the working directory, so the browser says it is missing", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.inWorking) PutDocument(working_);
        if (c.inInstalled) PutDocument(installed_);
        EXPECT_EQ(TheoryDocumentDirectory(working_, installed_), c.installedWins ? installed_ : working_);
    }
    PutDocument(installed_);
    EXPECT_EQ(TheoryDocumentDirectory(working_, ""), working_) << "no installed folder known";
}

// The data folder is found relative to the running executable, so an
// installation moved elsewhere as a whole still finds its document.
TEST(InstalledDataDir, IsRelativeToTheExecutable)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    std::string exe(self, static_cast<size_t>(length));
    const std::string dir = exe.substr(0, exe.rfind('/'));
    EXPECT_EQ(InstalledDataDir(), dir + "/../share/quorelix");
}

}  // namespace
}  // namespace quorelix
