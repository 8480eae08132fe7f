// Solving for one entry: the physical range, the bracket, Brent's method.
#include "core/solve/solve_entry.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/errors/error_display.h"
#include "core/errors/errors.h"
#include "core/flow/calculate.h"
#include "core/lab/calc_state_guard.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_writer.h"
#include "core/solve/brent.h"
#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

// Finds the value of one entry that gives a target flow by running Calculate repeatedly on copies
// of the form. SolveEntry first runs the form as it stands to get the converted entries, from
// which PhysicalRange derives limits in the field's unit. It then tries both ends, turns a target
// outside their flows into a reason, and otherwise hands the bracket to BrentRoot. Calculate
// leaves its flow in the thread's CalcState, so Evaluator copies it into a Trial before the next
// run overwrites it.
struct Trial {
    bool computed = false;  // Calculate ran to its end with a finite flow
    Extended flow = 0;
    std::string failure;  // the error or math report that stopped it
    // Filled through Calculate's out-parameter, so it can be tested apart from `computed`:
    // SolveEntry needs only this from its first trial.
    std::optional<TCalcState> converted;
};

// Calculate with the unknown typed as `text`, on a copy of the form.
class Evaluator {
public:
    Evaluator(const MemoryForm& form, Entry unknown, FlowQuantity quantity)
        : form_(form), unknown_(unknown), quantity_(quantity)
    {
    }

    // Trial values go through the same 15-digit text as the answer, so the search sees the flow
    // that the typed text gives, not that of an unrounded number.
    std::string Text(Extended value) const { return NumberToText(value, 15, form_.DecimalSeparator()); }

    // Turns a thrown Error into `failure` and returns early, leaving flow at 0; callers must test
    // `computed` before using flow. The boxes are cleared first so that a failure text taken from
    // them belongs to this trial.
    Trial Run(const std::string& text)
    {
        Trial trial;
        MemoryForm form = form_;
        form.SetEntryTextQuietly(unknown_, text);
        boxes_.Clear();
        try {
            Calculate(form, &trial.converted);
        } catch (const Error& error) {
            trial.failure = ErrorDisplayText(error.Message());
            if (!error.Subject().empty()) trial.failure = error.Subject() + ": " + trial.failure;
            return trial;
        }
        trial.flow = quantity_ == FlowQuantity::Q ? CalcState.Q : CalcState.W;
        // Calculate can return normally and still leave an infinite or NaN flow; the first
        // captured box then serves as the reason, if there is one.
        trial.computed = IsFinite(trial.flow);
        if (!trial.computed)
            trial.failure = boxes_.Texts().empty() ? std::string("the flow is not a number") : boxes_.Texts().front();
        return trial;
    }

    Trial RunAt(Extended value) { return Run(Text(value)); }

private:
    // A reference: the caller's form must outlive the evaluator. Run copies it, so the original
    // keeps its text.
    const MemoryForm& form_;
    Entry unknown_;
    FlowQuantity quantity_;
    BoxCapture boxes_;
};

// The unknown's range in the unit of its field; `upper` may be infinite.
struct Range {
    Extended lower = 0;
    Extended upper = 0;
    Extended critical = 0;  // gas pressures: the critical ratio that bounds them
    std::string reason;     // why there is no range at all
};

// For the flows and the critical ratio in messages: six digits and always a point, whatever
// separator the form uses.
std::string Number(Extended value)
{
    return NumberToText(value, 6, '.');
}

Extended PressureInField(Extended working, int unit)
{
    return ApplyFactorRule(working, PressureFactors, kWorkingPressureUnit, unit);
}

