// The extension button's double chevrons, pointing the way the hidden items
// lie; Fusion's group box frame as an outline of our own.
#include "gui/widgets/painted_icon_style.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>

#include "gui/widgets/chevrons.h"

namespace quorelix {
namespace {

// `share` of the way from `from` to `to`.
QColor Between(const QColor& from, const QColor& to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

}  // namespace

QIcon PaintedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        if (icon == SP_ToolBarVerticalExtensionButton) return ChevronIcon(ChevronWay::Down);
        const Qt::LayoutDirection direction = option != nullptr   ? option->direction
                                              : widget != nullptr ? widget->layoutDirection()
                                                                  : QGuiApplication::layoutDirection();
        return ChevronIcon(direction == Qt::RightToLeft ? ChevronWay::Left : ChevronWay::Right);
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
    // The frame starts below the title line (3 pixels under the taller of the
    // title and a check indicator), or 3 pixels down without title or check,
    // where Fusion puts it.
    constexpr int kTopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool untitled = box != nullptr && !box->isCheckable() && box->title().isEmpty();
    const int top =
        untitled
            ? kTopMargin
            : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) + kTopMargin;
    const QRectF frame = QRectF(option->rect.adjusted(0, top, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (frame.width() <= 0 || frame.height() <= 0) return;
    // A line between the window's colour and its text's: seen on a light
    // palette and on a dark one alike.
    const QColor window = option->palette.color(QPalette::Window);
    const QColor line = Between(window, option->palette.color(QPalette::WindowText), 0.3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(line, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
}

}  // namespace quorelix
