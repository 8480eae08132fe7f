// The extension button's double chevrons as painted at build time (chevrons.h),
// pointing the way the hidden items lie; the Fusion group box frame from its
// own picture, compiled in at build time, and drawn in bands.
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
// such as the stretched sides of a tall group box frame, to a pool of helper
// threads, which it starts on first use: a millisecond or two in the
// window's first paint for a frame that takes microseconds to draw. Drawn in
// bands of fewer lines, each fill stays on this thread. Every pixel comes out
// the same: the clip decides only which pixels are written, and the frame's
// pieces do not overlap.
void DrawFrameInBands(QPainter* painter, const QRect& frame, const QPixmap& picture)
{
    constexpr int kBandHeight = 64;
    constexpr QMargins kBorder(6, 6, 6, 6);
    if (frame.height() <= kBandHeight) {
        qDrawBorderPixmap(painter, frame, kBorder, picture);
        return;
    }
    for (int y = frame.top(); y <= frame.bottom(); y += kBandHeight) {
        painter->save();
        painter->setClipRect(QRect(frame.left(), y, frame.width(), kBandHeight), Qt::IntersectClip);
        qDrawBorderPixmap(painter, frame, kBorder, picture);
        painter->restore();
    }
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
    if (element != PE_FrameGroupBox || baseStyle()->name() != QLatin1String("fusion")) {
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
    DrawFrameInBands(painter, option->rect.adjusted(0, top, 0, 0), groupBoxFrame_);
}

}  // namespace quorelix
