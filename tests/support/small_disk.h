// A small file system of a test's own (root only): a 64 KiB tmpfs mounted on a
// folder, which a test can fill to the last byte or make read-only, as a real
// disk would be. Where it cannot be mounted (not root, no mount), Mounted()
// is false and the test falls back on what a user without privileges has.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorelix::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::string folder) : folder_(std::move(folder))
    {
        mounted_ = geteuid() == 0 && Run("mount -t tmpfs -o size=64k tmpfs '" + folder_ + "'");
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk()
    {
        if (mounted_) Run("umount -l '" + folder_ + "'");
    }

    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() { return Run("mount -o remount,ro '" + folder_ + "'"); }

    // Fills the disk to the last byte with a file of its own.
    void Fill()
    {
        std::FILE* filler = std::fopen((folder_ + "/filler").c_str(), "wb");
        if (filler == nullptr) return;
        std::setvbuf(filler, nullptr, _IONBF, 0);
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        while (std::fwrite("x", 1, 1, filler) == 1) {
        }
        std::fclose(filler);
    }

private:
    // The test's own folder names: no quoting beyond the single quotes is needed.
    static bool Run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

    std::string folder_;
    bool mounted_ = false;
};

// Where no disk of the test's own can be mounted: a file size limit on this
// process fails a write beyond `bytes` as a full disk does, until it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        getrlimit(RLIMIT_FSIZE, &previous_);
        struct rlimit tight = previous_;
        tight.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        if (active_) setrlimit(RLIMIT_FSIZE, &previous_);
    }

    bool Active() const { return active_; }

private:
    struct rlimit previous_ {};
    bool active_ = false;
};

}  // namespace quorelix::testing
