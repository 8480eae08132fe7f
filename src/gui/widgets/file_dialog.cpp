// The replaceable file dialog: Qt's own dialog unless a handler is installed.
#include "gui/widgets/file_dialog.h"

#include <QFileDialog>
#include <utility>

namespace quorelix {
namespace {

FileDialogHandler& CurrentHandler()
{
    static FileDialogHandler handler;
    return handler;
}

QString QtFileDialog(const FileDialogRequest& request)
{
    if (request.mode == FileDialogRequest::Mode::Open)
        return QFileDialog::getOpenFileName(request.parent, request.title, request.suggestedName, request.filter);
    return QFileDialog::getSaveFileName(request.parent, request.title, request.suggestedName, request.filter);
}

}  // namespace

QString AskFileName(const FileDialogRequest& request)
{
    return CurrentHandler() ? CurrentHandler()(request) : QtFileDialog(request);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace quorelix
