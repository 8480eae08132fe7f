// The lab sheet's file commands: new, open, save, import and export, the
// report, and what happens to unsaved changes when the sheet closes.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "core/errors/error_display.h"
#include "core/lab/lab_columns.h"
#include "core/lab/lab_csv.h"
#include "core/lab/lab_document_file.h"
#include "core/lab/lab_statistics.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_recovery.h"
#include "gui/lab_window/lab_report.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui/lab_window/lab_window.h"
#include "gui/widgets/save_whole_file.h"

namespace quorelix {
namespace {

// Moves a lab sheet between its document and the disk. Opening leads to LoadFile, which tells a
// native sheet from CSV by its content; saving leads through Save or SaveAs to WriteFile. Parsing
// and writing come first and the document's path, saved mark and recovery copy change only after
// they succeed, so a failure leaves the sheet as it was. The bool results matter: MayClose passes
// on Save's answer to decide whether the sheet may go. Exports and printing read the document and
// its result and leave the saved state alone.
constexpr const char* kSheetFilter = "Lab sheets (*.qlab);;All files (*)";
// Opening offers CSV files too, since LoadFile turns them into an import.
constexpr const char* kOpenFilter = "Lab sheets (*.qlab);;CSV files (*.csv);;All files (*)";
constexpr const char* kCsvFilter = "CSV files (*.csv);;All files (*)";

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The whole file, or an error text with the system's reason.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading broke off, so the error state is checked
    // afterwards; otherwise half a file would be parsed as a whole one. An empty file is no error
    // and gives an empty array.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// The rows of a CSV sheet for `content`, whose pressure units follow the
// header's where it names them; `message` says which units were used.
std::vector<LabRow> ReadCsvInto(const QByteArray& bytes, LabDocument& content, QString* message)
{
    // Each unit stays empty unless the header names it.
    LabSheetUnits units;
    std::vector<LabRow> rows = ReadLabSheet(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                            content.meter.separator, nullptr, &units);
    // Units go into `content` before their names are looked up below, so the message tells the
    // units really in force. A header that names only P1 changes unitP1 and leaves unitP2 as the
    // sheet had it.
    if (units.P1) content.meter.unitP1 = *units.P1;
    if (units.P2) content.meter.unitP2 = *units.P2;
    const QString p1 = Utf8(PressureUnitName(content.meter.unitP1));
    const QString p2 = Utf8(PressureUnitName(content.meter.unitP2));
    const QString both = p1 == p2 ? QString("P1 and P2 in %1").arg(p1) : QString("P1 in %1, P2 in %2").arg(p1, p2);
    // One row reads "1 row"; 0 and 5 read "0 rows" and "5 rows".
    const QString rowsText = QString("%1 %2").arg(rows.size()).arg(rows.size() == 1 ? "row" : "rows");
    if (units.P1 && units.P2)
        *message = QString("Imported %1: %2, as the file's header says.").arg(rowsText, both);
    else if (!units.P1 && !units.P2)
        *message = QString("Imported %1: the file names no pressure unit, so they are read as the sheet's: %2.")
                       .arg(rowsText, both);
    else
        *message =
            QString("Imported %1: %2 (the header names one unit; the other is the sheet's).").arg(rowsText, both);
    return rows;
}

}  // namespace

void LabWindow::ShowError(const QString& text)
{
    MessageBoxRequest request;
    request.text = text.toStdString();
    request.title = kApplicationTitle;
    host_.ShowBox(request);
}

QString LabWindow::ExportName(const QString& ending, const QString& untitled) const
{
    // Beside the sheet, named after it: bench3.qlab gives bench3.csv and bench3-report.pdf.
    if (document_->Path().isEmpty()) return untitled;
    const QFileInfo sheet(document_->Path());
    // completeBaseName() drops only the last ending, so run.2.qlab gives run.2.csv. The sheet's
    // folder is kept in the result, which makes the dialog suggest that place.
    return sheet.dir().filePath(sheet.completeBaseName() + ending);
}

// Callers take an empty result as a cancelled dialog and stop without a message.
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

void LabWindow::NewSheet()
{
    sheets_.NewSheet();
}

void LabWindow::OpenSheet()
{
    const QString path = AskFile(true, "Open Lab Sheet", kOpenFilter, QString());
    if (path.isEmpty()) return;
    // A pristine window takes the file itself; otherwise a new sheet does, so the work in this one
    // is not replaced.
    LabWindow* target = IsPristine() ? this : sheets_.NewSheet();
    // If loading fails, the sheet made just for this file is closed again; this window stays open
    // in any case. LoadFile has already shown the reason.
    if (!target->LoadFile(path) && target != this) target->CloseDiscarding();
}

bool LabWindow::LoadFile(const QString& path)
{
    QString reason;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, &reason);
    if (!bytes) {
        ShowError(QString("Cannot open the lab sheet %1: %2").arg(path, reason));
        return false;
    }
    // The view borrows from `bytes`, which lives until the method returns.
    const std::string_view text(bytes->constData(), static_cast<size_t>(bytes->size()));
    if (IsLabDocumentText(text)) {
        try {
            // Reading comes before the undo stack is cleared: it throws on a bad file, and by then
            // nothing of the present sheet has been lost.
            LabDocument content = ReadLabDocument(text);
            // A file is a new start: no undo back into the sheet it replaced.
            document_->UndoStack()->clear();
            document_->SetContent(std::move(content));
            // The absolute path keeps later saves on the same file even if the working directory
            // changes.
            document_->SetPath(QFileInfo(path).absoluteFilePath());
            // The mark comes after the content and path are in place, so it is the loaded state
            // that counts as saved.
            document_->MarkSaved();
            AddRecentFile(path);
            return true;
        } catch (const LabDocumentError& error) {
            ShowError(QString("Cannot open the lab sheet %1: %2").arg(path, Utf8(error.what())));
            return false;
        }
    }
    // A CSV sheet comes in as an import into an untitled sheet: saving it
    // never writes the sheet's format over the CSV file.
    return ImportCsvBytes(*bytes, path);
}

