// The main window on real widgets: initial state, layout, wiring and a few
// end-to-end uses typed and clicked as a user would.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/state/calc_state.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/meter_picture.h"
#include "support/about_windows.h"
#include "support/box_recorder.h"
#include "support/launch_support.h"
#include "support/locale_guard.h"
#include "support/window_actions.h"

using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::Pick;
using quorelix::testing::Retype;

namespace {

// Splitting keeps empty parts, so an empty panel gives a list of one empty string, not an empty
// list, and a line break at the very end would add an empty last entry. The line counts checked
// below depend on both.
QStringList PanelLines(const TForm1& form)
{
    return form.Sonuc->toPlainText().split('\n');
}

// Entries are read by index, so a comparison with this list checks their order, exact spelling and
// number as well as their presence.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

// Each test function, and each row of a data-driven one, runs on its own new window between init()
// and cleanup(). The unit indexes and the rest of the calculation state live outside the window,
// so a new window alone would not give a clean start.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    // Declared after the recorder so that implicit destruction, which runs in reverse order, also
    // takes the window down first, as cleanup() does.
    std::unique_ptr<TForm1> form;

private slots:
    // The order matters: the global calculation state is reset before a window is built on it, and
    // the recorder is in place before the constructor runs, so a box shown that early would be
    // counted too. If the window is not exposed in time, the check fails and the test function is
    // skipped.
    void init()
    {
        quorelix::ResetCalculationState();
        boxes = std::make_unique<BoxRecorder>();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The window goes before the recorder, which is thus still there while the window is torn
    // down. A test may have destroyed the window itself; resetting an empty pointer does nothing.
    void cleanup()
    {
        form.reset();
        boxes.reset();
    }

    // The second value of a row is the object name by which the widget is looked up, so renaming a
    // widget breaks its row. The rows expected to be disabled are the entries for T, Patm, R and k
    // with their units and labels, which picking Gas enables.
    void startsWithEveryControlInItsInitialState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("P1") << "ed_h1"
                            << "323" << true;
        QTest::newRow("P2") << "ed_h2"
                            << "43" << true;
        QTest::newRow("D1") << "ed_D1"
                            << "26" << true;
        QTest::newRow("D2") << "ed_D2"
                            << "16" << true;
        QTest::newRow("Gamma") << "ed_Sg"
                               << "1000" << true;
        QTest::newRow("C") << "ed_cd"
                           << "0.85" << true;
        QTest::newRow("T") << "ed_T"
                           << "20" << false;
        QTest::newRow("Patm") << "ed_Patm"
                              << "10330" << false;
        QTest::newRow("R") << "ed_R"
                           << "287" << false;
        QTest::newRow("k") << "ed_k"
                           << "1.4" << false;
        QTest::newRow("fluid") << "cb_fluid"
                               << "Liquid" << true;
        QTest::newRow("P1 unit") << "cb_P1"
                                 << "mmH2O" << true;
        QTest::newRow("P2 unit") << "cb_P2"
                                 << "mmH2O" << true;
        QTest::newRow("D1 unit") << "cb_D1"
                                 << "mm" << true;
        QTest::newRow("D2 unit") << "cb_D2"
                                 << "mm" << true;
        QTest::newRow("Gamma unit") << "cb_Sg"
                                    << "kgf/m3" << true;
        QTest::newRow("T unit") << "cb_T"
                                << "'C" << false;
        QTest::newRow("Patm unit") << "cb_Pa"
                                   << "mmH2O" << false;
        QTest::newRow("R unit") << "cb_R"
                                << "J/kgK" << false;
        QTest::newRow("P1 label") << "lab_p1"
                                  << "P1 =" << true;
        QTest::newRow("Gamma label") << "lab_gamma"
                                     << "Gamma  =" << true;
        QTest::newRow("C label") << "Label5"
                                 << "C  =" << true;
        QTest::newRow("T label") << "lab_T"
                                 << "T  =" << false;
        QTest::newRow("Patm label") << "lab_Patm"
                                    << "Patm =" << false;
        QTest::newRow("R label") << "lab_R"
                                 << "R =" << false;
        QTest::newRow("k label") << "lab_k"
                                 << "k  =" << false;
        QTest::newRow("Info") << "Button3"
                              << "Info" << true;
        QTest::newRow("Parameters") << "Button1"
                                    << "Parameters" << true;
        QTest::newRow("Theory") << "Button2"
                                << "Theory" << true;
        QTest::newRow("Calculate") << "hesapla"
                                   << "Calculate" << true;
    }

