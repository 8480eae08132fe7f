// Initial texts of the entry fields. k and C are written through the number
// writer so that they show the user's decimal separator.
#include "core/state/form_view.h"
#include "core/units/number_text.h"

namespace quorelix {
namespace {

constexpr double kInitialC = 0.85;
constexpr double kInitialK = 1.4;

// k or C written through the number writer. The text depends only on the
// separator, so each is written once per separator.
std::string WrittenOnce(double value, char separator)
{
    static const std::string c[2] = {NumberToText(kInitialC, 15, '.'), NumberToText(kInitialC, 15, ',')};
    static const std::string k[2] = {NumberToText(kInitialK, 15, '.'), NumberToText(kInitialK, 15, ',')};
    if (separator != '.' && separator != ',') return NumberToText(value, 15, separator);
    return (value == kInitialC ? c : k)[separator == '.' ? 0 : 1];
}

}  // namespace

std::string InitialEntryText(Entry entry, char separator)
{
    switch (entry) {
        case Entry::P1:
            return "323";
        case Entry::P2:
            return "43";
        case Entry::D1:
            return "26";
        case Entry::D2:
            return "16";
        case Entry::Gamma:
            return "1000";
        case Entry::C:
            return WrittenOnce(kInitialC, separator);
        case Entry::T:
            return "20";
        case Entry::Patm:
            return "10330";
        case Entry::R:
            return "287";
        case Entry::k:
            return WrittenOnce(kInitialK, separator);
    }
    return {};
}

}  // namespace quorelix
