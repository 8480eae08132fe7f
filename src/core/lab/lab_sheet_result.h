// A whole lab sheet computed at once, for the window, its report and
// quorelix-cli --lab alike: the rows as ComputeLab gives them, the water at the
// sheet's temperature, the uncertainty of each C and of the mean, and the
// deviations from a reference C.
//
//   LabResult result = ComputeLabDocument(document);
//   result.rows[i].C, .uC, .deviationPercent; result.water->kinematicViscosity_m2_s
//   result.summary.meanC, .uMeanC, .UMeanC, .budget, .meanDeviationPercent
//   LabMeanCText(result.summary, separator) -> "C = 0.9560 ± 0.0145 (k = 2)"
//
// Uncertainties are first-order propagation of uncorrelated inputs (GUM):
// u(C)² = Σ (∂C/∂x · u(x))² over P1 and P2 (each u(P) in its own unit), the
// volume and time (or Q), D1 and D2. C is linear in the measured flow, so the
// volume, time and Q sensitivities are exact (C/V, -C/t, C/Q); those of the
// pressures and diameters are central differences of the row's own
// computation, the value moved by 1/1000 (the pressures by 1/1000 of P1 - P2):
// Calculate stores single-precision quantities, whose rounding a smaller step
// would magnify, while the step's own error is of order 1e-6.
//
// The mean: u(C̄)² = s²/n + u_D1² + u_D2². The readings (pressures, volume,
// time) vary row to row, so their part is the observed spread s²/n; one row
// alone has no spread and takes its own propagated readings' uncertainty
// instead (none when no uncertainty is given). The diameters are the same in
// every row, so their part does not average out: u_Di = C̄ · mean over the
// used rows of (∂C/∂Di)/C · u(Di). With no uncertainty given at all, u(C̄) is
// s/√n (two rows or more). U = 2 u(C̄).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/lab/lab_compute.h"
#include "core/lab/lab_document.h"
#include "core/numeric/extended.h"

namespace quorelix {

// The sheet's result. A bad water temperature, uncertainty or reference C is
// a message in meterErrors, as a bad meter entry is; the rows are computed
// all the same. The water's kinematic viscosity is ν for the Reynolds numbers
// and the checks when the meter's own ν is empty (a typed ν wins).
LabResult ComputeLabDocument(const LabDocument& document);

// What a used row gives the mean's uncertainty: its readings' u(C)², its
// relative sensitivities to D1 and D2 (when those have an uncertainty) and
// its own u(C).
struct LabRowUncertainty {
    std::optional<Extended> readings;
    std::optional<Extended> relD1;
    std::optional<Extended> relD2;
    std::optional<double> uC;
};

// Where each row came from in an edit: origins[i] is the index the sheet's
// row i had before it, kLabNewRow for a row the edit made. Empty: every row
// kept its index (a cell typed, rows added or taken away at the end).
inline constexpr std::size_t kLabNewRow = static_cast<std::size_t>(-1);
using LabRowOrigins = std::vector<std::size_t>;

// A sheet's result kept up to date edit by edit, for the window. A row whose
// texts an edit left alone, under the same meter, water, uncertainties and
// reference C, keeps its results; every other row is computed as
// ComputeLabDocument computes it, and the summary is made again from all the
// rows' numbers. Result() is what ComputeLabDocument gives, bit for bit; a
// wrong `origins` costs time, never a wrong number.
class LabSheetComputation {
public:
    void Update(const LabDocument& document, const LabRowOrigins& origins = {});
    const LabResult& Result() const { return result_; }
    // The rows the last Update computed, by their index now, ascending; all
    // the others have the results they had (at their index before).
    const std::vector<std::size_t>& ComputedRows() const { return computed_; }

private:
    struct Row {
        LabRow input;
        LabRowUncertainty uncertainty;  // for a used row
    };
    bool computedOnce_ = false;
    LabDocument context_;  // the meter, water, uncertainties and reference C computed for; no rows
    LabResult result_;
    std::vector<Row> rows_;
    std::vector<std::size_t> computed_;
};

// The summary as quorelix-cli prints it: LabSummaryLines, then "u(mean C) X",
// "U(mean C) k=2 X" ("undefined" for nothing), and when known "water rho X
// kg/m3", "water mu X Pa s", "water nu X m2/s" and "mean C deviation X %".
std::vector<std::string> LabResultLines(const LabResult& result, char separator);

// The water's ρ, μ and ν as items of the summary table; none without water.
std::vector<LabSummaryItem> LabWaterItems(const LabResult& result, char separator);

// The names of the parts of LabSummary::budget, in its order; the first is
// kLabBudgetOneRow when one row is used.
inline constexpr const char* kLabBudgetReadings = "readings (s²/n)";
inline constexpr const char* kLabBudgetOneRow = "readings (the one row's u)";
inline constexpr const char* kLabBudgetD1 = "D1";
inline constexpr const char* kLabBudgetD2 = "D2";

}  // namespace quorelix
