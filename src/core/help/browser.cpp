// Browser starts: the launcher, then the caller's launch line.
#include "core/help/browser.h"

#include <utility>

#include "core/platform/console_trace.h"
#include "core/platform/launch_process.h"

namespace quorelix {
namespace {

std::string& Path()
{
    static std::string path = kBrowserPath;
    return path;
}

}  // namespace

const std::string& BrowserPath()
{
    return Path();
}

std::string SetBrowserPathForTests(std::string path)
{
    return std::exchange(Path(), std::move(path));
}

std::uint32_t StartBrowser(std::string_view commandLine)
{
    const std::uint32_t value = LaunchProcess(BrowserPath(), commandLine);
    WriteLaunchLine(value);
    return value;
}

}  // namespace quorelix
