// Meter checks: whether a reading lies where the meter's equations hold.
//
// A reading can be computed and still be outside the range the equations are
// meant for. RunMeterChecks compares the quantities of one reading with those
// ranges and returns one result per check that applies, in a fixed order:
//   ThroatNotSmaller   D2 >= D1: the meter has no throat;
//   PressureReversed   P2 > P1: readings swapped or flow reversed;
//   DiameterRatio      beta = D2/D1 outside 0.3 - 0.75 (ISO 5167-4 classical venturi);
//   InletDiameter      D1 outside 50 - 1200 mm (ISO 5167-4 classical venturi);
//   PressureRatio      gas: absolute p2/p1 below 0.75 (the limit of the
//                      standard's expansibility equation);
//   Choked             gas: p2/p1 at or below the critical ratio
//                      (2/(k+1))^(k/(k-1)): the throat chokes;
//   ThroatMach         gas, when V2 is known: the throat Mach number (never
//                      fails; reported with its value);
//   InletReynolds      when nu and V1 are known: Re = V1 D1 / nu outside 2e5 - 2e6.
// A check whose inputs are missing or not finite (beta with D1 <= 0, the gas
// ratios with an absolute inlet pressure <= 0, the critical ratio with k <= 1)
// is left out rather than reported with a made-up number.
//
// Usage after a Calculate (main window, a lab row, a CLI reading):
//   std::optional<TCalcState> converted;      // filled by Calculate(view, &converted)
//   const bool ok = DispatchEvent([&] { Calculate(view, &converted); });
//   if (converted) {                          // empty when an entry could not be read
//       auto input = MeterCheckInputFrom(*converted, ok ? &CalcState : nullptr, idx_fluid != 0);
//       auto results = RunMeterChecks(input, separator);
//   }   status bar: ChecksSummaryLine(results); tooltip: ChecksListText(results).
// A sheet that writes only the failed checks' briefs calls
// AppendFailedBriefs(input, separator, cell) instead.
//
// Qt-free; the texts are UTF-8 and plain text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/state/calc_state.h"

namespace quorelix {

enum class CheckId {
    ThroatNotSmaller,
    PressureReversed,
    DiameterRatio,
    InletDiameter,
    PressureRatio,
    Choked,
    ThroatMach,
    InletReynolds
};

// A reading's quantities in the working units, as Calculate converts them.
struct MeterCheckInput {
    double D1 = 0;             // inlet diameter, m
    double D2 = 0;             // throat diameter, m
    double P1 = 0;             // inlet pressure as read (gauge), mmH2O
    double P2 = 0;             // throat pressure as read (gauge), mmH2O
    bool gas = false;          // the gas checks run only for a gas
    double Patm = 0;           // atmospheric pressure, mmH2O (gas)
    double k = 0;              // ratio of specific heats (gas)
    double R = 0;              // gas constant, J/(kg K) (gas: Mach number)
    double T = 0;              // temperature at the inlet, K (gas: Mach number)
    std::optional<double> V1;  // inlet velocity, m/s, from a Calculate that ran to its end
    std::optional<double> V2;  // throat velocity, m/s, likewise
    std::optional<double> nu;  // kinematic viscosity, m2/s; nothing: no Reynolds check
};

struct CheckResult {
    CheckId id = CheckId::ThroatNotSmaller;
    bool passed = true;
    bool informative = false;     // reports a value without a limit (the Mach number)
    double value = 0;             // the quantity checked (beta, D1 in mm, p2/p1, Mach, Re, D2 in mm, P2 in mmH2O)
    std::optional<double> lower;  // the limits it was compared with, where it has them
    std::optional<double> upper;  //   (for D2 >= D1: D1 in mm; for P2 > P1: P1 in mmH2O)
    std::string brief;            // "β = 0.82 above 0.75", for the one-line summary
    std::string message;          // the whole sentence with the values, the range and its source
};

// The input from the record Calculate left. `converted` is the record as the
// entries were converted (Calculate's second argument); `finished` is the
// record after a Calculate that ran to its end (V1 and V2 taken from it), or
// nullptr when an error stopped it. `nu`: nothing without a viscosity.
MeterCheckInput MeterCheckInputFrom(const TCalcState& converted, const TCalcState* finished, bool gas,
                                    std::optional<double> nu = std::nullopt);

// The velocities the checks compare, from the record after a Calculate that
// ran to its end: for an input taken as the entries were converted.
void TakeFinishedVelocities(MeterCheckInput& input, const TCalcState& finished);

// Every check with its brief and message; numbers in the texts use
// `separator` as decimal mark.
std::vector<CheckResult> RunMeterChecks(const MeterCheckInput& input, char separator = '.');

// The failed checks' briefs joined by "; " ("β = 0.82 above 0.75; D1 = 26 mm
// below 50 mm"); empty when all pass. The CSV "checks" column.
std::string FailedChecksText(const std::vector<CheckResult>& results);

// Appends to `out` the text FailedChecksText(RunMeterChecks(input, separator))
// gives, deciding the checks alike but making no result list and no text of a
// check that passes: a sheet's rows, `out` cleared and reused from row to row.
void AppendFailedBriefs(const MeterCheckInput& input, char separator, std::string& out);

// The status bar's line: "2 checks: β = 0.82 above 0.75; D1 = 26 mm below 50 mm"
// ("1 check: ..."); empty when all pass.
std::string ChecksSummaryLine(const std::vector<CheckResult>& results);

// Every result on its own line, failed ones first marked "failed: ", then
// "passed: " and "note: " (informative); for a tooltip or a details box.
std::string ChecksListText(const std::vector<CheckResult>& results);

}  // namespace quorelix
