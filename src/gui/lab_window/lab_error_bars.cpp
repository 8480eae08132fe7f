// Error bars drawn over a chart.
#include "gui/lab_window/lab_error_bars.h"

#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QScatterSeries>

namespace quorelix {

// Draws a capped vertical bar through the series' points, taking each half length from a separate
// list by index. No mapped position is stored: new lengths, replaced points or a changed plot area
// only ask for a repaint, and paint works out the ends afresh. The chart and the series are held
// as plain pointers, so both must still exist whenever the item is painted.
LabErrorBars::LabErrorBars(QChart* chart, QScatterSeries* series)
    : QGraphicsObject(chart), chart_(chart), series_(series)
{
    setObjectName("errorBars");
    setZValue(chart->zValue() + 10);  // over the plot's series
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        prepareGeometryChange();
        update();
    });
    connect(series, &QXYSeries::pointsReplaced, this, [this] { update(); });
}

void LabErrorBars::SetHalfLengths(std::vector<double> halfLengths)
{
    halfLengths_ = std::move(halfLengths);
    update();
}

QRectF LabErrorBars::boundingRect() const
{
    return chart_->plotArea().adjusted(-4, -4, 4, 4);
}

void LabErrorBars::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setClipRect(chart_->plotArea());
    painter->setPen(QPen(QColor(60, 60, 60), 1.2));
    const QList<QPointF> points = series_->points();
    const double cap = 3;
    // Stops at the shorter list, so the two may differ in length for a while.
    for (qsizetype i = 0; i < points.size() && static_cast<size_t>(i) < halfLengths_.size(); ++i) {
        const double half = halfLengths_[static_cast<size_t>(i)];
        // Written as a negation so that NaN is skipped along with 0 and negative lengths.
        if (!(half > 0)) continue;
        // The half length is added before mapping: y = 5 with 0.5 runs from 4.5 to 5.5 on the
        // axis.
        const QPointF top = chart_->mapToPosition({points[i].x(), points[i].y() + half}, series_);
        const QPointF bottom = chart_->mapToPosition({points[i].x(), points[i].y() - half}, series_);
        painter->drawLine(top, bottom);
        painter->drawLine(top - QPointF(cap, 0), top + QPointF(cap, 0));
        painter->drawLine(bottom - QPointF(cap, 0), bottom + QPointF(cap, 0));
    }
    painter->restore();
}

}  // namespace quorelix
