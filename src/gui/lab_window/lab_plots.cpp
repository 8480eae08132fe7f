// The lab sheet's plots on Qt Charts.
#include "gui/lab_window/lab_plots.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QLegend>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/lab/lab_statistics.h"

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
    // Steps of 2 from zero (0, 0.002, ... 0.01); the coefficient keeps Qt's five ticks.
    axis->setTickCount(fromZero ? 6 : 5);
    axis->setRange(fromZero ? std::min(0.0, low) : low - pad, high + pad);
    axis->applyNiceNumbers();
}

QString Legend(const char* text, double value, char separator)
{
    const std::string number = LabNumberText(value, separator);
    return QString(text) + QString::fromStdString(number);
}

}  // namespace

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
    plot.meanC->setName("mean C");
    if (kind == LabPlotKind::Flow) {
        plot.theory = new QLineSeries;
        plot.theory->setObjectName("theory");
        plot.theory->setName("theory, C = 1");
        plot.chart->setTitle("Measured flow against √Δh");
        plot.chart->addSeries(plot.theory);
    } else {
        plot.chart->setTitle("Discharge coefficient");
    }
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

void FillLabPlot(LabPlot& plot, LabPlotKind kind, const LabResult& result, char separator)
{
    const std::optional<double> meanC = result.summary.meanC;
    const bool byReynolds = std::any_of(result.rows.begin(), result.rows.end(),
                                        [](const LabRowResult& r) { return r.used && r.ReThroat.has_value(); });
    QList<QPointF> points;
    // (√Δh, Q_theory) of each used row, sorted: the theoretical curve through them.
    std::vector<std::pair<double, double>> theory;
    for (const LabRowResult& r : result.rows) {
        if (!r.used) continue;
        if (kind == LabPlotKind::Flow) {
            points.append({*r.sqrtDh, *r.Qmeasured});
            theory.emplace_back(*r.sqrtDh, *r.Qtheory);
        } else if (byReynolds) {
            if (r.ReThroat) points.append({*r.ReThroat, *r.C});
        } else {
            points.append({*r.Qmeasured, *r.C});
        }
    }
    plot.points->replace(points);

    double xHigh = 0, yLow = 0, yHigh = 0;
    for (const QPointF& p : points) xHigh = std::max(xHigh, p.x());
    if (kind == LabPlotKind::Flow) {
        std::sort(theory.begin(), theory.end());
        QList<QPointF> line{{0, 0}};
        QList<QPointF> mean{{0, 0}};
        for (const auto& [x, q] : theory) {
            line.append({x, q});
            if (meanC) mean.append({x, *meanC * q});
        }
        plot.theory->replace(theory.empty() ? QList<QPointF>{} : line);
        plot.meanC->replace(meanC ? mean : QList<QPointF>{});
        for (const QPointF& p : points + line) yHigh = std::max(yHigh, p.y());
        plot.x->setTitleText("√Δh (m^0.5)");
        plot.y->setTitleText("Q (m³/s)");
        FitAxis(plot.x, 0, xHigh, true);
        FitAxis(plot.y, 0, yHigh, true);
    } else {
        double xLow = points.isEmpty() ? 0 : points.front().x();
        yLow = points.isEmpty() ? 0 : points.front().y();
        yHigh = yLow;
        for (const QPointF& p : points) {
            xLow = std::min(xLow, p.x());
            yLow = std::min(yLow, p.y());
            yHigh = std::max(yHigh, p.y());
        }
        plot.meanC->replace(meanC && !points.isEmpty() ? QList<QPointF>{{xLow, *meanC}, {xHigh, *meanC}}
                                                       : QList<QPointF>{});
        plot.x->setTitleText(byReynolds ? "Re at the throat (–)" : "Q measured (m³/s)");
        plot.y->setTitleText("C (–)");
        FitAxis(plot.x, xLow, xHigh, false);
        FitAxis(plot.y, yLow, yHigh, false);
    }
    // Nothing to plot: a hint instead of empty axes from a made-up range.
    const bool empty = points.isEmpty();
    plot.x->setVisible(!empty);
    plot.y->setVisible(!empty);
    plot.chart->legend()->setVisible(!empty);
    if (empty) {
        plot.chart->setTitle("No readings to plot yet: type or paste readings into the table.");
        return;
    }
    // The value goes into the title: the legend does not follow a series' new name.
    const QString title = kind == LabPlotKind::Flow ? "Measured flow against √Δh" : "Discharge coefficient";
    plot.chart->setTitle(title +
                         (meanC ? Legend(" (mean C = ", *meanC, separator) + ")" : QString(" (mean C undefined)")));
}

void PaintLabPlot(QPainter& painter, const QRectF& target, QSizeF logicalSize, LabPlotKind kind,
                  const LabResult& result, char separator)
{
    QGraphicsScene scene;
    LabPlot plot = NewLabPlot(kind);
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

bool ExportLabPlot(const QString& path, LabPlotKind kind, const LabResult& result, char separator)
{
    const QSizeF size(900, 600);
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        svg.setTitle(kind == LabPlotKind::Flow ? "Measured flow against √Δh" : "Discharge coefficient");
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        PaintLabPlot(painter, QRectF(QPointF(0, 0), size), size, kind, result, separator);
        return painter.end();
    }
    // A PNG at twice the logical size, sharp on a page or a slide.
    QImage image((size * 2).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintLabPlot(painter, QRectF(QPointF(0, 0), size * 2), size, kind, result, separator);
    }
    return image.save(path, "PNG");
}

}  // namespace quorelix
