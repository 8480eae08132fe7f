// The lab sheet window: construction and showing the computed sheet.
#include "gui/lab_window/lab_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>
#include <span>

#include "core/lab/lab_sheet_result.h"
#include "core/lab/lab_statistics.h"
#include "core/units/unit_tables.h"
#include "gui/lab_window/lab_meter_panel.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_recovery.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui/lab_window/lab_table_model.h"

namespace quorelix {
namespace {

// Unit indices count from 1: with three units, index 1 reads units[0], 3 reads units[2], and 0, a
// negative index or 4 gives "?". A bad index in a sheet therefore shows as a question mark and
// never reads outside the table. Padding around a name is cut off.
QString UnitName(std::span<const char* const> units, std::int32_t index)
{
    // The test for less than 1 comes first, so the cast to size_t never sees a negative index,
    // which would turn into a huge number.
    if (index < 1 || static_cast<size_t>(index) > units.size()) return "?";
    return QString(units[static_cast<size_t>(index - 1)]).trimmed();
}

// The length is passed along, so the text needs no terminating zero and an empty string gives an
// empty QString.
QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression. Ownership does not change: the caller still has to put the widget into a layout or
// another parent.
template <class Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A change is in the recovery file within this time, even while typing goes on.
constexpr int kRecoveryDelayMs = 1000;

}  // namespace

QString LabPressureUnit(std::int32_t index)
{
    return UnitName(PressureUnits, index);
}

QString LabTemperatureUnit(std::int32_t index)
{
    return UnitName(TemperatureUnits, index);
}

// The three numbers go in by one call of arg, which fills the places in a single pass. The
// separator is the sheet's own, so the line matches the numbers in the table and the summary.
QString LabWaterText(const LabResult& result, char separator)
{
    if (!result.water) return {};
    auto number = [separator](double value) { return Utf8(LabNumberText(value, separator)); };
    return QString("Water: ρ = %1 kg/m³ · μ = %2 Pa·s · ν = %3 m²/s")
        .arg(number(result.water->density_kg_m3), number(result.water->dynamicViscosity_Pa_s),
             number(result.water->kinematicViscosity_m2_s));
}

// The values are the texts as typed, not numbers read from them, so an entry that cannot be
// computed still appears as it was entered. Fluid 0 is a liquid and is described by Gamma; any
// other value is taken as a gas, described by Patm, T, R and k.
QString LabMeterText(const LabMeter& meter)
{
    const QString dot = QString::fromUtf8(" · ");
    QStringList parts;
    parts << (meter.fluid == 0 ? "Liquid" : "Gas");
    // Both texts are given to one arg call: a "%2" typed into the field stays plain text, whereas
    // chained calls would replace it with the unit.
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
    parts << QString("P1, P2 in %1, %2").arg(LabPressureUnit(meter.unitP1), LabPressureUnit(meter.unitP2));
    return parts.join(dot);
}

// The order matters: the document comes first, the model is built over it, and Build hands that
// model to the table. Only then are the document's signals connected and the content shown for the
// first time. recovery_ is never null, because a new LabRecoveryFile stands in when none is
// passed, so later code uses it without a test.
LabWindow::LabWindow(LabHost& host, LabSheets& sheets, LabDocument content, std::unique_ptr<LabRecoveryFile> recovery,
                     QWidget* parent)
    : QMainWindow(parent),
      host_(host),
      sheets_(sheets),
      document_(new LabSheetDocument(std::move(content), this)),
      recovery_(recovery ? std::move(recovery) : std::make_unique<LabRecoveryFile>())
{
    setObjectName("LabWindow");
    // The sheets belong to the main window: closing that one ends the
    // program (after asking about unsaved sheets) even while sheets are open.
    setAttribute(Qt::WA_QuitOnClose, false);
    model_ = new LabTableModel(*document_, this);
    Build();
    BuildMenus();
    // Single shot: each run of the timer gives one write, and the next change starts it again
    // through ScheduleRecoveryWrite.
    recoveryTimer_.setSingleShot(true);
    recoveryTimer_.setInterval(kRecoveryDelayMs);
    connect(&recoveryTimer_, &QTimer::timeout, this, &LabWindow::WriteRecovery);
    // The way an edit reaches the screen: the document reports the change, Refresh recomputes and
    // shows it, and the recovery copy is scheduled. Code that edits the sheet changes the document
    // and leaves the widgets to this handler.
    connect(document_, &LabSheetDocument::ContentChanged, this, [this](const LabRowOrigins& origins) {
        Refresh(origins);
        UpdateTitle();
        ScheduleRecoveryWrite();
    });
    // A change of status alone leaves the computed values as they are, so nothing is recomputed.
    // The recovery file still has to follow, since WriteRecovery removes it once the sheet is no
    // longer modified.
    connect(document_, &LabSheetDocument::StatusChanged, this, [this] {
        UpdateTitle();
        ScheduleRecoveryWrite();
    });

    // Every column readable at once on a 1366 × 768 screen; the size the
    // user gave the last sheet otherwise.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With 1366 × 728 available, this gives 1340 × 688: the width is held by the fixed limit, the
    // height by the screen less 40.
    resize(std::min(1340, screen.width() - 20), std::min(720, screen.height() - 40));
    if (QSettings settings(kSettingsOrganization, kSettingsApplication); settings.contains("labSheet/geometry"))
        restoreGeometry(settings.value("labSheet/geometry").toByteArray());
    // The signals tell of later changes only, so the content the window was opened with is shown
    // here, with empty origins.
    Refresh();
    UpdateTitle();
}

LabWindow::~LabWindow()
{
    // The document outlives this object's own members by a little (it is a
    // child): it must not call back into them.
    document_->disconnect(this);
}

const LabMeter& LabWindow::Meter() const
{
    return document_->Content().meter;
}

// The meter and the notes are not compared: an edit to them counts through the modified flag. A
// new sheet that starts with a filled-in meter is still pristine.
bool LabWindow::IsPristine() const
{
    return document_->Path().isEmpty() && !document_->IsModified() && document_->Content().rows.empty();
}

// Widgets are created without a parent and get one when their layout is installed or the splitter
// or the window takes them, so none is deleted by hand. model_ must exist before this runs.
void LabWindow::Build()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    meterPanel_ = new LabMeterPanel;
    connect(meterPanel_, &LabMeterPanel::Edited, this, &LabWindow::ApplyMeterEdit);
    connect(meterPanel_, &LabMeterPanel::TakeFromMainWindowClicked, this, &LabWindow::TakeFromMainWindow);
    connect(meterPanel_, &LabMeterPanel::UseWaterSpecificWeightClicked, this, &LabWindow::UseWaterSpecificWeight);
    layout->addWidget(meterPanel_);
    layout->addWidget(BuildCommands());

