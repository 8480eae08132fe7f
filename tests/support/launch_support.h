// Helpers for tests that start programs through the launcher: capturing
// standard output (where the trace lines go), letting each started program end
// before its status is read, and a stub in place of the browser that records
// the argument vector it received.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/help/browser.h"
#include "core/platform/launch_process.h"
#include "core/platform/test_seams.h"

namespace quorelix::testing {

// Redirects file descriptor 1 into a temporary file until Take() or the end.
class StdoutCapture {
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        char name[] = "/tmp/quorelix-stdout-XXXXXX";
        file_ = mkstemp(name);
        unlink(name);
        saved_ = dup(STDOUT_FILENO);
        dup2(file_, STDOUT_FILENO);
    }
    ~StdoutCapture() { Take(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Restores standard output and returns what was written meanwhile.
    std::string Take()
    {
        if (saved_ < 0) return text_;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
        lseek(file_, 0, SEEK_SET);
        char buffer[4096];
        for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;) text_.append(buffer, static_cast<size_t>(n));
        close(file_);
        return text_;
    }

private:
    int file_ = -1;
    int saved_ = -1;
    std::string text_;
};

// Blocks until the child has ended but leaves it unreaped, so that the
// launcher's status read finds it ended.
inline void WaitUntilEnded(pid_t pid)
{
    siginfo_t info;
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == -1 && errno == EINTR) {
    }
}

// While it lives, the launcher calls `hook` between each start and its status
// read (by default: wait until the child has ended) and the ids of the started
// programs are collected.
class AfterStartHookGuard {
public:
    explicit AfterStartHookGuard(bool waitUntilEnded = true)
    {
        previous_ = SetAfterStartHookForTests([this, waitUntilEnded](pid_t pid) {
            started_.push_back(pid);
            if (waitUntilEnded) WaitUntilEnded(pid);
        });
    }
    ~AfterStartHookGuard() { SetAfterStartHookForTests(std::move(previous_)); }
    AfterStartHookGuard(const AfterStartHookGuard&) = delete;
    AfterStartHookGuard& operator=(const AfterStartHookGuard&) = delete;

    const std::vector<pid_t>& Started() const { return started_; }

private:
    AfterStartHook previous_;
    std::vector<pid_t> started_;
};

// Puts the stub program in place of the browser and has it record its
// argument vector in a file of its own.
class StubBrowser {
public:
    explicit StubBrowser(std::string stubPath)
    {
        char name[] = "/tmp/quorelix-stub-XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        log_ = name;
        setenv("QUORELIX_STUB_LOG", log_.c_str(), 1);
        previous_ = SetBrowserPathForTests(std::move(stubPath));
    }
    ~StubBrowser()
    {
        SetBrowserPathForTests(std::move(previous_));
        unsetenv("QUORELIX_STUB_LOG");
        unlink(log_.c_str());
    }
    StubBrowser(const StubBrowser&) = delete;
    StubBrowser& operator=(const StubBrowser&) = delete;

    // The argument vector of the last start (empty when none ran), and resets it.
    std::vector<std::string> TakeArguments()
    {
        std::ifstream in(log_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        std::string::size_type start = 0;
        for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
            arguments.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        std::ofstream(log_, std::ios::binary | std::ios::trunc);
        return arguments;
    }

private:
    std::string log_;
    std::string previous_;
};

}  // namespace quorelix::testing
