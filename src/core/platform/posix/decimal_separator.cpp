// Reads the radix character of the user's numeric locale without changing the
// process's own locale.
#include "core/platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <clocale>

namespace quorelix {

char UserDecimalSeparator()
{
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    const char separator = (radix != nullptr && radix[0] == ',') ? ',' : '.';
    freelocale(user);
    return separator;
}

}  // namespace quorelix
