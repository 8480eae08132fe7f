// The lab sheet as its user sees it, on the real program's main window and
// the real module file (quorelix_lab.so, loaded as the program loads it):
//   open   the first Lab Sheet, from the menu to the sheet's first paint
//          (the module's loading included; once a process);
//   paste  a 5,000-row block pasted with Ctrl+V into an empty sheet, to the
//          repaint of the table, the summary and the three plots;
//   edit   one cell of the 5,000-row sheet typed and entered with Enter, to
//          the repaint of the table, the summary and the three plots.
// Each time runs from the key to the end of the last of those paints. It
// prints one line per measure: "open MS", "paste MS", "edit MS MS ...".
// run_lab_bench.py runs it in processes of its own, with and without the
// accessibility bridge, and prints the medians.
//
//   xvfb-run -a bench/gui/run_lab_bench.py build
//   build/bench/lab_sheet_bench [EDITS [FOLDER]]   (under an X display)
// With a FOLDER, the sheet's window is also saved there as pasted.png and
// edited.png, to compare what two builds show.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "core/errors/message_box.h"
#include "core/state/calc_state.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"

namespace {

// Counts paint events by the object name of the painted widget or of the
// named widget whose viewport it is.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            for (QWidget* w = widget; w != nullptr && w != widget->window()->parentWidget(); w = w->parentWidget())
                if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) {
                    ++counts[w->objectName()];
                    break;
                }
        }
        return false;
    }
    std::map<QString, int> counts;
};

PaintCounter* counter = nullptr;

const std::set<QString> kShown = {"labTable", "summary", "flowPlot", "coefficientPlot", "calibrationPlot"};

// Runs `action`, then delivers events until each of `names` has painted
// again; the milliseconds from the action's start. -1 after 20 s.
double TimeToPaint(const std::function<void()>& action, const std::set<QString>& names)
{
    const std::map<QString, int> before = counter->counts;
    QElapsedTimer timer;
    timer.start();
    action();
    auto painted = [&] {
        for (const QString& name : names) {
            const auto b = before.find(name);
            if (counter->counts[name] == (b == before.end() ? 0 : b->second)) return false;
        }
        return true;
    };
    while (!painted()) {
        if (timer.elapsed() > 20000) return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Enter in a cell's editor, to the repaint (a function of its own, for a
// profiler's --toggle-collect=*TimeEdit*).
[[gnu::noinline]] double TimeEdit(QWidget* editor)
{
    return TimeToPaint([&] { QTest::keyClick(editor, Qt::Key_Return); }, kShown);
}

// A 5,000-row block of readings: P1, P2 (mmH2O), volume (L) and time (s).
QString Block(int rows)
{
    QString text;
    for (int i = 0; i < rows; ++i) {
        const int p1 = 200 + (i * 37) % 400;
        const int p2 = 20 + (i * 11) % 60;
        const double time = 10 + (i % 97) / 10.0;
        text += QString("%1\t%2\t100\t%3\n").arg(p1).arg(p2).arg(time, 0, 'f', 1);
    }
    return text;
}

QWidget* SheetWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "LabWindow" && window->isVisible()) return window;
    return nullptr;
}

int Fail(const char* why)
{
    std::fprintf(stderr, "lab_sheet_bench: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int edits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    counter = new PaintCounter;
    app.installEventFilter(counter);
    const auto previous = quorelix::SetMessageBoxHandler(
        [](const quorelix::MessageBoxRequest& request) { std::fprintf(stderr, "box: %s\n", request.text.c_str()); });
    quorelix::ResetCalculationState();
    quorelix::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return Fail("the main window is not shown");
    form.ed_D1->setText("100");
    form.ed_D2->setText("60");

    // The first sheet: the module loaded as the program loads it, then shown.
    const double open = TimeToPaint(
        [&] {
            QString error;
            quorelix::SetLabModuleFactory(quorelix::LoadLabModuleFactory(QUORELIX_LAB_MODULE, &error));
            form.LabSheet1->trigger();
        },
        {"LabWindow"});
    std::printf("open %.2f\n", open);
    QWidget* sheet = SheetWindow();
    if (sheet == nullptr || !QTest::qWaitForWindowExposed(sheet)) return Fail("no sheet is shown");
    auto* table = sheet->findChild<QTableView*>("labTable");
    QAbstractItemModel* model = table->model();

    QApplication::clipboard()->setText(Block(5000));
    table->setFocus();
    const double paste = TimeToPaint([&] { QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier); }, kShown);
    std::printf("paste %.2f\n", paste);
    if (model->rowCount() != 5000) return Fail("the paste did not give 5,000 rows");
    QTest::qWait(200);
    if (!folder.isEmpty()) sheet->grab().save(folder + "/pasted.png");

    // One time cell typed again and again, halved and back, so that the
    // summary and every plot change with each edit.
    std::printf("edit");
    for (int i = 0; i < edits; ++i) {
        const int row = 2500 + i;
        table->setCurrentIndex(model->index(row, 3));
        table->scrollTo(model->index(row, 3));
        // With the accessibility bridge on, a key reaches the widget only once
        // the bus has answered: wait for the editor it opens.
        QTest::keyClicks(table, i % 2 == 0 ? "5" : "8");
        QLineEdit* editor = nullptr;
        for (QElapsedTimer wait; editor == nullptr; QCoreApplication::processEvents(QEventLoop::AllEvents, 5)) {
            if (!wait.isValid()) wait.start();
            if (wait.elapsed() > 10000) return Fail("no cell editor opened");
            editor = table->viewport()->findChild<QLineEdit*>();
        }
        QTest::qWait(50);
        std::printf(" %.2f", TimeEdit(editor));
        std::fflush(stdout);
        QTest::qWait(100);
    }
    std::printf("\n");
    // Whether an accessibility bridge was listening (run_lab_bench.py checks it).
    std::printf("accessible %d\n", QAccessible::isActive() ? 1 : 0);
    if (!folder.isEmpty()) sheet->grab().save(folder + "/edited.png");
    quorelix::SetMessageBoxHandler(previous);
    // The sheet is not kept: closing the program discards it.
    quorelix::SetQuestionBoxHandler([](const quorelix::QuestionBoxRequest&) { return quorelix::BoxAnswer::Discard; });
    return 0;
}
