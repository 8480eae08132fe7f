// Steps and result lines shared by the liquid and gas computations.
#include "core/flow/shared_steps.h"

#include "core/flow/constants.h"
#include "core/flow/report_line.h"
#include "core/platform/errors.h"
#include "core/platform/extended.h"
#include "core/state/calc_state.h"

namespace quorelix {

void StoreAreasAndHeads()
{
    TCalcState& s = CalcState;
    s.A1 = Computing("A1", [&] { return (Ext(kPi) * s.D1 * s.D1 * 0.25L).ToSingle(); });
    s.A2 = Computing("A2", [&] { return (Ext(kPi) * s.D2 * s.D2 * 0.25L).ToSingle(); });
    s.H1 = Computing("H1", [&] { return (Ext(s.P1) / s.Gamma).ToSingle(); });
    s.H2 = Computing("H2", [&] { return (Ext(s.P2) / s.Gamma).ToSingle(); });
}

void AppendAreaToVelocityLines(FormView& view)
{
    const TCalcState& s = CalcState;
    AppendReportLine(view, "Inlet Area                     A1= %8.6f m²", {s.A1});
    AppendReportLine(view, "Throat Area                    A2= %8.6f m²", {s.A2});
    AppendReportLine(view, "Inlet Pressure Head            H1= %8.3f m", {s.H1});
    AppendReportLine(view, "Pressure Head at Throat        H2= %8.3f m", {s.H2});
    AppendReportLine(view, "Inlet Pressure                 P1= %8.3f kgf/m²", {s.P1});
    AppendReportLine(view, "Pressure at Throat             P2= %8.3f kgf/m²", {s.P2});
    AppendReportLine(view, "Inlet Velocity                 V1= %8.3f m/sec", {s.V1});
    AppendReportLine(view, "Velocity at Throat             V2= %8.3f m/sec", {s.V2});
}

}  // namespace quorelix