    table_ = Named(new QTableView, "labTable", "Readings");
    table_->setModel(model_);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    header->setMinimumSectionSize(40);
    // Narrow number columns and two-line headers, so that every column fits
    // a 1366-pixel screen; the problems column takes what is left.
    const QFontMetrics metrics(table_->font());
    const QFontMetrics headerMetrics(header->font());
    // The width must hold both a typical number and the unit line of the header, whichever is
    // wider, plus 8 pixels of margin.
    const int typed = std::max(metrics.horizontalAdvance("00000.0"), headerMetrics.horizontalAdvance("(mmH2O)")) + 8;
    const int computed = metrics.horizontalAdvance("0.00123457") + 8;
    const int coefficient = metrics.horizontalAdvance("0.0123457") + 8;
    // Every column first gets one of the two general widths; the lines after it override single
    // columns and so have to stay below this loop.
    for (int column = 0; column < LabTableModel::kColumnCount; ++column)
        table_->setColumnWidth(column, column < LabTableModel::kInputColumns ? typed : computed);
    table_->setColumnWidth(LabTableModel::kFlowRate, coefficient);
    table_->setColumnWidth(LabTableModel::kNote, metrics.horizontalAdvance("a note of"));
    for (int column : {LabTableModel::kC, LabTableModel::kDeviation}) table_->setColumnWidth(column, coefficient);
    for (int column : {LabTableModel::kReInlet, LabTableModel::kReThroat})
        table_->setColumnWidth(
            column, std::max(metrics.horizontalAdvance("0000000.0"), headerMetrics.horizontalAdvance("throat")) + 8);
    for (int column : {LabTableModel::kMassFlow, LabTableModel::kInletVelocity})
        table_->setColumnWidth(column, std::max(computed, headerMetrics.horizontalAdvance("C = 1 (m/s)") + 8));
    table_->setColumnWidth(LabTableModel::kChecks, headerMetrics.horizontalAdvance("checks") + 16);
    // The last section is the problems column; it is stretched to the free width, so the width set
    // for it in the loop does not decide its size.
    header->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setTabKeyNavigation(false);  // Tab leaves the table, as in any form
    // Delete empties the selected typed cells, as in a spreadsheet.
    auto* clear = new QAction("Clear", table_);
    clear->setShortcut(QKeySequence::Delete);
    // The shortcut works only while the table itself has the focus, so Delete keeps its usual
    // meaning in the notes and the other fields.
    clear->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(clear);
    connect(clear, &QAction::triggered, this, &LabWindow::ClearCells);

