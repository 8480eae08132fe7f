// LaunchProcess on posix_spawn.
//
// Why posix_spawn and an argument vector: the callers hand over paths and web
// addresses that may hold blanks or shell characters, and each must reach the
// program as one argument, exactly as given. With glibc, posix_spawn also
// reports a failed exec (missing file, no permission, not an executable) as
// its own result, so the failure line can carry the real error code.
//
// Why the launcher keeps a list of its children: on POSIX a child that ends
// stays a zombie until its parent waits for it. Installing a SIGCHLD handler
// would touch every other child of the process (and the handler could reap
// what someone else waits for), and a helper thread per child would add
// threads to a program that has none. Instead the launcher remembers the ids
// it started and, on every start, waits for each of them with WNOHANG: never
// blocking, touching only its own children, and a remembered id cannot be
// reused by another process until it has been reaped. A zombie lives until the
// next start or the next ReapEndedChildren(), which the window calls on a
// timer while started programs run. The statuses of the children reaped are
// kept until TakeEndedPrograms(), so a failure can be reported to the user.
#include "core/platform/launch_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/platform/console_trace.h"
#include "core/platform/test_seams.h"

extern char** environ;

namespace quorelix {
namespace {

struct StartedChild {
    pid_t pid;
    std::string argument;
};

// The program starts and reaps children from its one thread only.
struct StartedChildren {
    std::vector<StartedChild> pending;  // started, not yet reaped
    std::vector<EndedProgram> ended;    // reaped, not yet taken
};

StartedChildren& Children()
{
    static StartedChildren children;
    return children;
}

AfterStartHook& Hook()
{
    static AfterStartHook hook;
    return hook;
}

// waitpid(pid, WNOHANG), retried when a signal interrupts it.
pid_t WaitWithoutBlocking(pid_t pid, int& status)
{
    pid_t result;
    do {
        result = waitpid(pid, &status, WNOHANG);
    } while (result == -1 && errno == EINTR);
    return result;
}

std::uint32_t ExitStatusOf(int status)
{
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    return kNoExitStatus;
}

// posix_spawn attributes: the child starts with no blocked signal and with
// every signal at its default action, whatever this process has blocked or
// ignored (an ignored SIGPIPE, for one, would otherwise carry over the exec).
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

std::vector<std::string> LaunchArguments(const std::string& program, std::string_view commandLine)
{
    std::vector<std::string> arguments{program};
    if (!commandLine.empty() && commandLine.front() == ' ') commandLine.remove_prefix(1);
    if (!commandLine.empty()) arguments.emplace_back(commandLine);
    return arguments;
}

std::size_t ReapEndedChildren()
{
    StartedChildren& children = Children();
    std::erase_if(children.pending, [&children](const StartedChild& child) {
        int status = 0;
        const pid_t result = WaitWithoutBlocking(child.pid, status);
        if (result == child.pid) children.ended.push_back({child.argument, ExitStatusOf(status)});
        return result == child.pid || (result == -1 && errno == ECHILD);
    });
    return children.pending.size();
}

std::vector<EndedProgram> TakeEndedPrograms()
{
    StartedChildren& children = Children();
    return std::exchange(children.ended, {});
}

std::uint32_t LaunchProcess(const std::string& program, std::string_view commandLine)
{
    ReapEndedChildren();

    std::vector<std::string> arguments = LaunchArguments(program, commandLine);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    if (error != 0) {
        WriteTraceLine(kFailureTraceText, static_cast<std::uint32_t>(error));
        return kNoExitStatus;
    }

    if (Hook()) Hook()(static_cast<ProcessId>(pid));

    // The status right after the start, as it stands: no waiting.
    int status = 0;
    const pid_t result = WaitWithoutBlocking(pid, status);
    if (result == pid) return ExitStatusOf(status);
    if (result == 0) {
        StartedChildren& children = Children();
        children.pending.push_back({pid, arguments.size() > 1 ? arguments[1] : std::string()});
        return kStillActive;
    }
    return kNoExitStatus;  // not ours to wait for any more (SIGCHLD ignored)
}

AfterStartHook SetAfterStartHookForTests(AfterStartHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

}  // namespace quorelix
