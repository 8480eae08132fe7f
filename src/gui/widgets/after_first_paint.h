// Work that waits until a window has been drawn for the first time: queued
// behind that paint, so the window's pixels reach the screen before it starts.
#pragma once

#include <functional>

class QWidget;

namespace quorelix {

// Runs `work` from the event loop once `window` has received its first paint
// event and that paint has ended. A window that is never painted never runs it;
// destroying the window drops it.
void RunAfterFirstPaint(QWidget* window, std::function<void()> work);

}  // namespace quorelix