    auto* split = new QSplitter(Qt::Vertical);
    split->setChildrenCollapsible(false);
    split->addWidget(table_);
    split->addWidget(BuildLowerHalf());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    setCentralWidget(central);
    statusBar()->setObjectName("labStatus");
}

QWidget* LabWindow::BuildCommands()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The accessible name is the caption without its dots: "Export Report..." is announced as
    // "Export Report". Buttons appear in the order of the calls, since each call adds to the row
    // at once.
    auto button = [&](const char* name, const char* caption, void (LabWindow::*command)()) {
        auto* b = Named(new QPushButton(caption), name, QString(caption).remove("..."));
        connect(b, &QPushButton::clicked, this, command);
        row->addWidget(b);
        return b;
    };
    button("addRow", "Add Row", &LabWindow::AddRow);
    button("deleteRows", "Delete Rows", &LabWindow::DeleteRows);
    row->addSpacing(12);
    button("useMeanC", "Use mean C", &LabWindow::UseMeanC);
    row->addStretch(1);
    meterProblems_ = Named(new QLabel, "meterProblems", "Meter problems");
    // Plain text, so a "<" or "&" in a message is shown as it stands and not read as markup.
    meterProblems_->setTextFormat(Qt::PlainText);
    meterProblems_->setStyleSheet("color: rgb(170, 0, 0);");
    row->addWidget(meterProblems_);
    row->addStretch(1);
    button("exportReport", "Export Report...", &LabWindow::ExportReport);
    return bar;
}

// Builds the left column with mean C, summary and notes, then three plots that share the remaining
// width equally. Refresh fills them all, so it may run only after this.
QWidget* LabWindow::BuildLowerHalf()
{
    auto* lower = new QWidget;
    auto* row = new QHBoxLayout(lower);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    meanC_ = Named(new QLabel, "meanCText", "Mean C with its uncertainty");
    meanC_->setTextFormat(Qt::PlainText);
    meanC_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = meanC_->font();
    bold.setBold(true);
    meanC_->setFont(bold);
    left->addWidget(meanC_);
    summary_ = Named(new QTableWidget(0, 3), "summary", "Summary");
    summary_->setHorizontalHeaderLabels({"Symbol", "Value", "Unit"});
    summary_->verticalHeader()->hide();
    summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary_->setTabKeyNavigation(false);  // Tab leaves it, as it leaves the readings
    summary_->horizontalHeader()->setStretchLastSection(true);
    summary_->verticalHeader()->setDefaultSectionSize(QFontMetrics(summary_->font()).height() + 4);
    summary_->setColumnWidth(0, 64);
    summary_->setColumnWidth(1, 150);
    summary_->setFixedWidth(330);
    left->addWidget(summary_, 1);
    auto* notesLabel = new QLabel("Notes:");
    notes_ = Named(new QPlainTextEdit, "notes", "Notes");
    notes_->setPlaceholderText("Conditions, instruments, who read what...");
    notes_->setFixedWidth(330);
    notes_->setMaximumHeight(4 * QFontMetrics(notes_->font()).height() + 12);
    notes_->setTabChangesFocus(true);
    notesLabel->setBuddy(notes_);
    left->addWidget(notesLabel);
    left->addWidget(notes_);
    // textChanged also fires when Refresh fills the field, and showingNotes_ keeps that from
    // becoming an edit of the document. For a real edit, a copy of the content gets the new notes
    // and replaces the old content as a whole.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        if (showingNotes_) return;
        LabDocument content = document_->Content();
        content.notes = notes_->toPlainText().toStdString();
        document_->Replace(std::move(content), "Notes", "notes");
    });
    row->addLayout(left);

    // The plot is made first, because the view is built over its chart and then owns it. The plot
    // and view parameters are references to members, so the calls below fill the window's own
    // fields. The click handler captures kind by value, as it runs long after this function has
    // returned.
    auto column = [&](LabPlot& plot, LabPlotKind kind, QChartView*& view, const char* name, const char* buttonName) {
        plot = NewLabPlot(kind);
        UseMarkerPicture(plot);
        view = Named(new QChartView(plot.chart), name, LabPlotTitle(kind) + " plot");
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(260, 220);
        auto* export_ = Named(new QPushButton("Export Plot..."), buttonName, view->accessibleName() + ": export");
        connect(export_, &QPushButton::clicked, this, [this, kind] { ExportPlot(kind); });
        auto* box = new QVBoxLayout;
        box->addWidget(view, 1);
        box->addWidget(export_, 0, Qt::AlignRight);
        row->addLayout(box, 1);
    };
    column(flowPlot_, LabPlotKind::Flow, flowView_, "flowPlot", "exportFlowPlot");
    column(coefficientPlot_, LabPlotKind::Coefficient, coefficientView_, "coefficientPlot", "exportCoefficientPlot");
    column(calibrationPlot_, LabPlotKind::Calibration, calibrationView_, "calibrationPlot", "exportCalibrationPlot");
    return lower;
}

