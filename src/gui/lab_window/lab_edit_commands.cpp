// The lab sheet's undo steps.
#include "gui/lab_window/lab_edit_commands.h"

#include "gui/lab_window/lab_table_model.h"

namespace quorelix {

// Each undo step keeps what it needs to go both ways and hands the document a finished state. A
// cell edit saves the old cells, a removal keeps copies of the removed rows and rebuilds the row
// list, and a content change holds two whole documents. A step must therefore be built while the
// document is still in its old state; the undo stack's push then calls redo to make the change for
// the first time.
LabCellsCommand::LabCellsCommand(LabSheetDocument& document, std::vector<LabCellEdit> edits, std::size_t rowCount,
                                 const QString& name)
    : QUndoCommand(name),
      document_(document),
      after_(std::move(edits)),
      rowsBefore_(document.Content().rows.size()),
      rowsAfter_(rowCount)
{
    // What each touched cell held; a cell of an appended row held nothing.
    const std::vector<LabRow>& rows = document.Content().rows;
    // Walks after_ because edits has been moved from. With 5 rows, a paste into rows 4 to 6 saves
    // only row 4, and undo passes a row count of 5.
    for (const LabCellEdit& edit : after_)
        if (edit.row < rows.size()) before_.push_back({edit.row, edit.column, LabCell(rows[edit.row], edit.column)});
}

void LabCellsCommand::redo()
{
    document_.SetCells(after_, rowsAfter_);
}

void LabCellsCommand::undo()
{
    document_.SetCells(before_, rowsBefore_);
}

LabRemoveRowsCommand::LabRemoveRowsCommand(LabSheetDocument& document, std::vector<std::size_t> rows)
    : QUndoCommand(rows.size() == 1 ? "Delete Row" : "Delete Rows"), document_(document), positions_(std::move(rows))
{
    for (std::size_t row : positions_) removed_.push_back(document.Content().rows[row]);
}

void LabRemoveRowsCommand::redo()
{
    std::vector<LabRow> rows;
    // Each origin is the row's index before the change: removing rows 1 and 3 of 5 gives 0, 2, 4.
    LabRowOrigins origins;
    const std::vector<LabRow>& all = document_.Content().rows;
    rows.reserve(all.size() - positions_.size());
    origins.reserve(all.size() - positions_.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (next < positions_.size() && positions_[next] == i) {
            ++next;
        } else {
            rows.push_back(all[i]);
            origins.push_back(i);
        }
    }
    document_.SetRows(std::move(rows), std::move(origins));
}

void LabRemoveRowsCommand::undo()
{
    std::vector<LabRow> rows;
    LabRowOrigins origins;
    const std::vector<LabRow>& kept = document_.Content().rows;
    rows.reserve(kept.size() + positions_.size());
    origins.reserve(kept.size() + positions_.size());
    std::size_t next = 0;
    std::size_t k = 0;
    while (k < kept.size() || next < positions_.size()) {
        // rows.size() is the old index of the row to be placed next. With positions 1 and 3 and 3
        // rows kept, the origins become 0, new, 1, new, 2. Once the kept rows run out, the removed
        // ones still left follow.
        if (next < positions_.size() && (positions_[next] == rows.size() || k == kept.size())) {
            rows.push_back(removed_[next++]);
            origins.push_back(kLabNewRow);
        } else {
            origins.push_back(k);
            rows.push_back(kept[k++]);
        }
    }
    document_.SetRows(std::move(rows), std::move(origins));
}

LabContentCommand::LabContentCommand(LabSheetDocument& document, LabDocument after, const QString& name,
                                     const QString& mergeKey)
    : QUndoCommand(name),
      document_(document),
      before_(document.Content()),
      after_(std::move(after)),
      mergeKey_(mergeKey)
{
}

void LabContentCommand::redo()
{
    document_.SetContent(after_);
}

void LabContentCommand::undo()
{
    document_.SetContent(before_);
}

bool LabContentCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const LabContentCommand*>(other);
    if (next->mergeKey_ != mergeKey_) return false;
    // before_ stays as it is, so one undo goes back past the whole run of merged edits.
    after_ = next->after_;
    return true;
}

}  // namespace quorelix
