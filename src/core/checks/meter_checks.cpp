// The meter checks' results and their texts: each check decided by
// DecideMeterChecks, each failed one's brief written by AppendFailedBrief,
// the other texts here.
#include "core/checks/meter_checks.h"

#include <string_view>

#include "core/checks/check_briefs.h"
#include "core/checks/check_decisions.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_writer.h"

namespace quorelix {
namespace {

// Turns one reading into a list of check results, then joins that list into one-line or many-line
// texts. MeterCheckInputFrom gathers the quantities, RunMeterChecks receives one decision at a
// time through a callback and fills a CheckResult from it, and WriteTexts completes that result's
// wording. The functions after it only read the finished list; its numbers are already formatted,
// so they take no decimal separator. Nothing is kept between calls.
const char* const kStandard = "ISO 5167-4 classical venturi";

// The brief of a check that passed, and every check's message (the brief of a
// failed one is already in `result`).
void WriteTexts(CheckResult& result, const CheckDecision& decision, const MeterCheckInput& in, char separator)
{
    const double value = decision.value;
    switch (decision.id) {
        case CheckId::ThroatNotSmaller: {
            const std::string d2 = CheckNumber(value, separator, decision.upper);
            const std::string d1 = CheckNumber(decision.upper, separator);
            if (result.passed) {
                result.brief = "D2 = " + d2 + " mm smaller than D1 = " + d1 + " mm";
                result.message = "throat smaller than inlet: D2 = " + d2 + " mm, D1 = " + d1 + " mm";
            } else {
                // Only the message is set on failure: assigning the brief here would overwrite the
                // one the caller has just had written.
                result.message = "throat not smaller than inlet: D2 = " + d2 + " mm, D1 = " + d1 +
                                 " mm; the throat must be the narrower section";
            }
            break;
        }
        case CheckId::PressureReversed: {
            const std::string p2 = CheckNumber(value, separator, decision.upper);
            const std::string p1 = CheckNumber(decision.upper, separator);
            const std::string values = "(P2 = " + p2 + " mmH2O, P1 = " + p1 + " mmH2O)";
            if (result.passed) {
                result.brief = "P2 = " + p2 + " not above P1 = " + p1 + " mmH2O";
                result.message = "throat pressure not above inlet pressure " + values;
            } else {
                result.message = "throat pressure above inlet pressure: readings swapped or flow reversed " + values;
            }
            break;
        }
        case CheckId::DiameterRatio:
        case CheckId::InletDiameter:
        case CheckId::InletReynolds: {
            const RangeWords& words = RangeWordsOf(decision.id);
            const std::string range =
                CheckNumber(decision.lower, separator) + " – " + CheckNumber(decision.upper, separator) + words.unit;
            // A failed check arrives with its brief filled, so only a passed one is written here.
            // Either way the brief must exist by the next statement, which builds the message
            // around it.
            if (result.passed)
                result.brief = words.named + CheckNumber(value, separator) + words.unit + " within " + range;
            result.message = result.brief + " (" + kStandard + ": " + range + ")";
            // Swaps the short opening of the brief for the full name. The cut goes by length,
            // eight characters, without looking at them, so the Reynolds brief has to begin with
            // exactly "Re inlet"; a change to that wording must be made here too.
            if (decision.id == CheckId::InletReynolds)
                result.message = "inlet Reynolds number" + result.message.substr(std::string_view("Re inlet").size());
            break;
        }
        case CheckId::PressureRatio: {
            const std::string limit = CheckNumber(kRatioLow, separator);
            if (result.passed) result.brief = "p2/p1 = " + CheckNumber(value, separator) + " not below " + limit;
            // One sentence serves both outcomes, because the brief already says on which side of
            // the limit the ratio lies.
            result.message = "pressure ratio " + result.brief +
                             " (absolute pressures; ISO 5167-4 gives its expansibility equation for p2/p1 ≥ " + limit +
                             ")";
            break;
        }
        case CheckId::Choked: {
            // The critical ratio travels as the decision's lower limit. For k = 1.4 the formula
            // gives (2/2.4)^3.5, about 0.528, so a ratio of 0.6 passes and one of 0.5 fails.
            const std::string ratio = CheckNumber(value, separator, decision.lower);
            const std::string crit = CheckNumber(decision.lower, separator);
            const std::string formula = " = (2/(k+1))^(k/(k−1)) for k = " + CheckNumber(in.k, separator);
            if (result.passed) {
                result.brief = "p2/p1 = " + ratio + " above critical " + crit;
                result.message = "pressure ratio p2/p1 = " + ratio + " above the critical ratio " + crit + formula +
                                 ": the throat does not choke";
            } else {
                result.message = "pressure ratio p2/p1 = " + ratio + " at or below the critical ratio " + crit +
                                 formula +
                                 ": the throat chokes and the isentropic flow formula no longer gives the flow";
            }
            break;
        }
        case CheckId::ThroatMach:
            result.brief = "throat Mach number " + CheckNumber(value, separator);
            // V2 is read without a test, so this decision may only be made for an input that has
            // V2.
            result.message = result.brief + " (V2 = " + CheckNumber(*in.V2, separator) +
                             " m/s, speed of sound at the throat " + CheckNumber(decision.soundSpeed, separator) +
                             " m/s)";
            break;
    }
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
    // Without a finished record V1 and V2 stay empty rather than zero, so a missing velocity can't
    // be taken for a flow at rest.
    if (finished != nullptr) TakeFinishedVelocities(in, *finished);
    in.nu = nu;
    return in;
}

void TakeFinishedVelocities(MeterCheckInput& input, const TCalcState& finished)
{
    // Only the velocities are replaced; diameters, pressures and gas data stay as they were
    // converted.
    input.V1 = finished.V1;
    input.V2 = finished.V2;
}

std::vector<CheckResult> RunMeterChecks(const MeterCheckInput& in, char separator)
{
    std::vector<CheckResult> results;
    // Eight is the number of CheckId values; a new check should raise it to keep the list to one
    // allocation.
    results.reserve(8);  // every check at most once
    DecideMeterChecks(in, true, [&](const CheckDecision& decision) {
        // The reference holds for the whole callback, since nothing else is added to the list
        // before it returns.
        CheckResult& result = results.emplace_back();
        result.id = decision.id;
        result.passed = decision.passed;
        result.informative = decision.id == CheckId::ThroatMach;
        result.value = decision.value;
        // A limit the check doesn't have stays empty, so a reader can tell it from a limit of 0.
        if (decision.hasLower) result.lower = decision.lower;
        if (decision.hasUpper) result.upper = decision.upper;
        // Must come before WriteTexts, which puts this brief into the messages of the range and
        // pressure ratio checks.
        if (!result.passed) AppendFailedBrief(decision, separator, result.brief);
        WriteTexts(result, decision, in, separator);
    });
    return results;
}

std::string FailedChecksText(const std::vector<CheckResult>& results)
{
    std::string text;
    for (const CheckResult& result : results) {
        if (result.passed) continue;
        // The separator goes in before every brief but the first one written, so skipped passes
        // leave no stray "; ".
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
    const std::string count = NumberToText(Extended(failed), 15, '.');
    return count + (failed == 1 ? " check: " : " checks: ") + FailedChecksText(results);
}

std::string ChecksListText(const std::vector<CheckResult>& results)
{
    std::string text;
    // One pass over the list for each mark keeps the checks' own order within a group. The
    // predicate is a plain function pointer, so the lambdas given to it can't capture anything.
    auto add = [&](const char* mark, bool wanted(const CheckResult&)) {
        for (const CheckResult& result : results)
            if (wanted(result)) ((text += mark) += result.message) += '\n';
    };
    // The three groups are disjoint as long as an informative result always passes; a failed one
    // would be listed here and again as a note.
    add("failed: ", [](const CheckResult& r) { return !r.passed; });
    add("passed: ", [](const CheckResult& r) { return r.passed && !r.informative; });
    add("note: ", [](const CheckResult& r) { return r.informative; });
    return text;
}

}  // namespace quorelix
