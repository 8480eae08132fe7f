// What a lab report needs, on real widgets: the inputs' uncertainties giving
// u(C), error bars and the band of C̄ ± U; the water temperature giving ν
// for the Reynolds numbers and the water's specific weight for Gamma; the
// reference C giving deviations; and the report, whose every number equals
// the window's.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtCharts/QAreaSeries>
#include <QtTest>

#include "core/lab/lab_statistics.h"
#include "core/water/water_properties.h"
#include "gui/lab_window/lab_error_bars.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui_test_support.h"
#include "lab_sheet_fixture.h"
#include "support/box_recorder.h"

using quorelix::LabTableModel;
using quorelix::LabWindow;
using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::kLabBlock;
using quorelix::testing::LabSummaryText;
using quorelix::testing::PasteIntoLab;

// Runs the lab sheet through its real widgets and compares what each view shows with the values
// held in `lab->Result()`. Qt Test calls `init` before and `cleanup` after each test, so a test
// starts from a fresh main window and sheet and then pastes the shared block of readings. `Type`
// and `Click` bring up the right settings tab before they act, as a user would. The checks then go
// from the result to the table cells, the plot, the labels and the text of the exported PDF.
class LabReportWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    // Owns the main window. `lab` and `model` are plain pointers into the open sheet, valid from
    // `init` until the sheets are closed in `cleanup`.
    std::unique_ptr<TForm1> form;
    LabWindow* lab = nullptr;
    LabTableModel* model = nullptr;
    // One directory for the whole run, not one per test, so each export needs a file name of its
    // own.
    QTemporaryDir folder;

    // Shows the tab of the sheet's settings that holds `control`, as a user
    // picks it before typing or clicking there.
    void ShowTabOf(QWidget* control)
    {
        // `isAncestorOf` matches at any depth, so a control nested in group boxes still finds its
        // page. A control outside the pages leaves the current tab as it is.
        auto* tabs = lab->findChild<QTabWidget*>("meterBox");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
    }

    void Type(const char* field, const QString& text)
    {
        auto* edit = lab->findChild<QLineEdit*>(field);
        QVERIFY2(edit != nullptr, field);
        ShowTabOf(edit);
        quorelix::testing::Retype(edit, text);
    }

    void Click(const char* name)
    {
        auto* button = lab->findChild<QPushButton*>(name);
        QVERIFY2(button != nullptr, name);
        ShowTabOf(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Searches the chart's direct child graphics items by type. The cast gives null for the other
    // items, and the method returns null when the chart has no bars.
    quorelix::LabErrorBars* ErrorBars()
    {
        for (QGraphicsItem* item : lab->findChild<QChartView*>("coefficientPlot")->chart()->childItems())
            if (auto* bars = dynamic_cast<quorelix::LabErrorBars*>(item)) return bars;
        return nullptr;
    }

    // Reads the text as displayed, so comparisons cover the number format too. A cell without a
    // value reads as an empty string.
    QString Cell(int row, int column) const
    {
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }

    QTableView* Table() const { return quorelix::testing::LabTable(lab); }

private slots:
    void init()
    {
        // The recorder comes before the windows and goes after them in `cleanup`, so it is in
        // place for as long as they exist.
        boxes = std::make_unique<BoxRecorder>();
        form = quorelix::testing::NewMainWindow();
        // A null form means that the window did not become active in time. A failure in `init`
        // makes Qt Test skip the test itself.
        QVERIFY(form != nullptr);
        lab = quorelix::testing::OpenLabSheet(*form);
        QVERIFY(lab != nullptr);
        model = lab->Model();
    }

    void cleanup()
    {
        // Sheets go first, while the main window still exists. The loop runs over a list of its
        // own, so closing a window does not disturb it.
        for (LabWindow* window : quorelix::testing::OpenLabWindows()) window->CloseDiscarding();
        form.reset();
        lab = nullptr;
        boxes.reset();
    }

    void uncertaintiesGiveErrorBarsAndTheBand()
    {
        PasteIntoLab(lab, kLabBlock);
        QVERIFY(Table()->isColumnHidden(LabTableModel::kUC));  // nothing given: no column
        QVERIFY(!lab->Result().summary.UMeanC || lab->Result().rows[0].uC == std::nullopt);
        // The uncertainty of D1 stays blank in this test: u(C) has to appear without it.
        Type("uncertaintyP", "1");
        Type("uncertaintyVolume", "0.05");
        Type("uncertaintyTime", "0.2");
        Type("uncertaintyD2", "0.05");
        QVERIFY(!Table()->isColumnHidden(LabTableModel::kUC));
        const auto& rows = lab->Result().rows;
        QVERIFY(rows[0].uC.has_value());
        // The expected text is formatted from the unrounded result, so the cell must show the same
        // digits as `LabNumberText` gives.
        QCOMPARE(Cell(0, LabTableModel::kUC), QString::fromStdString(quorelix::LabNumberText(*rows[0].uC, '.')));
        // The coefficient plot: a bar of ±2·u(C) through each point, the band C̄ ± U.
        quorelix::LabErrorBars* bars = ErrorBars();
        QVERIFY(bars != nullptr);
        // One half length for each of the three readings, in row order. The cast gives both sides
        // of QCOMPARE the same type.
        QCOMPARE(bars->HalfLengths().size(), size_t(3));
        // The bar reaches 2·u(C) to each side: a u(C) of 0.004 would need a half length of 0.008.
        QCOMPARE(bars->HalfLengths()[0], 2 * *rows[0].uC);
        const auto& summary = lab->Result().summary;
        QVERIFY(summary.UMeanC.has_value());
        auto* band = lab->findChild<QChartView*>("coefficientPlot")->chart()->findChild<QAreaSeries*>("band");
        QVERIFY(band != nullptr);
        // `UMeanC` is added once, without the factor 2 used for the bars, because it is already
        // the expanded uncertainty.
        QCOMPARE(band->upperSeries()->at(0).y(), *summary.meanC + *summary.UMeanC);
        QCOMPARE(band->lowerSeries()->at(0).y(), *summary.meanC - *summary.UMeanC);
        // The result as one line above the summary.
        const QString meanC = lab->findChild<QLabel*>("meanCText")->text();
        // The readings give a C near 0.98, hence the fixed start; "± 0.0" requires an uncertainty
        // below 0.1.
        QVERIFY2(meanC.startsWith("C = 0.9") && meanC.contains("± 0.0") && meanC.endsWith("(k = 2)"),
                 qPrintable(meanC));
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(lab, "lab-window-uncertainties");
    }

    void waterTemperatureGivesViscosityAndSpecificWeight()
    {
        PasteIntoLab(lab, kLabBlock);
        QVERIFY(Table()->isColumnHidden(LabTableModel::kReThroat));
        // With no ν typed, the temperature alone must supply the viscosity, which brings the
        // Reynolds column into view.
        Type("waterT", "20");
        QVERIFY(lab->Result().water.has_value());
        QVERIFY(!Table()->isColumnHidden(LabTableModel::kReThroat));
        QVERIFY(lab->Result().rows[0].ReThroat.has_value());
        QVERIFY2(lab->findChild<QLabel*>("waterProperties")->text().contains("998.2"),
                 qPrintable(lab->findChild<QLabel*>("waterProperties")->text()));
        // A typed ν wins over the water's.
        const double fromWater = *lab->Result().rows[0].ReThroat;
        // Re goes with 1/ν. The water's ν at 20 °C is taken as 1.0034e-6, so 2e-6 must turn
        // `fromWater` into `fromWater` · 1.0034 / 2, about half. The tolerance is 1 % of the old
        // value.
        Type("nuField", "2e-6");
        QVERIFY(std::abs(*lab->Result().rows[0].ReThroat - fromWater / 2 * 1.0034) < fromWater * 0.01);

        Click("useWaterSpecificWeight");
        // Six significant digits of the water's at 20 °C, in kgf/m³.
        const QString expected =
            QString::fromStdString(quorelix::LabNumberText(quorelix::LiquidWaterAt(20)->specificWeight_kgf_m3, '.'));
        // Seven characters are six digits and the decimal point, which confirms the precision
        // before the text is compared with the field.
        QVERIFY2(expected.startsWith("998.2") && expected.size() == 7, qPrintable(expected));
        QCOMPARE(QString::fromStdString(lab->Meter().Gamma), expected);
        // Number and unit must change together, since the text is in kgf/m³ and would mean another
        // weight under another unit.
        QCOMPARE(lab->Meter().unitGamma, 1);
        QCOMPARE(lab->findChild<QLineEdit*>("labGamma")->text(), expected);
        QVERIFY(boxes->Boxes().empty());
    }

    void referenceCGivesDeviations()
    {
        PasteIntoLab(lab, kLabBlock);
        QVERIFY(Table()->isColumnHidden(LabTableModel::kDeviation));
        auto* reference = lab->findChild<QComboBox*>("referenceC");
        quorelix::testing::Pick(reference, reference->itemText(1));  // 0.995, machined
        // The document keeps the bare number as text, not the whole entry of the list.
        QCOMPARE(lab->Document().Content().referenceC, std::string("0.995"));
        QVERIFY(!Table()->isColumnHidden(LabTableModel::kDeviation));
        const auto& row = lab->Result().rows[0];
        QVERIFY(row.deviationPercent.has_value());
        // The deviation is signed and relative to the reference: a C of 0.985 against 0.995 gives
        // -0.010 / 0.995 · 100, about -1.005 %.
        QVERIFY(std::abs(*row.deviationPercent - (*row.C - 0.995) / 0.995 * 100) < 1e-9);
    }

    // Every number the window shows of the sheet, the report shows with the
    // same digits: the summary table, the result line and each row's cells.
    void reportNumbersEqualTheWindows()
    {
        PasteIntoLab(lab, kLabBlock);
        // Uncertainties, temperature and reference are all filled in so that the optional columns
        // for u(C), deviation and Reynolds number have values to look for in the report.
        Type("uncertaintyP", "1");
        Type("uncertaintyVolume", "0.05");
        Type("uncertaintyTime", "0.2");
        Type("uncertaintyD1", "0.05");
        Type("uncertaintyD2", "0.05");
        Type("waterT", "18");
        Type("titleField", "Venturi calibration, bench 2");
        Type("authorField", "Group 3");
        Type("courseField", "Fluid Mechanics Lab");
        auto* reference = lab->findChild<QComboBox*>("referenceC");
        quorelix::testing::Pick(reference, reference->itemText(2));
        const QString pdf = folder.filePath("report.pdf");
        {
            // The prepared answer lives only in this block, around the one click that asks for a
            // path.
            quorelix::testing::FileAnswers answers({pdf});
            quorelix::testing::ClickLabButton(lab, "exportReport");
        }
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(pdf, "lab-report-hand-in.pdf");
        // `simplified` turns line breaks and runs of spaces into single spaces, so a phrase
        // wrapped in the PDF still matches. Texts from the labels and the summary get the same
        // treatment.
        const QString text = quorelix::testing::PdfText(pdf).simplified();
        QStringList expected = {"Venturi calibration, bench 2", "Group 3", "Fluid Mechanics Lab", "Method",
                                lab->findChild<QLabel*>("meanCText")->text().simplified()};
        auto* summary = lab->findChild<QTableWidget*>("summary");
        // Column 1 holds the value, between the symbol and the unit.
        for (int row = 0; row < summary->rowCount(); ++row) expected << summary->item(row, 1)->text().simplified();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column :
                 {LabTableModel::kDh, LabTableModel::kQtheory, LabTableModel::kQmeasured, LabTableModel::kC,
                  LabTableModel::kUC, LabTableModel::kDeviation, LabTableModel::kReThroat})
                expected << Cell(row, column);
        for (const QString& value : expected)
            QVERIFY2(text.contains(value), qPrintable("'" + value + "' not in the report:\n" + text));
        // Page one the result, then the readings, then three plots on two pages.
        QCOMPARE(quorelix::testing::PdfPages(pdf), 4);
    }

    // A gas sheet's report gives each row's mass flow and inlet velocity at
    // the flowing densities with the window's digits, and says why a second
    // mass flow appears; a liquid's report has neither.
    void gasReportGivesTheFlowingMassOfEachRow()
    {
        PasteIntoLab(lab, kLabBlock);
        // Exports the sheet as it stands under the given name and returns the text, so the liquid
        // and the gas report are read in the same way.
        const auto report = [this](const QString& name) {
            const QString pdf = folder.filePath(name);
            {
                quorelix::testing::FileAnswers answers({pdf});
                quorelix::testing::ClickLabButton(lab, "exportReport");
            }
            // KC normalization splits ligatures into letters and joins a letter with its combining
            // mark, so an m followed by a dot above is found as ṁ.
            return quorelix::testing::PdfText(pdf).normalized(QString::NormalizationForm_KC).simplified();
        };
        // The sheet starts as a liquid, so this report must come before the switch to gas below.
        const QString liquid = report("liquid.pdf");
        QVERIFY(boxes->Boxes().empty());
        QVERIFY(!liquid.contains("Two mass flows appear"));
        QVERIFY(!liquid.contains(QString::fromUtf8("ṁ")));

        quorelix::testing::Pick(lab->findChild<QComboBox*>("fluidKind"), "Gas");
        const QString gas = report("gas.pdf");
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(folder.filePath("gas.pdf"), "lab-report-gas.pdf");
        QVERIFY2(gas.contains("Two mass flows appear because"), qPrintable(gas));
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column : {LabTableModel::kMassFlow, LabTableModel::kInletVelocity}) {
                // An empty string is contained in every text, so the cell must be shown to have a
                // value before the search means anything.
                QVERIFY(!Cell(row, column).isEmpty());
                QVERIFY2(gas.contains(Cell(row, column)), qPrintable(Cell(row, column)));
            }
    }
};

// Supplies `main` with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(LabReportWindowTest)
#include "lab_report_window_test.moc"
