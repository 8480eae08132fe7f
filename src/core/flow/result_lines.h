// The result lines of the report (after "Goals:"), each as its format and the
// values it shows, in the order the report shows them. The window formats
// them into its panel; a sheet prints only their numbers. Both walk these.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/state/calc_state.h"

namespace quorelix {

// Calls line(format, {values}) for each line of either fluid's report that
// shows areas, heads, pressures and velocities.
template <class Line>
void ForEachAreaToVelocityLine(const TCalcState& s, Line&& line)
{
    line("Inlet Area                     A1= %8.6f m²", {s.A1});
    line("Throat Area                    A2= %8.6f m²", {s.A2});
    line("Inlet Pressure Head            H1= %8.3f m", {s.H1});
    line("Pressure Head at Throat        H2= %8.3f m", {s.H2});
    line("Inlet Pressure                 P1= %8.3f kgf/m²", {s.P1});
    line("Pressure at Throat             P2= %8.3f kgf/m²", {s.P2});
    line("Inlet Velocity                 V1= %8.3f m/sec", {s.V1});
    line("Velocity at Throat             V2= %8.3f m/sec", {s.V2});
}

template <class Line>
void ForEachLiquidResultLine(const TCalcState& s, Line&& line)
{
    ForEachAreaToVelocityLine(s, line);
    line("Flow Rate                       Q= %8.6f m³/sn", {s.Q});
    line("Mass Rate                       W= %8.6f kg/sn", {s.W});
}

// `hourly`: the flow in m³/h, which no quantity stores.
template <class Line>
void ForEachGasResultLine(const TCalcState& s, double hourly, Line&& line)
{
    ForEachAreaToVelocityLine(s, line);
    line("Density at Local Conditions    ro= %8.3f kg/m³", {s.ro});
    line("Density at Inlet              ro1= %8.3f kg/m³", {s.ro1});
    line("Density at Throat             ro2= %8.3f kg/m³", {s.ro2});
    line("Flow Rate                       Q= %8.6f m³/sn   (%8.2f m³/h )", {s.Q, hourly});
    line("Mass Rate                       W= %8.3f kg/sn", {s.W});
}

}  // namespace quorelix
