// The chevrons are a path in a 16 x 10 box, scaled to the area asked for, so
// that they are as sharp at a device pixel ratio of 2 as at 1.
#include "gui/widgets/chevrons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace quorelix {
namespace {

constexpr QSizeF kPointingRight(16, 10);

QSizeF NaturalSize(ChevronWay way)
{
    return way == ChevronWay::Down ? kPointingRight.transposed() : kPointingRight;
}

// Paints the chevrons into `area` in `colour`.
void PaintChevrons(QPainter& painter, const QRectF& area, ChevronWay way, const QColor& colour)
{
    // Two chevrons pointing right in the 16 x 10 box, fitted to the area with
    // their proportions kept, then turned.
    const QSizeF natural = NaturalSize(way);
    const QSizeF fitted = natural.scaled(area.size(), Qt::KeepAspectRatio);
    const qreal scale = fitted.width() / natural.width();
    if (scale <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.center());
    if (way == ChevronWay::Down)
        painter.rotate(90);
    else if (way == ChevronWay::Left)
        painter.scale(-1, 1);
    painter.scale(scale, scale);
    painter.translate(-kPointingRight.width() / 2, -kPointingRight.height() / 2);
    QPainterPath path;
    for (const qreal left : {4.5, 10.5}) {
        path.moveTo(left, 0.5);
        path.lineTo(left + 3.5, 5.0);
        path.lineTo(left, 9.5);
    }
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

class ChevronIconEngine : public QIconEngine {
public:
    explicit ChevronIconEngine(ChevronWay way) : way_(way) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        PaintChevrons(*painter, rect, way_, QGuiApplication::palette().color(group, QPalette::ButtonText));
    }

    // `size` is in device pixels: the icon sets the pixmap's ratio afterwards.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return NaturalSize(way_).scaled(size, Qt::KeepAspectRatio).toSize();
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {NaturalSize(way_).toSize()}; }

    QIconEngine* clone() const override { return new ChevronIconEngine(way_); }

private:
    ChevronWay way_;
};

}  // namespace

QIcon ChevronIcon(ChevronWay way)
{
    return QIcon(new ChevronIconEngine(way));
}

}  // namespace quorelix
