// The window's handler of the message-box function.
#include "gui/widgets/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/message_box.h"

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
    SetQuestionBoxHandler([](const QuestionBoxRequest& request) {
        // The details join the text in one plain-text label: an informative
        // text would be guessed as markup, and file names are the user's.
        std::string text = request.text;
        if (!request.details.empty()) (text += "\n\n") += request.details;
        QMessageBox box(QMessageBox::Question, QString::fromStdString(request.title), QString::fromStdString(text),
                        QMessageBox::NoButton, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        std::vector<std::pair<QAbstractButton*, BoxAnswer>> buttons;
        for (BoxAnswer answer : request.answers) {
            QAbstractButton* button = nullptr;
            switch (answer) {
                case BoxAnswer::Save:
                    button = box.addButton(QMessageBox::Save);
                    break;
                case BoxAnswer::Discard:
                    button = box.addButton(QMessageBox::Discard);
                    break;
                case BoxAnswer::Cancel:
                    button = box.addButton(QMessageBox::Cancel);
                    break;
                case BoxAnswer::Restore:
                    button = box.addButton("Restore", QMessageBox::AcceptRole);
                    break;
            }
            buttons.emplace_back(button, answer);
            if (answer == request.defaultAnswer) box.setDefaultButton(qobject_cast<QPushButton*>(button));
            if (answer == request.escapeAnswer) box.setEscapeButton(button);
        }
        box.exec();
        for (const auto& [button, answer] : buttons)
            if (box.clickedButton() == button) return answer;
        return request.escapeAnswer;
    });
}

}  // namespace quorelix
