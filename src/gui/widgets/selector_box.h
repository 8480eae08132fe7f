// An editable drop-down selector without completion that never shows a unit
// other than the one in force, and that the mouse wheel changes only once the
// user has focused it.
#pragma once

#include <QComboBox>
#include <functional>

namespace quorelix {

class SelectorBox : public QComboBox {
    Q_OBJECT
public:
    // `positionInForce` gives the 0-based item of the unit (or fluid kind) that
    // the program currently uses for this selector. `style`, when given, is
    // the selector's own style (not owned), in force from its construction.
    SelectorBox(std::function<int()> positionInForce, QWidget* parent = nullptr, QStyle* style = nullptr);

    // When the typed text names no item exactly, puts back the text of the item
    // in force. Runs no handler: nothing of the program is told about it.
    void RestoreTextInForce();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Enter on a text that names no item: restore it instead of letting the
    // box look the text up without regard to case and pick that item.
    bool EnterOnUnknownText(QEvent* event);

    std::function<int()> positionInForce_;
};

}  // namespace quorelix