// Update comes first because everything below reads its result. The model keeps reading that
// result after Show returns, which works because computation_ is a member and holds it between
// refreshes. Column visibility is decided anew each time, so a column returns as soon as its
// values exist.
void LabWindow::Refresh(const LabRowOrigins& origins)
{
    const LabDocument& content = document_->Content();
    const LabMeter& meter = content.meter;
    computation_.Update(content, origins);
    const LabResult& result = computation_.Result();
    model_->SetPressureUnits(LabPressureUnit(meter.unitP1), LabPressureUnit(meter.unitP2));
    model_->Show(result, meter.separator, origins, computation_.ComputedRows());
    // The Reynolds numbers need a viscosity: without one their columns give
    // their room to the others.
    const bool reynolds = std::any_of(result.rows.begin(), result.rows.end(),
                                      [](const LabRowResult& row) { return row.ReThroat.has_value(); });
    // One row with a throat Reynolds number is enough to show both columns; a sheet without rows
    // hides them.
    table_->setColumnHidden(LabTableModel::kReInlet, !reynolds);
    table_->setColumnHidden(LabTableModel::kReThroat, !reynolds);
    // So do the uncertainty and the deviation without their inputs.
    table_->setColumnHidden(LabTableModel::kUC,
                            std::none_of(result.rows.begin(), result.rows.end(),
                                         [](const LabRowResult& row) { return row.uC.has_value(); }));
    // Decided by the typed text alone: any entry for the reference C shows the column, even if no
    // deviation could be computed from it.
    table_->setColumnHidden(LabTableModel::kDeviation, content.referenceC.empty());
    // A gas's mass flow and inlet velocity at its flowing densities.
    for (int column : {LabTableModel::kMassFlow, LabTableModel::kInletVelocity})
        table_->setColumnHidden(column, meter.fluid == 0);

    meterPanel_->Show(content);
    meterPanel_->MarkProblems(result.meterErrors);
    // Only the first problem is spelled out, to keep the line short. With three errors the label
    // reads "Meter: ", the first message and " …".
    meterProblems_->setText(result.meterErrors.empty() ? QString()
                                                       : "Meter: " + Utf8(result.meterErrors.front()) +
                                                             (result.meterErrors.size() > 1 ? " …" : ""));
    // Written only if the text differs, as after an undo. While the user types, the field already
    // equals the document, and setting it again would throw the cursor back to the start and clear
    // the field's own undo history.
    if (notes_->toPlainText().toStdString() != content.notes) {
        showingNotes_ = true;
        notes_->setPlainText(Utf8(content.notes));
        showingNotes_ = false;
    }
    ShowSummary();
    meterPanel_->ShowWater(LabWaterText(result, meter.separator));
    FillLabPlot(flowPlot_, LabPlotKind::Flow, result, meter.separator);
    FillLabPlot(coefficientPlot_, LabPlotKind::Coefficient, result, meter.separator);
    FillLabPlot(calibrationPlot_, LabPlotKind::Calibration, result, meter.separator);
}

