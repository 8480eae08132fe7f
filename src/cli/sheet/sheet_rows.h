// Running the readings of a sheet's rows: the direct way (direct_reading.h),
// then the fast way (fast_reading.h) for the rows it leaves, and the window's
// way for those and with --exact-path; all give the sheet the same results.
#pragma once

#include <string>

#include "cli/output/box_sink.h"
#include "cli/reading/window_reading.h"
#include "cli/sheet/direct_rows.h"
#include "cli/sheet/fast_reading.h"

namespace quorelix::cli {

class SheetRowRunner {
public:
    // `allChecks`: the results keep every check with its texts (JSON);
    // `delimiter`: the CSV output's.
    SheetRowRunner(bool exactPath, bool allChecks, char delimiter)
        : exact_(exactPath), direct_(!exactPath && !allChecks), directWay_(delimiter), fast_(allChecks)
    {
    }

    // Does the reading, every box going through ShowMessageBox and `boxes`
    // quoting the form of the way that runs it. The results point into this
    // runner until the next Run.
    const RowResults& Run(const Reading& reading, BoxSink& boxes);

private:
    bool exact_;
    bool direct_;  // the direct way first (CSV: no check list)
    DirectReadingRunner directWay_;
    FastReadingRunner fast_;
    ReadingRunner window_;
    std::string checks_;
    RowResults results_;
};

// What one thread needs to run rows: its own box sink (the message-box
// handler is per thread) and runners.
struct SheetWorker {
    SheetWorker(bool exactPath, bool allChecks, char delimiter) : boxes(nullptr), rows(exactPath, allChecks, delimiter)
    {
    }
    BoxSink boxes;
    SheetRowRunner rows;
};

}  // namespace quorelix::cli
