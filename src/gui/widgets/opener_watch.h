// Watches the browsers that Theory and the About window's links start, without
// blocking: while any runs, a timer reaps those that have ended and shows a box
// for each that failed, so none stays a zombie and no failure goes unseen.
#pragma once

namespace quorelix {

// Called after each browser start; starts the watch when it is not running.
void WatchStartedBrowsers();

// Milliseconds between two looks at the running browsers.
inline constexpr int kBrowserWatchInterval = 200;

}  // namespace quorelix