// Works on a copy of the document and hands it back in one Replace, so rows and pressure units
// change together and a single undo takes both back. The rest of the meter stays, and so does the
// document's path. An unreadable sheet throws before Replace is reached.
bool LabWindow::ImportCsvBytes(const QByteArray& bytes, const QString& path)
{
    try {
        LabDocument content = document_->Content();
        QString message;
        content.rows = ReadCsvInto(bytes, content, &message);
        document_->Replace(std::move(content), "Import CSV");
        ShowStatus(message);
        return true;
    } catch (const LabSheetError& error) {
        // The sheet stays as it was.
        ShowError(QString("Cannot read the CSV sheet %1: %2").arg(path, Utf8(error.Message())));
        return false;
    }
}

// All that follows a save waits for SaveWholeFile to succeed. After a failure the document keeps
// its old path and its unsaved changes, and the recovery copy is still there.
bool LabWindow::WriteFile(const QString& path)
{
    QString reason;
    if (!SaveWholeFile(path, QByteArray::fromStdString(WriteLabDocument(document_->Content())), &reason)) {
        // An earlier "Saved" must not stand beside a save that failed.
        ShowStatus(QString("Not saved: %1").arg(reason));
        ShowError(QString("Cannot save the lab sheet to %1: %2").arg(path, reason));
        return false;
    }
    document_->SetPath(QFileInfo(path).absoluteFilePath());
    document_->MarkSaved();
    // Only now is the content on disk in its own file, so the recovery copy can go.
    recovery_->Remove();
    AddRecentFile(path);
    ShowStatus(QString("Saved %1").arg(path));
    return true;
}

// False means nothing was saved, whether the user cancelled the dialog or the write failed;
// MayClose relies on this to keep the sheet open.
bool LabWindow::Save()
{
    if (document_->Path().isEmpty()) return SaveAs();
    return WriteFile(document_->Path());
}

bool LabWindow::SaveAs()
{
    QString name = document_->Path().isEmpty() ? QString("lab-sheet") + kLabDocumentExtension : document_->Path();
    QString path = AskFile(false, "Save Lab Sheet", kSheetFilter, name);
    if (path.isEmpty()) return false;
    // Only a name without any ending gets the sheet's own: "bench3" is completed, while
    // "bench3.txt" is used as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += kLabDocumentExtension;
    return WriteFile(path);
}

