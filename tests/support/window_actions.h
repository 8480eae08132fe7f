// What a user does to the main window's controls, for the window tests.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace quorelix::testing {

// Replaces a field's text the way a user does: select all, delete, then type.
inline void Retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Picks a selector's item as a click in its drop-down list does.
inline void Pick(QComboBox* box, const QString& item)
{
    const int index = box->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(item));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace quorelix::testing
