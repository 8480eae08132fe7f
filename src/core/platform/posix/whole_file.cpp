// A temporary file in the same folder (so that the rename cannot cross file
// systems), each write checked, fsync, close checked, rename, and the folder
// synced so that the rename itself survives a power cut. The reasons are
// glibc's English descriptions, not the locale's translations.
#include "core/platform/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

namespace quorelix {
namespace {

std::string Reason(int error)
{
    if (const char* text = strerrordesc_np(error)) return text;
    char number[16];
    return "error " + std::string(number, std::to_chars(number, number + sizeof number, error).ptr);
}

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save replaces: `path`, or through symbolic links the file they
// name, so that saving keeps the link.
std::string Target(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path;  // a dangling link: written as named
    return resolved;
}

// A name in `target`'s folder that no file has, opened for writing; -1 with
// errno set when none can be made.
int OpenTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    const std::string::size_type slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        auto end = std::to_chars(suffix, suffix + 20, static_cast<unsigned long>(getpid())).ptr;
        *end++ = '-';
        end = std::to_chars(end, end + 20, counter.fetch_add(1)).ptr;
        name = folder + "." + base + "." + std::string(suffix, end) + ".part";
        // The umask applies to a new file as to any the user creates.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> SaveWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string target = Target(path);
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return Reason(EISDIR);

    std::string temporary;
    const int fd = OpenTemporary(target, temporary);
    if (fd < 0) return Reason(errno);
    int error = 0;
    if (!WriteAll(fd, bytes) || fsync(fd) != 0 || (replacing && fchmod(fd, old.st_mode & 07777) != 0 && errno != EPERM))
        error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Reason(error);
    }
    // The rename is in the folder's own data: synced too. A file system that
    // cannot sync a folder says so with EINVAL; the file itself is on disk.
    if (const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        const bool synced = fsync(folder) == 0 || errno == EINVAL;
        const int syncError = errno;
        close(folder);
        if (!synced) return Reason(syncError);
    }
    return std::nullopt;
}

}  // namespace quorelix
