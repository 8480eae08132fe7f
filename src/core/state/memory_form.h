// The main window's entry texts and results panel held in memory, for running
// the window's operations without a display (command-line front end, tests).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/state/form_view.h"

namespace quorelix {

class MemoryForm : public FormView {
public:
    explicit MemoryForm(char separator);

    std::string EntryText(Entry entry) const override;
    // Like the window: a changed T, Patm or R text runs the density estimate
    // as its own event, whose error is shown and does not stop the caller.
    void SetEntryText(Entry entry, const std::string& text) override;
    void ClearResults() override { results_.clear(); }
    void AppendResult(std::string line) override { results_.push_back(std::move(line)); }
    void EnableFluidControls(bool gas) override { gasControlsEnabled_ = gas; }
    char DecimalSeparator() const override { return separator_; }

    // Replaces a text without raising its change event.
    void SetEntryTextQuietly(Entry entry, const std::string& text);

    const std::vector<std::string>& Results() const { return results_; }
    bool GasControlsEnabled() const { return gasControlsEnabled_; }

private:
    char separator_;
    std::array<std::string, kAllEntries.size()> texts_;
    std::vector<std::string> results_;
    bool gasControlsEnabled_ = false;
};

}  // namespace quorelix
