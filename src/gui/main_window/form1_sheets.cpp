// The main window's part in keeping lab sheets: quitting asks about unsaved
// sheets, and a start after a crash offers the sheets it left.
#include <QAction>
#include <QCloseEvent>
#include <QSessionManager>

#include "core/lab/lab_document_file.h"
#include "core/platform/state_folder.h"
#include "gui/lab_window/lab_module.h"
#include "gui/main_window/form1.h"

namespace quorelix {

void TForm1::BuildQuitShortcut()
{
    QuitShortcut = new QAction(this);
    QuitShortcut->setObjectName("QuitShortcut");
    // Ctrl+Q also where the platform theme has no Quit key.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!keys.contains(QKeySequence("Ctrl+Q"))) keys.prepend(QKeySequence("Ctrl+Q"));
    QuitShortcut->setShortcuts(keys);
    QuitShortcut->setShortcutContext(Qt::WindowShortcut);
    addAction(QuitShortcut);
    connect(QuitShortcut, &QAction::triggered, this, &QWidget::close);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Without a sheet ever opened the lab module is not even loaded.
    if (lab_ && !lab_->CloseAllSheets()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::CommitSessionData(QSessionManager& manager)
{
    if (!lab_) return;
    if (!manager.allowsInteraction()) return;  // the recovery files keep the sheets
    const bool keep = lab_->ConfirmSessionEnd();
    manager.release();
    if (!keep) manager.cancel();
}

void TForm1::OfferRecoveredSheets()
{
    // Only a look at one folder, before the first paint: the lab module is
    // loaded when it holds a sheet.
    const std::string folder = LabRecoveryFolder();
    if (folder.empty() || !FolderHoldsFileEndingIn(folder, kLabDocumentExtension)) return;
    if (LabModule* lab = Lab()) lab->OfferRecovery();
}

}  // namespace quorelix
