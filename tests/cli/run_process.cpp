// The process runner: standard input, output and error go through temporary
// files, so a large output can never block the child on a full pipe.
#include "run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorelix::testing {
namespace {

// Runs a program to its end and hands back its exit status and what it wrote. RunProcess creates
// three files through mkstemp, so runs at the same time do not share names; the child opens them
// as its descriptors 0, 1 and 2. The parent must wait for the child before it reads the outputs,
// or they could be incomplete, and it removes the files afterwards.
std::string TemporaryFile(const std::string& content)
{
    char name[] = "/tmp/quorelix_cli_test_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return {};
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    close(fd);
    return name;
}

std::string ReadAndRemove(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::vector<std::pair<std::string, std::string>>& environment)
{
    const std::string in = TemporaryFile(input);
    const std::string out = TemporaryFile({});
    const std::string err = TemporaryFile({});

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // The pointers borrow from args and program, which must stay alive until execv; the list has
    // to end with a null pointer.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Set after fork, so the variables reach the child alone and the test process keeps its
        // own environment.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_TRUNC),
                            open(err.c_str(), O_WRONLY | O_TRUNC)};
        for (int i = 0; i < 3; ++i) dup2(fds[i], i);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    ProcessResult result;
    int status = 0;
    // If fork fails or a signal ends the child, status keeps its initial value.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::remove(in.c_str());
    result.out = ReadAndRemove(out);
    result.err = ReadAndRemove(err);
    return result;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a line end still counts, and a final line end adds no empty line:
        // "a\n\nb\n" gives "a", "", "b".
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace quorelix::testing
