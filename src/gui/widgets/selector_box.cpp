// Why a selector restores its text: a typed text that names no item leaves the
// field in its old unit, so showing that text would name a unit that the next
// Calculate does not use. Why the wheel needs focus: a wheel notch over an
// unfocused selector would silently re-express (and round) its entry while the
// user only meant to scroll.
#include "gui/widgets/selector_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <utility>

namespace quorelix {

SelectorBox::SelectorBox(std::function<int()> positionInForce, QWidget* parent, QStyle* style)
    : QComboBox(parent), positionInForce_(std::move(positionInForce))
{
    if (style != nullptr) setStyle(style);
    setEditable(true);
    setCompleter(nullptr);
    // Wheel focus would focus the box on the first notch and then change it.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this);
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
