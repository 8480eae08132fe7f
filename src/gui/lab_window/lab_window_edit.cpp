// The lab sheet's edits: rows, cells and the clipboard, and the meter
// panel's fields. Each is one undo step of the document.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>
#include <map>
#include <set>

#include "core/lab/lab_paste.h"
#include "core/lab/lab_statistics.h"
#include "gui/lab_window/lab_meter_panel.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui/lab_window/lab_table_model.h"
#include "gui/lab_window/lab_window.h"

namespace quorelix {
namespace {

// A cell's text as a spreadsheet takes it: tabs and line ends would split it.
QString ClipboardCell(QString text)
{
    return text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
}

}  // namespace

void LabWindow::AddRow()
{
    const std::size_t rows = document_->Content().rows.size();
    document_->EditCells({}, rows + 1, "Add Row");
    const QModelIndex first = model_->index(static_cast<int>(rows), LabTableModel::kP1);
    table_->setFocus();
    table_->setCurrentIndex(first);
    table_->edit(first);
}

void LabWindow::DeleteRows()
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty() && table_->currentIndex().isValid())
        rows.push_back(static_cast<std::size_t>(table_->currentIndex().row()));
    document_->RemoveRows(std::move(rows));
}

void LabWindow::CopyCells()
{
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    // The selection's bounding box, by row, then by visible column.
    std::map<int, std::map<int, QString>> cells;
    std::set<int> columns;
    for (const QModelIndex& index : selected) {
        if (table_->isColumnHidden(index.column())) continue;
        cells[index.row()][index.column()] = ClipboardCell(index.data(Qt::DisplayRole).toString());
        columns.insert(index.column());
    }
    QString text;
    for (const auto& [row, rowCells] : cells) {
        QStringList line;
        for (int column : columns) {
            const auto found = rowCells.find(column);
            line << (found == rowCells.end() ? QString() : found->second);
        }
        text += line.join('\t') + '\n';
    }
    QApplication::clipboard()->setText(text);
}

void LabWindow::CutCells()
{
    CopyCells();
    ClearCells();
}

void LabWindow::ClearCells()
{
    std::vector<LabCellEdit> edits;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        if (index.column() < LabTableModel::kInputColumns)
            edits.push_back({static_cast<std::size_t>(index.row()), index.column(), std::string()});
    document_->EditCells(std::move(edits), document_->Content().rows.size(), "Clear");
}

void LabWindow::PasteCells()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    const QModelIndex current = table_->currentIndex();
    // From the current typed cell; elsewhere (no cell, a computed column) a
    // new row from its first column.
    const bool inTyped = current.isValid() && current.column() < LabTableModel::kInputColumns;
    const std::size_t firstRow = inTyped ? static_cast<std::size_t>(current.row()) : document_->Content().rows.size();
    const LabColumn start = inTyped ? LabCoreColumn(current.column()) : LabColumn::P1;
    const QByteArray utf8 = text.toUtf8();
    const LabPastePlan plan =
        PlanLabPaste(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), start, Meter());
    if (!plan.error.empty()) {
        ShowError(QString::fromStdString(plan.error));
        return;
    }
    std::vector<LabCellEdit> edits;
    edits.reserve(plan.cells.size());
    for (const LabPasteCell& cell : plan.cells)
        edits.push_back({firstRow + cell.row, LabModelColumn(cell.column), cell.text});
    const std::size_t rows = std::max(document_->Content().rows.size(), firstRow + plan.rows);
    document_->EditCells(std::move(edits), rows, "Paste");
    if (plan.named) ShowStatus("The block's first line named its columns: each went to the column of its name.");
}

void LabWindow::SelectAllCells()
{
    table_->setFocus();
    table_->selectAll();
}

void LabWindow::TakeFromMainWindow()
{
    LabDocument content = document_->Content();
    const LabMeter main = host_.Meter();
    // The rows are written again with the main window's separator first.
    ChangeLabSeparator(content, main.separator);
    const std::string nu = content.meter.nu;
    content.meter = main;
    content.meter.nu = nu;
    document_->Replace(std::move(content), "Take from Main Window");
}

void LabWindow::UseWaterSpecificWeight()
{
    if (!Result().water) {
        ShowError("Type a water temperature from 0 to 100 °C first: the specific weight comes from it.");
        return;
    }
    if (Meter().fluid != 0) {
        ShowError("The sheet's fluid is a gas: its Gamma is the gas's density estimate.");
        return;
    }
    LabDocument content = document_->Content();
    // kgf/m³, the first weight unit, with six significant digits.
    content.meter.unitGamma = 1;
    content.meter.Gamma = LabNumberText(Result().water->specificWeight_kgf_m3, content.meter.separator);
    document_->Replace(std::move(content), "Use Water's Specific Weight");
}

void LabWindow::ApplyMeterEdit(LabMeterField field, const QString& value)
{
    LabDocument content = document_->Content();
    LabMeter& meter = content.meter;
    const std::string text = value.toStdString();
    if (field == LabMeterField::Fluid) {
        ChangeLabFluid(meter, value.toInt());
        document_->Replace(std::move(content), "Fluid");
        return;
    }
    if (field == LabMeterField::Separator) {
        if (text.size() == 1) ChangeLabSeparator(content, text[0]);
        document_->Replace(std::move(content), "Decimal Separator");
        return;
    }
    const LabFieldEdit edit = LabFieldEditOf(content, field);
    if (edit.text != nullptr) *edit.text = text;
    if (edit.unit != nullptr) *edit.unit = value.toInt();
    // A gas's Gamma follows its Patm, T and R as in the main window.
    if (edit.estimatesDensity) EstimateLabGasDensity(meter);
    // Typing into one field is one step; each unit picked is a step of its own.
    const QString name = QString::fromUtf8(edit.name);
    document_->Replace(std::move(content), name, edit.text != nullptr ? name : QString());
}

}  // namespace quorelix
