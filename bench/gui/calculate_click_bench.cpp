// The window's Calculate from the click to the results panel updated, on the
// real main window: a liquid and a gas with the window's initial entries.
// "click": the button's click (pressed, released, clicked) to the panel's new
// text; "mouse": a mouse press and release on the button, which also repaint
// the button at once and with it every region of the window that the
// calculation left to be repainted (the panel, fields whose text was set).
// A Qt Test benchmark; run it with -median N for a median of N runs, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/calculate_click_bench -median 21
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "core/errors/message_box.h"
#include "core/state/calc_state.h"
#include "gui/main_window/form1.h"

class CalculateClickBench : public QObject {
    Q_OBJECT

private slots:
    void click_data() { Fluids(); }
    void click() { Run(false); }
    void mouse_data() { Fluids(); }
    void mouse() { Run(true); }

private:
    static void Fluids()
    {
        QTest::addColumn<int>("fluid");
        QTest::newRow("liquid") << 0;
        QTest::newRow("gas") << 1;
    }

    void Run(bool mouse)
    {
        QFETCH(int, fluid);
        int boxes = 0;
        const auto previous = quorelix::SetMessageBoxHandler([&boxes](const quorelix::MessageBoxRequest&) { ++boxes; });
        quorelix::ResetCalculationState();
        quorelix::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.cb_fluid->setCurrentIndex(fluid);
        emit form.cb_fluid->activated(fluid);
        if (mouse) {
            QBENCHMARK
            {
                QTest::mouseClick(form.hesapla, Qt::LeftButton);
            }
        } else {
            QBENCHMARK
            {
                form.hesapla->click();
            }
        }
        quorelix::SetMessageBoxHandler(previous);
        QCOMPARE(boxes, 0);
        QVERIFY(form.Sonuc->toPlainText().count('\n') > 3);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CalculateClickBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "calculate_click_bench.moc"
