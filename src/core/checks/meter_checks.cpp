// The meter checks and their texts. Every quantity is checked for being finite
// (and a divisor for being non-zero) before it is used, so no check can raise
// a floating-point fault of its own; a check it cannot make is left out.
#include "core/checks/meter_checks.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "core/flow/constants.h"
#include "core/units/number_text.h"

namespace quorelix {
namespace {

// The classical venturi tube's ranges in ISO 5167-4.
constexpr double kBetaLow = 0.3;
constexpr double kBetaHigh = 0.75;
constexpr double kInletLowMm = 50;
constexpr double kInletHighMm = 1200;
constexpr double kReynoldsLow = 2e5;
constexpr double kReynoldsHigh = 2e6;
// The lowest p2/p1 of the standard's expansibility equation.
constexpr double kRatioLow = 0.75;

// Entries are stored in single precision, so a value typed exactly at a limit
// ("100" mm and "75" mm for beta 0.75) arrives a few parts in 10^8 off it. A
// value this close to a limit counts as being at the limit.
constexpr double kAtLimit = 1e-6;

bool Below(double value, double limit)
{
    return value < limit - std::fabs(limit) * kAtLimit;
}

bool Above(double value, double limit)
{
    return value > limit + std::fabs(limit) * kAtLimit;
}

bool Finite(double value)
{
    return std::isfinite(value);
}

// Three significant digits, or all integer digits of a number below 10^7
// (1150 mm, not 1.15E3); more when needed to tell the value from `other`.
std::string Num(double value, char separator, double other = NAN)
{
    int digits = 3;
    const double magnitude = std::fabs(value);
    if (magnitude >= 1000 && magnitude < 1e7) digits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    std::string text = NumberToText(value, digits, separator);
    if (Finite(other) && value != other)
        while (digits < 9 && text == Num(other, separator)) text = NumberToText(value, ++digits, separator);
    return text;
}

std::string RangeText(double low, double high, const char* unit, char separator)
{
    return Num(low, separator) + " – " + Num(high, separator) + unit;
}

const char* const kStandard = "ISO 5167-4 classical venturi";

// A value against a range [low, high]: passed, or below or above it.
CheckResult RangeCheck(CheckId id, const std::string& name, double value, double low, double high, const char* unit,
                       char separator, CheckTexts texts)
{
    CheckResult result;
    result.id = id;
    result.value = value;
    result.lower = low;
    result.upper = high;
    if (Below(value, low)) {
        result.passed = false;
        result.brief = name + " = " + Num(value, separator, low) + unit + " below " + Num(low, separator) + unit;
    } else if (Above(value, high)) {
        result.passed = false;
        result.brief = name + " = " + Num(value, separator, high) + unit + " above " + Num(high, separator) + unit;
    }
    if (texts == CheckTexts::FailedBriefs) return result;
    const std::string range = RangeText(low, high, unit, separator);
    if (result.passed) result.brief = name + " = " + Num(value, separator) + unit + " within " + range;
    result.message = result.brief + " (" + kStandard + ": " + range + ")";
    return result;
}

CheckResult ThroatNotSmaller(const MeterCheckInput& in, char separator, CheckTexts texts)
{
    CheckResult result;
    result.id = CheckId::ThroatNotSmaller;
    result.value = in.D2 * 1000;
    result.upper = in.D1 * 1000;
    if (texts == CheckTexts::FailedBriefs && !(in.D2 >= in.D1)) return result;
    const std::string d2 = Num(in.D2 * 1000, separator, in.D1 * 1000);
    const std::string d1 = Num(in.D1 * 1000, separator);
    if (in.D2 >= in.D1) {
        result.passed = false;
        result.brief = "D2 = " + d2 + " mm not smaller than D1 = " + d1 + " mm";
        result.message = "throat not smaller than inlet: D2 = " + d2 + " mm, D1 = " + d1 +
                         " mm; the throat must be the narrower section";
    } else {
        result.brief = "D2 = " + d2 + " mm smaller than D1 = " + d1 + " mm";
        result.message = "throat smaller than inlet: D2 = " + d2 + " mm, D1 = " + d1 + " mm";
    }
    return result;
}

CheckResult PressureReversed(const MeterCheckInput& in, char separator, CheckTexts texts)
{
    CheckResult result;
    result.id = CheckId::PressureReversed;
    result.value = in.P2;
    result.upper = in.P1;
    if (texts == CheckTexts::FailedBriefs && !(in.P2 > in.P1)) return result;
    const std::string p2 = Num(in.P2, separator, in.P1);
    const std::string p1 = Num(in.P1, separator);
    const std::string values = "(P2 = " + p2 + " mmH2O, P1 = " + p1 + " mmH2O)";
    if (in.P2 > in.P1) {
        result.passed = false;
        result.brief = "P2 = " + p2 + " above P1 = " + p1 + " mmH2O";
        result.message = "throat pressure above inlet pressure: readings swapped or flow reversed " + values;
    } else {
        result.brief = "P2 = " + p2 + " not above P1 = " + p1 + " mmH2O";
        result.message = "throat pressure not above inlet pressure " + values;
    }
    return result;
}

// p2/p1 of the absolute pressures, formed as the gas computation forms it:
// each gauge reading plus Patm, converted to kgf/m2 and stored in single
// precision, then the quotient. Nothing when the inlet's is not positive.
std::optional<double> AbsoluteRatio(const MeterCheckInput& in)
{
    const long double a1 = (static_cast<long double>(in.P1) + in.Patm) * kPressureFactor;
    const long double a2 = (static_cast<long double>(in.P2) + in.Patm) * kPressureFactor;
    if (!std::isfinite(a1) || !std::isfinite(a2) || std::fabs(a1) > FLT_MAX || std::fabs(a2) > FLT_MAX)
        return std::nullopt;
    const float p1 = static_cast<float>(a1);
    const float p2 = static_cast<float>(a2);
    if (!(p1 > 0)) return std::nullopt;
    return static_cast<double>(static_cast<long double>(p2) / p1);
}

CheckResult PressureRatio(double ratio, char separator, CheckTexts texts)
{
    CheckResult result;
    result.id = CheckId::PressureRatio;
    result.value = ratio;
    result.lower = kRatioLow;
    if (texts == CheckTexts::FailedBriefs && !Below(ratio, kRatioLow)) return result;
    const std::string why = " (absolute pressures; ISO 5167-4 gives its expansibility equation for p2/p1 ≥ " +
                            Num(kRatioLow, separator) + ")";
    if (Below(ratio, kRatioLow)) {
        result.passed = false;
        result.brief = "p2/p1 = " + Num(ratio, separator, kRatioLow) + " below " + Num(kRatioLow, separator);
    } else {
        result.brief = "p2/p1 = " + Num(ratio, separator) + " not below " + Num(kRatioLow, separator);
    }
    result.message = "pressure ratio " + result.brief + why;
    return result;
}

CheckResult Choked(double ratio, double k, double critical, char separator, CheckTexts texts)
{
    CheckResult result;
    result.id = CheckId::Choked;
    result.value = ratio;
    result.lower = critical;
    if (texts == CheckTexts::FailedBriefs && Above(ratio, critical)) return result;
    const std::string crit = Num(critical, separator);
    const std::string formula = " = (2/(k+1))^(k/(k−1)) for k = " + Num(k, separator);
    if (!Above(ratio, critical)) {
        result.passed = false;
        result.brief = "p2/p1 = " + Num(ratio, separator, critical) + " at or below critical " + crit;
        result.message = "pressure ratio p2/p1 = " + Num(ratio, separator, critical) +
                         " at or below the critical ratio " + crit + formula +
                         ": the throat chokes and the isentropic flow formula no longer gives the flow";
    } else {
        result.brief = "p2/p1 = " + Num(ratio, separator, critical) + " above critical " + crit;
        result.message = "pressure ratio p2/p1 = " + Num(ratio, separator, critical) + " above the critical ratio " +
                         crit + formula + ": the throat does not choke";
    }
    return result;
}

// V2 over the speed of sound at the throat, whose temperature follows from
// the inlet's by the isentropic relation T2 = T r^((k-1)/k).
std::optional<CheckResult> ThroatMach(const MeterCheckInput& in, double ratio, char separator, CheckTexts texts)
{
    if (!in.V2 || !Finite(*in.V2) || !(in.k > 1) || !Finite(in.k) || !(in.R > 0) || !Finite(in.R) || !(in.T > 0) ||
        !Finite(in.T) || !(ratio > 0))
        return std::nullopt;
    const double t2 = in.T * std::pow(ratio, (in.k - 1) / in.k);
    const double sound = std::sqrt(in.k * in.R * t2);
    if (!Finite(sound) || !(sound > 0)) return std::nullopt;
    CheckResult result;
    result.id = CheckId::ThroatMach;
    result.informative = true;
    result.value = *in.V2 / sound;
    if (texts == CheckTexts::FailedBriefs) return result;  // a note, never a failure
    result.brief = "throat Mach number " + Num(result.value, separator);
    result.message = result.brief + " (V2 = " + Num(*in.V2, separator) + " m/s, speed of sound at the throat " +
                     Num(sound, separator) + " m/s)";
    return result;
}

}  // namespace

MeterCheckInput MeterCheckInputFrom(const TCalcState& converted, const TCalcState* finished, bool gas,
                                    std::optional<double> nu)
{
    MeterCheckInput in;
    in.D1 = converted.D1;
    in.D2 = converted.D2;
    in.P1 = converted.P1;
    in.P2 = converted.P2;
    in.gas = gas;
    in.Patm = converted.Patm;
    in.k = converted.k;
    in.R = converted.R;
    in.T = converted.T;
    if (finished != nullptr) {
        in.V1 = finished->V1;
        in.V2 = finished->V2;
    }
    in.nu = nu;
    return in;
}

std::vector<CheckResult> RunMeterChecks(const MeterCheckInput& in, char separator, CheckTexts texts)
{
    std::vector<CheckResult> results;
    results.reserve(8);  // every check at most once
    const bool diameters = Finite(in.D1) && Finite(in.D2);
    if (diameters) results.push_back(ThroatNotSmaller(in, separator, texts));
    if (Finite(in.P1) && Finite(in.P2)) results.push_back(PressureReversed(in, separator, texts));
    if (diameters && in.D1 > 0)
        results.push_back(
            RangeCheck(CheckId::DiameterRatio, "β", in.D2 / in.D1, kBetaLow, kBetaHigh, "", separator, texts));
    if (Finite(in.D1))
        results.push_back(
            RangeCheck(CheckId::InletDiameter, "D1", in.D1 * 1000, kInletLowMm, kInletHighMm, " mm", separator, texts));
    if (in.gas && Finite(in.Patm)) {
        if (const std::optional<double> ratio = AbsoluteRatio(in)) {
            results.push_back(PressureRatio(*ratio, separator, texts));
            if (in.k > 1 && Finite(in.k)) {
                const double critical = std::pow(2 / (in.k + 1), in.k / (in.k - 1));
                results.push_back(Choked(*ratio, in.k, critical, separator, texts));
            }
            if (auto mach = ThroatMach(in, *ratio, separator, texts)) results.push_back(*mach);
        }
    }
    if (in.nu && *in.nu > 0 && Finite(*in.nu) && in.V1 && Finite(*in.V1) && Finite(in.D1)) {
        const double re = *in.V1 * in.D1 / *in.nu;
        if (Finite(re)) {
            CheckResult result =
                RangeCheck(CheckId::InletReynolds, "Re inlet", re, kReynoldsLow, kReynoldsHigh, "", separator, texts);
            if (texts == CheckTexts::All)
                result.message = "inlet Reynolds number" + result.message.substr(std::string_view("Re inlet").size());
            results.push_back(result);
        }
    }
    return results;
}

std::string FailedChecksText(const std::vector<CheckResult>& results)
{
    std::string text;
    for (const CheckResult& result : results) {
        if (result.passed) continue;
        if (!text.empty()) text += "; ";
        text += result.brief;
    }
    return text;
}

std::string ChecksSummaryLine(const std::vector<CheckResult>& results)
{
    size_t failed = 0;
    for (const CheckResult& result : results) failed += result.passed ? 0 : 1;
    if (failed == 0) return {};
    const std::string count = NumberToText(static_cast<long double>(failed), 15, '.');
    return count + (failed == 1 ? " check: " : " checks: ") + FailedChecksText(results);
}

std::string ChecksListText(const std::vector<CheckResult>& results)
{
    std::string text;
    auto add = [&](const char* mark, bool wanted(const CheckResult&)) {
        for (const CheckResult& result : results)
            if (wanted(result)) ((text += mark) += result.message) += '\n';
    };
    add("failed: ", [](const CheckResult& r) { return !r.passed; });
    add("passed: ", [](const CheckResult& r) { return r.passed && !r.informative; });
    add("note: ", [](const CheckResult& r) { return r.informative; });
    return text;
}

}  // namespace quorelix
