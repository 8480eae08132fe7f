// Browser starts: the launcher, then the caller's launch line.
#include "core/help/browser.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/error_display.h"
#include "core/errors/message_box.h"
#include "core/platform/console_trace.h"
#include "core/platform/launch_process.h"
#include "core/platform/test_seams.h"

namespace quorelix {
namespace {

// One string shared by BrowserPath and SetBrowserPathForTests, created at the first call, so it is
// ready even if another static's initialisation asks for it.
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

// Returns the path that was in force, so that a test can put it back.
std::string SetBrowserPathForTests(std::string path)
{
    return std::exchange(Path(), std::move(path));
}

// An ended browser's status that means it could not show what it was given.
bool IsFailure(std::uint32_t status)
{
    return status != 0 && status != kStillActive && status != kNoExitStatus;
}

// Serves both a failure seen at the start and one found later by ReportEndedBrowsers.
void ShowFailure(std::string_view what, std::uint32_t status)
{
    ShowMessageBox({OpenerFailureText(what, status), kApplicationTitle, BoxIcon::Error, {}, false});
}

std::uint32_t StartBrowser(std::string_view commandLine)
{
    const std::uint32_t value = LaunchProcess(BrowserPath(), commandLine);
    // Written for every start, failed or not, and before any box is shown.
    WriteLaunchLine(value);
    if (IsFailure(value)) {
        // Split only on failure, to name the document or address in the box; without an argument
        // the name is left empty.
        const std::vector<std::string> arguments = LaunchArguments(BrowserPath(), commandLine);
        ShowFailure(arguments.size() > 1 ? arguments[1] : std::string(), value);
    }
    return value;
}

std::string OpenerFailureText(std::string_view what, std::uint32_t status)
{
    // The statuses the desktop's standard opener documents for its failures.
    const char* reason = "the program that opens it reported a failure";
    // A status not listed keeps the general reason set above.
    switch (status) {
        case 1:
            reason = "the opener did not accept it";
            break;
        case 2:
            reason = "it was not found";
            break;
        case 3:
            reason = "no program to open it was found";
            break;
        case 4:
            reason = "the program that opens it failed";
            break;
        default:
            // By shell convention 128 + n means ended by signal n, so 129 to 192 cover signals 1
            // to 64; 137, for instance, is signal 9.
            if (status > 128 && status < 128 + 65) reason = "the opener was stopped by a signal";
            break;
    }
    std::string text = "Could not open ";
    text += what;
    text += ": ";
    text += reason;
    text += " (exit status ";
    char digits[16];
    // to_chars writes no terminator, so its end pointer bounds the append; 16 characters are ample
    // for the ten digits of a 32-bit value.
    text.append(digits, std::to_chars(digits, digits + sizeof digits, status).ptr);
    text += ").";
    return text;
}

std::size_t ReportEndedBrowsers()
{
    // The count is fixed before the boxes are shown; a browser that ends after this is left to the
    // next call.
    const std::size_t running = ReapEndedChildren();
    for (const EndedProgram& ended : TakeEndedPrograms())
        if (IsFailure(ended.status)) ShowFailure(ended.argument, ended.status);
    return running;
}

}  // namespace quorelix
