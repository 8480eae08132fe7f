// The single reading beyond the results panel: the meter checks in the status
// bar after each Calculate (the panel's text as it always was), their list on
// a click, a gas's mass flow at its flowing densities beside them, and the
// reading saved as text and exported as PDF.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "core/flow/calculate.h"
#include "core/flow/flowing_mass.h"
#include "core/lab/calc_state_guard.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "gui/lab_window/lab_module.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"
#include "gui/widgets/clickable_label.h"
#include "gui_test_support.h"
#include "support/box_recorder.h"
#include "support/locale_guard.h"
#include "support/pressurised_air.h"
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
    // Locals are destroyed in reverse order, so the guard, made first, is the last to go, after
    // the in-memory form and the box capture.
    quorelix::CalcStateGuard state;
    quorelix::BoxCapture boxes;
    quorelix::MemoryForm memory('.');
    // The texts are copied exactly as the window shows them, with no change of decimal separator;
    // both uses of this function compare while the window still writes a point.
    for (Entry entry : quorelix::kAllEntries) memory.SetEntryTextQuietly(entry, form.EntryText(entry));
    quorelix::Calculate(memory);
    QStringList lines;
    for (const std::string& line : memory.Results()) lines << QString::fromStdString(line);
    return lines.join('\n');
}

}  // namespace

// The slots drive a real window: they type entries, click Calculate and compare the two status bar
// labels, the panel and the saved files with fixed texts or with the same entries computed by
// CorePanel(). init() and cleanup() give every slot and data row a fresh window, while the folder
// is shared by all of them.
class ReadingReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    std::unique_ptr<TForm1> form;
    // One folder for the whole run, removed with the test object, so each test writes under a file
    // name of its own.
    QTemporaryDir folder;

    // The pressurised line's reading typed as a user types it.
    void TypePressurisedAir(char separator = '.')
    {
        // Gas comes first because its rows, such as ed_T and ed_R, can be reached once it is
        // chosen.
        quorelix::testing::Pick(form->cb_fluid, "Gas");
        for (const auto& [entry, text] : quorelix::testing::kPressurisedAirEntries) {
            QString typed(text);
            // Every point in the text becomes the separator, so with a comma "0.985" would be
            // typed as "0,985".
            if (separator != '.') typed.replace('.', separator);
            // Typed over the selected text: a field emptied on the way would
            // be a reading of its own (an empty T raises the estimate's box).
            auto* field = form->findChild<QLineEdit*>(QString::fromUtf8(
                quorelix::EntryFieldOf(entry).name.data(), qsizetype(quorelix::EntryFieldOf(entry).name.size())));
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, typed);
        }
    }

    // The panel's lines after "Goals:".
    std::vector<std::string> PanelGoals() const
    {
        const QStringList lines = form->Sonuc->toPlainText().split('\n');
        std::vector<std::string> goals;
        // If the heading is missing, indexOf gives -1, i starts at 0 and the i > 0 test ends the
        // loop at once, so the result is empty rather than the whole panel. With the heading at
        // index 9, the copy starts at 10.
        for (qsizetype i = lines.indexOf("Goals:") + 1; i > 0 && i < lines.size(); ++i)
            goals.push_back(lines[i].toStdString());
        return goals;
    }

