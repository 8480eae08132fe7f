// Narrow drop-down button for the unit selectors, and their frames drawn from
// the base style's cache.
#include "gui/widgets/compact_combo_style.h"

#include <QStyleOptionComplex>
#include <algorithm>

namespace quorelix {

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                        const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        constexpr int kArrowWidth = 12;
        const QRect frame = option->rect;
        if (part == SC_ComboBoxArrow)
            return QRect(frame.right() - kArrowWidth, frame.top() + 1, kArrowWidth, frame.height() - 2);
        if (part == SC_ComboBoxEditField)
            return QRect(frame.left() + 2, frame.top() + 2, frame.width() - kArrowWidth - 3, frame.height() - 4);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

// The Fusion style keeps a drawn combo box frame in its pixmap cache under a
// key that names the palette by its identity, not by its colours. Each unit
// selector has a palette of its own (the same light green base), so each would
// be drawn afresh, the most expensive part of the window's first paint. Drawn
// with one shared palette of the same colours, the selectors of one size and
// state after the first come from the cache, as controls sharing a palette do.
void CompactComboStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || combo == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    auto shared = std::find(palettes_.begin(), palettes_.end(), combo->palette);
    if (shared == palettes_.end()) shared = palettes_.insert(palettes_.end(), combo->palette);
    QStyleOptionComboBox withShared(*combo);
    withShared.palette = *shared;
    withShared.palette.setCurrentColorGroup(combo->palette.currentColorGroup());
    QProxyStyle::drawComplexControl(control, &withShared, painter, widget);
}

}  // namespace quorelix
