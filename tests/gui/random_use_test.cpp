// Thousands of random user actions on the real window: typing texts into the
// entry fields, the results panel and the selectors (so that no item is
// picked), picking units with the mouse or the arrow keys, switching the fluid
// kind, Calculate, Parameters, Info with clicks in the About window, Theory
// (a stub program stands in for the browser). After every action each box
// shown must be one of the program's messages and every unit index must name
// a unit; at the end the window must still compute the initial example.
//
// The actions come from a fixed seed, printed with every failure;
// QUORELIX_RANDOM_SEED and QUORELIX_RANDOM_ACTIONS choose others, and
// QUORELIX_RANDOM_SEEDS runs that many seeds in a row from the first (the long
// run of the CTest label "long").
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "core/help/browser.h"
#include "core/platform/test_seams.h"
#include "core/state/calc_state.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "support/box_recorder.h"
#include "support/held_texts.h"
#include "support/program_messages.h"

using quorelix::TForm1;
using quorelix::testing::BoxRecorder;

namespace {

// An empty variable counts as unset. Base 0 lets strtoull read the prefix, so "0x10" gives 16 and
// "010" gives 8; text that starts with no number gives 0, not the fallback.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 0) : fallback;
}

const char* const kEntries[] = {"ed_h1", "ed_h2", "ed_D1",   "ed_D2", "ed_Sg",
                                "ed_cd", "ed_T",  "ed_Patm", "ed_R",  "ed_k"};
const char* const kUnitSelectors[] = {"cb_P1", "cb_P2", "cb_D1", "cb_D2", "cb_Sg", "cb_Pa", "cb_T", "cb_R"};

// Picks a selector's item as a click in its drop-down list does.
void Pick(QComboBox* box, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so the
    // signal is sent by hand. It goes out even when the index was already current, as it does for
    // a real click.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void Retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    // Delete removes the selection first, so the field is empty for a moment and whatever listens
    // to it sees that state too. With an empty text nothing more is typed and the field stays
    // empty.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

}  // namespace

// Each seed is one data row with its own window. The loop in the test slot alternates Act(), which
// performs one random action, with CheckBoxesAndIndices(), which judges what that action raised
// and may set quoted_ for a later Act(). QVERIFY inside these helpers only returns from the
// helper, so the loop has to ask for a failure after each call.
class RandomUseTest : public QObject {
    Q_OBJECT

    std::uint64_t seed_ = 0;
    // The one source of every random choice, so adding, removing or reordering a draw changes what
    // a seed does from there on. The engine's output is fixed by the C++ standard but that of
    // uniform_int_distribution is not, so a seed replays the same run only with the same standard
    // library.
    std::mt19937_64 random_;
    std::unique_ptr<BoxRecorder> boxes_;
    std::unique_ptr<TForm1> form_;
    quorelix::testing::HeldTexts held_;
    QString action_;                // what the current action does, for failures
    std::map<QString, int> tally_;  // actions and boxes by kind, reported at the end
    // Points into the current form_, so init() clears it with each new window. It keeps its value
    // across actions until Act() corrects the field or a later box quotes another one.
    QLineEdit* quoted_ = nullptr;   // an enabled field the last conversion error quoted
    std::string previousBrowser_;

    // Both ends of the distribution are inclusive, so the result is 0 to n - 1 and n must be at
    // least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }

    template <class T, size_t N>
    const T& AnyOf(const T (&items)[N])
    {
        return items[Below(static_cast<int>(N))];
    }

    QString AnyOf(std::initializer_list<const char*> items)
    {
        return items.begin()[Below(static_cast<int>(items.size()))];
    }

    // A text a user might type: mostly numbers in the forms the grammar
    // allows, sometimes near-misses and junk.
    QString RandomText()
    {
        static const char* const kPieces[] = {"0",   "1",   "2",    "5",    "9", "12",  "323", ".",
                                              ",",   "e",   "E",    "+",    "-", " ",   "e5",  "E-3",
                                              "e38", "e39", "e310", "e-45", "x", "nan", "inf"};
        // Of the 20 values, 0 to 11 (60%) build a number, 12 to 14 (15%) take a fixed text and 15
        // to 19 (25%) join zero to five random pieces.
        const int kind = Below(20);
        if (kind < 12) {  // a plain number, small or negative now and then
            // Kinds 0 to 5 stay below 100, 6 to 11 below 100000. The parts then stack up: 42, a
            // fraction of 5, a minus and an exponent drawn as 7 (7 - 10 = -3) give "-42.5e-3".
            QString number = QString::number(Below(kind < 6 ? 100 : 100000));
            if (Chance(50)) number += "." + QString::number(Below(1000));
            if (Chance(15)) number.prepend('-');
            if (Chance(15)) number += "e" + QString::number(Below(20) - 10);
            return number;
        }
        if (kind < 15) return AnyOf({"0", "-0", "1", ".", "1e", "1e38", "1e-40", "3e38", "-1e20"});
        QString text;
        for (int n = Below(6); n > 0; --n) text += AnyOf(kPieces);
        return text;
    }