// Takes the entries in working units and returns limits in the unknown's own field unit. A
// non-empty reason means that lower and upper must not be used. The tests are written as !(x > 0)
// so that a NaN entry is refused too.
Range PhysicalRange(const TCalcState& s, Entry unknown, bool gas)
{
    Range range;
    const Extended p1 = s.P1, p2 = s.P2, patm = s.Patm, k = s.k;
    // When D2 is the unknown, its present value says nothing about the meter, so it is not
    // checked.
    if (unknown != Entry::D2) {
        if (!(s.D2 > 0)) range.reason = "D2 must be above 0";
        if (!(s.D2 < s.D1)) range.reason = "D2 must be smaller than D1: the meter has no throat";
        if (!range.reason.empty()) return range;
    }
    if (gas && (unknown == Entry::P1 || unknown == Entry::P2)) {
        if (!(k > 1)) {
            range.reason = "k must be above 1";
            return range;
        }
        // The smallest p2/p1 of absolute pressures before the throat chokes: k = 1.4 gives
        // (2/2.4)^3.5, about 0.528. k = 1 would divide by zero in the exponent, hence the test
        // above.
        range.critical = Pow(2 / (k + 1), k / (k - 1));
    }
    switch (unknown) {
        case Entry::P1:
            if (gas && !(p2 + patm > 0)) {
                range.reason = "the throat's absolute pressure P2 + Patm must be above 0";
                return range;
            }
            range.lower = PressureInField(p2, idx_P1);
            // The ratio holds for absolute pressures, so Patm is added before dividing and taken
            // off again. With P2 + Patm = 10000 and a ratio of 0.528, P1 + Patm may reach about
            // 18900. A liquid has no upper limit, and SolveEntry looks for one by widening.
            range.upper = gas ? PressureInField((p2 + patm) / range.critical - patm, idx_P1) : kExtendedInfinity;
            break;
        case Entry::P2:
            if (!(p1 + patm > 0)) {
                range.reason = "the inlet's absolute pressure P1 + Patm must be above 0";
                return range;
            }
            range.lower = PressureInField(gas ? (p1 + patm) * range.critical - patm : -patm, idx_P2);
            range.upper = PressureInField(p1, idx_P2);
            break;
        case Entry::D2: {
            if (!(s.D1 > 0)) {
                range.reason = "D1 must be above 0";
                return range;
            }
            // Converted to D2's unit rather than D1's, because the limits are typed into the D2
            // field.
            const Extended d1 = ApplyFactorRule(s.D1, LengthFactors, kWorkingLengthUnit, idx_D2);
            // D2 = 0 leaves no throat velocity (0 / 0) and D2 = D1 no pressure difference;
            // D1 is a single-precision value here, so the margin must exceed its rounding.
            constexpr Extended kMicro = QUORELIX_EXTENDED_CONSTANT(1e-6L, 16363, 0x8637BD05AF6C69B6u);
            range.lower = d1 * kMicro;
            range.upper = d1 * (1 - kMicro);
            break;
        }
        default:  // C
            range.lower = 0;
            range.upper = 1;
            break;
    }
    return range;
}

}  // namespace

