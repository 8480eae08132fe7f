// The lab sheet window: the main window's meter and fluid (read-only), a
// table of readings with what the core computes for each, the summary, and
// the two plots, which all follow every edit at once.
#pragma once

#include <QWidget>

#include "core/lab/lab_compute.h"
#include "gui/lab_window/lab_plots.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QChartView;

namespace quorelix {

class LabHost;
class LabTableModel;

class LabWindow : public QWidget {
    Q_OBJECT
public:
    explicit LabWindow(LabHost& host, QWidget* parent = nullptr);

    // Reads the meter from the main window again and recomputes every row.
    void Recompute();
    // Recompute() once the current event is done: a unit change rewrites
    // several entries, and the sheet follows them all in one go.
    void ScheduleRecompute();

    const LabResult& Result() const { return result_; }
    const LabMeter& Meter() const { return meter_; }
    LabTableModel* Model() const { return model_; }

    // Commands (the buttons and their shortcuts).
    void AddRow();
    void DeleteRows();
    void PasteRows();
    void OpenSheet();
    void SaveSheet();
    void UseMeanC();
    void ExportPlot(LabPlotKind kind);
    void ExportReport();

private:
    void Build();
    QWidget* BuildHeader();
    QWidget* BuildCommands();
    QWidget* BuildPlots();
    void ShowError(const QString& text);
    QString AskFile(bool open, const QString& title, const QString& filter, const QString& name);

    LabHost& host_;
    LabMeter meter_;
    LabResult result_;
    bool recomputePending_ = false;

    LabTableModel* model_ = nullptr;
    QLabel* meterText_ = nullptr;
    QLineEdit* nuField_ = nullptr;
    QTableView* table_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QChartView* flowView_ = nullptr;
    QChartView* coefficientView_ = nullptr;
    LabPlot flowPlot_;
    LabPlot coefficientPlot_;
};

// The meter and fluid in words, one line: "Liquid · D1 = 26 mm · D2 = 16 mm · ...".
QString LabMeterText(const LabMeter& meter);
// The pressure unit a unit index names ("mmH2O").
QString LabPressureUnit(std::int32_t index);

}  // namespace quorelix
