// Work queued behind a window's first paint: it runs once, after the window
// has been painted, for the main window as for a plain one; a window never
// shown or destroyed first never runs it.
#include "gui/widgets/after_first_paint.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "gui/main_window/form1.h"

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

}  // namespace

class AfterFirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterThePaint_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::newRow("a plain window") << false;
        QTest::newRow("the main window") << true;
    }
    void runsOnceAfterThePaint()
    {
        QFETCH(bool, mainWindow);
        std::unique_ptr<QWidget> window;
        if (mainWindow) {
            window = std::make_unique<quorelix::TForm1>();
        } else {
            window = std::make_unique<QWidget>();
            (new QVBoxLayout(window.get()))->addWidget(new QLabel("Results :"));
        }
        PaintCounter counter(window.get());
        int runs = 0;
        int paintsBeforeRun = -1;
        quorelix::RunAfterFirstPaint(window.get(), [&] {
            ++runs;
            paintsBeforeRun = counter.paints;
        });
        window->show();
        QCOMPARE(runs, 0);  // nothing before the event loop has painted
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBeforeRun >= 1);
        window->update();
        window->hide();
        window->show();
        QTest::qWait(50);
        QCOMPARE(runs, 1);  // later paints run nothing
    }

    void neverPaintedOrGoneRunsNothing()
    {
        int runs = 0;
        {
            QWidget hidden;
            quorelix::RunAfterFirstPaint(&hidden, [&] { ++runs; });
            QTest::qWait(50);
        }
        auto shown = std::make_unique<QWidget>();
        quorelix::RunAfterFirstPaint(shown.get(), [&] { ++runs; });
        shown->show();
        shown.reset();  // destroyed before the event loop painted it
        QTest::qWait(50);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(AfterFirstPaintTest)
#include "after_first_paint_test.moc"
