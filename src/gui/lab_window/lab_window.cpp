// The lab sheet window: construction and recomputation.
#include "gui/lab_window/lab_window.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <span>

#include "core/lab/lab_statistics.h"
#include "core/units/number_text.h"
#include "core/units/unit_tables.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_table_model.h"

namespace quorelix {
namespace {

QString UnitName(std::span<const char* const> units, std::int32_t index)
{
    if (index < 1 || static_cast<size_t>(index) > units.size()) return "?";
    return QString(units[static_cast<size_t>(index - 1)]).trimmed();
}

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <class Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

}  // namespace

QString LabPressureUnit(std::int32_t index)
{
    return UnitName(PressureUnits, index);
}

QString LabMeterText(const LabMeter& meter)
{
    const QString dot = QString::fromUtf8(" · ");
    QStringList parts;
    parts << (meter.fluid == 0 ? "Liquid" : "Gas");
    parts << QString("D1 = %1 %2").arg(Utf8(meter.D1), UnitName(LengthUnits, meter.unitD1));
    parts << QString("D2 = %1 %2").arg(Utf8(meter.D2), UnitName(LengthUnits, meter.unitD2));
    if (meter.fluid == 0) {
        parts << QString("Gamma = %1 %2").arg(Utf8(meter.Gamma), UnitName(WeightUnits, meter.unitGamma));
    } else {
        parts << QString("Patm = %1 %2").arg(Utf8(meter.Patm), UnitName(PressureUnits, meter.unitPatm));
        parts << QString("T = %1 %2").arg(Utf8(meter.T), UnitName(TemperatureUnits, meter.unitT));
        parts << QString("R = %1 J/kgK").arg(Utf8(meter.R));
        parts << QString("k = %1").arg(Utf8(meter.k));
    }
    return parts.join(dot);
}

LabWindow::LabWindow(LabHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host)
{
    setObjectName("LabWindow");
    setWindowTitle("Lab Sheet - Quorelix");
    // The sheet belongs to the main window: closing that one ends the program
    // even while the sheet is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    Build();
    resize(1180, 820);
    Recompute();
}

void LabWindow::Build()
{
    model_ = new LabTableModel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHeader());
    layout->addWidget(BuildCommands());

    table_ = Named(new QTableView, "labTable", "Readings");
    table_->setModel(model_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setDefaultSectionSize(96);
    // Wide enough for each header; the user may widen a column further.
    table_->resizeColumnsToContents();
    for (int column = 0; column < model_->columnCount(); ++column)
        table_->setColumnWidth(column, std::max(table_->columnWidth(column), 84));
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Ctrl+V pastes a block copied from a spreadsheet at the current cell.
    auto* paste = new QAction("Paste", table_);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(paste);
    connect(paste, &QAction::triggered, this, &LabWindow::PasteRows);

    summary_ = Named(new QPlainTextEdit, "summary", "Summary");
    summary_->setReadOnly(true);
    summary_->setMinimumWidth(260);

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(table_);
    top->addWidget(summary_);
    top->setStretchFactor(0, 4);
    top->setStretchFactor(1, 1);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(top);
    split->addWidget(BuildPlots());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    connect(model_, &LabTableModel::RowsEdited, this, &LabWindow::Recompute);
    connect(nuField_, &QLineEdit::textChanged, this, &LabWindow::Recompute);
}

QWidget* LabWindow::BuildHeader()
{
    auto* box = Named(new QGroupBox("Meter and fluid (from the main window)"), "meterBox", "Meter and fluid");
    auto* row = new QHBoxLayout(box);
    meterText_ = Named(new QLabel, "meterText", "Meter and fluid");
    meterText_->setTextFormat(Qt::PlainText);
    meterText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(meterText_, 1);
    auto* nuLabel = new QLabel("Kinematic viscosity ν (m²/s, optional):");
    nuField_ = Named(new QLineEdit, "nuField", "Kinematic viscosity");
    nuField_->setMaximumWidth(110);
    nuLabel->setBuddy(nuField_);
    row->addWidget(nuLabel);
    row->addWidget(nuField_);
    return box;
}

QWidget* LabWindow::BuildCommands()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const char* caption, void (LabWindow::*command)()) {
        auto* b = Named(new QPushButton(caption), name, QString(caption).remove("..."));
        connect(b, &QPushButton::clicked, this, command);
        row->addWidget(b);
        return b;
    };
    button("addRow", "Add Row", &LabWindow::AddRow);
    button("deleteRows", "Delete Rows", &LabWindow::DeleteRows);
    button("pasteRows", "Paste", &LabWindow::PasteRows);
    row->addSpacing(12);
    button("openSheet", "Open CSV...", &LabWindow::OpenSheet);
    button("saveSheet", "Save CSV...", &LabWindow::SaveSheet);
    row->addSpacing(12);
    button("useMeanC", "Use mean C", &LabWindow::UseMeanC);
    row->addStretch(1);
    button("exportReport", "Export Report...", &LabWindow::ExportReport);
    return bar;
}

