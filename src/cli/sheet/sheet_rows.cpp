// Choosing the way for each row.
#include "cli/sheet/sheet_rows.h"

#include "core/checks/meter_checks.h"
#include "core/state/calc_state.h"

namespace quorelix::cli {

const RowResults& SheetRowRunner::Run(const Reading& reading, BoxSink& boxes)
{
    const bool gas = reading.fluid != 0;
    if (!windowWayOnly_ && direct_.Run(reading, boxes, results_)) {
        // Either way leaves the row's record in CalcState: the same cells from it.
        results_.flowing = flowing_.Take(CalcState, gas, true);
        results_.flowingJoined = flowing_.Joined();
        return results_;
    }
    boxes.SetForm(&window_.Form());
    results_.calculated = window_.Run(reading);
    results_.joinedValues.reset();
    results_.values = ResultValues(window_.Panel());
    results_.flowing = flowing_.Take(CalcState, gas, results_.calculated);
    results_.flowingJoined = flowing_.Joined();
    checks_ = FailedChecksText(window_.Checks());
    results_.checks = checks_;
    results_.checkList = &window_.Checks();
    return results_;
}

}  // namespace quorelix::cli