SolveResult SolveEntry(const MemoryForm& form, Entry unknown, FlowQuantity quantity, Extended target)
{
    // Declared before the evaluator, so it is destroyed after it, on every return path, once the
    // trials have finished writing to CalcState.
    CalcStateGuard state;
    Evaluator evaluator(form, unknown, quantity);
    const bool gas = idx_fluid != 0;
    const std::string name(EntryFieldOf(unknown).symbol);
    const EntryFieldRow& row = EntryFieldOf(unknown);
    std::string unit;  // " mmH2O": the unit the field's selector has, after a blank
    // An entry without a selector leaves `unit` empty. The selector's index is 1-based, so one is
    // taken off to reach its list.
    if (row.selector != nullptr && row.selector->index != nullptr) {
        std::string_view listed = row.selector->units[static_cast<size_t>(row.selector->index() - 1)];
        while (!listed.empty() && listed.back() == ' ') listed.remove_suffix(1);
        unit += ' ';
        unit += listed;
    }
    const std::string flowName = quantity == FlowQuantity::Q ? "Q" : "W";
    const std::string flowUnit = quantity == FlowQuantity::Q ? " m3/s" : " kg/s";
    auto at = [&](Extended value) { return name + " = " + evaluator.Text(value) + unit; };
    auto flow = [&](Extended value) { return flowName + " = " + Number(value) + flowUnit; };

    SolveResult result;
    // Only the converted entries are used here, so a present text of the unknown that converts but
    // gives no flow does not stop the search.
    const Trial base = evaluator.Run(form.EntryText(unknown));
    if (!base.converted) {
        result.reason = "the entries cannot be read: " + base.failure;
        return result;
    }
    Range range = PhysicalRange(*base.converted, unknown, gas);
    if (!range.reason.empty()) {
        result.reason = range.reason;
        return result;
    }

    // Both ends must give a finite flow before the search: their flows decide whether the target
    // can be reached and later become the bracket's values.
    Trial low = evaluator.RunAt(range.lower);
    if (!low.computed) {
        result.reason = "the other entries give no flow (at " + at(range.lower) + ": " + low.failure + ")";
        return result;
    }
    Trial high;
    if (IsInf(range.upper)) {
        // An open range (a liquid's P1): widen until the flow passes the target.
        Extended span = FMax(Abs(range.lower), Extended(1));
        // The span starts at the size of the lower limit, at least 1, and grows fourfold: from 100
        // the upper ends tried are 200, 500, 1700. The loop also stops at a failed trial, reported
        // below. If 60 steps do not reach the target, the comparison with most.flow gives the
        // reason.
        for (int step = 0; step < 60; ++step, span *= 4) {
            range.upper = range.lower + span;
            high = evaluator.RunAt(range.upper);
            if (!high.computed || high.flow >= target) break;
        }
    } else {
        high = evaluator.RunAt(range.upper);
    }
    if (!high.computed) {
        result.reason = "the other entries give no flow (at " + at(range.upper) + ": " + high.failure + ")";
        return result;
    }

    // P2 lowers the flow as it rises; the others raise it.
    const bool rising = unknown != Entry::P2;
    // The flow is taken to change in one direction over the range, so its extremes are at the
    // ends; for P2 the least flow is at the upper end.
    const Trial& least = rising ? low : high;
    const Trial& most = rising ? high : low;
    const Extended leastAt = rising ? range.lower : range.upper;
    const Extended mostAt = rising ? range.upper : range.lower;
    // Passing this test and the one for the least flow leaves the target between the two end
    // flows, which gives BrentRoot its change of sign. A target equal to an end flow is accepted.
    if (target > most.flow) {
        const std::string most_ = flow(most.flow) + ", at " + at(mostAt);
        if (gas && (unknown == Entry::P1 || unknown == Entry::P2))
            result.reason = "the throat would have to choke: the most this reading passes is " + most_ +
                            ", where p2/p1 reaches the critical ratio " + Number(range.critical);
        else if (unknown == Entry::P2)
            result.reason =
                "the throat pressure would have to fall below absolute zero: the most is " + most_ + " (P2 = -Patm)";
        else if (unknown == Entry::D2)
            result.reason = "D2 would have to be at least D1: the most is " + flow(most.flow) + ", as D2 nears D1 (" +
                            at(mostAt) + ")";
        else if (unknown == Entry::C)
            result.reason = "C would have to be above 1: C = 1 gives " + flow(most.flow);
        else
            result.reason = "no " + name + " up to " + evaluator.Text(mostAt) + unit + " reaches it: the most is " +
                            flow(most.flow);
        return result;
    }
    if (target < least.flow) {
        result.reason = "the least is " + flow(least.flow) + ", at " + at(leastAt);
        return result;
    }

    // The difference is turned round for P2 so that g is at most 0 at the lower end and at least 0
    // at the upper one. A failed trial gives NaN, which BrentRoot counts as above the root.
    auto g = [&](Extended x) {
        const Trial trial = evaluator.RunAt(x);
        if (!trial.computed) return kExtendedQuietNaN;
        return rising ? trial.flow - target : target - trial.flow;
    };
    RootBracket bracket{range.lower, range.upper, rising ? low.flow - target : target - low.flow,
                        rising ? high.flow - target : target - high.flow};
    // Makes the tolerance relative to the larger limit: a range from 0 to 1000 is narrowed to
    // about 1e-12.
    const Extended scale = FMax(Abs(range.lower), Abs(range.upper));
    const Extended x = BrentRoot(g, bracket, scale * QUORELIX_EXTENDED_CONSTANT(1e-15L, 16333, 0x901D7CF73AB0ACD9u));
    result.text = evaluator.Text(x);
    // The answer is run once more as text, since BrentRoot may return a point whose trial failed.
    // `solved` says that this text gives a finite flow; when it does not, `text` stays filled
    // beside the reason.
    result.solved = evaluator.Run(result.text).computed;
    if (!result.solved) result.reason = "no flow at the value found, " + at(x);
    return result;
}

}  // namespace quorelix
