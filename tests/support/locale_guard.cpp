/*
 * Sets both the LC_ALL variable and the C library's locale in the constructor, and puts both back
 * in the destructor.
 */
#include "support/locale_guard.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace quorelix::testing {

LocaleGuard::LocaleGuard(const char* name)
{
    // Kept as a copy, because a later setlocale may overwrite the returned text.
    previousAll_ = std::setlocale(LC_ALL, nullptr);
    if (const char* env = std::getenv("LC_ALL")) {
        hadLcAll_ = true;
        previousLcAll_ = env;
    }
    setenv("LC_ALL", name, 1);
    const char* set = std::setlocale(LC_ALL, name);
    active_ = set != nullptr && std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0;
}

LocaleGuard::~LocaleGuard()
{
    if (hadLcAll_)
        setenv("LC_ALL", previousLcAll_.c_str(), 1);
    else
        unsetenv("LC_ALL");
    std::setlocale(LC_ALL, previousAll_.c_str());
}

}  // namespace quorelix::testing
