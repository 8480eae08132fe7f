// What a new user meets first on the real window: the keyboard (Tab, Enter),
// the wheel over the unit selectors, typed units that name nothing, a gas row
// left with a bad text, boxes quoting markup, a browser that fails, labels that
// must fit their room, the icon and the minimum size.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <csignal>
#include <memory>

#include "core/errors/message_box.h"
#include "core/state/calc_state.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/meter_picture.h"
#include "gui/widgets/qt_message_box.h"
#include "support/box_recorder.h"
#include "support/launch_support.h"
#include "support/window_actions.h"
#include "support/window_activation.h"

using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::Pick;
using quorelix::testing::Retype;

namespace {

// The state of a process: 0 when it is gone (reaped), else its /proc state letter.
char ProcessState(pid_t pid)
{
    // The stat line reads "pid (name) S ...", and the name may itself hold spaces and parentheses.
    // The last ')' is therefore the one that ends it, and the state letter stands two characters
    // further on.
    QFile stat(QString("/proc/%1/stat").arg(pid));
    // The /proc entry goes once the process has been reaped; a zombie still has one and reads as
    // 'Z'.
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() ? 0 : text[close + 2];
}

}  // namespace

// Each test, and each row of a table, gets a fresh window and a fresh box recorder from init() and
// loses both in cleanup(). The calculation state is global and outlives the window, so init()
// resets that as well.
class FirstUseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    // Declared after the recorder, so it is destroyed before it, the same order cleanup() keeps.
    std::unique_ptr<TForm1> form;

    // Finds a selector by its object name, at any depth in the window; an unknown name gives null.
    QComboBox* Selector(const QString& name) { return form->findChild<QComboBox*>(name); }

    // A failing QVERIFY returns from this helper only, but it still marks the test as failed.
    void Activate() { QVERIFY(quorelix::testing::WaitUntilActive(form.get())); }