// Unlike OpenSheet, this brings the rows into this window's sheet even when it already holds work;
// undo takes them back.
void LabWindow::ImportCsv()
{
    const QString path = AskFile(true, "Import CSV", kCsvFilter, QString());
    if (path.isEmpty()) return;
    QString reason;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, &reason);
    if (!bytes) {
        ShowError(QString("Cannot open the CSV sheet %1: %2").arg(path, reason));
        return;
    }
    // The result can be ignored, as ImportCsvBytes shows its own error.
    ImportCsvBytes(*bytes, path);
}

// An export neither sets the document's path nor marks it saved, so a sheet with unsaved changes
// still asks before closing.
void LabWindow::ExportCsv()
{
    const QString path = AskFile(false, "Export CSV", kCsvFilter, ExportName(".csv", "lab-sheet.csv"));
    if (path.isEmpty()) return;
    QString reason;
    if (!SaveWholeFile(path, QByteArray::fromStdString(ExportLabSheet(document_->Content().rows, Meter())), &reason))
        ShowError(QString("Cannot write %1: %2").arg(path, reason));
}

void LabWindow::ExportReport()
{
    const QString path =
        AskFile(false, "Export Report", "PDF documents (*.pdf)", ExportName("-report.pdf", "lab-report.pdf"));
    if (path.isEmpty()) return;
    const LabDocument& content = document_->Content();
    const LabReportInput input{content, Result(), QDate::currentDate()};
    if (QString error; !WriteLabReport(input, path, &error)) ShowError(error);
}

void LabWindow::PrintReport()
{
    QPrinter printer;
    printer.setDocName(document_->DisplayName());
    // The dialog writes the user's choices into `printer`, so it must be accepted before the
    // report is painted there.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const LabDocument& content = document_->Content();
    const LabReportInput input{content, Result(), QDate::currentDate()};
    if (!PaintLabReport(input, printer)) ShowError("The report could not be printed.");
}

void LabWindow::UseMeanC()
{
    // meanC is empty when no row is used, and dereferencing it then would be undefined.
    if (!Result().summary.meanC) {
        ShowError("The mean C is undefined: no row of the sheet is used.");
        return;
    }
    host_.UseDischargeCoefficient(*Result().summary.meanC);
}

void LabWindow::ExportPlot(LabPlotKind kind)
{
    // A sheet bench3.qlab and a plot file name of flow-plot.png suggest bench3-flow-plot.png; an
    // untitled sheet suggests the plot's name alone.
    const QString name = ExportName("-" + LabPlotFileName(kind), LabPlotFileName(kind));
    const QString path = AskFile(false, "Export Plot", "PNG image (*.png);;SVG drawing (*.svg)", name);
    if (path.isEmpty()) return;
    if (QString reason; !ExportLabPlot(path, kind, Result(), Meter().separator, &reason))
        ShowError(QString("Cannot write %1: %2").arg(path, reason));
}

// True lets the sheet go, false keeps it. An unmodified sheet passes without a question.
bool LabWindow::MayClose()
{
    if (!document_->IsModified()) return true;
    QuestionBoxRequest question;
    question.title = kApplicationTitle;
    question.text =
        QString("Save the changes to the lab sheet \"%1\" before closing?").arg(document_->DisplayName()).toStdString();
    question.details = "If you don't save them, your changes will be lost.";
    question.answers = {BoxAnswer::Save, BoxAnswer::Discard, BoxAnswer::Cancel};
    question.defaultAnswer = BoxAnswer::Save;
    question.escapeAnswer = BoxAnswer::Cancel;
    // The window comes to the front first, so that with several sheets open the user sees which
    // one the question is about.
    raise();
    activateWindow();
    switch (host_.Ask(question)) {
        case BoxAnswer::Save:
            // Choosing Save is not enough to close: a cancelled file dialog or a failed write
            // returns false and the sheet stays.
            return Save();
        case BoxAnswer::Discard:
            return true;
        // Cancel and any answer not offered keep the sheet open, the choice that loses nothing.
        default:
            return false;
    }
}

void LabWindow::MarkRestored(const QString& originPath)
{
    // The origin path becomes the document's own: Save writes there and exports are named after
    // it. When it is empty, the sheet is untitled and Save asks for a name.
    document_->SetPath(originPath);
    document_->MarkRestored();
    ScheduleRecoveryWrite();
}

}  // namespace quorelix
