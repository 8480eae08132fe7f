// The core's two seams for tests, and nothing the program calls: where the
// browser starts from, and a pause between starting a program and reading its
// status. Only tests include this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quorelix {

// Starts a stub from `path` instead of the browser; returns the path it replaces.
std::string SetBrowserPathForTests(std::string path);

// When set, called with the new child's process id between the start and the
// status read, so a test can let the child end first (waiting with WNOWAIT,
// which leaves the status to be read). Returns the hook it replaces.
using ProcessId = std::int64_t;
using AfterStartHook = std::function<void(ProcessId)>;
AfterStartHook SetAfterStartHookForTests(AfterStartHook hook);

}  // namespace quorelix
