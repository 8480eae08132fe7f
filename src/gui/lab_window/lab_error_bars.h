// Error bars for a chart's scatter series: a vertical line of ± a half
// length through each point, with short caps. Qt Charts has no error bars;
// this item is a child of the chart and maps the points at each paint, so
// it follows every change of the plot area or the axes.
#pragma once

#include <QGraphicsObject>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QScatterSeries;
QT_END_NAMESPACE

namespace quorelix {

class LabErrorBars : public QGraphicsObject {
    Q_OBJECT
public:
    LabErrorBars(QChart* chart, QScatterSeries* series);

    // The half length of each point's bar, in y units, in the series' order;
    // a point without one (or 0) gets no bar.
    void SetHalfLengths(std::vector<double> halfLengths);
    const std::vector<double>& HalfLengths() const { return halfLengths_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* chart_;
    QScatterSeries* series_;
    std::vector<double> halfLengths_;
};

}  // namespace quorelix
