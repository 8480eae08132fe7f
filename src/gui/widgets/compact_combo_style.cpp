// Narrow drop-down button for the unit selectors.
#include "gui/widgets/compact_combo_style.h"

#include <QStyleOptionComplex>

namespace quorelix {

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                        const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        constexpr int kArrowWidth = 12;
        const QRect frame = option->rect;
        // right() is the last pixel inside: in a frame 65 wide from 0 it is 64, so the arrow
        // covers 52 to 63 and leaves a pixel of border.
        if (part == SC_ComboBoxArrow)
            return QRect(frame.right() - kArrowWidth, frame.top() + 1, kArrowWidth, frame.height() - 2);
        // In the same frame the field covers 2 to 51, ending just where the arrow begins.
        if (part == SC_ComboBoxEditField)
            return QRect(frame.left() + 2, frame.top() + 2, frame.width() - kArrowWidth - 3, frame.height() - 4);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

}  // namespace quorelix
