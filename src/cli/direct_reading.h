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

#include "cli/box_sink.h"
#include "cli/fast_reading.h"
#include "cli/reading.h"
#include "cli/result_columns.h"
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
    // Prints the numbers of one result line into their cells.
    void TakeLine(bool gas, size_t index, std::string_view format, std::initializer_list<double> values);
    // Where the numbers of a line not seen before at that place go.
    void LearnLine(bool gas, size_t index, std::string_view format);

    // The initial texts' numbers, for a point and a comma separator.
    std::array<EntryNumbers, 2> initialNumbers_{};
    // Each fluid's result lines, in the report's order, with where their
    // numbers go; a line that is not simple, or has more numbers than two,
    // leaves the row to the fast way.
    static constexpr size_t kMostLines = 16;
    struct Line {
        const char* address = nullptr;  // the format's, to know it again
        size_t size = 0;
        bool usual = false;
        size_t count = 0;
        size_t values = 0;  // how many values the line's numbers need
        std::array<ResultLineLayout::Number, 2> numbers{};
    };
    std::array<std::array<Line, kMostLines>, 2> lines_{};
    // Ends the cells from `next` up to `column` (the empty ones before it)
    // at `out`; returns where the cell of `column` starts.
    static char* EndCellsBefore(char* out, size_t next, size_t column, char delimiter);

    char delimiter_;
    bool usual_ = true;  // every line of the row had a simple layout, in column order
    // The result cells of the present row, joined: the first used_ bytes.
    std::string cells_;
    size_t used_ = 0;
    size_t nextColumn_ = 0;  // the column whose cell comes next
    std::string checks_;
};

}  // namespace quorelix::cli
