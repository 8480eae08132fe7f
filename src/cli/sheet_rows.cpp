// Choosing the way for each row.
#include "cli/sheet_rows.h"

#include "core/checks/meter_checks.h"

namespace quorelix::cli {

// Unless exact_ is set, fast_ tries the row first; if it returns false, window_ computes it. Each
// call reuses results_, overwriting the last row.
const RowResults& SheetRowRunner::Run(const Reading& reading)
{
    if (!exact_ && fast_.Run(reading, results_)) return results_;
    results_.calculated = window_.Run(reading);
    results_.values = ResultValues(window_.Panel());
    checks_ = FailedChecksText(window_.Checks());
    results_.checks = checks_;
    return results_;
}

}  // namespace quorelix::cli