    QLineEdit* Entry(const char* name) { return form_->findChild<QLineEdit*>(name); }
    QComboBox* Selector(const char* name) { return form_->findChild<QComboBox*>(name); }

    // Tries names at random, with repeats, and gives up after 20 draws, so null does not prove
    // that all are disabled: with one of ten enabled, it is missed about 12% of the time (0.9 to
    // the power 20). Callers must check for null.
    template <class Widget>
    Widget* AnyEnabled(const char* const* names, size_t count)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            auto* widget = form_->findChild<Widget*>(names[Below(static_cast<int>(count))]);
            if (widget->isEnabled()) return widget;
        }
        return nullptr;
    }

    // One random action (none when it finds nothing enabled to act on).
    void Act()
    {
        // The chance is drawn only while a field is waiting, so quoted_ also decides how many
        // random numbers this call uses.
        if (quoted_ && Chance(60)) {  // the user corrects the field the box named
            const QString number = QString::number(Below(1000));
            action_ = QString("correct %1 to '%2'").arg(quoted_->objectName(), number);
            Retype(quoted_, number);
            quoted_ = nullptr;
            return;
        }
        // The bounds below are running totals: entry fields take 0 to 29 (30%), unit picks 30 to
        // 49 (20%), and Theory only 99 (1%). Each branch sets action_ before it acts, so a failure
        // on the way is reported under the right name.
        const int roll = Below(100);
        if (roll < 30) {
            QLineEdit* field = AnyEnabled<QLineEdit>(kEntries, std::size(kEntries));
            if (!field) return;
            const QString text = RandomText();
            if (Chance(60)) {
                action_ = QString("retype %1 with '%2'").arg(field->objectName(), text);
                Retype(field, text);
            } else if (Chance(70)) {
                const QString more = Chance(70) ? QString::number(Below(100)) : text;
                action_ = QString("type '%1' at the end of %2").arg(more, field->objectName());
                field->setFocus();
                // Moves the cursor to the end without selecting, so the typed characters are added
                // to the text and replace nothing.
                field->end(false);
                QTest::keyClicks(field, more);
            } else {
                action_ = QString("backspace in %1").arg(field->objectName());
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Backspace);
            }
        } else if (roll < 50) {
            QComboBox* box = AnyEnabled<QComboBox>(kUnitSelectors, std::size(kUnitSelectors));
            if (!box) return;
            if (Chance(60)) {
                const int index = Below(box->count());
                action_ = QString("pick %1 in %2").arg(box->itemText(index), box->objectName());
                Pick(box, index);
            } else {
                const bool down = Chance(50);
                action_ = QString("press %1 in %2").arg(down ? "Down" : "Up", box->objectName());
                box->setFocus();
                QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
            }
        } else if (roll < 60) {
            QComboBox* box = AnyEnabled<QComboBox>(kUnitSelectors, std::size(kUnitSelectors));
            if (!box) return;
            static const char* const kTyped[] = {"m", "mm", "x", "atm ", "ATM", "Pa", "k", "'", "'C", "Nt/m2", ""};
            const QString text = AnyOf(kTyped);
            action_ = QString("type '%1' into %2").arg(text, box->objectName());
            box->lineEdit()->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(box->lineEdit(), text);
        } else if (roll < 68) {
            QComboBox* fluid = form_->cb_fluid;
            if (Chance(80)) {
                const int index = Below(2);
                action_ = QString("pick %1 as fluid").arg(fluid->itemText(index));
                Pick(fluid, index);
            } else {
                action_ = "type 'Ga' as fluid";
                fluid->lineEdit()->setFocus();
                fluid->lineEdit()->selectAll();
                QTest::keyClicks(fluid->lineEdit(), "Ga");
            }
        } else if (roll < 83) {
            action_ = "Calculate";
            QTest::mouseClick(form_->hesapla, Qt::LeftButton);
            // Three outcomes are accepted: an empty panel, a panel ending at the "Goals:" heading,
            // and a panel with lines after it. The first two are Calculates that stopped early,
            // and the tally counts each apart.
            const QString panel = form_->Sonuc->toPlainText();
            QVERIFY2(panel.isEmpty() || (panel.startsWith("Predictions:\n") && panel.contains("\n\nGoals:")),
                     qPrintable(Where() + panel));
            ++tally_[panel.isEmpty()            ? "  Calculate stopped reading the entries"
                     : panel.endsWith("Goals:") ? "  Calculate stopped computing"
                                                : "  Calculate wrote the results"];
        } else if (roll < 88) {
            action_ = "Parameters";
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
            QCOMPARE(form_->Sonuc->toPlainText().split('\n').size(), 10);
        } else if (roll < 91) {
            action_ = "type into the results panel";
            form_->Sonuc->setFocus();
            QTest::keyClicks(form_->Sonuc, RandomText());
        } else if (roll < 94) {
            action_ = "Tab";
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form_.get(), Qt::Key_Tab);
        } else if (roll < 97) {
            action_ = "Info";
            QTest::mouseClick(form_->Button3, Qt::LeftButton);
            QVERIFY2(form_->AboutWindow().isVisible(), qPrintable(Where()));
        } else if (roll < 99) {
            quorelix::Taboutme& about = form_->AboutWindow();
            // With the About window hidden, action_ stays empty, so the round is counted as
            // nothing to act on.
            if (!about.isVisible()) return;
            quorelix::ClickableLabel* const links[] = {about.Image1, about.Label6, about.Image3, about.Label1,
                                                       about.Image2};
            if (Chance(50)) {
                action_ = "OK in the About window";
                QTest::mouseClick(about.about_ok, Qt::LeftButton);
            } else {
                quorelix::ClickableLabel* link = AnyOf(links);
                action_ = QString("click %1 in the About window").arg(link->objectName());
                QTest::mouseClick(link, Qt::LeftButton);
            }
        } else {
            action_ = "Theory";
            QTest::mouseClick(form_->Button2, Qt::LeftButton);
        }
    }

    QString Where() const { return QString("seed %1 (QUORELIX_RANDOM_SEED), after: %2\n").arg(seed_).arg(action_); }

    void CheckBoxesAndIndices()
    {
        const auto held = [this](const std::string& text) { return held_.Contains(text); };
        for (const auto& box : boxes_->Boxes()) {
            QVERIFY2(quorelix::testing::IsProgramMessage(box.text, held), qPrintable(Where() + box.text.c_str()));
            // Takes what lies between the first and the last quote, even with quotes inside: 'a'b'
            // followed by more words splits into an empty part, a, b and the rest, and parts 1 to
            // -2 rejoin as a'b. If several enabled fields hold that text, the last one in kEntries
            // wins.
            const QString quoted = QString::fromStdString(box.text).section('\'', 1, -2);
            for (const char* name : kEntries)
                if (box.text.front() == '\'' && Entry(name)->isEnabled() && Entry(name)->text() == quoted)
                    quoted_ = Entry(name);
            // Boxes that open with a quote and end with a full stop share one row; otherwise the
            // tally would get a row for each mistyped text.
            ++tally_["box: " + QString::fromStdString(
                                   box.text.back() == '.' && box.text.front() == '\'' ? "conversion error" : box.text)];
        }
        // Emptied every round, so a box is judged right after the action that raised it and only
        // once.
        boxes_->Clear();
        using namespace quorelix;
        // These indices count from 1, unlike the selectors' own, which Pick() takes from 0.
        const struct {
            const char* name;
            std::int32_t value;
            int last;
        } indices[] = {{"idx_P1", idx_P1, 11}, {"idx_P2", idx_P2, 11}, {"idx_D1", idx_D1, 4}, {"idx_D2", idx_D2, 4},
                       {"idx_Sg", idx_Sg, 5},  {"idx_Pa", idx_Pa, 11}, {"idx_T", idx_T, 4}};
        for (const auto& index : indices)
            QVERIFY2(index.value >= 1 && index.value <= index.last,
                     qPrintable(Where() + index.name + " = " + QString::number(index.value)));
        QVERIFY2(idx_fluid >= -1 && idx_fluid <= 1, qPrintable(Where() + "idx_fluid"));
    }

