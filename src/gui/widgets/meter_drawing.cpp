// The meter drawing, painted in code so that it stays sharp and needs no
// binary asset.
#include "gui/widgets/meter_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace quorelix {
namespace {

constexpr int kWidth = 297;
constexpr int kHeight = 122;
constexpr double kAxis = 84;

// Tube outline: x positions and radii of the inlet, cones, throat and outlet.
constexpr double kInletStart = 14, kConeStart = 96, kThroatStart = 118, kThroatEnd = 138, kOutletStart = 236,
                 kOutletEnd = 283;
constexpr double kWide = 17, kNarrow = 8;

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({to, to - u * 6 + n * 2.5, to - u * 6 - n * 2.5}));
    p.setBrush(Qt::NoBrush);
}

void DimensionArrow(QPainter& p, double x, double bottom, double top)
{
    Arrow(p, QPointF(x, (top + bottom) / 2), QPointF(x, top));
    Arrow(p, QPointF(x, (top + bottom) / 2), QPointF(x, bottom));
}

}  // namespace

QImage DrawMeterImage(qreal scale)
{
    // Device pixels enough for the whole drawing at the scale; the painter
    // then draws in the drawing's own pixels.
    QImage image(qCeil(kWidth * scale), qCeil(kHeight * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    p.setFont(font);

    const QColor grey(150, 150, 150);
    const QColor lightGrey(205, 205, 205);

    // Manometer: an inverted U from the inlet tap to the throat tap, the liquid
    // standing higher in the inlet leg than in the throat leg.
    const double inletTap = 56, throatTap = 128, legTop = 8, tube = 3;
    const double inletLevel = 28, throatLevel = 48;
    p.setPen(Qt::NoPen);
    p.setBrush(lightGrey);
    p.drawRect(QRectF(inletTap - tube, inletLevel, 2 * tube, kAxis - kWide - inletLevel));
    p.drawRect(QRectF(throatTap - tube, throatLevel, 2 * tube, kAxis - kNarrow - throatLevel));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    QPainterPath outer;
    outer.moveTo(inletTap - tube, kAxis - kWide);
    outer.lineTo(inletTap - tube, legTop);
    outer.lineTo(throatTap + tube, legTop);
    outer.lineTo(throatTap + tube, kAxis - kNarrow);
    QPainterPath inner;
    inner.moveTo(inletTap + tube, kAxis - kWide);
    inner.lineTo(inletTap + tube, legTop + 2 * tube);
    inner.lineTo(throatTap - tube, legTop + 2 * tube);
    inner.lineTo(throatTap - tube, kAxis - kNarrow);
    p.drawPath(outer);
    p.drawPath(inner);
    p.setPen(QPen(grey, 1));
    p.drawLine(QPointF(inletTap - tube, inletLevel), QPointF(inletTap + tube, inletLevel));
    p.drawLine(QPointF(throatTap - tube, throatLevel), QPointF(throatTap + tube, throatLevel));

    // Heads h1 and h2 from the pipe up to the liquid levels.
    p.setPen(QPen(Qt::black, 1));
    DimensionArrow(p, inletTap - 14, kAxis - kWide, inletLevel);
    p.drawText(QPointF(inletTap - 30, (inletLevel + kAxis - kWide) / 2 + 4), "h1");
    DimensionArrow(p, throatTap + 14, kAxis - kNarrow, throatLevel);
    p.drawText(QPointF(throatTap + 18, (throatLevel + kAxis - kNarrow) / 2 + 4), "h2");

    // Tube outline, top and bottom.
    p.setPen(QPen(Qt::black, 1.4));
    for (int side : {-1, 1}) {
        QPolygonF edge;
        edge << QPointF(kInletStart, kAxis + side * kWide) << QPointF(kConeStart, kAxis + side * kWide)
             << QPointF(kThroatStart, kAxis + side * kNarrow) << QPointF(kThroatEnd, kAxis + side * kNarrow)
             << QPointF(kOutletStart, kAxis + side * kWide) << QPointF(kOutletEnd, kAxis + side * kWide);
        p.drawPolyline(edge);
    }
    p.setPen(QPen(grey, 1));
    for (double x : {kConeStart, kThroatStart, kThroatEnd, kOutletStart})
        p.drawLine(QPointF(x, kAxis - (x == kThroatStart || x == kThroatEnd ? kNarrow : kWide)),
                   QPointF(x, kAxis + (x == kThroatStart || x == kThroatEnd ? kNarrow : kWide)));
    p.setPen(QPen(Qt::black, 1.4));
    p.drawLine(QPointF(kInletStart, kAxis - kWide), QPointF(kInletStart, kAxis + kWide));
    p.drawLine(QPointF(kOutletEnd, kAxis - kWide), QPointF(kOutletEnd, kAxis + kWide));

    // Dash-dot centre line.
    QPen centre(grey, 1, Qt::DashDotLine);
    p.setPen(centre);
    p.drawLine(QPointF(4, kAxis), QPointF(kWidth - 4, kAxis));

    // Flow arrows and sections.
    p.setPen(QPen(Qt::black, 1.2));
    Arrow(p, QPointF(0, kAxis - 6), QPointF(34, kAxis - 6));
    p.drawText(QPointF(22, kAxis + 13), "V1");
    p.drawText(QPointF(kThroatEnd + 4, kAxis + 20), "V2");
    // The outlet arrow ends a few pixels inside the picture, its head whole.
    Arrow(p, QPointF(kOutletEnd - 30, kAxis - 6), QPointF(kWidth - 4, kAxis - 6));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(inletTap, kAxis), 2, 2);
    p.drawEllipse(QPointF(throatTap, kAxis), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(inletTap + 3, kAxis + 11), "1");
    p.drawText(QPointF(throatTap + 3, kAxis + 11), "2");
    p.drawText(QPointF(inletTap - 12, kHeight - 2), "\u00D8d1");
    p.drawText(QPointF(throatTap - 12, kHeight - 2), "\u00D8d2");
    return image;
}

}  // namespace quorelix
