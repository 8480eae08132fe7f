// The module's factory and the object behind LabModule: it keeps every open
// sheet window.
#include "gui/lab_window/lab_module.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/errors/error_display.h"
#include "core/lab/lab_document_file.h"
#include "gui/lab_window/lab_recovery.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui/lab_window/lab_window.h"
#include "gui/lab_window/reading_report.h"

namespace quorelix {
namespace {

// Runs the lab sheets of one program instance and carries out its requests to print or export a
// reading. Sheets enter through Add, either new with the host's current meter or restored by Offer
// from a recovery file, and leave through SheetClosed, which moves them from windows_ to closed_
// until their posted deletion runs. Closing the program and ending the session share AskAboutEach,
// so a single refusal stops either one. Both lists hold raw windows that this object deletes at
// its own end, and every question or message goes through the host.
class LabModuleImpl : public LabModule, public LabSheets {
public:
    explicit LabModuleImpl(LabHost& host) : host_(host) {}
    ~LabModuleImpl() override
    {
        // Windows still open here belong to a program ending without having
        // closed them: their recovery files stay for the next start.
        for (LabWindow* window : windows_) delete window;
        // A window whose posted deletion has already run reads as null here, and deleting null
        // does nothing; one still waiting is deleted now, which also drops its pending event.
        for (const QPointer<LabWindow>& window : closed_) delete window.data();
    }

    void ShowLabSheet() override
    {
        LabWindow* window = windows_.empty() ? NewSheet() : windows_.back();
        window->show();
        window->raise();
        window->activateWindow();
    }

    bool CloseAllSheets() override
    {
        if (!AskAboutEach()) return false;
        // The loop walks a copy because a closing window reports to SheetClosed, which erases it
        // from windows_ and would invalidate the iterators.
        for (LabWindow* window : std::vector<LabWindow*>(windows_)) window->CloseDiscarding();
        return true;
    }

    bool ConfirmSessionEnd() override { return AskAboutEach(); }

    void OfferRecovery() override
    {
        // Each entry is taken by non-const reference because Offer may move its lock out.
        for (RecoveredSheet& sheet : FindRecoveredSheets()) Offer(sheet);
    }

    bool ExportReadingPdf(const ReadingReport& report, const QString& path, QString* error) override
    {
        return WriteReadingPdf(report, path, error);
    }

    void PrintReading(const ReadingReport& report, QWidget* parent) override
    {
        QPrinter printer;
        printer.setDocName("Quorelix reading");
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return;
        ReadingDocument(report)->print(&printer);
    }

    // LabSheets
    LabWindow* NewSheet() override { return Add(NewDocument(), nullptr); }

    void SheetClosed(LabWindow* window) override
    {
        std::erase(windows_, window);
        // Deletion is posted, not immediate, since the window may still be running the code that
        // made this call.
        window->deleteLater();
        // Entries already deleted are dropped first, so closed_ does not grow with every sheet
        // closed in a long session.
        std::erase_if(closed_, [](const QPointer<LabWindow>& closed) { return closed.isNull(); });
        closed_.emplace_back(window);
    }

    void RecentFilesChanged() override
    {
        for (LabWindow* window : windows_) window->UpdateRecentMenu();
    }

private:
    LabDocument NewDocument() const
    {
        LabDocument document;
        // The meter is copied once, so later changes in the main window do not reach this sheet.
        document.meter = host_.Meter();
        return document;
    }

    LabWindow* Add(LabDocument content, std::unique_ptr<LabRecoveryFile> recovery)
    {
        auto* window = new LabWindow(host_, *this, std::move(content), std::move(recovery));
        windows_.push_back(window);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

    // Asks about every sheet with unsaved changes; a sheet saved on the way
    // stays saved, but nothing is discarded before every answer is in.
    bool AskAboutEach()
    {
        // Stops at the first refusal: with three sheets and a Cancel on the second, the third is
        // never asked.
        for (LabWindow* window : std::vector<LabWindow*>(windows_))
            if (!window->MayClose()) return false;
        return true;
    }

    void Offer(RecoveredSheet& sheet)
    {
        QFile file(sheet.base + ".qlab");
        LabDocument content;
        QString problem;
        if (!file.open(QIODevice::ReadOnly)) {
            problem = file.errorString();
        } else {
            const QByteArray bytes = file.readAll();
            try {
                // The view points into `bytes`, which must therefore live until the parse returns.
                content = ReadLabDocument(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
            } catch (const LabDocumentError& error) {
                problem = QString::fromUtf8(error.what());
            }
        }
        const QString name = sheet.originPath.isEmpty() ? QString("Untitled") : QFileInfo(sheet.originPath).fileName();
        QuestionBoxRequest question;
        question.title = kApplicationTitle;
        if (!problem.isEmpty()) {
            // Kept for a look by hand; never offered again as a sheet.
            MessageBoxRequest box;
            box.title = kApplicationTitle;
            box.text = QString("The recovery file %1 cannot be read: %2. It was renamed to %1.damaged.")
                           .arg(file.fileName(), problem)
                           .toStdString();
            QFile::rename(file.fileName(), file.fileName() + ".damaged");
            QFile::remove(sheet.base + ".origin");
            host_.ShowBox(box);
            return;
        }
        // Picks the singular for exactly one: "1 row", but "0 rows" and "2 rows".
        const qsizetype rows = static_cast<qsizetype>(content.rows.size());
        question.text = QString(
                            "Quorelix ended without saving the lab sheet \"%1\" (%2 %3, last changed %4). "
                            "Restore it?")
                            .arg(name)
                            .arg(rows)
                            .arg(rows == 1 ? "row" : "rows")
                            .arg(QLocale().toString(sheet.lastChange, QLocale::ShortFormat))
                            .toStdString();
        question.details =
            "Restore opens it with every row as it was; Discard deletes the copy; Cancel keeps it for the next start.";
        question.answers = {BoxAnswer::Restore, BoxAnswer::Discard, BoxAnswer::Cancel};
        question.defaultAnswer = BoxAnswer::Restore;
        question.escapeAnswer = BoxAnswer::Cancel;
        switch (host_.Ask(question)) {
            case BoxAnswer::Restore: {
                // The lock moves into the new recovery object together with the same base path, so
                // the restored sheet takes over the existing recovery files.
                auto recovery = std::make_unique<LabRecoveryFile>(sheet.base, std::move(sheet.lock));
                LabWindow* window = Add(std::move(content), std::move(recovery));
                window->MarkRestored(sheet.originPath);
                break;
            }
            case BoxAnswer::Discard:
                // The temporary holds the lock while it removes the files and releases it at the
                // end of the statement.
                LabRecoveryFile(sheet.base, std::move(sheet.lock)).Remove();
                break;
            default:
                break;  // the lock goes with `sheet`; the files stay
        }
    }

    LabHost& host_;
    // In order of opening: Add appends, so the back is the newest sheet still open.
    std::vector<LabWindow*> windows_;
    std::vector<QPointer<LabWindow>> closed_;  // closed, their deletion posted
};

}  // namespace
}  // namespace quorelix

// C linkage keeps the exported name unmangled, so a lookup by kLabModuleFactoryName finds it. A
// null host yields a null module.
extern "C" Q_DECL_EXPORT quorelix::LabModule* quorelix_create_lab_module(quorelix::LabHost* host)
{
    return host != nullptr ? new quorelix::LabModuleImpl(*host) : nullptr;
}
