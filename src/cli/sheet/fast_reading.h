// The fast way through one reading of a sheet. It does what the window's way
// (ReadingRunner) does, less the work whose effects no output shows:
//  - the density estimates before the last one: the last runs on the final
//    texts and units and overwrites whatever the earlier ones stored, and the
//    earlier ones provably raise no box (see fast_reading.cpp); a row where
//    that proof does not hold is left to the window's way;
//  - the estimate inside Calculate, which repeats the last one exactly;
//  - the entries' echo, which no column shows (ShowsEcho);
//  - the report's text: Calculate hands each result's value over, and only
//    the numbers the sheet shows are printed, by the report's own printer;
//  - copies of the entry texts (EntryTextView);
//  - the meter checks' texts other than the failed ones' briefs.
// Calculate itself, with every check and box, runs as in the window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output/result_columns.h"
#include "cli/reading/window_reading.h"
#include "core/checks/meter_checks.h"
#include "core/state/form_view.h"

namespace quorelix::cli {

// The lowest |T| in kelvin for which the density estimates the fast and
// direct ways skip cannot raise (fast_reading.cpp says why); a colder row
// takes the window's way.
inline constexpr long double kLowestSafeTemperature = 1;

// Sets the unit index of each selector whose unit the reading picks, without
// running the selectors' handlers: the fast and direct ways need no estimate
// on the initial texts, which cannot raise a box.
void PickUnitsQuietly(const Reading& reading);

// What a sheet shows of one reading.
struct RowResults {
    bool calculated = false;  // false: an error stopped Calculate
    ResultValueArray values{};
    // The same cells joined by the sheet's delimiter, when the way that ran
    // the row wrote them so (the direct way); `values` is then not filled.
    std::optional<std::string_view> joinedValues;
    std::string_view checks;                              // the failed meter checks, "; "-joined
    const std::vector<CheckResult>* checkList = nullptr;  // every check, when the runner keeps them
};

// The in-memory window of the fast way: entry texts without change events
// (the runner runs the estimates itself) and, in place of a results panel,
// the sheet's result cells.
class SheetRowForm final : public FormView {
public:
    SheetRowForm();

    // The window as it opens, for the given decimal separator.
    void Reset(char separator);
    // The text must outlive the row's run (the reading's own cell).
    void SetText(Entry entry, std::string_view text) { texts_[static_cast<size_t>(entry)] = text; }
    // Hands the estimate's stores back to the next estimate (nullptr: none).
    void RepeatDensityEstimate(const GasDensityStores* stores) { repeated_ = stores; }
    // The result cells of the last Calculate, pointing into this form.
    ResultValueArray Values() const;

    std::string EntryText(Entry entry) const override { return std::string(texts_[static_cast<size_t>(entry)]); }
    std::string_view EntryTextView(Entry entry, std::string&) const override
    {
        return texts_[static_cast<size_t>(entry)];
    }
    void SetEntryText(Entry entry, const std::string& text) override
    {
        const auto i = static_cast<size_t>(entry);
        written_[i] = text;
        texts_[i] = written_[i];
    }
    void ClearResults() override;
    void AppendResult(std::string line) override;
    void EnableFluidControls(bool) override {}
    char DecimalSeparator() const override { return separator_; }
    bool TakeReportLine(std::string_view format, std::initializer_list<double> values) override;
    const GasDensityStores* RepeatedDensityEstimate() const override { return repeated_; }
    bool ShowsEcho() const override { return false; }

private:
    // Where a result line's numbers go, worked out once per format.
    struct Layout {
        const char* address = nullptr;  // where the format was, to find it again quickly
        size_t size = 0;                // and its length
        ResultLineLayout where;
    };
    // The formats are the report's literals: one address, one text. Rows of
    // one fluid print the same lines in the same order, so the layout after
    // the last one found is nearly always the one asked for.
    const Layout& LayoutOf(std::string_view format)
    {
        if (nextLayout_ < layouts_.size() && layouts_[nextLayout_].address == format.data() &&
            layouts_[nextLayout_].size == format.size())
            return layouts_[nextLayout_++];
        return FindLayout(format);
    }
    const Layout& FindLayout(std::string_view format);
    void SetCell(size_t column, size_t offset, size_t size) { cells_[column] = std::make_pair(offset, size); }

    char separator_ = '.';
    std::array<std::array<std::string, kAllEntries.size()>, 2> initialTexts_;  // point, comma
    std::array<std::string, kAllEntries.size()> otherInitialTexts_;            // for another separator
    // Each entry's text: an initial text, the reading's cell or one of written_.
    std::array<std::string_view, kAllEntries.size()> texts_;
    std::array<std::string, kAllEntries.size()> written_;  // texts the computation wrote
    const GasDensityStores* repeated_ = nullptr;
    bool goals_ = false;  // "Goals:" appended: result lines follow
    std::vector<Layout> layouts_;
    size_t nextLayout_ = 0;  // where the search for the next line's layout starts
    // The printed numbers of the present row, and where each column's starts.
    std::string digits_;  // its first used_ characters
    size_t used_ = 0;
    std::array<std::optional<std::pair<size_t, size_t>>, kResultColumns.size()> cells_;
};

class FastReadingRunner {
public:
    // `allChecks`: every check with its texts (JSON) rather than only the
    // failed ones' briefs.
    explicit FastReadingRunner(bool allChecks = false) : allChecks_(allChecks) {}

    // The form the boxes quote (for the separator hint).
    const FormView& Form() const { return form_; }
    // Does the reading, every box going through ShowMessageBox, and fills
    // `results`; or returns false before doing anything that shows, when the
    // row needs the window's way.
    bool Run(const Reading& reading, RowResults& results);

private:
    bool allChecks_;
    SheetRowForm form_;
    GasDensityStores estimate_{};
    std::vector<CheckResult> checkList_;
    std::string checks_;
};

}  // namespace quorelix::cli
