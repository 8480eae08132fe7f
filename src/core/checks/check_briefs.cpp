// The checks' numbers and the briefs of failed checks, and the sheet's entry
// point that writes only those briefs. A sheet calls it on every row, so it
// allocates nothing for the checks that pass and makes each number's text once.
#include "core/checks/check_briefs.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/numeric/number_writer.h"

namespace quorelix {
namespace {

int FirstDigits(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1000 && magnitude < 1e7) return static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return 3;
}

// CheckNumber(value, separator, other), given `otherText`, the text of `other`.
std::string NumberApart(double value, char separator, double other, std::string_view otherText)
{
    int digits = FirstDigits(value);
    std::string text = NumberToText(value, digits, separator);
    if (std::isfinite(other) && value != other)
        while (digits < 9 && text == otherText) text = NumberToText(value, ++digits, separator);
    return text;
}

// CheckNumber(other, separator). The fixed limits' texts are made once for
// both separators a user can pick (a sheet's failed rows quote them over and
// over); any other number's are made into `storage`.
std::string_view OtherText(double other, char separator, std::string& storage)
{
    static constexpr std::array<double, 6> kLimits = {kBetaLow,     kBetaHigh,    kInletLowMm,
                                                      kInletHighMm, kReynoldsLow, kReynoldsHigh};
    static_assert(kRatioLow == kBetaHigh, "the pressure ratio's limit shares the table entry of beta's");
    struct Texts {
        std::array<std::string, kLimits.size()> point, comma;
    };
    static const Texts texts = [] {
        Texts made;
        for (size_t i = 0; i < kLimits.size(); ++i) {
            made.point[i] = CheckNumber(kLimits[i], '.');
            made.comma[i] = CheckNumber(kLimits[i], ',');
        }
        return made;
    }();
    if (separator == '.' || separator == ',')
        for (size_t i = 0; i < kLimits.size(); ++i)
            if (other == kLimits[i]) return (separator == '.' ? texts.point : texts.comma)[i];
    storage = CheckNumber(other, separator);
    return storage;
}

// Appends the brief of a failed check: `head`, its value, `middle`, what it
// was compared with, `tail` ("D1 = ", 26, " mm below ", 50, " mm").
void AppendBrief(std::string& out, std::string_view head, double value, std::string_view middle, double other,
                 std::string_view tail, char separator)
{
    std::string storage;
    const std::string_view otherText = OtherText(other, separator, storage);
    out += head;
    out += NumberApart(value, separator, other, otherText);
    out += middle;
    out += otherText;
    if (!tail.empty()) out += tail;
}

}  // namespace

std::string CheckNumber(double value, char separator)
{
    return NumberToText(value, FirstDigits(value), separator);
}

std::string CheckNumber(double value, char separator, double other)
{
    if (!std::isfinite(other) || value == other) return CheckNumber(value, separator);
    std::string storage;
    return NumberApart(value, separator, other, OtherText(other, separator, storage));
}

const RangeWords& RangeWordsOf(CheckId id)
{
    static constexpr RangeWords kBeta{"β = ", "", " below ", " above "};
    static constexpr RangeWords kInlet{"D1 = ", " mm", " mm below ", " mm above "};
    static constexpr RangeWords kReynolds{"Re inlet = ", "", " below ", " above "};
    return id == CheckId::InletDiameter ? kInlet : id == CheckId::InletReynolds ? kReynolds : kBeta;
}

void AppendFailedBrief(const CheckDecision& decision, char separator, std::string& out)
{
    const double value = decision.value;
    switch (decision.id) {
        case CheckId::ThroatNotSmaller:
            AppendBrief(out, "D2 = ", value, " mm not smaller than D1 = ", decision.upper, " mm", separator);
            break;
        case CheckId::PressureReversed:
            AppendBrief(out, "P2 = ", value, " above P1 = ", decision.upper, " mmH2O", separator);
            break;
        case CheckId::DiameterRatio:
        case CheckId::InletDiameter:
        case CheckId::InletReynolds: {
            const RangeWords& words = RangeWordsOf(decision.id);
            if (decision.belowRange)
                AppendBrief(out, words.named, value, words.below, decision.lower, words.unit, separator);
            else
                AppendBrief(out, words.named, value, words.above, decision.upper, words.unit, separator);
            break;
        }
        case CheckId::PressureRatio:
            AppendBrief(out, "p2/p1 = ", value, " below ", decision.lower, "", separator);
            break;
        case CheckId::Choked:
            AppendBrief(out, "p2/p1 = ", value, " at or below critical ", decision.lower, "", separator);
            break;
        case CheckId::ThroatMach:
            break;  // a note, never a failure
    }
}

void AppendFailedBriefs(const MeterCheckInput& input, char separator, std::string& out)
{
    const size_t start = out.size();
    DecideMeterChecks(input, false, [&](const CheckDecision& decision) {
        if (decision.passed) return;
        if (out.size() > start) out += "; ";
        AppendFailedBrief(decision, separator, out);
    });
}

}  // namespace quorelix
