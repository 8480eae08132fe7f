// The Project menu's lab sheet and report commands. The lab sheet, the PDF
// and the printing live in the lab module, loaded on the first of these
// commands; Save Report writes the panel's text and needs no module.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "core/errors/error_display.h"
#include "core/errors/message_box.h"
#include "core/lab/lab_sheet.h"
#include "core/lab/lab_statistics.h"
#include "core/state/entry_fields.h"
#include "gui/lab_window/lab_module.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/meter_drawing.h"
#include "gui/widgets/save_whole_file.h"
#include "gui/widgets/window_fonts.h"

namespace quorelix {
namespace {

// The main window as the lab module sees it.
class Form1LabHost : public LabHost {
public:
    // Keeps a reference only, so the form must outlive the host.
    explicit Form1LabHost(TForm1& form) : form_(form) {}

    LabMeter Meter() const override { return LabMeterFromForm(form_); }
    void UseDischargeCoefficient(double value) override
    {
        // The number is written with the form's own decimal separator, so the entry reads like one
        // typed by the user. SetEntryText leaves the field alone when the text is the same.
        form_.SetEntryText(Entry::C, LabNumberText(value, form_.DecimalSeparator()));
    }
    void ShowBox(const MessageBoxRequest& request) override { ShowMessageBox(request); }
    BoxAnswer Ask(const QuestionBoxRequest& request) override { return AskQuestion(request); }
    QString AskFile(const FileDialogRequest& request) override { return AskFileName(request); }
    // close() passes through closeEvent, so a quit asked for by the module can still be refused by
    // CloseAllSheets, and the window then stays open.
    void Quit() override { form_.close(); }

private:
    TForm1& form_;
};

// The menu owns the new action; the pointer the form keeps must not be deleted.
QAction* MenuItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// For failures reported as text and not thrown: the command shows its box and returns normally.
void ShowError(const QString& text)
{
    MessageBoxRequest request;
    request.text = text.toStdString();
    request.title = kApplicationTitle;
    ShowMessageBox(request);
}

}  // namespace

// Needs Project1 to be built already. These actions are wired here and not in Connect, through the
// same dispatch.
void TForm1::BuildReportMenu()
{
    // After the existing items, in two groups: the sheet, then the reading's documents.
    Project1->addSeparator();
    LabSheet1 = MenuItem(Project1, "LabSheet1", "Lab Sheet...");
    Project1->addSeparator();
    SaveReport1 = MenuItem(Project1, "SaveReport1", "Save Report...");
    ExportPdf1 = MenuItem(Project1, "ExportPdf1", "Export PDF...");
    Print1 = MenuItem(Project1, "Print1", "Print...");
    Print1->setShortcut(QKeySequence::Print);
    connect(LabSheet1, &QAction::triggered, this, [this] { DispatchEvent([this] { LabSheet1Click(); }); });
    connect(SaveReport1, &QAction::triggered, this, [this] { DispatchEvent([this] { SaveReport1Click(); }); });
    connect(ExportPdf1, &QAction::triggered, this, [this] { DispatchEvent([this] { ExportPdf1Click(); }); });
    connect(Print1, &QAction::triggered, this, [this] { DispatchEvent([this] { Print1Click(); }); });
}

// Returns the one module of this form, loading it if needed. After a failure the user has already
// seen the reason, so callers just stop on nullptr. lab_ then stays empty, which makes the next
// command try again and lets closeEvent skip the module.
LabModule* TForm1::Lab()
{
    if (lab_) return lab_.get();
    // The host comes first and is held by the form, because the factory is given a pointer to it.
    labHost_ = std::make_unique<Form1LabHost>(*this);
    QString error;
    lab_ = CreateLabModule(*labHost_, &error);
    if (!lab_) {
        ShowError(error);
        return nullptr;
    }
    return lab_.get();
}

void TForm1::LabSheet1Click()
{
    if (LabModule* lab = Lab()) lab->ShowLabSheet();
}

// Copies what the window shows at this moment, without calculating anything, so the module gets
// plain values and need not read the controls.
ReadingReport TForm1::CurrentReading() const
{
    ReadingReport report;
    report.title = windowTitle();
    report.drawing = DrawMeterImage();
    report.fluid = cb_fluid->currentText();
    // The entries that apply to the fluid, in the table's order, with their units.
    for (const EntryFieldRow& row : kEntryFields) {
        const QLineEdit* field = Field(row.entry);
        // EnableRowsOf disables the rows of the fluid not chosen, so with a gas the liquid rows
        // are left out here.
        if (!field->isEnabled()) continue;
        QString value = field->text();
        // An entry without a selector keeps its bare number; with one, 12 and a selector text of "
        // psi" become "12 psi".
        if (const QComboBox* selector = selectors_[static_cast<size_t>(row.entry)])
            value += " " + selector->currentText().trimmed();
        // The length is passed along with the pointer, so the symbol need not end in a null
        // character.
        report.inputs.emplace_back(QString::fromUtf8(row.symbol.data(), static_cast<qsizetype>(row.symbol.size())),
                                   value);
    }
    report.panel = Sonuc->toPlainText();
    report.panelFontFamily = PanelFont().family();
    // Splitting an empty string would give a list with one empty line, so no checks must leave the
    // list empty. Two checks, "a\nb", give two lines.
    if (!checksList_.empty()) report.checks = QString::fromStdString(checksList_).split('\n');
    // Empty when the last Calculate failed or gave no flowing mass, since ShowFlowingMass clears
    // the note first.
    report.flowingMass = QString::fromStdString(flowingNote_);
    report.date = QDateTime::currentDateTime();
    return report;
}

void TForm1::SaveReport1Click()
{
    const QString path = AskFileName({FileDialogRequest::Mode::Save, "Save Report", "Text files (*.txt);;All files (*)",
                                      "quorelix-report.txt", this});
    // An empty path ends the command without a message.
    if (path.isEmpty()) return;
    QByteArray text = Sonuc->toPlainText().toUtf8();
    // Ends the last line, so the break that starts the note below gives one blank line between
    // results and note. An empty panel is saved as a single line break.
    if (!text.endsWith('\n')) text.append('\n');
    // A gas's flowing-mass note under the results, as quorelix-cli writes it.
    if (!flowingNote_.empty())
        text.append("\nnote: ").append(flowingNote_.data(), qsizetype(flowingNote_.size())).append('\n');
    // Both values go into one arg call, which fills the places in one pass; with chained calls a
    // "%2" inside the path would be replaced by the reason.
    if (QString reason; !SaveWholeFile(path, text, &reason))
        ShowError(QString("Cannot write %1: %2").arg(path, reason));
}

void TForm1::ExportPdf1Click()
{
    const QString path = AskFileName(
        {FileDialogRequest::Mode::Save, "Export PDF", "PDF documents (*.pdf)", "quorelix-reading.pdf", this});
    if (path.isEmpty()) return;
    // Asked for only after a file is chosen, so a cancelled dialog does not load the module.
    LabModule* lab = Lab();
    if (lab == nullptr) return;
    if (QString error; !lab->ExportReadingPdf(CurrentReading(), path, &error)) ShowError(error);
}

void TForm1::Print1Click()
{
    // The reading is collected only once the module is there; otherwise Lab() has shown why.
    if (LabModule* lab = Lab()) lab->PrintReading(CurrentReading(), this);
}

}  // namespace quorelix
