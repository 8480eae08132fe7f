// Double chevrons drawn in the sizes of the base style's extension pictures
// (16 x 10 and twice that), pointing the way the hidden items lie; the Fusion
// group box frame from its own picture, read without format detection.
#include "gui/widgets/painted_icon_style.h"

#include <qdrawutil.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace quorelix {
namespace {

// Two chevrons pointing right in a 16 x 10 box, scaled by `scale`.
QPixmap Chevrons(int scale, bool rightToLeft, bool vertical)
{
    QPixmap pixmap(16 * scale, 10 * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QPainterPath path;
    for (const qreal left : {4.5, 10.5}) {
        path.moveTo(left, 0.5);
        path.lineTo(left + 3.5, 5.0);
        path.lineTo(left, 9.5);
    }
    painter.setPen(QPen(QColor(16, 16, 16), 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.end();
    QTransform turn;
    if (vertical)
        turn.rotate(90);
    else if (rightToLeft)
        turn.scale(-1, 1);
    return turn.isIdentity() ? pixmap : pixmap.transformed(turn);
}

}  // namespace

QIcon PaintedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const bool vertical = icon == SP_ToolBarVerticalExtensionButton;
        const Qt::LayoutDirection direction = option != nullptr   ? option->direction
                                              : widget != nullptr ? widget->layoutDirection()
                                                                  : QGuiApplication::layoutDirection();
        QIcon painted;
        for (int scale : {1, 2}) painted.addPixmap(Chevrons(scale, direction == Qt::RightToLeft, vertical));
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
    if (groupBoxFrame_.isNull()) {
        QImageReader reader(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png", "png");
        reader.setAutoDetectImageFormat(false);
        groupBoxFrame_ = QPixmap::fromImage(reader.read());
    }
    // Fusion's frame: below the title line (3 pixels under the taller of the
    // title and a check indicator), or 3 pixels down without title or check.
    constexpr int kTopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top =
        box != nullptr && !box->isCheckable() && box->title().isEmpty()
            ? kTopMargin
            : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) + kTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame_);
}

}  // namespace quorelix
