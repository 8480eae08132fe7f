// The lab sheet's three plots, fed from a computed sheet: the measured flow
// against √Δh with the theoretical line (C = 1) and the line of the mean C;
// C against the measured flow, or against the throat Reynolds number when a
// viscosity is known, with each row's ±2·u(C) and the band C̄ ± U; and the
// calibration curve, measured against theoretical flow with the line through
// the origin of slope C₀ and the 1:1 line. The same plots are drawn in the
// window, in the report and in the exported images.
#pragma once

#include <QRectF>
#include <QString>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "core/lab/lab_compute.h"

class QPainter;

namespace quorelix {

class LabErrorBars;

// One plot: its chart (owned by the view or scene that shows it) and series.
struct LabPlot {
    QChart* chart = nullptr;
    QScatterSeries* points = nullptr;
    QLineSeries* theory = nullptr;      // flow: C = 1; calibration: the 1:1 line
    QLineSeries* meanC = nullptr;       // flow and coefficient: the mean C; calibration: slope C₀
    QAreaSeries* band = nullptr;        // coefficient: C̄ ± U
    LabErrorBars* errorBars = nullptr;  // coefficient: ±2·u(C) per row
    QValueAxis* x = nullptr;
    QValueAxis* y = nullptr;
};

enum class LabPlotKind { Flow, Coefficient, Calibration };

// The plot's title without its values ("Discharge coefficient") and the
// file name an export suggests ("coefficient-plot.png").
QString LabPlotTitle(LabPlotKind kind);
QString LabPlotFileName(LabPlotKind kind);

// A new, empty plot of that kind; the series are named for tests
// ("measured", "theory", "meanC", "band").
LabPlot NewLabPlot(LabPlotKind kind);

// The window's plots draw their measured points from one picture of the
// marker, made from the series' own pen and brush, instead of one shape item
// per point: a sheet of thousands of readings repaints in milliseconds.
// Reports and exports keep the shapes.
void UseMarkerPicture(LabPlot& plot);

// Replaces the plot's points with those of the used rows of `result`, names
// the axes and fits their ranges. `separator` is the mark in legend numbers.
void FillLabPlot(LabPlot& plot, LabPlotKind kind, const LabResult& result, char separator);

// Draws a plot of `result` at `logicalSize` into `target` on any painter (a
// PDF page, an image, an SVG file), through a chart of its own; the axis
// texts at `fontPoints`.
void PaintLabPlot(QPainter& painter, const QRectF& target, QSizeF logicalSize, LabPlotKind kind,
                  const LabResult& result, char separator, double fontPoints = 0);

// Writes the plot as a PNG or SVG file (by the path's extension), whole or not
// at all; false, with the reason in `reason`, when it cannot be written.
bool ExportLabPlot(const QString& path, LabPlotKind kind, const LabResult& result, char separator, QString* reason);

}  // namespace quorelix
