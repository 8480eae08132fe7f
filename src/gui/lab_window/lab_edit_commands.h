// The lab sheet's undo steps: typed or pasted cells (only the cells they
// touch are kept), and any other change as the content before and after.
#pragma once

#include <QUndoCommand>
#include <vector>

#include "gui/lab_window/lab_sheet_document.h"

namespace quorelix {

class LabCellsCommand : public QUndoCommand {
public:
    LabCellsCommand(LabSheetDocument& document, std::vector<LabCellEdit> edits, std::size_t rowCount,
                    const QString& name);
    void redo() override;
    void undo() override;

private:
    LabSheetDocument& document_;
    std::vector<LabCellEdit> after_;
    std::vector<LabCellEdit> before_;
    std::size_t rowsBefore_;
    std::size_t rowsAfter_;
};

class LabRemoveRowsCommand : public QUndoCommand {
public:
    LabRemoveRowsCommand(LabSheetDocument& document, std::vector<std::size_t> rows);
    void redo() override;
    void undo() override;

private:
    LabSheetDocument& document_;
    std::vector<std::size_t> positions_;  // ascending, each within the sheet
    std::vector<LabRow> removed_;         // the rows at those positions
};

class LabContentCommand : public QUndoCommand {
public:
    LabContentCommand(LabSheetDocument& document, LabDocument after, const QString& name, const QString& mergeKey);
    void redo() override;
    void undo() override;
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    LabSheetDocument& document_;
    LabDocument before_;
    LabDocument after_;
    QString mergeKey_;
};

}  // namespace quorelix
