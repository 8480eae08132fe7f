// The window's handler of the message-box function.
#include "gui/widgets/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "core/platform/message_box.h"

namespace quorelix {

void InstallQtMessageBoxes()
{
    SetMessageBoxHandler([](const MessageBoxRequest& request) {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(request.title),
                        QString::fromStdString(request.text), QMessageBox::Ok, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    });
}

}  // namespace quorelix
