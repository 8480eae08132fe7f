// A small program for the launcher's tests, started in place of the browser.
// It records its argument vector in the file that QUORELIX_STUB_LOG names
// (each argument followed by a zero byte), then acts on its one argument:
//   "exit N"    ends with exit status N
//   "signal N"  ends by signal N
//   "sleep"     sleeps until it is killed
//   anything else (a document path, a web address) ends with status 0, or
//   acts as QUORELIX_STUB_ACTION says when that is set ("exit 3", "sleep").
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (const char* log = std::getenv("QUORELIX_STUB_LOG")) {
        if (std::FILE* file = std::fopen(log, "wb")) {
            for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
            std::fclose(file);
        }
    }
    if (argc != 2) return 0;
    const char* argument = argv[1];
    if (const char* action = std::getenv("QUORELIX_STUB_ACTION"); action && *action) argument = action;
    if (std::strncmp(argument, "exit ", 5) == 0) return std::atoi(argument + 5);
    if (std::strncmp(argument, "signal ", 7) == 0) {
        signal(std::atoi(argument + 7), SIG_DFL);
        raise(std::atoi(argument + 7));
        return 0;
    }
    if (std::strcmp(argument, "sleep") == 0) {
        for (;;) pause();
    }
    return 0;
}
