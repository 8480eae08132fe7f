// The gas computation, step by step, under the same arithmetic rules as the
// liquid one.
#include "core/flow/gas_flow.h"

#include <optional>

#include "core/errors/errors.h"
#include "core/flow/constants.h"
#include "core/flow/gas_density.h"
#include "core/flow/report_line.h"
#include "core/flow/result_lines.h"
#include "core/flow/shared_steps.h"
#include "core/numeric/extended.h"
#include "core/numeric/math_reports.h"
#include "core/numeric/quick_powers.h"
#include "core/state/calc_state.h"

namespace quorelix {
namespace {

// r^e as the library gives it; a quick answer, where there is one, is the same.
Extended RatioPower(const std::optional<QuickPowers>& quick, double r, double e)
{
    // An empty `quick`, or a power that QuickPowers declines to give, falls through to the
    // library, so callers need not know which way was taken.
    if (quick) {
        if (const std::optional<Extended> power = quick->Power(e)) return *power;
    }
    return ReportedPow(r, e);
}

// The velocity before the coefficient C is applied. It reads P1 and P2 only as a ratio, which
// means something only once both are absolute, so ComputeGasQuantities converts them first. X
// divides by k - 1, so k must not be 1.
Extended ThroatVelocity(RatioPowers powers)
{
    const TCalcState& s = CalcState;
    const double e1 = ((Ext(s.k) - 1) / s.k).ToDouble();
    double r = (Ext(s.P2) / s.P1).ToDouble();
    std::optional<QuickPowers> quick;
    // Built once from r and asked for both powers, which is valid only while the two exponents are
    // applied to the same ratio.
    if (powers == RatioPowers::QuickWhereCertain) quick.emplace(r);
    const Ext t = Ext(1) - RatioPower(quick, r, e1);
    const Ext X = Ext(2) * s.k * s.R * s.T / (Ext(s.k) - 1);
    const Ext N = t * X;
    const double a = (Ext(s.A2) / s.A1).ToDouble();
    const Ext a2 = ReportedPow(a, 2);
    // For k = 1.4 the exponents are about 0.2857 (e1) and 1.4286 (e2).
    const double e2 = (Ext(2) / s.k).ToDouble();
    r = (Ext(s.P2) / s.P1).ToDouble();  // the same ratio as above
    const Ext p3 = RatioPower(quick, r, e2);
    const Ext Dn = Ext(1) - p3 * a2;
    return ReportedSqrt((N / Dn).ToDouble());
}

}  // namespace

// The steps share CalcState and depend on their order: heads need the gauge pressures, the
// velocity needs the absolute ones, and the inlet and throat densities need the T and R that the
// estimate stores.
double ComputeGasQuantities(FormView& view, RatioPowers powers)
{
    TCalcState& s = CalcState;
    StoreAreasAndHeads();
    // Converts in place from gauge to absolute, so P1 and P2 must be entered afresh before another
    // run; otherwise Patm would be added twice.
    s.P1 = Computing("P1", [&] { return ((Ext(s.P1) + s.Patm) * kPressureFactor).ToSingle(); });
    s.P2 = Computing("P2", [&] { return ((Ext(s.P2) + s.Patm) * kPressureFactor).ToSingle(); });
    s.Q = Computing("Q", [&] { return (Ext(ThroatVelocity(powers)) * (Ext(s.C) * s.A2)).ToSingle(); });
    // Starts from the Q already rounded to single precision, as V1 and V2 do; the liquid
    // computation uses the unrounded flow here.
    s.W = Computing("W", [&] { return (Ext(s.Q) * s.Gamma).ToSingle(); });
    s.V1 = Computing("V1", [&] { return (Ext(s.Q) / s.A1).ToSingle(); });
    s.V2 = Computing("V2", [&] { return (Ext(s.Q) / s.A2).ToSingle(); });
    EstimateGasDensity(view);
    s.ro1 = Computing("ro1", [&] { return (Ext(s.P1) / s.R / s.T * 10).ToSingle(); });
    s.ro2 = Computing("ro2", [&] { return (Ext(s.P2) / s.R / s.T * 10).ToSingle(); });

    // Seconds to hours: a Q of 0.5 m³/s returns 1800.
    return Computing("Q", [&] { return (Ext(s.Q) * 3600).ToDouble(); });
}

void ComputeGas(FormView& view)
{
    const double hourly = ComputeGasQuantities(view);
    ForEachGasResultLine(CalcState, hourly, [&view](std::string_view format, std::initializer_list<double> values) {
        AppendReportLine(view, format, values);
    });
}

}  // namespace quorelix
