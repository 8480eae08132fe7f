// Starting an outside program without waiting for it. The POSIX
// implementation is platform/posix/launch_process.cpp.
//
// The caller hands over the program's full path (never searched for) and a
// command line that begins with one blank; everything after that blank is
// passed as the program's single argument, untouched: blanks, quotes and shell
// characters included, since no shell is involved. The program inherits the
// environment, the working directory and the open descriptors, so it writes
// where this process writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorelix {

// The status of a program that is still running when its status is read.
inline constexpr std::uint32_t kStillActive = 259;

// Returned when no status can be had: the start failed, or the child could not
// be waited for (for instance with SIGCHLD set to be ignored, the system reaps
// it on its own). No real exit status can take this value: POSIX statuses are
// 8-bit, and a death by signal is reported as 128 + the signal number.
inline constexpr std::uint32_t kNoExitStatus = 0xFFFFFFFFu;

// Starts `program` with the argument that `commandLine` carries and returns its
// exit status as read right after the start, without waiting: kStillActive
// while it runs (the normal case), its exit code if it has already ended, or
// 128 + signal number if a signal ended it. A failed start writes the failure
// line "CreateProcess() failed: <errno>" to standard output and returns
// kNoExitStatus. Children that have ended are reaped here as well (see
// ReapEndedChildren), so they do not linger as zombies.
std::uint32_t LaunchProcess(const std::string& program, std::string_view commandLine);

// The argument vector that LaunchProcess hands over: the program's path, then,
// when the command line holds more than its leading blank, that rest as one
// argument. A command line without the leading blank is taken whole.
std::vector<std::string> LaunchArguments(const std::string& program, std::string_view commandLine);

// Reaps, without blocking, the started programs that have ended since the last
// look, and returns how many started programs are still waited for. The
// launcher calls it on every start, and the window on a timer while any runs.
std::size_t ReapEndedChildren();

// A started program that ended after LaunchProcess returned kStillActive: the
// argument it was started with and its status (as LaunchProcess would give it).
struct EndedProgram {
    std::string argument;
    std::uint32_t status;
};

// The programs reaped since the last call, oldest first; each is given once.
std::vector<EndedProgram> TakeEndedPrograms();

}  // namespace quorelix