// Reads the result of the latest Update, so it has to run after it. The water items follow the
// summary items; without any, the table is just shorter.
void LabWindow::ShowSummary()
{
    meanC_->setText(Utf8(LabMeanCText(Result().summary, Meter().separator)));
    std::vector<LabSummaryItem> items = LabSummaryItems(Result().summary, Meter().separator);
    for (LabSummaryItem& item : LabWaterItems(Result(), Meter().separator)) items.push_back(std::move(item));
    // Shrinking the table deletes the surplus cells, and growing it adds rows whose cells are
    // still null. The loop creates only those and reuses the others; the table owns every cell it
    // is given.
    summary_->setRowCount(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        const int row = static_cast<int>(i);
        const QString meaning = Utf8(items[i].meaning);
        const QString cells[] = {Utf8(items[i].symbol), Utf8(items[i].value), Utf8(items[i].unit)};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = summary_->item(row, column);
            if (item == nullptr) summary_->setItem(row, column, item = new QTableWidgetItem);
            item->setText(cells[column]);
            item->setToolTip(meaning);
        }
    }
}

// Qt replaces "[*]" with its mark for unsaved changes while the window is set as modified, and
// with nothing otherwise. A sheet shown as "run" with the title "Test 3" begins "run[*] (Test 3)".
void LabWindow::UpdateTitle()
{
    const QString title = Utf8(document_->Content().title);
    setWindowTitle(document_->DisplayName() + "[*]" + (title.isEmpty() ? QString() : " (" + title + ")") +
                   " - Lab Sheet - Quorelix");
    setWindowModified(document_->IsModified());
}

// A running timer is left alone, since starting it again would push the write back at every
// keystroke. Changes at 0, 400 and 900 ms give one write at about 1000 ms, holding all three.
void LabWindow::ScheduleRecoveryWrite()
{
    if (!recoveryTimer_.isActive()) recoveryTimer_.start();
}

// Writes the content as it is when the timer fires, not as it was when the write was scheduled. A
// sheet that has become unmodified in the meantime needs no copy, so the file is removed instead.
void LabWindow::WriteRecovery()
{
    if (!document_->IsModified()) {
        recovery_->Remove();
        return;
    }
    QString error;
    if (recovery_->Write(document_->Content(), document_->Path(), &error)) {
        // A successful write arms the box again, so a later failure is told anew.
        recoveryFailureTold_ = false;
        return;
    }
    ShowStatus("The recovery copy cannot be written: " + error);
    // Told once, not at every keystroke: until a copy is written again.
    if (recoveryFailureTold_) return;
    // Set before the box is shown, so that a write failing while it is still open would not bring
    // up a second one.
    recoveryFailureTold_ = true;
    ShowError("The recovery copy of this sheet cannot be written: " + error +
              ".\nShould the program end unexpectedly, the changes since the last save would be lost: save the "
              "sheet to keep them.");
}

void LabWindow::ShowStatus(const QString& text)
{
    statusBar()->showMessage(text, 10000);
}

// If the user cancels, the event is ignored before anything is touched, and the window, its timer
// and its recovery file stay as they were. closing_ is tested first, so CloseDiscarding gets past
// the question.
void LabWindow::closeEvent(QCloseEvent* event)
{
    if (!closing_ && !MayClose()) {
        event->ignore();
        return;
    }
    QSettings(kSettingsOrganization, kSettingsApplication).setValue("labSheet/geometry", saveGeometry());
    // Stopped before the file is removed: a write still pending would otherwise bring the recovery
    // copy back for a sheet that is closed.
    recoveryTimer_.stop();
    recovery_->Remove();
    event->accept();
    // Comes last, because the window is handed over here to be forgotten and deleted.
    sheets_.SheetClosed(this);
}

// The flag must be set before close(), which runs closeEvent before it returns.
void LabWindow::CloseDiscarding()
{
    closing_ = true;
    close();
}

}  // namespace quorelix
