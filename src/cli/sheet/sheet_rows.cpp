// Choosing the way for each row.
#include "cli/sheet/sheet_rows.h"

#include "core/checks/meter_checks.h"

namespace quorelix::cli {

const RowResults& SheetRowRunner::Run(const Reading& reading, BoxSink& boxes)
{
    if (!windowWayOnly_ && direct_.Run(reading, boxes, results_)) return results_;
    boxes.SetForm(&window_.Form());
    results_.calculated = window_.Run(reading);
    results_.joinedValues.reset();
    results_.values = ResultValues(window_.Panel());
    checks_ = FailedChecksText(window_.Checks());
    results_.checks = checks_;
    results_.checkList = &window_.Checks();
    return results_;
}

}  // namespace quorelix::cli
