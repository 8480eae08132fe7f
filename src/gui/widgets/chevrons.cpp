// Painting of the extension button's double chevrons.
#include "gui/widgets/chevrons.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace quorelix {

QImage PaintChevrons(int scale, ChevronWay way)
{
    // Two chevrons pointing right in a 16 x 10 box, then turned.
    QImage image(16 * scale, 10 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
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
    if (way == ChevronWay::Down)
        turn.rotate(90);
    else if (way == ChevronWay::Left)
        turn.scale(-1, 1);
    return turn.isIdentity() ? image : image.transformed(turn);
}

}  // namespace quorelix
