// Initial texts of the entry fields. k and C are written through the number
// writer so that they show the user's decimal separator.
#include "app/form_view.h"
#include "units/number_text.h"

namespace quorelix {

std::string InitialEntryText(Entry entry, char separator)
{
    switch (entry) {
    case Entry::P1: return "323";
    case Entry::P2: return "43";
    case Entry::D1: return "26";
    case Entry::D2: return "16";
    case Entry::Gamma: return "1000";
    case Entry::C: return NumberToText(0.85, 15, separator);
    case Entry::T: return "20";
    case Entry::Patm: return "10330";
    case Entry::R: return "287";
    case Entry::k: return NumberToText(1.4, 15, separator);
    }
    return {};
}

}  // namespace quorelix