    // One body serves four kinds of widget: the control is found by object name and its text is
    // read through whichever cast fits.
    void startsWithEveryControlInItsInitialState()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        // The search goes through all descendants, so the group box or panel that holds the
        // control does not matter. An unknown name gives null, which the next check reports before
        // anything is dereferenced.
        QWidget* widget = form->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QString shown;
        // None of these four classes derives from another, so at most one cast succeeds. For some
        // other kind of widget the text would stay empty and the comparison would fail, since
        // every row expects some text.
        if (auto* e = qobject_cast<QLineEdit*>(widget)) shown = e->text();
        if (auto* c = qobject_cast<QComboBox*>(widget)) shown = c->currentText();
        if (auto* l = qobject_cast<QLabel*>(widget)) shown = l->text();
        if (auto* b = qobject_cast<QPushButton*>(widget)) shown = b->text();
        QCOMPARE(shown, text);
        QCOMPARE(widget->isEnabled(), enabled);
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
    }

    // The order is more than looks: the calculation state keeps a selector's choice as its
    // position counted from one, so "atm" is 1 for P1 and "m" is 2 for D1. Moving an entry would
    // change what a stored index means.
    void selectorsListTheirUnitsInOrder()
    {
        // The space at the end of "Nt/m2 " belongs to the entry's text, and the comparison is
        // exact.
        const QStringList pressure = {"atm", "bar",  "kgf/m2", "Nt/m2 ", "Pa", "kPa",
                                      "MPa", "mmHg", "mmH2O",  "mH2O",   "PSI"};
        QCOMPARE(Items(form->cb_P1), pressure);
        QCOMPARE(Items(form->cb_P2), pressure);
        QCOMPARE(Items(form->cb_Pa), pressure);
        QCOMPARE(Items(form->cb_D1), QStringList({"km", "m", "cm", "mm"}));
        QCOMPARE(Items(form->cb_D2), QStringList({"km", "m", "cm", "mm"}));
        QCOMPARE(Items(form->cb_Sg), QStringList({"kgf/m3", "kgf/cm3", "grf/cm3", "Nt/m3", "Nt/cm3"}));
        QCOMPARE(Items(form->cb_T), QStringList({"'C", "'F", "'K", "'R"}));
        QCOMPARE(Items(form->cb_R), QStringList({"J/kgK"}));
        QCOMPARE(Items(form->cb_fluid), QStringList({"Liquid", "Gas"}));
        // With 11 pressure units and room for 12, the open list shows them all without scrolling.
        QCOMPARE(form->cb_P1->maxVisibleItems(), 12);
    }

    void windowHasCaptionMenuAndEmptyPanel()
    {
        QVERIFY(form->windowTitle().startsWith("QuoreliX Version 2.0 "));
        QCOMPARE(form->Project1->title(), QString("Project"));
        // Theory and About... first, as ever; the lab sheet and the reading's
        // documents after them, each group behind a separator.
        QStringList items;
        // Separators are written as "-" so that the grouping is compared together with the order
        // of the entries.
        for (const QAction* action : form->Project1->actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(items, QStringList({"Theory", "About...", "-", "Lab Sheet...", "-", "Save Report...", "Export PDF...",
                                     "Print..."}));
        QCOMPARE(form->Sonuc->toPlainText(), QString());
        QVERIFY(!form->Sonuc->isReadOnly());
        QCOMPARE(form->Sonuc->palette().color(QPalette::Base), QColor(0, 83, 0));
        QCOMPARE(form->Sonuc->palette().color(QPalette::Text), QColor(0, 255, 0));
        QCOMPARE(form->Sonuc->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // QFontInfo describes the font actually found on the system, not the one asked for, so
        // this fails if a proportional font was substituted. The report's columns are aligned with
        // spaces and need equal character widths.
        QVERIFY(QFontInfo(form->Sonuc->font()).fixedPitch());
        QCOMPARE(form->cb_P1->palette().color(QPalette::Base), QColor(242, 255, 242));
        QCOMPARE(form->centralWidget()->size(), QSize(717, 554));
        // The size is taken in device-independent units, so it does not change with the screen's
        // scale: at a ratio of 2 a picture of 594 by 244 pixels still counts as 297 by 122.
        QCOMPARE(form->Image1->Picture().deviceIndependentSize(), QSizeF(297, 122));
        QCOMPARE(form->Image1->cursor().shape(), Qt::PointingHandCursor);
    }

    void resizingKeepsTheDockedRegionsSizes()
    {
        form->resize(900, 800);
        // The window system may apply the new size later, so this comparison is retried until it
        // holds or times out. The plain comparisons after it rely on the layout having settled.
        QTRY_COMPARE(form->centralWidget()->width(), 900);
        QCOMPARE(form->GroupBox3->height(), 323);
        QCOMPARE(form->Panel1->height(), 35);
        QCOMPARE(form->GroupBox1->width(), 406);
        // The right-hand group takes the width left over: 900 - 406 = 494.
        QCOMPARE(form->GroupBox2->width(), 900 - 406);
        // QRect::bottom() is top + height - 1, hence the 1: the panel ends on the last pixel row
        // of the central widget.
        QCOMPARE(form->Panel1->geometry().bottom(), form->centralWidget()->height() - 1);
        // The height is read from the central widget, not taken as 800, because a menu bar can use
        // part of the window. At the starting height of 554 this gives 554 - 323 - 35 = 196.
        QCOMPARE(form->GroupBox2->height(), form->centralWidget()->height() - 323 - 35);
    }

    void tabOrderFollowsTheDocumentedSequence()
    {
        // The chain from the panel, skipping what is disabled at start.
        const QStringList expected = {"Sonuc", "hesapla", "Button1", "Button2", "Button3", "ed_h2",
                                      "ed_h1", "ed_D1",   "ed_D2",   "ed_Sg",   "ed_cd",   "cb_D2",
                                      "cb_D1", "cb_P1",   "cb_Sg",   "cb_P2",   "cb_fluid"};
        QStringList chain;
        QWidget* w = form->Sonuc;
        // The focus chain is a ring that also holds disabled widgets and inner parts of controls.
        // Names outside the expected list are passed over, so what is checked is the relative
        // order of the listed ones. The limit of 200 steps ends the walk if a name is never met;
        // the shorter chain then fails the comparison.
        for (int guard = 0; guard < 200 && chain.size() < expected.size(); ++guard) {
            if (expected.contains(w->objectName()) && !chain.contains(w->objectName())) chain << w->objectName();
            w = w->nextInFocusChain();
        }
        QCOMPARE(chain, expected);
    }

    void rowLabelsAreBuddiesOfTheirFields()
    {
        // The fields for P1 and P2 are named ed_h1 and ed_h2, so the label lab_p1 belongs to
        // ed_h1.
        QCOMPARE(form->lab_p1->buddy(), form->ed_h1);
        QCOMPARE(form->lab_gamma->buddy(), form->ed_Sg);
        QCOMPARE(form->Label5->buddy(), form->ed_cd);
        QCOMPARE(form->lab_k->buddy(), form->ed_k);
    }

    void calculateWithInitialEntriesWritesTheLiquidReport()
    {
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        const QStringList lines = PanelLines(*form);
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines[0], QString("Predictions:"));
        QCOMPARE(lines[1], QString("Inlet Diameter                 D1=    0.026 m"));
        QCOMPARE(lines[8], QString("Goals:"));
        QCOMPARE(lines[9], QString("Inlet Area                     A1= 0.000531 m²"));
        QCOMPARE(lines[18], QString("Mass Rate                       W= 0.432804 kg/sn"));
        QVERIFY(boxes->Boxes().empty());
    }

    void badEntryShowsOneBoxWithAFullStopAndLeavesThePanelEmpty()
    {
        Retype(form->ed_h1, "x");
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        // The count runs from the window's creation, so exactly one box also shows that typing the
        // bad text raised none; the box comes from Calculate.
        QCOMPARE(boxes->Boxes().size(), size_t{1});
        QCOMPARE(QString::fromStdString(boxes->Boxes()[0].text), QString("'x' is not a valid floating point value."));
        QCOMPARE(QString::fromStdString(boxes->Boxes()[0].title), QString("Quorelix"));
        QVERIFY(boxes->Boxes()[0].icon == quorelix::BoxIcon::Error);
        QCOMPARE(form->Sonuc->toPlainText(), QString());
        // The window keeps working.
        Retype(form->ed_h1, "323");
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(PanelLines(*form).size(), 19);
    }

    // The panel is written in one insert at the end of a command; a box shown
    // on the way must still come after the lines written before it.
    void aBoxDuringCalculateFollowsTheLinesBeforeIt_data()
    {
        QTest::addColumn<QString>("P2");
        QTest::addColumn<QString>("D2");
        QTest::addColumn<bool>("stops");  // the box ends Calculate
        // P1 starts at 323, so a P2 of 500 makes the pressure difference negative: 323 - 500 =
        // -177.
        QTest::newRow("swapped pressures: a math report, Calculate goes on") << "500"
                                                                             << "16" << false;
        // D1 starts at 26, so a D2 of 26 makes the two areas equal.
        QTest::newRow("throat as wide as the inlet: an error stops Calculate") << "43"
                                                                               << "26" << true;
    }

    // The panel is copied at the moment the first box appears and compared with the panel after
    // the command. The entries are typed before the handler is swapped, so the copy can only come
    // from Calculate.
    void aBoxDuringCalculateFollowsTheLinesBeforeIt()
    {
        QFETCH(QString, P2);
        QFETCH(QString, D2);
        QFETCH(bool, stops);
        Retype(form->ed_h2, P2);
        Retype(form->ed_D2, D2);
        QStringList atBox;
        // This handler stands in for the recorder's for one click. It refers to a local list, so
        // the previous handler must be put back before this function ends. PanelLines() never
        // returns an empty list, so even an empty panel counts as taken and later boxes do not
        // overwrite the first copy.
        const auto previous = quorelix::SetMessageBoxHandler([&](const quorelix::MessageBoxRequest&) {
            if (atBox.isEmpty()) atBox = PanelLines(*form);
        });
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        quorelix::SetMessageBoxHandler(previous);

        const QStringList final = PanelLines(*form);
        QVERIFY(atBox.contains("Goals:"));
        QVERIFY(atBox.size() <= final.size());
        // What was visible at the box must be an exact beginning of the final text, whole lines
        // included: nothing written earlier may be changed or moved afterwards.
        QCOMPARE(final.mid(0, atBox.size()), atBox);
        // If the box ended the command, nothing may follow it; otherwise the report must still
        // reach its full 19 lines.
        if (stops)
            QCOMPARE(atBox, final);
        else
            QCOMPARE(final.size(), 19);
    }

    // In gas mode Gamma is computed from the other entries, so its field, unit and label are
    // disabled while the gas entries open up.
    void switchingToGasEstimatesGammaAndFollowsTemperatureEdits()
    {
        Pick(form->cb_fluid, "Gas");
        QCOMPARE(form->ed_Sg->text(), QString("1.22780251502991"));
        QVERIFY(!form->ed_Sg->isEnabled() && !form->cb_Sg->isEnabled() && !form->lab_gamma->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{form->ed_T, form->ed_Patm, form->ed_R, form->ed_k, form->cb_T,
                                                          form->cb_Pa, form->cb_R, form->lab_T})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

        // Clearing T shows the conversion error and keeps Gamma; each key re-estimates.
        Retype(form->ed_T, "15");
        QCOMPARE(QString::fromStdString(boxes->Boxes().at(0).text), QString("'' is not a valid floating point value."));
        QCOMPARE(boxes->Boxes().size(), size_t{1});
        // Gamma falls as absolute temperature rises: going from 20 to 15 'C is about 293.15 to
        // 288.15 K, and 1.2278 * 293.15 / 288.15 gives about 1.2491.
        QCOMPARE(form->ed_Sg->text(), QString("1.24910748004913"));

        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QCOMPARE(PanelLines(*form).size(), 13 + 13);
        QCOMPARE(PanelLines(*form).last(), QString("Mass Rate                       W=    0.015 kg/sn"));

        Pick(form->cb_fluid, "Liquid");
        // Returning to Liquid puts back the liquid Gamma instead of keeping the estimate, while
        // the edited temperature stays in its now disabled field.
        QCOMPARE(form->ed_Sg->text(), QString("1000"));
        QVERIFY(!form->ed_T->isEnabled());
        QCOMPARE(form->ed_T->text(), QString("15"));
    }

    void unitSelectorsReExpressTheirFields()
    {
        Pick(form->cb_P1, "atm");
        // The atmosphere counts as 10330 mmH2O here: 323 / 10330 = 0.03126815, shown with six
        // significant digits.
        QCOMPARE(form->ed_h1->text(), QString("0.0312682"));
        QCOMPARE(quorelix::idx_P1, 1);
        Pick(form->cb_P1, "mmH2O");
        // The conversion starts from the rounded text in the field, so the round trip does not
        // return to 323: 0.0312682 * 10330 = 323.0005, shown as 323.001.
        QCOMPARE(form->ed_h1->text(), QString("323.001"));

        // Typing a unit's name into the selector works like picking it.
        form->cb_D1->lineEdit()->selectAll();
        // With the old text selected, the key replaces "mm" by "m", itself a unit name, so the
        // field converts on that keystroke without Enter: 26 mm becomes 0.026 m.
        QTest::keyClicks(form->cb_D1->lineEdit(), "m");
        QCOMPARE(form->ed_D1->text(), QString("0.026"));
        QCOMPARE(quorelix::idx_D1, 2);
        QTest::keyClicks(form->cb_D1->lineEdit(), "x");  // "mx" names no unit: nothing changes
        QCOMPARE(form->ed_D1->text(), QString("0.026"));
        QCOMPARE(quorelix::idx_D1, 2);
        QVERIFY(boxes->Boxes().empty());

        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        // Calculate uses the re-expressed entry, so the small rounding from the round trip appears
        // in the report as well.
        QCOMPARE(PanelLines(*form)[3], QString("Inlet Pressure                 P1=  323.001 mmH2O"));
    }

    // Each way of opening the document is followed by its own TakeArguments(), so a route that
    // launched nothing could not hide behind the one before it.
    void theButtonTheMenuAndTheDrawingOpenTheSameTheoryDocument()
    {
        quorelix::testing::StubBrowser browser(QUORELIX_LAUNCH_HELPER);
        quorelix::testing::AfterStartHookGuard waitForEachStart;
        quorelix::testing::StdoutCapture trace;
        const std::string document = std::string(quorelix::CalcState.CurrentDir) + "/quorelix.pdf";
        // The first argument is the program started, the second the document's full path, built
        // from the current directory held in the calculation state.
        const std::vector<std::string> expected = {QUORELIX_LAUNCH_HELPER, document};

        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(browser.TakeArguments(), expected);
        form->Theory1->trigger();
        QCOMPARE(browser.TakeArguments(), expected);
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(browser.TakeArguments(), expected);
        // One line per launch, compared as a whole, so a second launch from a single click or a
        // failing result would show.
        QCOMPARE(QString::fromStdString(trace.Take()),
                 QString("varivado returned: 0\nvarivado returned: 0\nvarivado returned: 0\n"));
        QVERIFY(boxes->Boxes().empty());
    }

    // The About window is made on the first request, then hidden and shown again: OK closes it
    // without destroying it, and the button, the menu and AboutWindow() all reach the same object.
    void infoAndTheMenuShowTheOneAboutWindow()
    {
        using quorelix::testing::AboutWindows;
        QVERIFY(AboutWindows().isEmpty());  // not made before it is asked for
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(AboutWindows().size(), 1);
        quorelix::Taboutme* const about = AboutWindows().front();
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QTest::mouseClick(about->about_ok, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        form->About1->trigger();
        QVERIFY(about->isVisible());
        QCOMPARE(AboutWindows(), QList<quorelix::Taboutme*>{about});
        QCOMPARE(&form->AboutWindow(), about);
        QTest::mouseClick(form->hesapla, Qt::LeftButton);  // the main window stays usable
        QCOMPARE(PanelLines(*form).size(), 19);

        // It goes with the main window.
        const QPointer<quorelix::Taboutme> watched = about;
        // A QPointer turns null when its object is destroyed, so the check below can tell that the
        // window is gone without touching the raw pointer, which dangles by then.
        form.reset();
        QVERIFY(watched.isNull());
    }

    // The report is written first and the button pressed twice, so ten lines at the end show both
    // that the report was removed and that the legend is not appended to itself.
    void parametersReplacesThePanelWithTheLegend()
    {
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QStringList lines = PanelLines(*form);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], QString("   D1: Inlet Diameter"));
        QCOMPARE(lines[9], QString("    C: Venturimeter Constant"));
    }
};

