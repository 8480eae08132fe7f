// The start draws with what Qt has built in: no image-format plugin is loaded,
// nor even looked at on disk, while the main window and the hidden About
// window are built and painted (the About pictures load the JPEG plugin when
// that window is first shown),
// and the application style that makes this so draws what its base draws.
// The selectors' drop-down lists are built when first opened, and come out as
// the lists Qt builds at once; the pictures rendered at build time are the
// ones their code paints now.
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/units/unit_tables.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/chevrons.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/compact_combo_style.h"
#include "gui/widgets/meter_drawing.h"
#include "gui/widgets/painted_icon_style.h"
#include "gui/widgets/prerendered_pictures.h"
#include "gui/widgets/selector_box.h"
#include "gui/widgets/window_fonts.h"
#include "support/about_windows.h"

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

// Everything opened in a folder, the folder itself included, while the watch
// lives: the image reader opens the plugins' folder and every file in it to
// learn their formats before it loads any.
class FolderOpenings {
public:
    explicit FolderOpenings(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ < 0 || inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN) < 0)
            qFatal("cannot watch %s", qPrintable(folder));
    }
    FolderOpenings(const FolderOpenings&) = delete;
    FolderOpenings& operator=(const FolderOpenings&) = delete;
    ~FolderOpenings() { close(fd_); }

    // The names opened since the last call; "." for the folder itself.
    QStringList Take()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names << (event->len > 0 ? QString::fromUtf8(event->name) : QString("."));
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// The widget as the Fusion style draws it, and as the application's style
// over Fusion does.
std::pair<QImage, QImage> RenderedByFusionAndPainted(QWidget& widget)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    quorelix::PaintedIconStyle painted(QStyleFactory::create("fusion"));
    widget.setStyle(fusion.get());
    QImage byFusion = Rendered(widget);
    widget.setStyle(&painted);
    QImage byPainted = Rendered(widget);
    widget.setStyle(nullptr);
    return {byFusion, byPainted};
}

}  // namespace

