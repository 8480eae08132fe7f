// Trace lines on standard output.
#include "core/platform/console_trace.h"

#include <signal.h>

#include <charconv>
#include <cstdio>
#include <ctime>

namespace quorelix {

std::string TraceLine(std::string_view text, std::uint32_t number)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string line(text);
    line.append(digits, end);
    line += '\n';
    return line;
}

void WriteTraceLine(std::string_view text, std::uint32_t number)
{
    const std::string line = TraceLine(text, number);

    // A write to a pipe whose reader has gone raises SIGPIPE, which would end
    // the program. Block it for the write and take back a SIGPIPE that the
    // write itself raised; one that was pending before is left alone.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);

    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    if (std::ferror(stdout)) {
        std::clearerr(stdout);
        if (!sigismember(&pendingBefore, SIGPIPE)) {
            const timespec noWait{};
            sigtimedwait(&pipeSignal, nullptr, &noWait);
        }
    }

    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
}

}  // namespace quorelix
