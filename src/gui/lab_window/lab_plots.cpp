// The lab sheet's plots on Qt Charts.
#include "gui/lab_window/lab_plots.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QLegend>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/lab/lab_statistics.h"
#include "gui/lab_window/lab_error_bars.h"
#include "gui/widgets/save_whole_file.h"

namespace quorelix {
namespace {

// An axis range from 0 (or the data's low end) to a little above the data.
void FitAxis(QValueAxis* axis, double low, double high, bool fromZero)
{
    if (!(high > low)) {
        const double span = std::fabs(high) > 0 ? std::fabs(high) * 0.1 : 1;
        low = high - span;
        high = high + span;
    }
    const double pad = (high - low) * 0.08;
    // The nice range is worked out on an axis of no chart: each range an
    // axis of the plot takes moves every point of every series, so the plot's
    // own axis takes only the final one, and only when it is new.
    QValueAxis nice;
    nice.setRange(axis->min(), axis->max());
    // Steps of 2 from zero (0, 0.002, ... 0.01); the coefficient keeps Qt's five ticks.
    nice.setTickCount(fromZero ? 6 : 5);
    nice.setRange(fromZero ? std::min(0.0, low) : low - pad, high + pad);
    nice.applyNiceNumbers();
    if (axis->min() != nice.min() || axis->max() != nice.max()) axis->setRange(nice.min(), nice.max());
    if (axis->tickCount() != nice.tickCount()) axis->setTickCount(nice.tickCount());
}

// Gives a series `points`, telling its chart only what differs: nothing
// when they are its points already, the few that differ one by one (a typed
// cell moves one point), all at once otherwise.
void SetPoints(QXYSeries* series, const QList<QPointF>& points)
{
    constexpr qsizetype kFewPoints = 8;
    const QList<QPointF> now = series->points();
    if (now.size() == points.size()) {
        QList<qsizetype> differ;
        for (qsizetype i = 0; i < points.size() && differ.size() <= kFewPoints; ++i)
            if (now[i] != points[i]) differ.append(i);
        if (differ.size() <= kFewPoints) {
            for (qsizetype i : differ) series->replace(i, points[i]);
            return;
        }
    }
    series->replace(points);
}

void ClearPoints(QXYSeries* series)
{
    if (series->count() > 0) series->clear();
}

QString Legend(const char* text, double value, char separator)
{
    const std::string number = LabNumberText(value, separator);
    return QString(text) + QString::fromStdString(number);
}

}  // namespace

QString LabPlotTitle(LabPlotKind kind)
{
    switch (kind) {
        case LabPlotKind::Flow:
            return "Q against √Δh";
        case LabPlotKind::Coefficient:
            return "Discharge coefficient";
        case LabPlotKind::Calibration:
            return "Calibration curve";
    }
    return {};
}

QString LabPlotFileName(LabPlotKind kind)
{
    switch (kind) {
        case LabPlotKind::Flow:
            return "flow-plot.png";
        case LabPlotKind::Coefficient:
            return "coefficient-plot.png";
        case LabPlotKind::Calibration:
            return "calibration-curve.png";
    }
    return {};
}

LabPlot NewLabPlot(LabPlotKind kind)
{
    LabPlot plot;
    plot.chart = new QChart;
    plot.chart->setAnimationOptions(QChart::NoAnimation);
    plot.chart->legend()->setAlignment(Qt::AlignBottom);
    plot.points = new QScatterSeries;
    plot.points->setObjectName("measured");
    plot.points->setName("measured");
    plot.points->setMarkerSize(9);
    plot.meanC = new QLineSeries;
    plot.meanC->setObjectName("meanC");
    plot.meanC->setName(kind == LabPlotKind::Calibration ? "Q = C₀·Q_th" : "mean C");
    if (kind == LabPlotKind::Coefficient) {
        auto* upper = new QLineSeries(plot.chart);
        auto* lower = new QLineSeries(plot.chart);
        plot.band = new QAreaSeries(upper, lower);
        plot.band->setObjectName("band");
        plot.band->setName("C̄ ± U (k = 2)");
        QColor fill(70, 130, 180, 50);
        plot.band->setBrush(fill);
        plot.band->setPen(QPen(fill.darker(), 0));
        plot.chart->addSeries(plot.band);
        plot.errorBars = new LabErrorBars(plot.chart, plot.points);
    }
    if (kind != LabPlotKind::Coefficient) {
        plot.theory = new QLineSeries;
        plot.theory->setObjectName("theory");
        plot.theory->setName(kind == LabPlotKind::Flow ? "theory, C = 1" : "1:1, C = 1");
        plot.chart->addSeries(plot.theory);
    }
    plot.chart->setTitle(LabPlotTitle(kind));
    plot.chart->addSeries(plot.meanC);
    plot.chart->addSeries(plot.points);
    plot.x = new QValueAxis;
    plot.y = new QValueAxis;
    plot.x->setLabelFormat("%.3g");
    plot.y->setLabelFormat("%.3g");
    plot.chart->addAxis(plot.x, Qt::AlignBottom);
    plot.chart->addAxis(plot.y, Qt::AlignLeft);
    for (QAbstractSeries* series : plot.chart->series()) {
        series->attachAxis(plot.x);
        series->attachAxis(plot.y);
    }
    return plot;
}

void UseMarkerPicture(LabPlot& plot)
{
    // The picture holds the circle of the marker's size and the pen around
    // it, as a shape item draws them; the series draws it at the picture's size.
    QScatterSeries* series = plot.points;
    const qreal size = series->markerSize();
    const QPen pen = series->pen();
    const qreal outer = size + pen.widthF();
    QImage marker(QSize(qCeil(outer), qCeil(outer)), QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    {
        QPainter painter(&marker);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(series->brush());
        const qreal inset = (marker.width() - size) / 2;
        painter.drawEllipse(QRectF(inset, inset, size, size));
    }
    series->setMarkerSize(marker.width());
    series->setLightMarker(marker);
    // The series still keeps a hidden shape item per point: rectangles, the
    // shape it starts with, cost nothing to measure, where circles would be
    // stroked one by one and made twice on the first points.
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setPointsVisible(false);
    // The chart's scatter item takes these settings on to its shape items
    // the first time it has any, by making them all again: let that be one
    // point now rather than a pasted sheet's thousands later.
    series->append(0, 0);
    series->clear();
}

void FillLabPlot(LabPlot& plot, LabPlotKind kind, const LabResult& result, char separator)
{
    const std::optional<double> meanC = result.summary.meanC;
    const bool byReynolds = std::any_of(result.rows.begin(), result.rows.end(),
                                        [](const LabRowResult& r) { return r.used && r.ReThroat.has_value(); });
    QList<QPointF> points;
    std::vector<double> halfBars;  // coefficient: 2·u(C) of each point, 0 without
    // (√Δh, Q_theory) of each used row, sorted: the theoretical curve through them.
    std::vector<std::pair<double, double>> theory;
    for (const LabRowResult& r : result.rows) {
        if (!r.used) continue;
        if (kind == LabPlotKind::Flow) {
            points.append({*r.sqrtDh, *r.Qmeasured});
            theory.emplace_back(*r.sqrtDh, *r.Qtheory);
        } else if (kind == LabPlotKind::Calibration) {
            points.append({*r.Qtheory, *r.Qmeasured});
        } else if (!byReynolds || r.ReThroat) {
            points.append({byReynolds ? *r.ReThroat : *r.Qmeasured, *r.C});
            halfBars.push_back(r.uC ? 2 * *r.uC : 0.0);
        }
    }
    SetPoints(plot.points, points);
    if (plot.errorBars != nullptr) plot.errorBars->SetHalfLengths(halfBars);

    // Nothing to plot: a hint instead of empty axes from a made-up range.
    const bool empty = points.isEmpty();
    plot.x->setVisible(!empty);
    plot.y->setVisible(!empty);
    plot.chart->legend()->setVisible(!empty);
    if (empty) {
        for (QAbstractSeries* series : plot.chart->series())
            if (auto* line = qobject_cast<QXYSeries*>(series)) ClearPoints(line);
        if (plot.band != nullptr) {
            ClearPoints(plot.band->upperSeries());
            ClearPoints(plot.band->lowerSeries());
        }
        plot.chart->setTitle("No readings to plot yet: type or paste readings into the table.");
        return;
    }

    double xLow = points.front().x(), xHigh = xLow, yLow = points.front().y(), yHigh = yLow;
    for (const QPointF& p : points) {
        xLow = std::min(xLow, p.x());
        xHigh = std::max(xHigh, p.x());
        yLow = std::min(yLow, p.y());
        yHigh = std::max(yHigh, p.y());
    }
    if (kind == LabPlotKind::Flow) {
        std::sort(theory.begin(), theory.end());
        QList<QPointF> line{{0, 0}};
        QList<QPointF> mean{{0, 0}};
        for (const auto& [x, q] : theory) {
            line.append({x, q});
            if (meanC) mean.append({x, *meanC * q});
        }
        SetPoints(plot.theory, line);
        SetPoints(plot.meanC, meanC ? mean : QList<QPointF>{});
        for (const QPointF& p : line) yHigh = std::max(yHigh, p.y());
        plot.x->setTitleText("√Δh (m^0.5)");
        plot.y->setTitleText("Q (m³/s)");
        FitAxis(plot.x, 0, xHigh, true);
        FitAxis(plot.y, 0, yHigh, true);
    } else if (kind == LabPlotKind::Calibration) {
        const std::optional<double> slope = result.summary.cThroughOrigin;
        const double high = std::max(xHigh, yHigh);
        SetPoints(plot.theory, {{0, 0}, {high, high}});
        SetPoints(plot.meanC, slope ? QList<QPointF>{{0, 0}, {high, *slope * high}} : QList<QPointF>{});
        plot.x->setTitleText("Q_th, C = 1 (m³/s)");
        plot.y->setTitleText("Q measured (m³/s)");
        FitAxis(plot.x, 0, high, true);
        FitAxis(plot.y, 0, high, true);
    } else {
        SetPoints(plot.meanC, meanC ? QList<QPointF>{{xLow, *meanC}, {xHigh, *meanC}} : QList<QPointF>{});
        const std::optional<double> U = result.summary.UMeanC;
        if (meanC && U) {
            SetPoints(plot.band->upperSeries(), {{xLow, *meanC + *U}, {xHigh, *meanC + *U}});
            SetPoints(plot.band->lowerSeries(), {{xLow, *meanC - *U}, {xHigh, *meanC - *U}});
            yLow = std::min(yLow, *meanC - *U);
            yHigh = std::max(yHigh, *meanC + *U);
        } else {
            ClearPoints(plot.band->upperSeries());
            ClearPoints(plot.band->lowerSeries());
        }
        for (size_t i = 0; i < halfBars.size() && i < static_cast<size_t>(points.size()); ++i) {
            yLow = std::min(yLow, points[static_cast<qsizetype>(i)].y() - halfBars[i]);
            yHigh = std::max(yHigh, points[static_cast<qsizetype>(i)].y() + halfBars[i]);
        }
        plot.x->setTitleText(byReynolds ? "Re at the throat (–)" : "Q measured (m³/s)");
        // Reynolds numbers in full: "1.2e+05" would be cut short in a narrow plot.
        plot.x->setLabelFormat(byReynolds ? "%.0f" : "%.3g");
        plot.y->setTitleText("C (–)");
        FitAxis(plot.x, xLow, xHigh, false);
        FitAxis(plot.y, yLow, yHigh, false);
    }
    // The value goes into the title: the legend does not follow a series' new name.
    QString values;
    if (kind == LabPlotKind::Calibration)
        values = result.summary.cThroughOrigin ? Legend(" (C₀ = ", *result.summary.cThroughOrigin, separator) + ")"
                                               : QString(" (C₀ undefined)");
    else
        values = meanC ? Legend(" (mean C = ", *meanC, separator) + ")" : QString(" (mean C undefined)");
    // A new title lays the chart out again: only when it reads differently.
    if (const QString title = LabPlotTitle(kind) + values; plot.chart->title() != title) plot.chart->setTitle(title);
}

void PaintLabPlot(QPainter& painter, const QRectF& target, QSizeF logicalSize, LabPlotKind kind,
                  const LabResult& result, char separator, double fontPoints)
{
    QGraphicsScene scene;
    LabPlot plot = NewLabPlot(kind);
    if (fontPoints > 0) {
        for (QValueAxis* axis : {plot.x, plot.y}) {
            QFont labels = axis->labelsFont();
            labels.setPointSizeF(fontPoints);
            axis->setLabelsFont(labels);
            QFont title = axis->titleFont();
            title.setPointSizeF(fontPoints);
            axis->setTitleFont(title);
        }
        QFont legend = plot.chart->legend()->font();
        legend.setPointSizeF(fontPoints);
        plot.chart->legend()->setFont(legend);
        QFont title = plot.chart->titleFont();
        title.setPointSizeF(fontPoints + 1);
        plot.chart->setTitleFont(title);
    }
    // Filled before it is laid out, so the legend shows the final names.
    FillLabPlot(plot, kind, result, separator);
    scene.addItem(plot.chart);  // the scene owns the chart from here on
    plot.chart->setGeometry(QRectF(QPointF(0, 0), logicalSize));
    // A chart lays out its title, legend and axes in posted events, which no
    // event loop delivers before this painting: deliver them now.
    for (QObject* item : {static_cast<QObject*>(plot.chart), static_cast<QObject*>(plot.chart->legend())})
        QCoreApplication::sendPostedEvents(item);
    plot.chart->layout()->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), logicalSize));
    scene.render(&painter, target, scene.sceneRect());
}

bool ExportLabPlot(const QString& path, LabPlotKind kind, const LabResult& result, char separator, QString* reason)
{
    const QSizeF size(900, 600);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(size.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        svg.setTitle(LabPlotTitle(kind));
        QPainter painter;
        if (!painter.begin(&svg)) {
            *reason = "the drawing could not be started";
            return false;
        }
        PaintLabPlot(painter, QRectF(QPointF(0, 0), size), size, kind, result, separator);
        painter.end();
        return SaveWholeFile(path, bytes.data(), reason);
    }
    // A PNG at twice the logical size, sharp on a page or a slide.
    QImage image((size * 2).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintLabPlot(painter, QRectF(QPointF(0, 0), size * 2), size, kind, result, separator);
    }
    if (!image.save(&bytes, "PNG")) {
        *reason = "the picture could not be encoded";
        return false;
    }
    return SaveWholeFile(path, bytes.data(), reason);
}

}  // namespace quorelix
