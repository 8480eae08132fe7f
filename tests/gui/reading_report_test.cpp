// The single reading beyond the results panel: the meter checks in the status
// bar after each Calculate (the panel's text as it always was), their list on
// a click, and the reading saved as text and exported as PDF.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/flow/calculate.h"
#include "core/lab/calc_state_guard.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "gui/lab_window/lab_module.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"
#include "gui/widgets/clickable_label.h"
#include "gui_test_support.h"
#include "support/box_recorder.h"
#include "support/window_actions.h"

using quorelix::Entry;
using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::FileAnswers;
using quorelix::testing::Retype;

namespace {

// The panel's text Calculate writes on the in-memory form for the same entries.
QString CorePanel(const TForm1& form)
{
    quorelix::CalcStateGuard state;
    quorelix::BoxCapture boxes;
    quorelix::MemoryForm memory('.');
    for (Entry entry : quorelix::kAllEntries) memory.SetEntryTextQuietly(entry, form.EntryText(entry));
    quorelix::Calculate(memory);
    QStringList lines;
    for (const std::string& line : memory.Results()) lines << QString::fromStdString(line);
    return lines.join('\n');
}

}  // namespace

class ReadingReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;

private slots:
    void init()
    {
        quorelix::ResetCalculationState();
        quorelix::SetLabModuleFactory(&quorelix_create_lab_module);
        boxes = std::make_unique<BoxRecorder>();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        form.reset();
        boxes.reset();
    }

    void statusBarLiesBelowTheButtonsAndAddsItsHeight()
    {
        QCOMPARE(form->centralWidget()->size(), QSize(717, 554));
        const QRect bar = form->statusBar()->geometry();
        QCOMPARE(bar.top(), form->centralWidget()->geometry().bottom() + 1);
        QCOMPARE(form->height(), form->menuBar()->height() + 554 + bar.height());
        QCOMPARE(form->minimumHeight(), form->height());
        QCOMPARE(form->ChecksLine->text(), QString());
    }

    void checksAfterCalculate_data()
    {
        QTest::addColumn<QString>("D1");
        QTest::addColumn<QString>("D2");
        QTest::addColumn<QString>("P1");
        QTest::addColumn<QString>("P2");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("boxCount");
        QTest::newRow("initial entries: D1 below the standard's range") << "26"
                                                                        << "16"
                                                                        << "323"
                                                                        << "43"
                                                                        << "1 check: D1 = 26 mm below 50 mm" << 0;
        QTest::newRow("inside every range: empty") << "100"
                                                   << "60"
                                                   << "323"
                                                   << "43"
                                                   << "" << 0;
        QTest::newRow("swapped readings: said in words beside the sqrt box")
            << "100"
            << "60"
            << "43"
            << "323"
            << "1 check: P2 = 323 above P1 = 43 mmH2O" << 2;
    }

    void checksAfterCalculate()
    {
        QFETCH(QString, D1);
        QFETCH(QString, D2);
        QFETCH(QString, P1);
        QFETCH(QString, P2);
        QFETCH(QString, line);
        QFETCH(int, boxCount);
        Retype(form->ed_D1, D1);
        Retype(form->ed_D2, D2);
        Retype(form->ed_h1, P1);
        Retype(form->ed_h2, P2);
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(int(boxes->Boxes().size()), boxCount);
        if (line.isEmpty())
            QCOMPARE(form->ChecksLine->text(), QString());
        else
            QVERIFY2(form->ChecksLine->text().startsWith(line), qPrintable(form->ChecksLine->text()));
        QCOMPARE(form->ChecksLine->toolTip().isEmpty(), line.isEmpty());
        QCOMPARE(form->Sonuc->toPlainText(), CorePanel(*form));

        // A click shows the whole list; an empty line shows nothing.
        boxes->Clear();
        QTest::mouseClick(form->ChecksLine, Qt::LeftButton);
        QCOMPARE(boxes->Boxes().size(), size_t(line.isEmpty() ? 0 : 1));
        if (!line.isEmpty()) {
            QCOMPARE(boxes->Boxes()[0].icon, quorelix::BoxIcon::Information);
            QVERIFY(QString::fromStdString(boxes->Boxes()[0].text).startsWith("failed: "));
            QCOMPARE(QString::fromStdString(boxes->Boxes()[0].text), form->ChecksLine->toolTip());
        }
    }

    void anEntryThatCannotBeReadClearsTheChecks()
    {
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QVERIFY(!form->ChecksLine->text().isEmpty());
        Retype(form->ed_D1, "2x6");
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        QCOMPARE(form->ChecksLine->text(), QString());
    }

    void saveReportWritesThePanelAsUtf8()
    {
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        form->Sonuc->appendPlainText("Δh noted by hand");
        const QString path = folder.filePath("reading.txt");
        FileAnswers answers({path});
        form->SaveReport1->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), form->Sonuc->toPlainText() + "\n");
        QCOMPARE(answers.Requests().at(0).title, QString("Save Report"));
    }

    void exportPdfHoldsInputsPanelChecksAndDate()
    {
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        const QString path = folder.filePath("reading.pdf");
        {
            FileAnswers answers({path});
            form->ExportPdf1->trigger();
        }
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(form.get(), "main-window");
        quorelix::testing::KeepForLooking(path, "reading.pdf");
        QVERIFY(quorelix::testing::PdfPages(path) >= 1);
        const QString text = quorelix::testing::PdfText(path);
        for (const QString& expected :
             {QString("Inputs"), QString("26 mm"), QString("mmH2O"), QString("Predictions:"), QString("Goals:"),
              QString("D1 = 26 mm below 50 mm"), QDate::currentDate().toString("yyyy-MM-dd")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
        // A cancelled dialog writes nothing and loads nothing.
        FileAnswers cancel({QString()});
        form->ExportPdf1->trigger();
        QVERIFY(boxes->Boxes().empty());
    }
};

QTEST_MAIN(ReadingReportTest)
#include "reading_report_test.moc"
