// Every text the main window's entry fields have held since Watch(): an error
// box may quote only such a text.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <set>
#include <string>

namespace quorelix::testing {

class HeldTexts {
public:
    void Watch(QWidget* window)
    {
        texts_.clear();
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (!field->objectName().startsWith("ed_")) continue;
            texts_.insert(field->text().toStdString());
            QObject::connect(field, &QLineEdit::textChanged, field,
                             [this](const QString& text) { texts_.insert(text.toStdString()); });
        }
    }

    bool Contains(const std::string& text) const { return texts_.count(text) != 0; }

private:
    std::set<std::string> texts_;
};

}  // namespace quorelix::testing
