// The window's handler of the message-box function.
#include "gui/widgets/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "core/platform/message_box.h"

namespace quorelix {

void InstallQtMessageBoxes()
{
    SetMessageBoxHandler([](const MessageBoxRequest& request) {
        const QMessageBox::Icon icon =
            request.icon == BoxIcon::Information ? QMessageBox::Information : QMessageBox::Critical;
        QMessageBox box(icon, QString::fromStdString(request.title), QString::fromStdString(request.text),
                        QMessageBox::Ok, QApplication::activeWindow());
        // The text may quote what the user typed: show it byte for byte, never
        // as markup that the box would otherwise guess and render (or load).
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    });
}

}  // namespace quorelix
