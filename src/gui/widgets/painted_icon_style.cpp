// The extension button's double chevrons as painted at build time (chevrons.h),
// pointing the way the hidden items lie; the Fusion group box frame from its
// own picture, compiled in at build time, and drawn in bands; tall scroll bars
// drawn in bands.
#include "gui/widgets/painted_icon_style.h"

#include <qdrawutil.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>

#include "gui/widgets/chevrons.h"
#include "gui/widgets/prerendered_pictures.h"

namespace quorelix {

namespace {

// Qt's raster engine hands a fill of more than about a hundred scan lines,
// such as the stretched sides of a tall group box frame or the gradient of a
// scroll bar's groove, to a pool of helper threads, which it starts on first
// use: a millisecond or two in the window's first paint for a fill that takes
// microseconds. Drawn in bands of fewer lines, each fill stays on this thread.
// Every pixel comes out the same: the clip decides only which pixels are
// written, and each band is drawn in the same order as the whole would be.
constexpr int kBandHeight = 64;

template <typename Draw>
void DrawInBands(QPainter* painter, const QRect& area, Draw draw)
{
    if (area.height() <= kBandHeight) {
        draw();
        return;
    }
    for (int y = area.top(); y <= area.bottom(); y += kBandHeight) {
        painter->save();
        painter->setClipRect(QRect(area.left(), y, area.width(), kBandHeight), Qt::IntersectClip);
        draw();
        painter->restore();
    }
}

bool IsFusion(const QStyle* style)
{
    return style->name() == QLatin1String("fusion");
}

}  // namespace

QIcon PaintedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const bool vertical = icon == SP_ToolBarVerticalExtensionButton;
        const Qt::LayoutDirection direction = option != nullptr   ? option->direction
                                              : widget != nullptr ? widget->layoutDirection()
                                                                  : QGuiApplication::layoutDirection();
        const ChevronWay way = vertical                       ? ChevronWay::Down
                               : direction == Qt::RightToLeft ? ChevronWay::Left
                                                              : ChevronWay::Right;
        QIcon painted;
        for (int scale : {1, 2}) painted.addPixmap(QPixmap::fromImage(ImageOf(PrerenderedChevrons(way, scale))));
        return painted;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void PaintedIconStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element != PE_FrameGroupBox || !IsFusion(baseStyle())) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (groupBoxFrame_.isNull()) groupBoxFrame_ = QPixmap::fromImage(ImageOf(kPrerenderedFusionGroupBoxFrame));
    // Fusion's frame: below the title line (3 pixels under the taller of the
    // title and a check indicator), or 3 pixels down without title or check.
    constexpr int kTopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top =
        box != nullptr && !box->isCheckable() && box->title().isEmpty()
            ? kTopMargin
            : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) + kTopMargin;
    // The frame's pieces do not overlap.
    const QRect frame = option->rect.adjusted(0, top, 0, 0);
    DrawInBands(painter, frame, [&] { qDrawBorderPixmap(painter, frame, QMargins(6, 6, 6, 6), groupBoxFrame_); });
}

// A tall Fusion scroll bar in bands. Its groove's inner edge is drawn under a
// clip of its own, which replaces the band's: drawn with each band it would
// be drawn once for every band. So the groove goes first, band by band with
// its edge held back (an empty groove rectangle clips it away), then the edge
// alone (under an empty clip, which hides all else), then the handle and the
// buttons band by band: the order Fusion draws them in.
void PaintedIconStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr || bar->rect.height() <= kBandHeight || !IsFusion(baseStyle()) ||
        styleHint(SH_ScrollBar_Transient, option, widget) != 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider part(*bar);
    part.subControls = bar->subControls & SC_ScrollBarGroove;
    if (part.subControls != SC_None) {
        const auto drawGroove = [&] { QProxyStyle::drawComplexControl(control, &part, painter, widget); };
        hideGrooveEdge_ = true;
        DrawInBands(painter, bar->rect, drawGroove);
        hideGrooveEdge_ = false;
        painter->save();
        painter->setClipRect(QRect(), Qt::IntersectClip);
        drawGroove();
        painter->restore();
    }
    part.subControls = bar->subControls & ~SC_ScrollBarGroove;
    DrawInBands(painter, bar->rect, [&] { QProxyStyle::drawComplexControl(control, &part, painter, widget); });
}

QRect PaintedIconStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                       const QWidget* widget) const
{
    if (hideGrooveEdge_ && control == CC_ScrollBar && part == SC_ScrollBarGroove) return {};
    return QProxyStyle::subControlRect(control, option, part, widget);
}

}  // namespace quorelix