private slots:
    void init()
    {
        // The calculation state is shared and outlives a window, so it is reset before the new one
        // is built.
        quorelix::ResetCalculationState();
        previousBrowser_ = quorelix::SetBrowserPathForTests("/bin/true");
        boxes_ = std::make_unique<BoxRecorder>();
        form_ = std::make_unique<TForm1>();
        tally_.clear();
        quoted_ = nullptr;
        held_.Watch(form_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void cleanup()
    {
        form_.reset();
        boxes_.reset();
        quorelix::SetBrowserPathForTests(previousBrowser_);
    }

    void randomActionsLeaveAWorkingWindow_data()
    {
        QTest::addColumn<quint64>("seed");
        const std::uint64_t first = FromEnvironment("QUORELIX_RANDOM_SEED", 20261216);
        // A count of 0 still runs one seed. A first seed of 5 and a count of 3 give the rows 5, 6
        // and 7.
        const std::uint64_t count = std::max<std::uint64_t>(1, FromEnvironment("QUORELIX_RANDOM_SEEDS", 1));
        for (std::uint64_t seed = first; seed < first + count; ++seed)
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << quint64{seed};
    }

    void randomActionsLeaveAWorkingWindow()
    {
        QFETCH(quint64, seed);
        seed_ = seed;
        random_.seed(seed_);
        const auto actions = FromEnvironment("QUORELIX_RANDOM_ACTIONS", 4000);
        for (std::uint64_t n = 0; n < actions; ++n) {
            // An action that finds nothing leaves this empty, and the tally below reads it that
            // way.
            action_.clear();
            Act();
            if (QTest::currentTestFailed()) return;
            ++tally_[action_.isEmpty() ? "nothing enabled to act on" : action_.section(' ', 0, 0)];
            CheckBoxesAndIndices();
            if (QTest::currentTestFailed()) return;
        }

        // Still usable: put the initial example back as a user would and compute it.
        action_ = "restoring the initial example";
        form_->AboutWindow().hide();
        Pick(form_->cb_fluid, 1);
        // Whatever the gas rows hold, switching to gas makes them reachable.
        QVERIFY2(form_->ed_T->isEnabled() && form_->ed_R->isEnabled(), qPrintable(Where()));
        // Every enabled field gets a plain number before any unit changes, so no leftover junk is
        // in them when the units are picked.
        for (const char* name : kEntries)
            if (Entry(name)->isEnabled()) Retype(Entry(name), "1");
        // Zero-based items, paired by position with kUnitSelectors, so the two arrays must keep
        // the same order.
        const int initialUnits[] = {8, 8, 3, 3, 0, 8, 0, 0};  // mmH2O, mm, kgf/m3, 'C, J/kgK
        for (size_t i = 0; i < std::size(kUnitSelectors); ++i)
            if (Selector(kUnitSelectors[i])->isEnabled()) Pick(Selector(kUnitSelectors[i]), initialUnits[i]);
        // ed_Sg is absent: it is typed last, after the switch back to liquid and the pick of its
        // unit.
        const std::pair<const char*, const char*> initialTexts[] = {
            {"ed_h1", "323"}, {"ed_h2", "43"},      {"ed_D1", "26"}, {"ed_D2", "16"}, {"ed_cd", "0.85"},
            {"ed_T", "20"},   {"ed_Patm", "10330"}, {"ed_R", "287"}, {"ed_k", "1.4"}};
        for (const auto& [name, text] : initialTexts) Retype(Entry(name), text);
        Pick(form_->cb_fluid, 0);
        Pick(form_->cb_Sg, 0);
        Retype(form_->ed_Sg, "1000");
        // Boxes raised while restoring are dropped; only Calculate itself has to stay silent.
        boxes_->Clear();

        action_ = "Calculate on the initial example";
        QTest::mouseClick(form_->hesapla, Qt::LeftButton);
        const QString firstBox = boxes_->Boxes().empty() ? QString() : QString::fromStdString(boxes_->Boxes()[0].text);
        QVERIFY2(boxes_->Boxes().empty(), qPrintable(Where() + firstBox));
        const QStringList panel = form_->Sonuc->toPlainText().split('\n');
        // Has to come before panel[18] is read, which exists only with 19 lines.
        QCOMPARE(panel.size(), 19);
        QCOMPARE(panel[3], QString("Inlet Pressure                 P1=  323.000 mmH2O"));
        QCOMPARE(panel[18], QString("Mass Rate                       W= 0.432804 kg/sn"));

        // Reached only when the seed has passed, since each failure above returns early.
        for (const auto& [kind, count] : tally_) qInfo("%6d %s", count, qPrintable(kind));
    }
};

QTEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
