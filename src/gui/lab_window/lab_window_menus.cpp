// The lab sheet's menus: File and Edit with the desktop's standard
// shortcuts, and the recent files.
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTableView>
#include <QUndoStack>
#include <initializer_list>
#include <iterator>

#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui/lab_window/lab_window.h"

namespace quorelix {
namespace {

// Builds the window's File and Edit menus and keeps the list of recent files. BuildMenus needs the
// document to exist, as Undo and Redo come from its undo stack, and it creates the recent menu
// before filling it. The list itself lives in the application's settings, not in the window:
// AddRecentFile, reached after a successful load or save, rewrites it there and then notifies
// sheets_, while UpdateRecentMenu rebuilds the menu from what is stored.
constexpr int kRecentFiles = 8;
constexpr const char* kRecentKey = "labSheet/recentFiles";

// The default `key` is zero, which is UnknownKey, so an item without a key gets no shortcut. A
// standard key brings every binding the platform has for it, not just one.
QAction* Item(QMenu* menu, const char* name, const QString& caption, QKeySequence::StandardKey key = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (key != QKeySequence::UnknownKey) action->setShortcuts(key);
    return action;
}

// The desktop's keys for `key`, with the `usual` ones first where the
// platform's list lacks them (a plain X11 session has no Save As key, and no
// Ctrl+Q for Quit or Ctrl+Y for Redo under some platform themes).
QList<QKeySequence> KeysWith(QKeySequence::StandardKey key, std::initializer_list<const char*> usual)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // Going backwards while prepending keeps the given order: if Ctrl+Shift+Z and Ctrl+Y are both
    // missing, Ctrl+Y goes in first and Ctrl+Shift+Z ends up before it. A key the platform already
    // lists keeps its place. The order matters because a menu shows the first key.
    for (auto it = std::rbegin(usual); it != std::rend(usual); ++it)
        if (!keys.contains(QKeySequence(*it))) keys.prepend(QKeySequence(*it));
    return keys;
}

}  // namespace

void LabWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("fileMenu");
    connect(Item(file, "actionNew", "&New", QKeySequence::New), &QAction::triggered, this, &LabWindow::NewSheet);
    connect(Item(file, "actionOpen", "&Open...", QKeySequence::Open), &QAction::triggered, this, &LabWindow::OpenSheet);
    // The submenu stays empty until UpdateRecentMenu runs at the end of this method.
    recentMenu_ = file->addMenu("Open &Recent");
    recentMenu_->setObjectName("recentMenu");
    file->addSeparator();
    // Save's bool result is dropped here; a failed write has already been shown to the user by
    // WriteFile.
    connect(Item(file, "actionSave", "&Save", QKeySequence::Save), &QAction::triggered, this, &LabWindow::Save);
    QAction* saveAs = Item(file, "actionSaveAs", "Save &As...");
    saveAs->setShortcuts(KeysWith(QKeySequence::SaveAs, {"Ctrl+Shift+S"}));
    connect(saveAs, &QAction::triggered, this, &LabWindow::SaveAs);
    file->addSeparator();
    connect(Item(file, "actionImportCsv", "&Import CSV..."), &QAction::triggered, this, &LabWindow::ImportCsv);
    connect(Item(file, "actionExportCsv", "&Export CSV..."), &QAction::triggered, this, &LabWindow::ExportCsv);
    connect(Item(file, "actionExportReport", "Export &Report..."), &QAction::triggered, this, &LabWindow::ExportReport);
    connect(Item(file, "actionPrint", "&Print...", QKeySequence::Print), &QAction::triggered, this,
            &LabWindow::PrintReport);
    file->addSeparator();
    connect(Item(file, "actionClose", "&Close", QKeySequence::Close), &QAction::triggered, this, &QWidget::close);
    QAction* quit = Item(file, "actionQuit", "&Quit");
    quit->setShortcuts(KeysWith(QKeySequence::Quit, {"Ctrl+Q"}));
    // Quit goes to the host, whereas Close above concerns this window only.
    connect(quit, &QAction::triggered, this, [this] { host_.Quit(); });

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("editMenu");
    QUndoStack* undo = document_->UndoStack();
    // Actions made by the stack follow it by themselves: they are disabled when there is nothing
    // to undo or redo, and their text carries the step's name, such as "Paste".
    QAction* undoAction = undo->createUndoAction(this, "&Undo");
    undoAction->setObjectName("actionUndo");
    undoAction->setShortcuts(QKeySequence::Undo);
    QAction* redoAction = undo->createRedoAction(this, "&Redo");
    redoAction->setObjectName("actionRedo");
    // Ctrl+Shift+Z and Ctrl+Y everywhere, as spreadsheets have them.
    redoAction->setShortcuts(KeysWith(QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}));
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    // The cell commands act on the table: inside a text field the field's own
    // cut, copy and paste answer the same keys first.
    connect(Item(edit, "actionCut", "Cu&t", QKeySequence::Cut), &QAction::triggered, this, &LabWindow::CutCells);
    connect(Item(edit, "actionCopy", "&Copy", QKeySequence::Copy), &QAction::triggered, this, &LabWindow::CopyCells);
    connect(Item(edit, "actionPaste", "&Paste", QKeySequence::Paste), &QAction::triggered, this,
            &LabWindow::PasteCells);
    QAction* remove = Item(edit, "actionDeleteRows", "&Delete Rows");
    // Rows go only with Ctrl+Del; plain Del is bound to nothing in these menus.
    remove->setShortcut(QKeySequence("Ctrl+Del"));
    connect(remove, &QAction::triggered, this, &LabWindow::DeleteRows);
    edit->addSeparator();
    connect(Item(edit, "actionSelectAll", "Select &All", QKeySequence::SelectAll), &QAction::triggered, this,
            &LabWindow::SelectAllCells);
    connect(Item(edit, "actionAddRow", "Add &Row"), &QAction::triggered, this, &LabWindow::AddRow);
    UpdateRecentMenu();
}

void LabWindow::UpdateRecentMenu()
{
    // clear() also deletes the actions the menu owns, and their connections with them, so repeated
    // updates leave no stale entries.
    recentMenu_->clear();
    // With nothing stored yet this is an empty list, and the menu ends up disabled.
    const QStringList files = QSettings(kSettingsOrganization, kSettingsApplication).value(kRecentKey).toStringList();
    for (const QString& path : files) {
        // The name with its folder in the tooltip; no '&' becomes a mnemonic.
        QAction* action = recentMenu_->addAction(QString(QFileInfo(path).fileName()).replace('&', "&&"));
        // Files of the same name in different folders look alike in the menu; the full path tells
        // them apart.
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is captured by value, since the list it comes from is gone when the item is
        // clicked. Whether this window is pristine is also decided at the click, by the same rule
        // as in OpenSheet.
        connect(action, &QAction::triggered, this, [this, path] {
            LabWindow* target = IsPristine() ? this : sheets_.NewSheet();
            if (!target->LoadFile(path) && target != this) target->CloseDiscarding();
        });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void LabWindow::AddRecentFile(const QString& path)
{
    // The list is read afresh from the settings, so entries added by other windows are kept.
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    QStringList files = settings.value(kRecentKey).toStringList();
    // Entries are compared as text, so a relative and an absolute path to one file must first
    // become the same string.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a known file to the front instead of listing it twice: a,
    // b, c becomes c, a, b when c is used again. A ninth file pushes out the oldest.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFiles) files.removeLast();
    settings.setValue(kRecentKey, files);
    // This comes after the new list is stored, because UpdateRecentMenu reads the settings and
    // would otherwise show the old one.
    sheets_.RecentFilesChanged();
}

}  // namespace quorelix
