// The liquid computation, step by step: single-precision operands, each step in
// checked extended precision, one rounding at each store.
#include "core/flow/liquid_flow.h"

#include "core/errors/errors.h"
#include "core/errors/message_box.h"
#include "core/flow/constants.h"
#include "core/flow/report_line.h"
#include "core/flow/result_lines.h"
#include "core/flow/shared_steps.h"
#include "core/numeric/extended.h"
#include "core/numeric/math_reports.h"
#include "core/state/calc_state.h"

namespace quorelix {
namespace {

// The ideal throat velocity, not stored.
Extended ThroatVelocity()
{
    const TCalcState& s = CalcState;
    const double d = (Ext(s.D2) / s.D1).ToDouble();
    const Ext p = ReportedPow(d, 4);
    const Ext den = Ext(1) - p;
    const Ext num = (Ext(s.H1) - s.H2) * kHeadToVelocity;
    return ReportedSqrt((num / den).ToDouble());
}

}  // namespace

void ComputeLiquidQuantities()
{
    TCalcState& s = CalcState;
    StoreAreasAndHeads();
    s.P1 = Computing("P1", [&] { return (Ext(s.P1) * kPressureFactor).ToSingle(); });
    s.P2 = Computing("P2", [&] { return (Ext(s.P2) * kPressureFactor).ToSingle(); });
    const unsigned long boxes = MessageBoxesShown();
    Extended velocity = 0;
    s.Q = Computing("Q", [&] {
        velocity = ThroatVelocity();
        return (Ext(velocity) * (Ext(s.C) * s.A2)).ToSingle();
    });
    // The mass rate takes the unrounded flow, the root evaluated once more.
    // The same steps on the same stored quantities give the same root: one
    // that showed no box is taken as it is, one that did is evaluated again
    // and shows its box a second time, as it always has.
    const bool again = MessageBoxesShown() != boxes;
    s.W = Computing(
        "W", [&] { return (Ext(again ? ThroatVelocity() : velocity) * (Ext(s.C) * s.A2) * s.Gamma).ToSingle(); });
    s.V1 = Computing("V1", [&] { return (Ext(s.Q) / s.A1).ToSingle(); });
    s.V2 = Computing("V2", [&] { return (Ext(s.Q) / s.A2).ToSingle(); });
}

void ComputeLiquid(FormView& view)
{
    ComputeLiquidQuantities();
    ForEachLiquidResultLine(CalcState, [&view](std::string_view format, std::initializer_list<double> values) {
        AppendReportLine(view, format, values);
    });
}

}  // namespace quorelix
