// The window's way of doing a reading: every step a user takes at the window,
// on an in-memory form, with every text change, estimate, box and report
// line. One reading on the command line takes it, and so does a sheet's row
// that the direct way leaves (sheet/direct_way.h), or every row with
// --window-way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/reading/reading.h"
#include "core/checks/meter_checks.h"
#include "core/state/memory_form.h"

namespace quorelix::cli {

// Runs readings one after the other, each from the state the window has when
// it opens (initial entries, initial units, every quantity zero).
class WindowWayRunner {
public:
    WindowWayRunner();

    // Does the reading, every box going through ShowMessageBox. Returns false
    // when an error stopped Calculate (the panel then holds what it had
    // written so far).
    bool Run(const Reading& reading, std::optional<double> nu = std::nullopt);

    // Everything Run does but Calculate: the form then holds the entries and
    // the unit indices are set, as the window has them before the click.
    void Prepare(const Reading& reading);
    const MemoryForm& Form() const { return form_; }

    // The results panel after the last Run, line by line.
    const std::vector<std::string>& Panel() const { return form_.Results(); }
    // The meter checks of the last Run; none when its entries could not be read.
    const std::vector<CheckResult>& Checks() const { return checks_; }

private:
    // Fresh forms for either separator, copied at each reading rather than
    // built again (building writes k and C through the number writer).
    MemoryForm pointForm_;
    MemoryForm commaForm_;
    MemoryForm form_;
    std::vector<CheckResult> checks_;
};

}  // namespace quorelix::cli
