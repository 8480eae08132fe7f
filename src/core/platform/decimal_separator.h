// The decimal separator of the user's regional settings: a comma where the
// user's numeric locale (LC_ALL, LC_NUMERIC, LANG) writes one, else a point.
#pragma once

namespace quorelix {

char UserDecimalSeparator();

}  // namespace quorelix
