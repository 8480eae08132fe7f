// The lab sheet document.
#include "gui/lab_window/lab_sheet_document.h"

#include <QFileInfo>
#include <algorithm>

#include "gui/lab_window/lab_edit_commands.h"
#include "gui/lab_window/lab_table_model.h"

namespace quorelix {

// Holds the sheet's content and turns each change into a command on the undo stack. EditCells,
// RemoveRows and Replace first drop whatever would change nothing, then push a command, which
// QUndoStack runs at once. The commands put content in place through SetContent, SetCells and
// SetRows, and these emit ContentChanged for the views.
LabSheetDocument::LabSheetDocument(LabDocument content, QObject* parent) : QObject(parent), content_(std::move(content))
{
    connect(&undo_, &QUndoStack::cleanChanged, this, &LabSheetDocument::StatusChanged);
}

LabSheetDocument::~LabSheetDocument()
{
    // The stack says it became clean as it is destroyed: nobody is to hear it.
    undo_.blockSignals(true);
}

void LabSheetDocument::EditCells(std::vector<LabCellEdit> edits, std::size_t rowCount, const QString& name)
{
    // An edit never shortens the sheet; only RemoveRows and Replace can.
    rowCount = std::max(rowCount, content_.rows.size());
    std::erase_if(edits, [this](const LabCellEdit& edit) {
        return edit.row < content_.rows.size() && LabCell(content_.rows[edit.row], edit.column) == edit.text;
    });
    if (edits.empty() && rowCount == content_.rows.size()) return;
    undo_.push(new LabCellsCommand(*this, std::move(edits), rowCount, name));
}

void LabSheetDocument::RemoveRows(std::vector<std::size_t> rows)
{
    // LabRemoveRowsCommand gets rising, distinct rows that exist: in a sheet of 6 rows, {5, 2, 2,
    // 9} becomes {2, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [this](std::size_t row) { return row >= content_.rows.size(); });
    if (rows.empty()) return;
    undo_.push(new LabRemoveRowsCommand(*this, std::move(rows)));
}

void LabSheetDocument::Replace(LabDocument content, const QString& name, const QString& mergeKey)
{
    // Pushing an equal content would add an empty step and throw away the steps that can still be
    // redone.
    if (content == content_) return;
    undo_.push(new LabContentCommand(*this, std::move(content), name, mergeKey));
}

void LabSheetDocument::SetPath(const QString& path)
{
    path_ = path;
    emit StatusChanged();
}

QString LabSheetDocument::DisplayName() const
{
    return path_.isEmpty() ? QString("Untitled") : QFileInfo(path_).fileName();
}

void LabSheetDocument::MarkSaved()
{
    // Cleared before setClean, whose signal leads listeners to ask IsModified.
    restored_ = false;
    undo_.setClean();
    // A restored sheet without steps is already clean, so setClean alone would signal nothing.
    emit StatusChanged();
}

void LabSheetDocument::MarkRestored()
{
    restored_ = true;
    emit StatusChanged();
}

void LabSheetDocument::SetContent(LabDocument content)
{
    content_ = std::move(content);
    emit ContentChanged({});
}

void LabSheetDocument::SetCells(const std::vector<LabCellEdit>& edits, std::size_t rowCount)
{
    // Resized first, so that edits can fill rows just added.
    content_.rows.resize(rowCount);
    for (const LabCellEdit& edit : edits)
        if (edit.row < rowCount) LabCell(content_.rows[edit.row], edit.column) = edit.text;
    emit ContentChanged({});
}

void LabSheetDocument::SetRows(std::vector<LabRow> rows, LabRowOrigins origins)
{
    content_.rows = std::move(rows);
    emit ContentChanged(origins);
}

}  // namespace quorelix
