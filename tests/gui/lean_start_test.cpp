// The start draws with what Qt has built in: no image-format plugin is loaded
// while the main window and the hidden About window are built and painted
// (the About pictures load the JPEG plugin when that window is first shown),
// and the application style that makes this so draws what its base draws.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/painted_icon_style.h"
#include "gui/widgets/window_fonts.h"

namespace {

// The image-format plugins mapped into this process.
QStringList LoadedImagePlugins()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0 && !plugins.contains(QString::fromUtf8(line.mid(at)))) plugins << QString::fromUtf8(line.mid(at));
    }
    return plugins;
}

QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

}  // namespace

class LeanStartTest : public QObject {
    Q_OBJECT

private slots:
    // First: a plugin loaded by an earlier test would stay loaded.
    void noImagePluginUntilTheAboutWindowIsShown()
    {
        QVERIFY2(LoadedImagePlugins().isEmpty(), qPrintable(LoadedImagePlugins().join(", ")));
        // As the program starts: the main window shown, the About window built.
        quorelix::TForm1 form;
        quorelix::Taboutme about;
        form.SetAboutWindow(&about);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        (void)form.grab();  // every control painted
        QVERIFY2(LoadedImagePlugins().isEmpty(), qPrintable(LoadedImagePlugins().join(", ")));

        about.showAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.Image1->pixmap().size(), QSize(147, 170));
        // The check above sees a plugin once one is loaded: the JPEG reader is one.
        QVERIFY(!LoadedImagePlugins().isEmpty());
    }

    void groupBoxFrameIsFusions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled, as in the window") << "Inputs : " << false;
        QTest::newRow("no title") << "" << false;
        QTest::newRow("checkable without title") << "" << true;
    }

    void groupBoxFrameIsFusions()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
        quorelix::PaintedIconStyle painted(QStyleFactory::create("fusion"));
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.setFont(quorelix::WindowFont());
        box.resize(406, 200);
        box.setStyle(fusion.get());
        const QImage expected = Rendered(box);
        box.setStyle(&painted);
        QCOMPARE(Rendered(box), expected);
        box.setStyle(nullptr);
    }

    void extensionIconIsPainted()
    {
        quorelix::PaintedIconStyle painted(QStyleFactory::create("fusion"));
        for (auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon drawn = painted.standardIcon(icon, nullptr, nullptr);
            QVERIFY(!drawn.isNull());
            const QSize size = icon == QStyle::SP_ToolBarHorizontalExtensionButton ? QSize(16, 10) : QSize(10, 16);
            QCOMPARE(drawn.availableSizes().value(0), size);
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's own start: this style before the first widget.
    QApplication::setStyle(new quorelix::PaintedIconStyle);
    LeanStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "lean_start_test.moc"
