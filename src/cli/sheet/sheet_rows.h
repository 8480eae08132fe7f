// Running the readings of a sheet's rows: the direct way (direct_way.h), and
// the window's way for the rows it leaves and for every row with --window-way;
// both give the sheet the same results.
#pragma once

#include <string>

#include "cli/output/box_sink.h"
#include "cli/reading/window_way.h"
#include "cli/sheet/direct_way.h"

namespace quorelix::cli {

class SheetRowRunner {
public:
    // `allChecks`: the results keep every check with its texts (JSON);
    // `delimiter`: the CSV output's.
    SheetRowRunner(bool windowWay, bool allChecks, char delimiter)
        : windowWayOnly_(windowWay), direct_(delimiter, allChecks), flowing_(delimiter)
    {
    }

    // Does the reading, every box going through ShowMessageBox and `boxes`
    // quoting the window's form. The results point into this runner until
    // the next Run.
    const RowResults& Run(const Reading& reading, BoxSink& boxes);

private:
    bool windowWayOnly_;
    DirectWayRunner direct_;
    WindowWayRunner window_;
    FlowingCells flowing_;
    std::string checks_;
    RowResults results_;
};

// What one thread needs to run rows: its own box sink (the message-box
// handler is per thread) and runners.
struct SheetWorker {
    SheetWorker(bool windowWay, bool allChecks, char delimiter) : boxes(nullptr), rows(windowWay, allChecks, delimiter)
    {
    }
    BoxSink boxes;
    SheetRowRunner rows;
};

}  // namespace quorelix::cli
