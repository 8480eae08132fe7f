// The one function through which the windows ask for a file name. The window
// shows a Qt file dialog; tests install a handler that answers at once, so no
// test ever blocks on a modal dialog and each can check what was asked.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quorelix {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Save;
    QString title;          // "Save Report"
    QString filter;         // "Text files (*.txt)"
    QString suggestedName;  // proposed file name (Save) or folder
    QWidget* parent = nullptr;
};

// The chosen path, or an empty string when the user cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;

QString AskFileName(const FileDialogRequest& request);

// `path` with the extension of `selectedFilter` ("PNG image (*.png)" gives
// ".png") when the typed name has none; unchanged when it has one or the
// filter names no extension ("All files (*)").
QString WithFilterExtension(const QString& path, const QString& selectedFilter);

// Installs a handler and returns the one it replaces; an empty handler brings
// back the Qt dialog.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

}  // namespace quorelix
