// Why a selector restores its text: a typed text that names no item leaves the
// field in its old unit, so showing that text would name a unit that the next
// Calculate does not use. Why the wheel needs focus: a wheel notch over an
// unfocused selector would silently re-express (and round) its entry while the
// user only meant to scroll.
#include "gui/widgets/selector_box.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>
#include <utility>

namespace quorelix {
namespace {

// A completer that no selector keeps: handing it to a new line edit stops the
// box from building a completer of its own over its items, which the
// selectors would only remove again. One for the whole application.
QCompleter* CompleterPlaceholder()
{
    static QPointer<QCompleter> placeholder;
    if (placeholder.isNull()) placeholder = new QCompleter(QCoreApplication::instance());
    return placeholder;
}

}  // namespace

SelectorBox::SelectorBox(std::function<int()> positionInForce, QWidget* parent, QStyle* style)
    : QComboBox(parent), positionInForce_(std::move(positionInForce))
{
    // The drop-down list's window (a list view with scroll bars) is built when
    // the list is first opened, not for every selector before the main window
    // is first painted; built then, it comes out the same. Hence the style is
    // set before anything else (see changeEvent), and the box is made editable
    // through a line edit of its own rather than by setEditable(true), which
    // builds that window at once.
    if (style != nullptr) {
        takingOwnStyle_ = true;
        setStyle(style);
        takingOwnStyle_ = false;
    }
    auto* edit = new QLineEdit(this);
    edit->setCompleter(CompleterPlaceholder());
    setLineEdit(edit);
    setCompleter(nullptr);
    // Wheel focus would focus the box on the first notch and then change it.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this);
}

void SelectorBox::changeEvent(QEvent* event)
{
    // A new box's own style: the box has nothing yet to measure or place again
    // in it, and its drop-down list takes the style it finds when it is built;
    // QComboBox would build that list now only to update it.
    if (takingOwnStyle_ && event->type() == QEvent::StyleChange) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void SelectorBox::RestoreTextInForce()
{
    if (findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) != -1) return;
    const int position = positionInForce_();
    if (position < 0 || position >= count()) return;
    setCurrentIndex(position);
    setEditText(itemText(position));
}

bool SelectorBox::EnterOnUnknownText(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) != -1) return false;
    RestoreTextInForce();
    event->accept();
    return true;
}

bool SelectorBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && EnterOnUnknownText(event)) return true;
    return QComboBox::eventFilter(watched, event);
}

void SelectorBox::keyPressEvent(QKeyEvent* event)
{
    if (EnterOnUnknownText(event)) return;
    QComboBox::keyPressEvent(event);
}

void SelectorBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the drop-down list moves the focus to it; that is no leaving.
    if (event->reason() != Qt::PopupFocusReason) RestoreTextInForce();
}

void SelectorBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();  // goes on to the window
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace quorelix
