// The lab module as the program meets it: not loaded at start-up (neither it
// nor Qt Charts, Print Support or Svg are in the process after the main window
// is shown), a clear box when it cannot be found, and the real shared module
// loaded with QLibrary opening the lab sheet. This test links none of the
// module's code.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/state/calc_state.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"
#include "gui/widgets/painted_icon_style.h"
#include "support/box_recorder.h"

using quorelix::TForm1;
using quorelix::testing::BoxRecorder;

namespace {

// The libraries mapped into this process now.
QString Maps()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
}

QWidget* LabWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "LabWindow") return window;
    return nullptr;
}

}  // namespace

class LabModuleLoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        quorelix::ResetCalculationState();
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

    void startUpLoadsNoneOfTheModulesLibraries()
    {
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        const QString maps = Maps();
        QVERIFY(maps.contains("libQt6Widgets"));  // proves the maps are read
        // Qt Svg also as the image plugin's library: start-up reads no image through the plugins.
        for (const char* library : {"quorelix_lab", "libQt6Charts", "libQt6PrintSupport", "libQt6Svg"})
            QVERIFY2(!maps.contains(library), library);
    }

    void aModuleThatCannotBeFoundGivesABox()
    {
        // This test's folder holds no module, nor does the installed folder beside it.
        quorelix::SetLabModuleFactory(nullptr);
        form->LabSheet1->trigger();
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        const QString text = QString::fromStdString(boxes->Boxes()[0].text);
        QVERIFY2(text.startsWith("The lab sheet and the reports are not available") && text.contains("quorelix_lab.so"),
                 qPrintable(text));
        QVERIFY(LabWindow() == nullptr);
    }

    void theBuiltModuleLoadsAndOpensTheSheet()
    {
        QString error;
        const quorelix::LabModuleFactory factory = quorelix::LoadLabModuleFactory(QUORELIX_LAB_MODULE, &error);
        QVERIFY2(factory != nullptr, qPrintable(error));
        quorelix::SetLabModuleFactory(factory);
        form->LabSheet1->trigger();
        QVERIFY(boxes->Boxes().empty());
        QVERIFY(LabWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(LabWindow()));
        QVERIFY(Maps().contains("libQt6Charts"));
        quorelix::SetLabModuleFactory(nullptr);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's own start: this style before the first widget.
    QApplication::setStyle(new quorelix::PaintedIconStyle);
    LabModuleLoadTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "lab_module_load_test.moc"
