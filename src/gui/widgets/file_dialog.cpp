// The replaceable file dialog: Qt's own dialog unless a handler is installed.
#include "gui/widgets/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

namespace quorelix {
namespace {

// The one handler slot, made on first use and returned by reference so that SetFileDialogHandler
// can swap it in place.
FileDialogHandler& CurrentHandler()
{
    static FileDialogHandler handler;
    return handler;
}

QString QtFileDialog(const FileDialogRequest& request)
{
    if (request.mode == FileDialogRequest::Mode::Open)
        return QFileDialog::getOpenFileName(request.parent, request.title, request.suggestedName, request.filter);
    QString selectedFilter;
    const QString path = QFileDialog::getSaveFileName(request.parent, request.title, request.suggestedName,
                                                      request.filter, &selectedFilter);
    // A cancelled dialog must stay an empty string: with an extension added it would become ".txt"
    // and pass for a chosen file.
    return path.isEmpty() ? path : WithFilterExtension(path, selectedFilter);
}

}  // namespace

QString WithFilterExtension(const QString& path, const QString& selectedFilter)
{
    // Whatever follows the last dot counts as an extension, so "run.v2" is kept as it is.
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    // The first "*.ext" of the filter's patterns.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(selectedFilter);
    // "report" with "Text files (*.txt)" becomes "report.txt"; "*.*" does not match, as the
    // pattern needs a letter or digit after the dot.
    return match.hasMatch() ? path + "." + match.captured(1) : path;
}

QString AskFileName(const FileDialogRequest& request)
{
    // An empty std::function tests false, which selects the Qt dialog.
    return CurrentHandler() ? CurrentHandler()(request) : QtFileDialog(request);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace quorelix