// With a comma as the user's decimal separator, k and C are written with a comma.
class CommaLocaleWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The locale is switched before the window is built because the constructor already writes k
    // and C as text. A fixture that builds its window in init() would be too late for that.
    void kAndCShowACommaAndCalculateReadsThem()
    {
        quorelix::testing::LocaleGuard locale(quorelix::testing::kCommaLocale);
        QVERIFY2(locale.Active(), "the de_DE.UTF-8 locale is missing: run scripts/setup.sh");
        quorelix::ResetCalculationState();
        BoxRecorder boxes;
        TForm1 form;
        QCOMPARE(form.ed_k->text(), QString("1,4"));
        QCOMPARE(form.ed_cd->text(), QString("0,85"));
        QTest::mouseClick(form.hesapla, Qt::LeftButton);
        QVERIFY(boxes.Boxes().empty());
        // The comma is for the entry fields; the report line still has a point. Reading "0,85" as
        // 0 or stopping at the comma would show here as a different value.
        QCOMPARE(PanelLines(form)[6], QString("Coefficient for Venturimeter    C=    0.850 "));
    }
};

// The application object must exist before any widget and outlive them all. Each test object has
// its own block, so the first is destroyed before the second starts. The results are joined with
// OR: the exit status is non-zero if either run failed, but it is not a count of failures.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        MainWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        CommaLocaleWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "main_window_test.moc"
