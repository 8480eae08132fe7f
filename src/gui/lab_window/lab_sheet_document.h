// One open lab sheet as a document: its content (meter, rows, title, notes),
// the file it belongs to and its undo history. Every change goes through an
// undo command (lab_edit_commands.h), so the history, the modified mark and
// the recovery file all follow from the stack.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <vector>

#include "core/lab/lab_document.h"
#include "core/lab/lab_sheet_result.h"

namespace quorelix {

// One typed cell's new text; the row may lie beyond the sheet's end when the
// edit also appends rows.
struct LabCellEdit {
    std::size_t row;
    int column;  // LabTableModel's typed column, kP1 ... kNote
    std::string text;
};

class LabSheetDocument : public QObject {
    Q_OBJECT
public:
    explicit LabSheetDocument(LabDocument content, QObject* parent = nullptr);
    ~LabSheetDocument() override;

    const LabDocument& Content() const { return content_; }
    QUndoStack* UndoStack() { return &undo_; }

    // Edits, each one step of the history named `name` ("Paste", "Typing").
    // Cells: the rows grow to `rowCount` when it is larger than today's.
    void EditCells(std::vector<LabCellEdit> edits, std::size_t rowCount, const QString& name);
    void RemoveRows(std::vector<std::size_t> rows);
    // The whole content replaced (an import, a meter field, the separator).
    // Steps with the same non-empty `mergeKey` in a row merge into one, so
    // typing into one field is one step.
    void Replace(LabDocument content, const QString& name, const QString& mergeKey = {});

    // The file the sheet was opened from or saved to; empty: "Untitled".
    const QString& Path() const { return path_; }
    void SetPath(const QString& path);
    QString DisplayName() const;

    bool IsModified() const { return !undo_.isClean() || restored_; }
    // After a save: the present content is what the file holds.
    void MarkSaved();
    // A sheet brought back from a recovery file: modified, though no step of
    // this session's history made it so.
    void MarkRestored();

    // For the undo commands only: put content in place and tell the views.
    void SetContent(LabDocument content);
    void SetCells(const std::vector<LabCellEdit>& edits, std::size_t rowCount);
    // `origins`: where each new row was before (lab_sheet_result.h).
    void SetRows(std::vector<LabRow> rows, LabRowOrigins origins);

signals:
    // The content changed: recompute and show it again. `origins` says where
    // each row was before; empty when every row kept its index.
    void ContentChanged(const quorelix::LabRowOrigins& origins);
    // The modified mark or the file's name changed.
    void StatusChanged();

private:
    LabDocument content_;
    QUndoStack undo_;
    QString path_;
    bool restored_ = false;
};

}  // namespace quorelix
