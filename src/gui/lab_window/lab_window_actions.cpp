// The lab sheet's commands: rows, the clipboard, the sheet file, the mean C
// for the main window, and the exports.
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSaveFile>
#include <QTableView>
#include <set>

#include "core/csv/csv_reader.h"
#include "core/lab/lab_csv.h"
#include "core/lab/lab_statistics.h"
#include "core/platform/error_display.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_report.h"
#include "gui/lab_window/lab_table_model.h"
#include "gui/lab_window/lab_window.h"

namespace quorelix {
namespace {

// Runs the lab sheet window's commands. Row commands and the clipboard change the table model;
// opening and saving turn its rows from and into CSV text with the decimal separator held in
// meter_. The mean C and the exports read result_ as it stands and compute nothing here. File
// dialogs and message boxes go through host_, and an empty path from AskFile means the user gave
// up, so each command then ends silently.
constexpr const char* kSheetFilter = "Lab sheets (*.csv);;All files (*)";

}  // namespace

void LabWindow::ShowError(const QString& text)
{
    MessageBoxRequest request;
    request.text = text.toStdString();
    request.title = kApplicationTitle;
    host_.ShowBox(request);
}

QString LabWindow::AskFile(bool open, const QString& title, const QString& filter, const QString& name)
{
    FileDialogRequest request;
    request.mode = open ? FileDialogRequest::Mode::Open : FileDialogRequest::Mode::Save;
    request.title = title;
    request.filter = filter;
    request.suggestedName = name;
    request.parent = this;
    return host_.AskFile(request);
}

// The appended row is the last one, so its index is the new row count less one: a sheet of 4 rows
// counts 5 after the append, and the cell editor opens in row index 4.
void LabWindow::AddRow()
{
    model_->AppendRow();
    const QModelIndex first = model_->index(model_->rowCount() - 1, LabTableModel::kP1);
    table_->setCurrentIndex(first);
    table_->edit(first);
}

// The selection lists cells, not rows, so three selected cells of row 2 put 2, 2, 2 in the list,
// in no promised order; RemoveRowsAt has to cope with both. The current cell's row counts only
// when nothing is selected.
void LabWindow::DeleteRows()
{
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows.push_back(index.row());
    if (rows.empty() && table_->currentIndex().isValid()) rows.push_back(table_->currentIndex().row());
    model_->RemoveRowsAt(std::move(rows));
}

// A new row starts at index rowCount(), one past the last: with 5 rows and the cursor in a
// computed column, the block begins at row 5.
void LabWindow::PasteRows()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    const QModelIndex current = table_->currentIndex();
    // From the current typed cell; elsewhere (no cell, a computed column) a
    // new row from its first column.
    if (current.isValid() && current.column() < LabTableModel::kInputColumns)
        model_->PasteBlock(current.row(), current.column(), text);
    else
        model_->PasteBlock(model_->rowCount(), LabTableModel::kP1, text);
}

void LabWindow::OpenSheet()
{
    const QString path = AskFile(true, "Open Lab Sheet", kSheetFilter, QString());
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QString("Cannot open %1: %2").arg(path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    try {
        // The text is parsed into a local list first, and the model is touched only after that
        // succeeds. The view points into `bytes`, which must therefore outlive the call.
        std::vector<LabRow> rows =
            ReadLabSheet(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), meter_.separator);
        model_->SetRows(std::move(rows));
    } catch (const LabSheetError& error) {
        // The table stays as it was.
        ShowError(QString("Cannot read the lab sheet %1: %2")
                      .arg(QFileInfo(path).fileName(), QString::fromStdString(error.Message())));
    }
}

void LabWindow::SaveSheet()
{
    const QString path = AskFile(false, "Save Lab Sheet", kSheetFilter, "lab-sheet.csv");
    if (path.isEmpty()) return;
    const std::string text = WriteLabSheet(model_->Rows(), meter_.separator);
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit(), so
    // a failed open or write leaves an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit())
        ShowError(QString("Cannot write %1: %2").arg(path, file.errorString()));
}

void LabWindow::UseMeanC()
{
    // meanC is empty when no row is used, so it must be tested before it is dereferenced below.
    if (!result_.summary.meanC) {
        ShowError("The mean C is undefined: no row of the sheet is used.");
        return;
    }
    // The coefficient travels as text in the sheet's decimal separator.
    host_.UseDischargeCoefficient(QString::fromStdString(LabNumberText(*result_.summary.meanC, meter_.separator)));
}

void LabWindow::ExportPlot(LabPlotKind kind)
{
    const QString name = kind == LabPlotKind::Flow ? "flow-plot.png" : "coefficient-plot.png";
    const QString path = AskFile(false, "Export Plot", "PNG image (*.png);;SVG drawing (*.svg)", name);
    if (path.isEmpty()) return;
    if (!ExportLabPlot(path, kind, result_, meter_.separator)) ShowError(QString("Cannot write %1").arg(path));
}

void LabWindow::ExportReport()
{
    const QString path = AskFile(false, "Export Report", "PDF documents (*.pdf)", "lab-report.pdf");
    if (path.isEmpty()) return;
    // The report is dated with the day of the export, not with a date kept in the sheet.
    LabReportInput input{meter_, model_->Rows(), result_, QDate::currentDate()};
    if (QString error; !WriteLabReport(input, path, &error)) ShowError(error);
}

}  // namespace quorelix
