// The web browser that Theory and the About window's web items start: the
// desktop's standard opener, which hands a document or an address to the
// user's chosen application. It has a fixed absolute path, is not searched for
// and is not a setting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorelix {

inline constexpr const char* kBrowserPath = "/usr/bin/xdg-open";

// The path the browser starts from: kBrowserPath, unless a test has put a stub
// in its place (core/platform/test_seams.h).
const std::string& BrowserPath();

// Starts the browser with `commandLine` (one blank, then the one argument),
// writes the launch line and returns the launcher's value. When the browser
// has already ended with a failure status, the user is told in a box.
std::uint32_t StartBrowser(std::string_view commandLine);

// The box text for a browser start that ended with `status` (not 0):
// "Could not open <what>: <reason> (exit status N)."
std::string OpenerFailureText(std::string_view what, std::uint32_t status);

// Reaps the browsers that have ended since the last look and shows a box for
// each that failed; returns how many started browsers still run. The window
// calls it on a timer while any runs.
std::size_t ReportEndedBrowsers();

}  // namespace quorelix
