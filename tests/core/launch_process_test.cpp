// The program launcher and the console trace, against real programs: the
// helper started in place of the browser reports its argument vector and ends
// as its one argument tells it.
#include "core/platform/launch_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "core/help/browser.h"
#include "core/platform/console_trace.h"
#include "support/launch_support.h"
#include "support/locale_guard.h"

namespace quorelix {
namespace {

const std::string kHelper = QUORELIX_LAUNCH_HELPER;

// The state letter of /proc/<pid>/stat ('Z' for a zombie), 0 when gone.
char ProcessState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const auto paren = line.rfind(')');
    return paren == std::string::npos || paren + 2 >= line.size() ? 0 : line[paren + 2];
}

// --- The status read right after the start ---------------------------------

struct EndedCase {
    const char* name;
    const char* commandLine;
    std::uint32_t status;
};

class LaunchEndedProgram : public ::testing::TestWithParam<EndedCase> {};

// The helper ends before the status read (the hook waits for it without
// reaping), so the launcher must report its real status, and write nothing:
// only a failed start has a line of the launcher's own.
TEST_P(LaunchEndedProgram, ReturnsTheRealStatus)
{
    testing::AfterStartHookGuard endFirst;
    testing::StdoutCapture out;
    EXPECT_EQ(LaunchProcess(kHelper, GetParam().commandLine), GetParam().status);
    EXPECT_EQ(out.Take(), "");
    ASSERT_EQ(endFirst.Started().size(), 1u);
    EXPECT_EQ(ProcessState(endFirst.Started()[0]), 0) << "an ended child read at the start must be reaped";
}

INSTANTIATE_TEST_SUITE_P(Statuses, LaunchEndedProgram,
                         ::testing::Values(EndedCase{"ExitZero", " exit 0", 0}, EndedCase{"ExitThree", " exit 3", 3},
                                           EndedCase{"Exit255", " exit 255", 255},
                                           EndedCase{"KilledBySigkill", " signal 9", 128 + 9},
                                           EndedCase{"Segfault", " signal 11", 128 + 11}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LaunchRunningProgram, Returns259AndReapsItOnceItHasEnded)
{
    alarm(20);  // a launcher that waits for the sleeping child would hang here
    testing::AfterStartHookGuard record(/*waitUntilEnded=*/false);
    EXPECT_EQ(LaunchProcess(kHelper, " sleep"), kStillActive);
    ASSERT_EQ(record.Started().size(), 1u);
    const pid_t sleeper = record.Started()[0];
    EXPECT_NE(ProcessState(sleeper), 0);
    EXPECT_NE(ProcessState(sleeper), 'Z');

    const std::size_t waitedFor = ReapEndedChildren();
    EXPECT_GE(waitedFor, 1u) << "a running child is still waited for";
    kill(sleeper, SIGKILL);
    testing::WaitUntilEnded(sleeper);
    EXPECT_EQ(ProcessState(sleeper), 'Z');
    EXPECT_EQ(ReapEndedChildren(), waitedFor - 1);
    EXPECT_EQ(ProcessState(sleeper), 0);
    alarm(0);
}

// Each start reaps the children that have ended since the one before, so
// however many programs are started, at most the last one is a zombie, and
// none once the launcher has looked again.
TEST(LaunchManyPrograms, LeaveNoZombies)
{
    testing::AfterStartHookGuard record(/*waitUntilEnded=*/false);
    constexpr int kStarts = 60;
    for (int i = 0; i < kStarts; ++i) {
        const std::uint32_t status = LaunchProcess(kHelper, " exit 0");
        EXPECT_TRUE(status == kStillActive || status == 0) << status;
        testing::WaitUntilEnded(record.Started().back());  // ended, not yet reaped
    }
    ASSERT_EQ(record.Started().size(), static_cast<std::size_t>(kStarts));
    int zombies = 0;
    for (pid_t pid : record.Started()) zombies += ProcessState(pid) == 'Z';
    EXPECT_LE(zombies, 1);

    ReapEndedChildren();
    for (pid_t pid : record.Started()) EXPECT_EQ(ProcessState(pid), 0) << "pid " << pid;
}

// --- The exact argument vector ---------------------------------------------

struct ArgumentCase {
    const char* name;
    std::string commandLine;
    std::vector<std::string> arguments;  // after the program's own path
};

class LaunchArgumentVector : public ::testing::TestWithParam<ArgumentCase> {};

// What follows the leading blank reaches the program as one argument, exactly:
// no shell splits it at blanks, expands it or runs what it holds.
TEST_P(LaunchArgumentVector, HandsOverTheRestAsOneArgument)
{
    testing::StubBrowser stub(kHelper);
    testing::AfterStartHookGuard endFirst;
    EXPECT_EQ(LaunchProcess(kHelper, GetParam().commandLine), 0u);
    std::vector<std::string> expected{kHelper};
    expected.insert(expected.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(stub.TakeArguments(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, LaunchArgumentVector,
    ::testing::Values(
        ArgumentCase{"DocumentPath", " /srv/calc/quorelix.pdf", {"/srv/calc/quorelix.pdf"}},
        ArgumentCase{"BlanksInThePath", " /tmp/my  calc dir/quorelix.pdf", {"/tmp/my  calc dir/quorelix.pdf"}},
        ArgumentCase{"ShellCharacters",
                     R"( /tmp/a;b&c|d$(touch x)`id`'q'"dq"\*?[x]<>#~!{1,2}/quorelix.pdf)",
                     {R"(/tmp/a;b&c|d$(touch x)`id`'q'"dq"\*?[x]<>#~!{1,2}/quorelix.pdf)"}},
        ArgumentCase{
            "WebAddressWithQuery", " https://quorelix.example.org/?a=1&b=2", {"https://quorelix.example.org/?a=1&b=2"}},
        ArgumentCase{"FurtherLeadingBlankKept", "  two", {" two"}},
        ArgumentCase{"TrailingBlankKept", " end ", {"end "}},
        ArgumentCase{"NewlineInside", " line\nbreak", {"line\nbreak"}},
        ArgumentCase{"NonAsciiBytes",
                     " /tmp/\xC3\x96l\xC3\xA7\xC3\xBCm/quorelix.pdf",
                     {"/tmp/\xC3\x96l\xC3\xA7\xC3\xBCm/quorelix.pdf"}},
        ArgumentCase{"OnlyTheBlank", " ", {}}, ArgumentCase{"Empty", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Failed starts ---------------------------------------------------------

// Whether posix_spawn returns a failed exec's error here. glibc's child tells
// the parent through the memory they share until the exec; qemu's user-mode
// emulator starts the child as a copy instead, and a failed exec then shows
// only as the child's exit status 127.
bool SpawnReportsFailedExec()
{
    char program[] = "/nonexistent/quorelix-spawn-probe";
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return true;
    int status = 0;
    waitpid(pid, &status, 0);
    return false;
}

class LaunchFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/quorelix-launch-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
    }
    void TearDown() override
    {
        for (const std::string& file : files_) unlink(file.c_str());
        rmdir(dir_.c_str());
    }
    std::string MakeFile(const char* name, const char* content, mode_t mode)
    {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << content;
        chmod(path.c_str(), mode);
        files_.push_back(path);
        return path;
    }

    std::string dir_;
    std::vector<std::string> files_;
};

// The failure line with the system's error code comes first, then the
// caller's launch line with the value returned on a failed start.
TEST_F(LaunchFailure, WritesTheFailureLineThenTheLaunchLine)
{
    if (!SpawnReportsFailedExec()) GTEST_SKIP() << "posix_spawn does not report a failed exec here (an emulator?)";
    const struct {
        const char* name;
        std::string program;
        int error;
    } cases[] = {
        {"missing program", dir_ + "/no-such-browser", ENOENT},
        {"missing folder", dir_ + "/no-such-folder/browser", ENOENT},
        {"not executable", MakeFile("plain-file", "#!/bin/sh\n", 0644), EACCES},
        {"a folder", dir_, EACCES},
        {"not a program", MakeFile("garbage", "neither a script nor a binary\n", 0755), ENOEXEC},
        {"empty path", "", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::StubBrowser browser(c.program);
        testing::StdoutCapture out;
        EXPECT_EQ(StartBrowser(" https://quorelix.example.org/"), kNoExitStatus);
        EXPECT_EQ(out.Take(),
                  "CreateProcess() failed: " + std::to_string(c.error) + "\nvarivado returned: 4294967295\n");
    }
}

// --- The trace lines -------------------------------------------------------

// Numbers are unsigned decimal whatever the locale: no sign, no grouping, no
// padding, the whole 32-bit range.
TEST(ConsoleTrace, PrintsUnsignedDecimalUnderACommaLocale)
{
    testing::LocaleGuard locale(testing::kCommaLocale);
    ASSERT_TRUE(locale.Active()) << "the locale " << testing::kCommaLocale << " is missing";
    testing::StdoutCapture out;
    for (std::uint32_t value : {0u, 259u, 1000000u, 2147483648u, 3221225477u, 4294967295u})
        WriteTraceLine(kLaunchTraceText, value);
    WriteTraceLine(kFailureTraceText, 2);
    EXPECT_EQ(out.Take(),
              "varivado returned: 0\n"
              "varivado returned: 259\n"
              "varivado returned: 1000000\n"
              "varivado returned: 2147483648\n"
              "varivado returned: 3221225477\n"
              "varivado returned: 4294967295\n"
              "CreateProcess() failed: 2\n");
}

// Each line is flushed when written: it is on file descriptor 1 before the
// call returns, not left in a buffer.
TEST(ConsoleTrace, EachLineReachesStandardOutputAtOnce)
{
    testing::StdoutCapture out;
    WriteLaunchLine(3221225477u);
    char buffer[64] = {};
    const ssize_t n = pread(STDOUT_FILENO, buffer, sizeof buffer - 1, 0);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "varivado returned: 3221225477\n");
}

// Standard output may be unusable: a pipe nobody reads any more (whose write
// raises SIGPIPE, which would end the program) or a closed descriptor. The
// line is lost, the program goes on, and the next line written to a working
// output arrives whole.
TEST(ConsoleTrace, AFailedWriteIsIgnored)
{
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    for (const char* output : {"pipe without reader", "closed descriptor"}) {
        SCOPED_TRACE(output);
        std::fflush(stdout);
        if (std::string(output) == "pipe without reader") {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            close(fds[0]);
            dup2(fds[1], STDOUT_FILENO);
            close(fds[1]);
        } else {
            close(STDOUT_FILENO);
        }
        WriteLaunchLine(1);
        dup2(saved, STDOUT_FILENO);

        sigset_t pending;
        sigpending(&pending);
        EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "SIGPIPE left pending";
        testing::StdoutCapture out;
        WriteLaunchLine(2);
        EXPECT_EQ(out.Take(), "varivado returned: 2\n");
    }
    close(saved);
}

}  // namespace
}  // namespace quorelix