QWidget* LabWindow::BuildPlots()
{
    auto* plots = new QWidget;
    auto* row = new QHBoxLayout(plots);
    row->setContentsMargins(0, 0, 0, 0);
    auto column = [&](LabPlot& plot, LabPlotKind kind, QChartView*& view, const char* name, const char* buttonName) {
        plot = NewLabPlot(kind);
        view = Named(new QChartView(plot.chart), name, kind == LabPlotKind::Flow ? "Flow plot" : "Coefficient plot");
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(360, 260);
        auto* export_ = Named(new QPushButton("Export Plot..."), buttonName, view->accessibleName() + ": export");
        connect(export_, &QPushButton::clicked, this, [this, kind] { ExportPlot(kind); });
        auto* box = new QVBoxLayout;
        box->addWidget(view, 1);
        box->addWidget(export_, 0, Qt::AlignRight);
        row->addLayout(box);
    };
    column(flowPlot_, LabPlotKind::Flow, flowView_, "flowPlot", "exportFlowPlot");
    column(coefficientPlot_, LabPlotKind::Coefficient, coefficientView_, "coefficientPlot", "exportCoefficientPlot");
    return plots;
}

void LabWindow::ScheduleRecompute()
{
    if (recomputePending_) return;
    recomputePending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (recomputePending_) Recompute();
    });
}

void LabWindow::Recompute()
{
    recomputePending_ = false;
    meter_ = host_.Meter();
    meter_.nu = nuField_->text().trimmed().toStdString();
    // A viscosity that is not a positive number is marked and not used.
    QString nuProblem;
    if (!meter_.nu.empty()) {
        const auto nu = ParseNumber(meter_.nu, meter_.separator);
        if (!nu || !(*nu > 0)) {
            nuProblem =
                QString("'%1' is not a positive number: the Reynolds numbers are left out.").arg(nuField_->text());
            meter_.nu.clear();
        }
    }
    nuField_->setToolTip(nuProblem);
    nuField_->setStyleSheet(nuProblem.isEmpty() ? QString() : QString("background: rgb(255, 190, 190);"));

    meterText_->setText(LabMeterText(meter_));
    model_->SetPressureUnits(LabPressureUnit(meter_.unitP1), LabPressureUnit(meter_.unitP2));
    result_ = ComputeLab(meter_, model_->Rows());
    model_->SetResult(result_, meter_.separator);

    QStringList lines;
    for (const std::string& line : LabSummaryLines(result_.summary, meter_.separator)) lines << Utf8(line);
    for (const std::string& error : result_.meterErrors) lines << "meter: " + Utf8(error);
    summary_->setPlainText(lines.join('\n'));

    FillLabPlot(flowPlot_, LabPlotKind::Flow, result_, meter_.separator);
    FillLabPlot(coefficientPlot_, LabPlotKind::Coefficient, result_, meter_.separator);
}

}  // namespace quorelix
