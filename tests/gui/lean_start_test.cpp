// The start draws with what Qt has built in: no image-format plugin is loaded
// while the main window and the hidden About window are built and painted (the
// About pictures load the JPEG plugin when that window is first shown). The
// selectors look and open as editable boxes do; the icon compiled in is the
// one its PNGs hold.
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QtTest>
#include <iterator>

#include "core/units/unit_tables.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/compact_combo_style.h"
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

    // A selector in its own style is a box made editable in that style: the
    // same settings and the same pixels, for the box and its open list.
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
        auto* plain = new QComboBox(&window);
        plain->setEditable(true);
        if (compact) plain->setStyle(&compactStyle);
        QComboBox* selector = new quorelix::SelectorBox([] { return 0; }, &window, compact ? &compactStyle : nullptr);
        for (QComboBox* box : {plain, selector}) {
            box->setCompleter(nullptr);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(items);
            box->setMaxVisibleItems(12);
            box->resize(compact ? 65 : 169, 21);
        }
        plain->move(0, 30);
        selector->move(0, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        elsewhere->setFocus();
        QCOMPARE(selector->grab().toImage(), plain->grab().toImage());

        QStringList settings[2];
        QImage lists[2];
        for (int i = 0; i < 2; ++i) {
            QComboBox* box = i == 0 ? plain : selector;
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

    // The icon compiled in at build time is the one its PNGs hold now.
    void prerenderedIconIsTheRenderedOne_data()
    {
        QTest::addColumn<QImage>("prerendered");
        QTest::addColumn<QImage>("rendered");
        const int sizes[] = {16, 32, 48, 64, 128};
        QCOMPARE(quorelix::kPrerenderedProgramIcon.size(), std::size(sizes));
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            QImageReader png(QString(QUORELIX_ICON_PNG_DIR "/quorelix-%1.png").arg(sizes[i]), "png");
            png.setAutoDetectImageFormat(false);
            QTest::addRow("icon %d", sizes[i]) << quorelix::ImageOf(quorelix::kPrerenderedProgramIcon[i])
                                               << png.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }

    void prerenderedIconIsTheRenderedOne()
    {
        QFETCH(QImage, prerendered);
        QFETCH(QImage, rendered);
        QVERIFY(!rendered.isNull());
        QCOMPARE(prerendered, rendered);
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