class LeanStartTest : public QObject {
    Q_OBJECT

private slots:
    // First: a plugin loaded by an earlier test would stay loaded.
    void noImagePluginUntilTheAboutWindowIsShown()
    {
        QVERIFY2(LoadedImagePlugins().isEmpty(), qPrintable(LoadedImagePlugins().join(", ")));
        FolderOpenings pluginFolder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats");
        // As the program starts: the main window shown, no About window yet.
        quorelix::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        (void)form.grab();  // every control painted
        QVERIFY2(LoadedImagePlugins().isEmpty(), qPrintable(LoadedImagePlugins().join(", ")));
        QVERIFY2(pluginFolder.Take().isEmpty(), "the image-format plugins were looked through");
        QVERIFY2(quorelix::testing::AboutWindows().isEmpty(), "the About window was made at start");

        // Made but not shown, it still decodes nothing.
        quorelix::Taboutme& about = form.AboutWindow();
        QVERIFY2(LoadedImagePlugins().isEmpty(), qPrintable(LoadedImagePlugins().join(", ")));
        about.showAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.Image1->pixmap().size(), QSize(147, 170));
        // The checks above see a plugin once one is loaded or looked at: the
        // JPEG reader is one.
        QVERIFY(!LoadedImagePlugins().isEmpty());
        QVERIFY(!pluginFolder.Take().isEmpty());
    }

    // The selectors' drop-down lists (a window with a list view each) are
    // built when first opened, not before the main window's first paint.
    void noDropDownListBeforeItIsOpened()
    {
        quorelix::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        (void)form.grab();
        QCOMPARE(form.findChildren<QAbstractItemView*>().size(), 0);
        QCOMPARE(form.findChildren<QCompleter*>().size(), 0);
        form.cb_P1->showPopup();
        QCOMPARE(form.findChildren<QAbstractItemView*>().size(), 1);
        form.cb_P1->hidePopup();
    }

    // Built on first opening, a selector's list is the one a box made editable
    // by setEditable(true) builds at once (which also builds it again when the
    // box's style is set): the same settings and the same pixels, for the box
    // and its open list.
    void selectorListIsAsSetEditableBuildsIt_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QStringList>("items");
        QStringList pressures, longList;
        for (const char* unit : quorelix::PressureUnits) pressures << unit;
        for (int i = 1; i <= 15; ++i) longList << QString("item %1").arg(i);
        QStringList fluids;
        for (const char* kind : quorelix::FluidKinds) fluids << kind;
        QTest::newRow("fluid kinds, application style") << false << fluids;
        QTest::newRow("pressure units, compact style") << true << pressures;
        QTest::newRow("a list that scrolls, compact style") << true << longList;
    }

    void selectorListIsAsSetEditableBuildsIt()
    {
        QFETCH(bool, compact);
        QFETCH(QStringList, items);
        quorelix::CompactComboStyle compactStyle;
        QWidget window;
        window.setFont(quorelix::WindowFont());
        window.resize(200, 90);
        // Holds the focus, and sits where the pointer may be: a box shows both.
        auto* elsewhere = new QLineEdit(&window);
        auto* eager = new QComboBox(&window);
        eager->setEditable(true);
        if (compact) eager->setStyle(&compactStyle);
        QComboBox* lazy = new quorelix::SelectorBox([] { return 0; }, &window, compact ? &compactStyle : nullptr);
        for (QComboBox* box : {eager, lazy}) {
            box->setCompleter(nullptr);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(items);
            box->setMaxVisibleItems(12);
            box->resize(compact ? 65 : 169, 21);
        }
        eager->move(0, 30);
        lazy->move(0, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        elsewhere->setFocus();
        QVERIFY(lazy->findChild<QAbstractItemView*>() == nullptr);
        QCOMPARE(lazy->grab().toImage(), eager->grab().toImage());

        QStringList settings[2];
        QImage lists[2];
        for (int i = 0; i < 2; ++i) {
            QComboBox* box = i == 0 ? eager : lazy;
            box->showPopup();
            const QAbstractItemView* view = box->view();
            settings[i] << view->itemDelegate()->metaObject()->className()
                        << QString::number(view->verticalScrollBarPolicy())
                        << QString::number(view->horizontalScrollBarPolicy()) << QString::number(view->textElideMode())
                        << view->style()->name()
                        << QString("%1x%2").arg(view->window()->width()).arg(view->window()->height())
                        << QString("%1x%2").arg(view->width()).arg(view->height());
            lists[i] = view->window()->grab().toImage();
            box->hidePopup();
        }
        QCOMPARE(settings[1], settings[0]);
        QCOMPARE(lists[1], lists[0]);
    }

    void groupBoxFrameIsFusions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QSize>("size");
        QTest::newRow("titled, as in the window") << "Inputs : " << false << QSize(406, 200);
        QTest::newRow("no title") << "" << false << QSize(406, 200);
        QTest::newRow("checkable without title") << "" << true << QSize(406, 200);
        QTest::newRow("tall, as the results box") << "Results" << false << QSize(300, 520);
        QTest::newRow("smaller than its margins") << "" << false << QSize(11, 12);
    }

    void groupBoxFrameIsFusions()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(QSize, size);
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.setFont(quorelix::WindowFont());
        box.resize(size);
        const auto [byFusion, byPainted] = RenderedByFusionAndPainted(box);
        QCOMPARE(byPainted, byFusion);
    }

    // The unit selectors' frames come from the cache once one of a size has been
    // drawn: each still looks as it does when drawn first, whatever its state
    // or colours.
    void selectorFramesFromTheCacheAreTheirOwn()
    {
        quorelix::CompactComboStyle compactStyle;
        // The light green base of the window's selectors; the button's colour
        // (which the frame is drawn in) given, and another when disabled.
        const auto selector = [&](bool enabled, QColor button) {
            auto box = std::make_unique<QComboBox>();
            box->setStyle(&compactStyle);
            box->setEditable(true);
            box->addItem("mmH2O");
            box->resize(65, 21);
            box->setEnabled(enabled);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, QColor(242, 255, 242));
            palette.setColor(QPalette::Button, button);
            palette.setColor(QPalette::Disabled, QPalette::Button, QColor(200, 200, 160));
            box->setPalette(palette);
            box->lineEdit()->setPalette(palette);
            return box;
        };
        const QColor grey(239, 239, 239);
        struct Look {
            bool enabled;
            QColor button;
        };
        const Look looks[] = {{true, grey}, {false, grey}, {true, QColor(255, 200, 200)}, {true, grey}};
        std::vector<QImage> drawnFirst;
        for (const Look& look : looks) {
            QPixmapCache::clear();
            drawnFirst.push_back(Rendered(*selector(look.enabled, look.button)));
        }
        QVERIFY(drawnFirst[1] != drawnFirst[0]);  // the looks differ at all
        QVERIFY(drawnFirst[2] != drawnFirst[0]);
        QPixmapCache::clear();
        for (std::size_t i = 0; i < std::size(looks); ++i)
            QCOMPARE(Rendered(*selector(looks[i].enabled, looks[i].button)), drawnFirst[i]);
    }

    // Tall scroll bars, drawn in bands, look as Fusion draws them whole.
    void scrollBarIsFusions_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("results box's, nothing to scroll") << Qt::Vertical << QSize(14, 296) << 0 << true;
        QTest::newRow("a handle in the middle") << Qt::Vertical << QSize(14, 296) << 100 << true;
        QTest::newRow("a handle, disabled") << Qt::Vertical << QSize(14, 296) << 100 << false;
        QTest::newRow("just above one band") << Qt::Vertical << QSize(14, 65) << 10 << true;
        QTest::newRow("short: drawn whole") << Qt::Vertical << QSize(14, 60) << 10 << true;
        QTest::newRow("horizontal") << Qt::Horizontal << QSize(296, 14) << 100 << true;
        QTest::newRow("horizontal and tall") << Qt::Horizontal << QSize(296, 120) << 100 << true;
    }

    void scrollBarIsFusions()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, size);
        QFETCH(int, maximum);
        QFETCH(bool, enabled);
        QScrollBar bar(orientation);
        bar.setRange(0, maximum);
        bar.setValue(maximum / 2);
        bar.setEnabled(enabled);
        bar.resize(size);
        const auto [byFusion, byPainted] = RenderedByFusionAndPainted(bar);
        QCOMPARE(byPainted, byFusion);
    }

    // The pictures compiled in at build time are the ones their code paints,
    // or their PNGs hold, now.
    void prerenderedPicturesAreTheRenderedOnes_data()
    {
        QTest::addColumn<QImage>("prerendered");
        QTest::addColumn<QImage>("rendered");
        QTest::newRow("meter drawing") << quorelix::ImageOf(quorelix::kPrerenderedMeterDrawing)
                                       << quorelix::DrawMeterImage().convertToFormat(QImage::Format_RGB32);
        using Way = quorelix::ChevronWay;
        for (const auto& [way, name] : {std::pair{Way::Right, "right"}, {Way::Left, "left"}, {Way::Down, "down"}}) {
            for (int scale : {1, 2}) {
                QTest::addRow("chevrons %s at %d", name, scale)
                    << quorelix::ImageOf(quorelix::PrerenderedChevrons(way, scale))
                    << quorelix::PaintChevrons(scale, way);
            }
        }
        const int sizes[] = {16, 32, 48, 64, 128};
        QCOMPARE(quorelix::kPrerenderedProgramIcon.size(), std::size(sizes));
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            QImageReader png(QString(QUORELIX_ICON_PNG_DIR "/quorelix-%1.png").arg(sizes[i]), "png");
            png.setAutoDetectImageFormat(false);
            QTest::addRow("icon %d", sizes[i]) << quorelix::ImageOf(quorelix::kPrerenderedProgramIcon[i])
                                               << png.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }

    void prerenderedPicturesAreTheRenderedOnes()
    {
        QFETCH(QImage, prerendered);
        QFETCH(QImage, rendered);
        QVERIFY(!rendered.isNull());
        QCOMPARE(prerendered, rendered);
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
