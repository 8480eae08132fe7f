// A block pasted into the lab sheet: tab-separated lines as a spreadsheet
// copies them. When the first line names columns ("P1  P2  volume  time
// note", with or without units) each cell goes to the column its name says;
// otherwise the cells fill the typed columns from the one the paste starts
// in, in the table's order (P1, P2, volume, time, Q, note).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/lab/lab_sheet.h"

namespace quorelix {

struct LabPasteCell {
    std::size_t row;  // 0 for the block's first line of readings
    LabColumn column;
    std::string text;
};

struct LabPastePlan {
    std::vector<LabPasteCell> cells;  // in the block's order
    std::size_t rows = 0;             // lines of readings in the block
    bool named = false;               // the first line named the columns
    // Why nothing can be pasted, for a box; empty when the plan can be applied.
    // E.g. "The block has 6 columns, but from P2 on the sheet has 5 typed
    // columns: nothing was pasted.", "The block's P1 is in mmHg, the sheet's
    // in mmH2O: set the sheet's P1 unit first, nothing was pasted."
    std::string error;
};

// Plans `text` pasted with its first cell in `start` (a typed column; ignored
// for a named block) into a sheet of `meter`. Line ends may be \n or \r\n; a
// last empty line is no row.
LabPastePlan PlanLabPaste(std::string_view text, LabColumn start, const LabMeter& meter);

// The typed columns in the table's order.
inline constexpr LabColumn kLabTypedColumns[] = {LabColumn::P1,   LabColumn::P2,       LabColumn::Volume,
                                                 LabColumn::Time, LabColumn::FlowRate, LabColumn::Note};

}  // namespace quorelix
