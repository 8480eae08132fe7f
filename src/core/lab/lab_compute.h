// The lab computations: each row through the same Calculate as the main
// window (on an in-memory form, C = 1), then the summary over the rows used.
//
//   LabMeter meter = LabMeterFromForm(mainWindow);
//   LabResult result = ComputeLab(meter, rows);
//   result.rows[i].C, .checks, .ErrorText() ...; result.summary.meanC ...
//   LabSummaryLines(result.summary, separator) -> "rows used 5", "mean C 0.981", ...
//
// ComputeLab leaves the process as it found it: CalcState and the unit
// indices are saved and restored around it, and the boxes raised while a row
// is computed (sqrt: DOMAIN error, Floating point division by zero, ...) are
// kept in that row instead of being shown. Nothing here throws for bad input:
// every problem is a message in the row or in LabResult::meterErrors.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/checks/meter_checks.h"
#include "core/flow/flowing_mass.h"
#include "core/lab/lab_sheet.h"
#include "core/lab/lab_statistics.h"
#include "core/water/water_properties.h"

namespace quorelix {

struct LabCellError {
    LabColumn column;
    std::string message;  // as the main window's box says it, e.g. "'abc' is not a valid floating point value."
};

// One row's results. A value that cannot be had is nothing, never a made-up number.
struct LabRowResult {
    bool blank = false;                      // nothing typed: skipped
    bool used = false;                       // counted in the summary: no error, dh > 0, Q_theory > 0, Q_measured > 0
    std::optional<double> dh;                // H1 - H2, m of the fluid
    std::optional<double> sqrtDh;            // sqrt(dh), m^0.5; nothing when dh < 0
    std::optional<double> Qtheory;           // the flow Calculate gives with C = 1, m3/s
    std::optional<double> Qmeasured;         // volume_L / 1000 / time_s, or Q_m3_s, m3/s
    std::optional<double> C;                 // Qmeasured / Qtheory
    std::optional<double> uC;                // standard uncertainty of C (ComputeLabDocument), used rows only
    std::optional<double> deviationPercent;  // (C - reference C) / reference C * 100 (ComputeLabDocument)
    std::optional<double> V2;                // throat velocity with C = 1, m/s
    std::optional<FlowingMass> flowingMass;  // a gas: mass flow and inlet velocity at its flowing densities, C = 1
    std::optional<double> ReInlet;           // V1 D1 / nu, with a viscosity
    std::optional<double> ReThroat;          // V2 D2 / nu, with a viscosity
    std::vector<CheckResult> checks;         // the meter checks of this reading
    std::vector<LabCellError> cellErrors;    // bad cells, each with its message
    std::vector<std::string> messages;       // boxes raised by Calculate, and why the row is not used

    // Every cell error and message, "; "-joined ("P1: 'abc' is not a valid
    // floating point value.; ..."); empty for a row without any. The cells
    // named as the sheet files name their columns ("volume_L: ..."), or, with
    // the sheet's meter, as the window's headers and Export CSV do
    // ("volume (L): ...", "P1 (kPa): ...").
    std::string ErrorText() const;
    std::string ErrorText(const LabMeter& meter) const;
    // The message of one cell, empty when it has none.
    std::string CellError(LabColumn column) const;

private:
    std::string ErrorTextNaming(const std::function<std::string(LabColumn)>& name) const;
};

struct LabResult {
    std::vector<LabRowResult> rows;        // one per input row, in order
    LabSummary summary;                    // over the rows with used == true
    std::vector<std::string> meterErrors;  // bad meter texts, e.g. "D1: 'x' is not a valid floating point value."
    std::optional<WaterProperties> water;  // at the sheet's water temperature (ComputeLabDocument)
};

LabResult ComputeLab(const LabMeter& meter, const std::vector<LabRow>& rows);

// The meter's texts that are no number, and a bad nu, as ComputeLab puts
// them first in LabResult::meterErrors.
std::vector<std::string> LabMeterErrors(const LabMeter& meter);

// One row alone (ComputeLab calls it for each row); same guarantees.
LabRowResult ComputeLabRow(const LabMeter& meter, const LabRow& row);

}  // namespace quorelix
