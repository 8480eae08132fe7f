// The lab sheet on real widgets, opened from the main window's menu: a pasted
// block, an edited cell, a bad cell, the mean C for the main window, the
// sheet file both ways and the exports. The module's code is linked in and
// handed over as the factory, as the loaded module would be.
#include "gui/lab_window/lab_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>
#include <QtTest>
#include <memory>

#include "core/lab/lab_statistics.h"
#include "core/state/calc_state.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_table_model.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"
#include "gui_test_support.h"
#include "support/box_recorder.h"
#include "support/locale_guard.h"
#include "support/window_actions.h"

using quorelix::LabTableModel;
using quorelix::LabWindow;
using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::FileAnswers;
using quorelix::testing::Retype;

namespace {

// Three readings of a 100 / 60 mm venturi on water: C near 0.98.
const QString kBlock =
    "400\t50\t100\t12.9\t\tfull valve\n"
    "300\t40\t100\t15.0\n"
    "200\t30\t100\t18.6\n";

QScatterSeries* Measured(LabWindow* lab, const char* plot)
{
    auto* view = lab->findChild<QChartView*>(plot);
    return view ? view->chart()->findChild<QScatterSeries*>("measured") : nullptr;
}

QString Summary(LabWindow* lab)
{
    return lab->findChild<QPlainTextEdit*>("summary")->toPlainText();
}

}  // namespace

class LabWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    std::unique_ptr<TForm1> form;
    LabWindow* lab = nullptr;
    QTableView* table = nullptr;
    LabTableModel* model = nullptr;
    QTemporaryDir folder;

    // Opens the sheet from the menu of a new main window with a meter inside
    // the standard's ranges.
    void OpenSheet()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Retype(form->ed_D1, "100");
        Retype(form->ed_D2, "60");
        form->LabSheet1->trigger();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* sheet = qobject_cast<LabWindow*>(window)) lab = sheet;
        QVERIFY(lab != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(lab));
        lab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(lab));
        table = lab->findChild<QTableView*>("labTable");
        model = lab->Model();
    }

    void Paste(const QString& block)
    {
        QApplication::clipboard()->setText(block);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    }

    void Click(const char* button)
    {
        auto* b = lab->findChild<QPushButton*>(button);
        QVERIFY2(b != nullptr, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void init()
    {
        quorelix::ResetCalculationState();
        quorelix::SetLabModuleFactory(&quorelix_create_lab_module);
        boxes = std::make_unique<BoxRecorder>();
        OpenSheet();
    }

    void cleanup()
    {
        form.reset();  // takes the module and its window with it
        lab = nullptr;
        boxes.reset();
    }

    void pastedBlockAndEditedCellReachSummaryAndPlots()
    {
        QCOMPARE(lab->findChild<QLabel*>("meterText")->text().contains("D1 = 100 mm"), true);
        Paste(kBlock);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->data(model->index(0, LabTableModel::kNote), Qt::DisplayRole).toString(), QString("full valve"));
        QVERIFY2(Summary(lab).startsWith("rows used 3\nmean C 0.9"), qPrintable(Summary(lab)));
        QCOMPARE(Measured(lab, "flowPlot")->count(), 3);
        QCOMPARE(Measured(lab, "coefficientPlot")->count(), 3);
        const QString before = Summary(lab);

        // The second row's time typed again in place: 100 L in 10 s.
        const QPoint cell = table->visualRect(model->index(1, LabTableModel::kTime)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "10");
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits once the key event is done.
        QTRY_COMPARE(model->Rows()[1].time_s, std::string("10"));
        QVERIFY(Summary(lab) != before);
        QCOMPARE(Measured(lab, "flowPlot")->at(1).y(), 0.01);  // the row's point, in the plot at once
        QVERIFY(boxes->Boxes().empty());
    }

    void badCellIsMarkedAndItsRowLeftOut()
    {
        Paste("400\t50\t100\t12.9\n3x0\t40\t100\t14.6\n200\t30\t100\t17.9\n");
        const QModelIndex bad = model->index(1, LabTableModel::kP1);
        QCOMPARE(model->data(bad, Qt::ToolTipRole).toString(), QString("'3x0' is not a valid floating point value."));
        QVERIFY(model->data(bad, Qt::BackgroundRole).value<QBrush>().color().red() == 255);
        QVERIFY(!model->data(model->index(0, LabTableModel::kP1), Qt::ToolTipRole).isValid());
        QVERIFY2(Summary(lab).startsWith("rows used 2\n"), qPrintable(Summary(lab)));
        QCOMPARE(Measured(lab, "flowPlot")->count(), 2);
        QVERIFY(boxes->Boxes().empty());  // marked in its cell, never a box
    }

    void meterChangesInTheMainWindowRecompute()
    {
        Paste(kBlock);
        const double before = *lab->Result().rows[0].Qtheory;
        Retype(form->ed_D2, "50");
        QTRY_VERIFY(lab->findChild<QLabel*>("meterText")->text().contains("D2 = 50 mm"));
        QVERIFY(*lab->Result().rows[0].Qtheory < before);
        // The rows' pressures are read in the main window's P1 unit.
        form->cb_P1->setCurrentIndex(form->cb_P1->findText("Pa"));
        emit form->cb_P1->activated(form->cb_P1->currentIndex());
        QTRY_COMPARE(model->headerData(LabTableModel::kP1, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QString("P1 (Pa)"));
    }

    void useMeanCWritesTheMainWindowsField_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("block");
        QTest::newRow("point") << "C.UTF-8" << kBlock;
        QTest::newRow("comma") << quorelix::testing::kCommaLocale << QString(kBlock).replace('.', ',');
    }

    void useMeanCWritesTheMainWindowsField()
    {
        QFETCH(QString, locale);
        QFETCH(QString, block);
        // The window reads the user's separator when it is made: make it again under the locale.
        cleanup();
        boxes = std::make_unique<BoxRecorder>();
        quorelix::testing::LocaleGuard guard(locale.toLatin1().constData());
        QVERIFY2(guard.Active(), qPrintable(locale));
        OpenSheet();
        const char separator = form->DecimalSeparator();
        QCOMPARE(separator, locale == "C.UTF-8" ? '.' : ',');
        Paste(block);
        QVERIFY(lab->Result().summary.meanC.has_value());
        Click("useMeanC");
        const QString expected =
            QString::fromStdString(quorelix::LabNumberText(*lab->Result().summary.meanC, separator));
        QCOMPARE(form->ed_cd->text(), expected);
        QVERIFY(expected.startsWith(QString("0") + separator) && expected.size() == 8);  // six significant digits
    }

    void sheetFileRoundTripAndBadFile()
    {
        Paste(kBlock);
        const QString path = folder.filePath("sheet.csv");
        {
            FileAnswers answers({path});
            Click("saveSheet");
        }
        const auto rows = model->Rows();
        const QString summary = Summary(lab);
        table->selectAll();
        Click("deleteRows");
        QCOMPARE(model->rowCount(), 0);
        {
            FileAnswers answers({path});
            Click("openSheet");
            QCOMPARE(answers.Requests().at(0).mode, quorelix::FileDialogRequest::Mode::Open);
        }
        QCOMPARE(model->rowCount(), 3);
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(model->Rows()[i].P1, rows[i].P1);
            QCOMPARE(model->Rows()[i].time_s, rows[i].time_s);
            QCOMPARE(model->Rows()[i].note, rows[i].note);
        }
        QCOMPARE(Summary(lab), summary);

        // A record short of fields on line 3: a box naming the line, the table as it was.
        const QString bad = folder.filePath("bad.csv");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("P1,P2,volume_L,time_s\n400,50,100,12.9\n300,40\n");
        file.close();
        {
            FileAnswers answers({bad});
            Click("openSheet");
        }
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        QVERIFY2(QString::fromStdString(boxes->Boxes()[0].text).contains("line 3"), boxes->Boxes()[0].text.c_str());
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(Summary(lab), summary);
    }

    void reportAndPlotExportsAreReadableFiles()
    {
        Paste(kBlock);
        const QString pdf = folder.filePath("lab-report.pdf");
        const QString png = folder.filePath("flow.png");
        const QString svg = folder.filePath("coefficient.svg");
        {
            FileAnswers answers({pdf, png, svg});
            Click("exportReport");
            Click("exportFlowPlot");
            Click("exportCoefficientPlot");
        }
        quorelix::testing::KeepForLooking(png, "flow-plot.png");
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(lab, "lab-window");
        quorelix::testing::KeepForLooking(pdf, "lab-report.pdf");
        QCOMPARE(quorelix::testing::PdfPages(pdf), 2);
        const QString text = quorelix::testing::PdfText(pdf);
        for (const QString& expected :
             {QString("lab report"), QDate::currentDate().toString(Qt::ISODate), QString("D1 = 100 mm"),
              QString("rows used 3"), QString("full valve"), QString("Q_th (m³/s)")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
        // The plots have a page of their own.
        QVERIFY(quorelix::testing::PopplerOutput("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).startsWith("Plots"));
        QCOMPARE(QImage(png).size(), QSize(1800, 1200));
        QFile drawing(svg);
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QVERIFY(drawing.readAll().contains("<svg"));
    }
};

QTEST_MAIN(LabWindowTest)
#include "lab_window_test.moc"
