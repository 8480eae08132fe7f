// The font configuration loaded ahead of the application is the one the
// toolkit then works with: measuring and drawing the window's texts loads no
// second configuration beside it.
#include "gui/font_configuration_ahead.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include "gui/main_window/form1.h"

namespace {

FcConfig* loadedAhead = nullptr;

}  // namespace

class FontConfigurationAheadTest : public QObject {
    Q_OBJECT

private slots:
    void toolkitKeepsTheConfigurationLoadedAhead()
    {
        QVERIFY(loadedAhead != nullptr);
        quorelix::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        (void)form.grab();  // every text laid out and drawn
        QLabel label("Discharge coefficient");
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.text()) > 0);
        QCOMPARE(FcConfigGetCurrent(), loadedAhead);
    }

    void waitingTwiceAndLeavingWithoutWaitingAreSafe()
    {
        quorelix::FontConfigurationAhead again;  // the configuration is in place: returns at once
        again.Wait();
        again.Wait();
        {
            quorelix::FontConfigurationAhead leftToItsEnd;
        }  // joined by its destructor
        QCOMPARE(FcConfigGetCurrent(), loadedAhead);
    }
};

int main(int argc, char* argv[])
{
    // As the program starts: the loading begins before the application exists
    // and ends before the first widget.
    quorelix::FontConfigurationAhead fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    loadedAhead = FcConfigGetCurrent();
    FontConfigurationAheadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "font_configuration_ahead_test.moc"
