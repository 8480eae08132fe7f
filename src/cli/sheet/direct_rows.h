// The direct way through a CSV sheet's row: when every entry text reads as a
// number, the entries' numbers go straight into the computation and the
// result lines' numbers straight into the row's cells, with no form between.
// It does what the fast way (fast_reading.h) does, in the same order and by
// the same functions, less the texts:
//  - each text is read once (the fast way reads T, Patm and R twice, once for
//    the density estimate and once for Calculate, to the same numbers);
//  - the estimate's Gamma text is read back from where it is written;
//  - no line is formatted: each result's number is printed alone, straight
//    into the row's result cells joined by the sheet's delimiter (the result
//    lines come in the columns' order).
// A row on which anything shows (a box, an error) is left, with nothing
// shown, to the fast way, which shows it as the window does.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/output/box_sink.h"
#include "cli/output/result_columns.h"
#include "cli/reading/window_reading.h"
#include "cli/sheet/fast_reading.h"
#include "core/flow/calculate.h"

namespace quorelix::cli {

class DirectReadingRunner {
public:
    // `delimiter`: the CSV output's, which the joined cells use.
    explicit DirectReadingRunner(char delimiter);

    // Does the reading with `boxes` muted and fills `results` (its joined
    // cells and checks, pointing into this runner until the next Run); or
    // returns false, having shown nothing, when the row needs the fast way.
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
        // false: a line is not simple or its numbers are not in the columns'
        // order; the rows of that fluid take the fast way.
        bool usual = false;
        struct Cell {
            size_t value;  // among the row's values, all lines' one after the other
            int precision;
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

    // The initial texts' numbers, for a point and a comma separator.
    std::array<EntryNumbers, 2> initialNumbers_{};
    std::array<Plan, 2> plans_;  // liquid, gas
    // The CSV output's delimiter, as many as there are columns and more.
    std::array<char, 16> delimiters_{};
    // The result cells of the present row, joined.
    std::string cells_;
    std::string checks_;
};

}  // namespace quorelix::cli
