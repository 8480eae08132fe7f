// Waiting for a window to become the active one. Where the program may
// activate its windows itself (X11, the offscreen platform) that follows the
// request at once; on Wayland only the compositor activates a window, which it
// does when the window is first mapped, a little after it is exposed.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QtTest>

namespace quorelix::testing {

// Asks for `window` to be activated and waits until it is active and the
// focus is back in the control that had it (on Wayland the focus follows the
// activation a moment later).
inline bool WaitUntilActive(QWidget* window, int timeoutMs = 5000)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window, timeoutMs)) return false;
    return QTest::qWaitFor(
        [window] {
            return QGuiApplication::focusWindow() == window->windowHandle() && QApplication::activeWindow() == window &&
                   (window->focusWidget() == nullptr || QApplication::focusWidget() == window->focusWidget());
        },
        timeoutMs);
}

}  // namespace quorelix::testing
