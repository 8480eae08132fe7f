// Switches the process to a named locale (as Qt's start-up does with the
// user's one) and back. Active() tells whether the locale data exist, so a
// locale test can prove it is not passing vacuously.
#pragma once

#include <string>

namespace quorelix::testing {

class LocaleGuard {
public:
    explicit LocaleGuard(const char* name);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    bool Active() const { return active_; }

private:
    std::string previousAll_;
    std::string previousLcAll_;
    bool hadLcAll_ = false;
    bool active_ = false;
};

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

}  // namespace quorelix::testing
