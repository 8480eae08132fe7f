// One reading: what a user does in the window, as the command line or one row
// of a sheet gives it, and the runner that does it on an in-memory window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fields.h"
#include "core/checks/meter_checks.h"
#include "core/state/memory_form.h"

namespace quorelix::cli {

struct Reading {
    int fluid = 0;  // 0 liquid, 1 gas
    // The text typed into each entry field, indexed by Entry; nothing: not typed.
    std::array<std::optional<std::string_view>, kAllEntries.size()> entries;
    // The unit picked in each field's selector, 1-based, indexed by Entry; 0: not picked.
    std::array<int, kAllEntries.size()> units{};
    char separator = '.';
};

// Runs readings one after the other, each from the state the window has when
// it opens (initial entries, initial units, every quantity zero).
class ReadingRunner {
public:
    ReadingRunner();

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
