// The direct way through a sheet's row: when every entry text reads as a
// number, the entries' numbers go straight into the computation and the
// result lines' numbers straight into the row's cells, with no form between.
// It runs Calculate's steps through the same functions (StoreEntries, the
// fluids' computations and result lines, the meter checks), less what no
// output shows:
//  - the entries' echo and the report's text: each result's number is
//    printed alone by the report's own printer, and for CSV straight into
//    the row's cells joined by the sheet's delimiter;
//  - the density estimates before the last one (direct_way.cpp says why
//    they cannot raise), and the one inside Calculate, which repeats it;
//  - storing Patm, T and R a second time: the last estimate has stored them
//    from the same numbers in the same units;
//  - the meter checks' texts other than the failed ones' briefs (CSV).
// A row on which anything would show (a box, an error) is left, with nothing
// shown, to the window's way (reading/window_way.h), which shows it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output/box_sink.h"
#include "cli/output/flowing_columns.h"
#include "cli/output/result_columns.h"
#include "cli/reading/reading.h"
#include "core/checks/meter_checks.h"
#include "core/flow/calculate.h"
#include "core/numeric/extended.h"

namespace quorelix::cli {

// The lowest |T| in kelvin for which the density estimates the direct way
// skips cannot raise (direct_way.cpp says why); a colder row takes the
// window's way.
inline constexpr Extended kLowestSafeTemperature = 1;

// Sets the unit index of each selector whose unit the reading picks, without
// running the selectors' handlers: the direct way needs no estimate on the
// initial texts, which cannot raise a box.
void PickUnitsQuietly(const Reading& reading);

// What a sheet shows of one reading.
struct RowResults {
    bool calculated = false;  // false: an error stopped Calculate
    ResultValueArray values{};
    // The same cells joined by the sheet's delimiter, when the direct way
    // wrote them so (CSV); `values` is then not filled.
    std::optional<std::string_view> joinedValues;
    // The gas's mass flow and inlet velocity at its flowing densities, which
    // the row's runner fills after either way (sheet_rows.h); empty otherwise.
    FlowingValueArray flowing{};
    std::string_view flowingJoined;                       // the same joined by the CSV output's delimiter
    std::string_view checks;                              // the failed meter checks, "; "-joined
    const std::vector<CheckResult>* checkList = nullptr;  // every check, when the runner keeps them
};

class DirectWayRunner {
public:
    // `delimiter`: the CSV output's, which the joined cells use;
    // `allChecks`: the cells one by one and every check with its texts (JSON)
    // rather than the joined cells and the failed checks' briefs.
    DirectWayRunner(char delimiter, bool allChecks);

    // Does the reading with `boxes` muted and fills `results` (pointing into
    // this runner until the next Run); or returns false, having shown
    // nothing, when the row needs the window's way.
    bool Run(const Reading& reading, BoxSink& boxes, RowResults& results);

private:
    // The entries' numbers: the reading's texts read, the others the initial
    // ones; false when a text is no number.
    bool ReadNumbers(const Reading& reading, EntryNumbers& numbers) const;
    // Each fluid's result lines come in the same order with the same
    // formats, row after row: where their numbers go is planned once, from
    // the formats, and the plan is followed while the formats stay the same.
    static constexpr size_t kMostLines = 16;
    struct Plan {
        size_t lines = 0;
        std::array<std::string_view, kMostLines> formats{};
        // false: a line's numbers are not in the columns' order; the rows of
        // that fluid take the window's way.
        bool usual = false;
        struct Cell {
            size_t value;  // among the row's values, all lines' one after the other
            int precision;
            size_t column;
            size_t delimitersBefore;  // the empty cells' and its own
        };
        std::array<Cell, 2 * kMostLines> cells{};
        size_t cellCount = 0;
        size_t trailingDelimiters = 0;  // the empty cells' after the last
    };
    // One row's walk through its result lines; only the first `lines` and
    // `count` entries are set (the rest is left uninitialised, for speed).
    struct Walk {
        size_t lines = 0;
        std::array<const char*, kMostLines> formats;
        std::array<size_t, kMostLines> formatSizes;
        std::array<size_t, kMostLines> sizes;  // how many values each line has
        std::array<double, 2 * kMostLines> values;
        size_t count = 0;
        bool overflow = false;   // more lines or values than planned for
        bool unplanned = false;  // a line the plan does not have at its place
    };
    void LearnPlan(Plan& plan, const Walk& walk) const;
    // The planned cells: joined by the delimiter (CSV), or one by one.
    std::string_view JoinedCells(const Plan& plan, const Walk& walk);
    void SeparateCells(const Plan& plan, const Walk& walk, ResultValueArray& values);

    bool allChecks_;
    // The initial texts' numbers, for a point and a comma separator.
    std::array<EntryNumbers, 2> initialNumbers_{};
    std::array<Plan, 2> plans_;  // liquid, gas
    // The CSV output's delimiter, as many as there are columns and more.
    std::array<char, 16> delimiters_{};
    // The result cells of the present row.
    std::string cells_;
    std::vector<CheckResult> checkList_;
    std::string checks_;
};

}  // namespace quorelix::cli