private slots:
    void init()
    {
        // Reset before the window is built, so what one test left in the shared calculation state
        // does not carry over to the next.
        quorelix::ResetCalculationState();
        // Hands the loader the factory linked into this test program; it must be set before an
        // action needs the lab module.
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
        // QRect::bottom() is top + height - 1, so the next free row is one further: a top of 20
        // and a height of 554 give a bottom of 573 and a bar that starts at 574.
        QCOMPARE(bar.top(), form->centralWidget()->geometry().bottom() + 1);
        QCOMPARE(form->height(), form->menuBar()->height() + 554 + bar.height());
        // The minimum equals the opening height, so shrinking the window cannot take the bar's
        // height from the area above it.
        QCOMPARE(form->minimumHeight(), form->height());
        QCOMPARE(form->ChecksLine->text(), QString());
    }

    void checksAfterCalculate_data()
    {
        // The line column holds only the beginning of the expected text, except when it is empty;
        // boxCount is what Calculate itself raises, before the click on the line.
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
        // The readings differ by 43 - 323 = -280, a negative number for the square root, and
        // Calculate is expected to raise two boxes besides the line.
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
        // Any text starts with an empty string, so startsWith would pass whatever the label held;
        // the empty case needs an exact comparison.
        if (line.isEmpty())
            QCOMPARE(form->ChecksLine->text(), QString());
        else
            QVERIFY2(form->ChecksLine->text().startsWith(line), qPrintable(form->ChecksLine->text()));
        QCOMPARE(form->ChecksLine->toolTip().isEmpty(), line.isEmpty());
        QCOMPARE(form->Sonuc->toPlainText(), CorePanel(*form));

        // A click shows the whole list; an empty line shows nothing.
        boxes->Clear();
        QTest::mouseClick(form->ChecksLine, Qt::LeftButton);
        // With the recorder emptied just before, only the click's own box is left to count.
        QCOMPARE(boxes->Boxes().size(), size_t(line.isEmpty() ? 0 : 1));
        if (!line.isEmpty()) {
            QCOMPARE(boxes->Boxes()[0].icon, quorelix::BoxIcon::Information);
            QVERIFY(QString::fromStdString(boxes->Boxes()[0].text).startsWith("failed: "));
            QCOMPARE(QString::fromStdString(boxes->Boxes()[0].text), form->ChecksLine->toolTip());
        }
    }

    void anEntryThatCannotBeReadClearsTheChecks()
    {
        // The initial entries give a check, so the empty line at the end shows that it was cleared
        // and not merely left unfilled.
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
        // An edit after Calculate shows that the file takes the panel as it stands, not a fresh
        // computation, and the Δ, two bytes in UTF-8, shows the encoding.
        form->Sonuc->appendPlainText("Δh noted by hand");
        const QString path = folder.filePath("reading.txt");
        FileAnswers answers({path});
        form->SaveReport1->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), form->Sonuc->toPlainText() + "\n");
        QCOMPARE(answers.Requests().at(0).title, QString("Save Report"));
    }

    // A gas reading's mass flow and inlet velocity at its flowing densities
    // beside the report: at the status bar's right, the whole note in its
    // tooltip and in a box on a click; the panel as it always was.
    void flowingMassBesideTheReport()
    {
        TypePressurisedAir();
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QVERIFY(boxes->Boxes().empty());
        QCOMPARE(PanelGoals(), quorelix::testing::kPressurisedAirReport);
        QCOMPARE(form->Sonuc->toPlainText(), CorePanel(*form));
        const quorelix::FlowingMassTexts texts{quorelix::testing::kPressurisedAirMassFlow,
                                               quorelix::testing::kPressurisedAirInletVelocity};
        // The text is compared twice: with the shared formatting function, and below with a
        // literal that would catch a change in that function itself.
        QCOMPARE(form->FlowingMassLine->text(), QString::fromStdString(quorelix::FlowingMassBrief(texts)));
        QCOMPARE(form->FlowingMassLine->text(), QString("ṁ = 0.525 kg/s, V1 at inlet density = 37.416 m/s"));
        const QString note = QString::fromStdString(quorelix::FlowingMassNote(texts));
        QCOMPARE(form->FlowingMassLine->toolTip(), note);
        QVERIFY(form->FlowingMassLine->geometry().left() >= form->ChecksLine->geometry().right());
        QTest::mouseClick(form->FlowingMassLine, Qt::LeftButton);
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        QCOMPARE(QString::fromStdString(boxes->Boxes()[0].text), note);
        QCOMPARE(boxes->Boxes()[0].icon, quorelix::BoxIcon::Information);
        quorelix::testing::KeepForLooking(form.get(), "main-window-pressurised-air");

        // The window's own decimal comma reaches the figures too.
        boxes->Clear();
        // The old window goes before the locale changes, and the new one is built entirely under
        // the comma locale; the guard lasts until the slot returns.
        form.reset();
        quorelix::testing::LocaleGuard comma(quorelix::testing::kCommaLocale);
        QVERIFY2(comma.Active(), "the de_DE.UTF-8 locale is missing: run scripts/setup.sh");
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        TypePressurisedAir(',');
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(form->FlowingMassLine->text(), QString("ṁ = 0,525 kg/s, V1 at inlet density = 37,416 m/s"));
    }

    // Nothing of the kind for a liquid, for a Calculate an error stopped, or
    // once the window reads a liquid again.
    void noFlowingMassWithoutAFinishedGasReading()
    {
        // The window opens on a liquid, so this first Calculate covers the liquid case without
        // picking anything.
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(form->FlowingMassLine->text(), QString());
        QCOMPARE(form->FlowingMassLine->toolTip(), QString());
        QTest::mouseClick(form->FlowingMassLine, Qt::LeftButton);
        QVERIFY(boxes->Boxes().empty());

        TypePressurisedAir();
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        // The line has to be filled first, or the empty one after the error would prove nothing.
        QVERIFY(!form->FlowingMassLine->text().isEmpty());
        Retype(form->ed_cd, "0.9x");
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        // The recorder is not cleared in this test, so a count of 1 also says that the gas
        // Calculate before raised no box.
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        QCOMPARE(form->FlowingMassLine->text(), QString());

        Retype(form->ed_cd, "0.985");
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QVERIFY(!form->FlowingMassLine->text().isEmpty());
        quorelix::testing::Pick(form->cb_fluid, "Liquid");
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(form->FlowingMassLine->text(), QString());
    }

    // The reading's text and PDF reports carry the note under the results.
    void reportsCarryTheNoteUnderTheResults()
    {
        TypePressurisedAir();
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        const std::string note = quorelix::FlowingMassNote(
            {quorelix::testing::kPressurisedAirMassFlow, quorelix::testing::kPressurisedAirInletVelocity});

        const QString textPath = folder.filePath("gas.txt");
        {
            FileAnswers answers({textPath});
            form->SaveReport1->trigger();
        }
        QFile file(textPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // With a note the file is the panel, an empty line, "note: " and the note; without one it
        // is only the panel and a line break, as in the test of the plain report.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 form->Sonuc->toPlainText() + "\n\nnote: " + QString::fromStdString(note) + "\n");

        const QString pdfPath = folder.filePath("gas.pdf");
        {
            FileAnswers answers({pdfPath});
            form->ExportPdf1->trigger();
        }
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(pdfPath, "reading-pressurised-air.pdf");
        // Words the PDF's text keeps whatever its line breaks and ligatures ("ﬂ").
        const QString text = quorelix::testing::PdfText(pdfPath).normalized(QString::NormalizationForm_KC).simplified();
        const qsizetype results = text.indexOf("W= 0.386 kg/sn");
        const qsizetype heading = text.indexOf("Mass flow at the flowing densities");
        const qsizetype checks = text.indexOf("Meter checks");
        // indexOf gives -1 for a missing phrase. Only results needs a test of its own: once it is
        // 0 or more, heading and checks must be larger still, so a missing one fails the
        // comparison.
        QVERIFY2(results >= 0 && results < heading && heading < checks, qPrintable(text));
        for (const char* words : {"ṁ = Q × ro2 = 0.525 kg/s", "= 37.416 m/s", "Two mass flows appear because"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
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
        // These phrases are searched in the PDF's text as extracted, without the normalising used
        // for the gas report, so they are kept short: one broken over two lines would not be
        // found.
        for (const QString& expected :
             {QString("Inputs"), QString("26 mm"), QString("mmH2O"), QString("Predictions:"), QString("Goals:"),
              QString("D1 = 26 mm below 50 mm"), QDate::currentDate().toString("yyyy-MM-dd")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
        // A cancelled dialog writes nothing and loads nothing.
        FileAnswers cancel({QString()});
        // A null file name is what Qt's file dialogs return on Cancel, so the export has to end
        // here without a box.
        form->ExportPdf1->trigger();
        QVERIFY(boxes->Boxes().empty());
    }
};

QTEST_MAIN(ReadingReportTest)
#include "reading_report_test.moc"