private slots:
    // The order matters. The state is reset before the window is built on it, and the recorder
    // exists before the window so that a box raised during construction is caught. Activation
    // comes last because focusWidget() is null while no window of the application is active.
    void init()
    {
        quorelix::ResetCalculationState();
        boxes = std::make_unique<BoxRecorder>();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Activate();
    }

    // The window goes first, so the recorder is still in place for anything raised while it is
    // destroyed.
    void cleanup()
    {
        form.reset();
        boxes.reset();
    }

    // Tab from the start walks the documented order and comes back; the
    // panel never gets a tab character.
    void tabWalksTheWholeOrderFromThePanel()
    {
        // Eighteen names for seventeen Tab presses: the last repeats the first, which proves the
        // walk closes into a ring.
        const QStringList expected = {"Sonuc", "hesapla", "Button1", "Button2", "Button3",  "ed_h2",
                                      "ed_h1", "ed_D1",   "ed_D2",   "ed_Sg",   "ed_cd",    "cb_D2",
                                      "cb_D1", "cb_P1",   "cb_Sg",   "cb_P2",   "cb_fluid", "Sonuc"};
        // No setFocus() comes before this, so it also checks that a newly shown window starts with
        // the focus in the panel.
        QCOMPARE(QApplication::focusWidget(), form->Sonuc);
        QStringList walked = {QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            // The key goes to whichever control has the focus now, so each one's own handling of
            // Tab is exercised. A text panel that kept Tab for itself would hold the walk in place
            // and fill with tab characters, which the last check would find.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // An editable selector's line edit stands for its selector.
            if (focus && focus->parentWidget() && qobject_cast<QComboBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            // A lost focus is written into the list, so the comparison shows where the walk broke
            // off.
            walked << (focus ? focus->objectName() : QString("(none)"));
        }
        QCOMPARE(walked, expected);
        QCOMPARE(form->Sonuc->toPlainText(), QString());
    }

    // Enter, keypad Enter and Space press the focused button once each.
    void enterPressesTheFocusedButton_data()
    {
        // Four buttons by three keys make twelve rows. The key travels as an int and is turned
        // back into a Qt::Key when it is sent.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const char* button : {"hesapla", "Button1", "Button2", "Button3"}) {
            QTest::addRow("%s Return", button) << button << int(Qt::Key_Return);
            QTest::addRow("%s keypad Enter", button) << button << int(Qt::Key_Enter);
            QTest::addRow("%s Space", button) << button << int(Qt::Key_Space);
        }
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        quorelix::testing::StubBrowser browser(QUORELIX_LAUNCH_HELPER);
        quorelix::testing::AfterStartHookGuard starts;
        quorelix::testing::StdoutCapture trace;
        auto* pushButton = form->findChild<QPushButton*>(button);
        // Connected before the key is sent, so that a second click from the same key press would
        // be counted too.
        QSignalSpy clicks(pushButton, &QPushButton::clicked);
        pushButton->setFocus();
        QCOMPARE(QApplication::focusWidget(), pushButton);
        // A real keypad Enter arrives with the keypad modifier, so the simulated one carries it as
        // well.
        const auto modifier = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(pushButton, Qt::Key(key), modifier);
        QCOMPARE(clicks.count(), 1);
        // The command ran: its effect is there, once.
        if (button == "hesapla") QCOMPARE(form->Sonuc->toPlainText().split('\n').size(), 19);
        // split() returns one piece more than there are line breaks, so ten pieces mean nine
        // breaks.
        if (button == "Button1") QCOMPARE(form->Sonuc->toPlainText().split('\n').size(), 10);
        if (button == "Button2") QCOMPARE(starts.Started().size(), size_t{1});
        if (button == "Button3") QVERIFY(form->AboutWindow().isVisible());
        // Holds for every row: none of the four commands may raise a box on a fresh window's
        // values.
        QVERIFY(boxes->Boxes().empty());
    }

    void enterInAnEntryFieldPressesNoButton()
    {
        // A QSignalSpy cannot be copied, and a QList needs elements that can, hence the shared
        // pointers.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            spies << std::make_shared<QSignalSpy>(b, &QPushButton::clicked);
        for (QLineEdit* field : {form->ed_h1, form->ed_cd}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        }
        for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
        // An empty panel also rules out a calculation started by some way other than a button's
        // click.
        QCOMPARE(form->Sonuc->toPlainText(), QString());
    }

    // A typed text that names no item is replaced by the unit in force when the
    // selector loses the focus or Enter is pressed; no handler runs.
    void unknownTypedUnitGivesWayToTheUnitInForce_data()
    {
        // The columns field and fieldText name an entry field and the text it must still show
        // afterwards: a unit put back must not convert the value again.
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldText");
        // Four cases, each ended by leaving the selector and by Enter, make eight rows.
        for (bool enter : {false, true}) {
            const char* how = enter ? "Enter" : "focus out";
            QTest::addRow("pressure furlong, %s", how) << "cb_P1"
                                                       << "furlong" << enter << "mmH2O"
                                                       << "ed_h1"
                                                       << "323";
            // Matching is by exact case: psi is not taken for the item PSI, so mmH2O comes back.
            QTest::addRow("pressure psi for PSI, %s", how) << "cb_P1"
                                                           << "psi" << enter << "mmH2O"
                                                           << "ed_h1"
                                                           << "323";
            QTest::addRow("temperature 'c, %s", how) << "cb_T"
                                                     << "'c" << enter << "'C"
                                                     << "ed_T"
                                                     << "20";
            // The fluid in force is Gas because the test picks it before typing.
            QTest::addRow("fluid Gs, %s", how) << "cb_fluid"
                                               << "Gs" << enter << "Gas"
                                               << "ed_T"
                                               << "20";
        }
    }

    void unknownTypedUnitGivesWayToTheUnitInForce()
    {
        QFETCH(QString, selector);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(QString, field);
        QFETCH(QString, fieldText);
        Pick(form->cb_fluid, "Gas");  // every selector but Gamma's enabled
        QComboBox* box = Selector(selector);
        box->setFocus();
        // With the old text selected, the first key replaces it; otherwise the typed text would be
        // added to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        // The text must stand exactly as typed until it is committed. A completion that turned psi
        // into PSI here would leave nothing unknown to reject.
        QCOMPARE(box->currentText(), typed);
        const QString gamma = form->ed_Sg->text();
        // Copies of the global indexes taken before the commit, compared again at the end: the
        // calculation must keep its units, not just the selector its text.
        const std::int32_t units[] = {quorelix::idx_P1, quorelix::idx_T, quorelix::idx_fluid};
        QList<std::shared_ptr<QSignalSpy>> handlers;
        // The spies are made after the typing, which itself emits textEdited, so they count only
        // what the commit causes.
        handlers << std::make_shared<QSignalSpy>(box, &QComboBox::activated)
                 << std::make_shared<QSignalSpy>(box->lineEdit(), &QLineEdit::textEdited);

        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            form->ed_h2->setFocus();
        QCOMPARE(box->currentText(), shown);
        // An editable selector can show a text that does not belong to its index, so both are
        // checked.
        QCOMPARE(box->currentIndex(), box->findText(shown));
        for (const auto& spy : handlers) QCOMPARE(spy->count(), 0);
        QCOMPARE(form->findChild<QLineEdit*>(field)->text(), fieldText);
        QCOMPARE(form->ed_Sg->text(), gamma);
        QCOMPARE(quorelix::idx_P1, units[0]);
        QCOMPARE(quorelix::idx_T, units[1]);
        QCOMPARE(quorelix::idx_fluid, units[2]);
        QVERIFY(boxes->Boxes().empty());
    }

    // The wheel over a selector that does not have the focus changes nothing;
    // once the user has focused it, it does.
    void wheelChangesOnlyAFocusedSelector()
    {
        // One notch is 120 units, and the minus sign turns the wheel towards the user, which moves
        // to the next item: four notches send -480. sendEvent() delivers at once, so the result
        // can be read straight after the call.
        const auto wheel = [](QComboBox* box, int notches) {
            const QPoint centre = box->rect().center();
            QWheelEvent event(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &event);
        };
        // The fluid decides which selectors are enabled, so one pass alone would leave some of
        // them out.
        for (const char* fluid : {"Liquid", "Gas"}) {
            Pick(form->cb_fluid, fluid);
            // Puts the focus in an entry field, so that no selector has it when the wheel turns.
            form->ed_cd->setFocus();
            for (QComboBox* box : form->findChildren<QComboBox*>()) {
                if (!box->isEnabled() || box == form->cb_fluid) continue;
                const QString text = box->currentText();
                // A unit change also converts the value beside it, so the fields are compared as
                // well as the selector's own text.
                const QStringList fields = {form->ed_h1->text(),  form->ed_h2->text(), form->ed_D1->text(),
                                            form->ed_D2->text(),  form->ed_Sg->text(), form->ed_T->text(),
                                            form->ed_Patm->text()};
                wheel(box, 1);
                wheel(box, 4);
                // The wheel must not hand over the focus either, or the next turn would count as
                // one over a focused selector.
                QVERIFY2(!box->hasFocus(), qPrintable(box->objectName()));
                QCOMPARE(box->currentText(), text);
                QCOMPARE(
                    QStringList({form->ed_h1->text(), form->ed_h2->text(), form->ed_D1->text(), form->ed_D2->text(),
                                 form->ed_Sg->text(), form->ed_T->text(), form->ed_Patm->text()}),
                    fields);
            }
        }
        // The global indexes must be as they were at the start, after every turn in both passes.
        QCOMPARE(quorelix::idx_P1, 9);
        QCOMPARE(quorelix::idx_Pa, 9);
        QCOMPARE(quorelix::idx_T, 1);
        // Focused, the wheel picks the next unit as before.
        form->cb_P1->setFocus();
        // One notch goes from mmH2O to mH2O and the field follows: 323 / 1000 = 0.323.
        wheel(form->cb_P1, 1);
        QCOMPARE(form->cb_P1->currentText(), QString("mH2O"));
        QCOMPARE(form->ed_h1->text(), QString("0.323"));
    }

    // A T cleared in gas mode, then Liquid and Gas again: the box shows, the gas
    // rows are enabled, and correcting T makes Calculate work again.
    void badGasRowStaysCorrectableAcrossASwitch()
    {
        Pick(form->cb_fluid, "Gas");
        Retype(form->ed_T, "");
        Pick(form->cb_fluid, "Liquid");
        // Drops whatever was recorded so far, so that the comparison below sees only the boxes of
        // the second switch to Gas.
        boxes->Clear();
        Pick(form->cb_fluid, "Gas");
        // Comparing the whole list demands exactly one box, not merely one with this text among
        // others.
        QCOMPARE(boxes->Texts(), std::vector<std::string>{"'' is not a valid floating point value."});
        // The rows must be enabled although the switch ended in an error; otherwise the user could
        // not reach the bad T to correct it.
        QVERIFY(form->ed_T->isEnabled() && form->ed_R->isEnabled() && form->cb_T->isEnabled());
        QVERIFY(!form->ed_Sg->isEnabled());
        boxes->Clear();
        Retype(form->ed_T, "20");
        // ed_Sg is disabled with Gas, yet its text follows T: retyping 20 is enough to fill it in
        // again.
        QCOMPARE(form->ed_Sg->text(), QString("1.22780251502991"));
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        QVERIFY(boxes->Boxes().empty());
        // Seven more pieces than the 19 a fresh window's Calculate gives in the Enter test.
        QCOMPARE(form->Sonuc->toPlainText().split('\n').size(), 26);
    }

    // The real box (not the recorder) shows a quoted text exactly as typed.
    void realBoxShowsMarkupAsPlainText_data()
    {
        // Read as rich text, the first row would lose its tags, the second would become a picture
        // and the third would show as a<b.
        QTest::addColumn<QString>("typed");
        QTest::newRow("bold") << "<b>5</b>";
        QTest::newRow("image") << "<img src=\"x\">";
        QTest::newRow("entity") << "a&lt;b";
    }

    void realBoxShowsMarkupAsPlainText()
    {
        QFETCH(QString, typed);
        // Typed while the recorder is still installed, so a box raised by the typing itself cannot
        // block the test.
        Retype(form->ed_h1, typed);
        boxes.reset();  // the window's own boxes from here on
        quorelix::InstallQtMessageBoxes();
        QString shown;
        int format = -1;
        // Queued before the click, because the click does not return while the modal box is open.
        // The timer fires inside the box's own event loop, reads the label and closes the box;
        // without it the test would hang.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // This is the object name Qt gives the label that holds a message box's text, so the
            // test reads what is on the screen.
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            shown = label ? label->text() : QString();
            // -1 is no Qt::TextFormat, so a missing label fails the comparison below.
            format = label ? int(label->textFormat()) : -1;
            box->accept();
        });
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        // The handler and the recorder are put back before the comparisons, since a failing
        // QCOMPARE returns at once.
        quorelix::SetMessageBoxHandler(nullptr);
        boxes = std::make_unique<BoxRecorder>();
        QCOMPARE(shown, "'" + typed + "' is not a valid floating point value.");
        QCOMPARE(format, int(Qt::PlainText));
    }

    // The browser the window starts is watched: a failure is told in one box,
    // success and a browser still running say nothing, and no zombie stays.
    void browserOutcomeIsWatched_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("box");
        QTest::newRow("succeeds") << "exit 0"
                                  << "";
        QTest::newRow("no program for it") << "exit 3"
                                           << "Could not open %1: no program to open it was found (exit status 3).";
        QTest::newRow("file missing") << "exit 2"
                                      << "Could not open %1: it was not found (exit status 2).";
        QTest::newRow("hangs") << "sleep"
                               << "";
    }

    void browserOutcomeIsWatched()
    {
        QFETCH(QString, action);
        QFETCH(QString, box);
        quorelix::testing::StubBrowser browser(QUORELIX_LAUNCH_HELPER);
        // A child process takes its environment from the parent when it starts, so the variable
        // must be set before the click and can be removed right after it.
        qputenv("QUORELIX_STUB_ACTION", action.toUtf8());
        quorelix::testing::AfterStartHookGuard starts(/*waitUntilEnded=*/false);
        quorelix::testing::StdoutCapture trace;
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        qunsetenv("QUORELIX_STUB_ACTION");
        QCOMPARE(starts.Started().size(), size_t{1});
        const pid_t pid = starts.Started()[0];
        const QString document = QString(quorelix::CalcState.CurrentDir) + "/quorelix.pdf";

        if (action == "sleep") {
            QTest::qWait(600);  // several looks of the watch
            // 0 would mean ended and reaped, 'Z' ended but not reaped; any other letter means it
            // is still there.
            QVERIFY(ProcessState(pid) != 0 && ProcessState(pid) != 'Z');
            QVERIFY(boxes->Boxes().empty());
            kill(pid, SIGKILL);
            // A killed process stays as 'Z' until its parent has waited for it, so reaching 0
            // proves the window's watch does so. QTRY keeps the event loop running meanwhile.
            QTRY_COMPARE_WITH_TIMEOUT(ProcessState(pid), char(0), 5000);
            boxes->Clear();  // a browser killed by a signal is a failure too; not this row's point
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(ProcessState(pid), char(0), 5000);  // reaped, no zombie
        // A box may come a little after the process is reaped, so this gives a late or surplus one
        // time to arrive before they are counted.
        QTest::qWait(300);
        if (box.isEmpty()) {
            QVERIFY(boxes->Boxes().empty());
        } else {
            QCOMPARE(boxes->Texts(), std::vector<std::string>{box.arg(document).toStdString()});
            // Index 0 exists here: the comparison above would have returned on an empty list.
            QCOMPARE(boxes->Boxes()[0].title, std::string("Quorelix"));
        }
        QVERIFY(QString::fromStdString(trace.Take()).startsWith("varivado returned: "));
    }

    // Every label fits between its place and its field, every selector's item
    // fits its text area, in the font the window asks for.
    void labelsAndUnitsFitTheirRoom()
    {
        // QFontInfo reports the font really in use, not the one asked for. With a substitute the
        // widths measured below would say nothing about the intended font.
        QCOMPARE(QFontInfo(form->lab_p1->font()).family(), QString("Liberation Sans"));
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // The buddy is the field a label belongs to; a label without one has no field to run
            // into and is skipped.
            QWidget* field = label->buddy();
            if (!field) continue;
            const int width = label->fontMetrics().horizontalAdvance(label->text());
            // The text's right end must stay left of the field. Both x values are relative to the
            // parent, so this relies on label and field sharing one.
            QVERIFY2(label->x() + width < field->x(), qPrintable(label->objectName()));
            QVERIFY2(label->width() >= width, qPrintable(label->objectName()));
        }
        for (QComboBox* box : form->findChildren<QComboBox*>()) {
            const int room = box->lineEdit()->width() - 4;  // the line edit's own margins
            for (int i = 0; i < box->count(); ++i) {
                // Blanks around an item's text do not count towards the room it needs.
                const int width = box->fontMetrics().horizontalAdvance(box->itemText(i).trimmed());
                QVERIFY2(width <= room, qPrintable(box->objectName() + ": " + box->itemText(i)));
            }
        }
    }

    // The meter drawing lies wholly inside its white panel, its outlet arrow too.
    void meterDrawingLiesInsideItsPanel()
    {
        // The size is taken in points, not device pixels: at a ratio of 2 a picture of 594 by 244
        // pixels counts as 297 by 122. pos() is relative to the parent, so the check relies on
        // Image1 lying directly in Panel2.
        const QRect drawing(form->Image1->pos(), form->Image1->Picture().deviceIndependentSize().toSize());
        QVERIFY2(form->Panel2->rect().contains(drawing), qPrintable(QString("drawing %1,%2 %3x%4 in a panel %5x%6")
                                                                        .arg(drawing.x())
                                                                        .arg(drawing.y())
                                                                        .arg(drawing.width())
                                                                        .arg(drawing.height())
                                                                        .arg(form->Panel2->width())
                                                                        .arg(form->Panel2->height())));
        // The arrowhead stops short of the picture's last column.
        const QImage image = form->Image1->Picture().toImage();
        // Every pixel of that column must be plain white; one touched by a line would mean the
        // drawing runs up to the edge and may be cut off.
        for (int y = 0; y < image.height(); ++y) QCOMPARE(image.pixelColor(image.width() - 1, y), QColor(Qt::white));
    }

    void windowsHaveTheIconAndTheMainWindowAMinimumSize()
    {
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(!form->AboutWindow().windowIcon().isNull());
        // Far below the minimum on purpose: Qt holds a resize to the minimum size, so the window
        // ends up as small as it can get.
        form->resize(100, 100);
        QVERIFY(form->width() >= 709);
        // The casts give the list a single element type, which a braced list in a for loop needs.
        for (QWidget* control : {static_cast<QWidget*>(form->hesapla), static_cast<QWidget*>(form->cb_fluid),
                                 static_cast<QWidget*>(form->ed_Sg), static_cast<QWidget*>(form->ed_cd),
                                 static_cast<QWidget*>(form->cb_T), static_cast<QWidget*>(form->Sonuc)}) {
            // A control's own position is relative to its parent, which may be a group box, so it
            // is mapped to the window before the comparison.
            const QRect inWindow(control->mapTo(form.get(), QPoint()), control->size());
            QVERIFY2(form->rect().contains(inWindow), qPrintable(control->objectName()));
        }
    }
};

// Creates a full QApplication, which the widgets, the focus and the simulated input of these tests
// need.
QTEST_MAIN(FirstUseTest)
#include "first_use_test.moc"
