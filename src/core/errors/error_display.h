// Shows errors that escape an event handler, the way the event dispatch does:
// one box with the message (a full stop appended when needed), the error icon,
// OK and the application's title. The event loop then goes on.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/errors/errors.h"

namespace quorelix {

inline constexpr const char* kApplicationTitle = "Quorelix";

// The message as the box shows it: a full stop is appended when the last
// character sorts after "." (so a text that already ends in "." is kept).
std::string ErrorDisplayText(std::string_view message);

void ShowError(const Error& error);

// Runs one event's operation; an error escaping it is shown and swallowed.
// Returns false when an error was shown.
template <class Operation>
bool DispatchEvent(Operation&& operation)
{
    try {
        std::forward<Operation>(operation)();
        return true;
    } catch (const Error& error) {
        ShowError(error);
        return false;
    }
}

}  // namespace quorelix
