// The backing store made ahead: the main window makes it at its final size
// while it is built, and its first paint draws into that same image; a window
// shown at another size gets a store of that size; a window drawn into a store
// made ahead shows the same pixels as one that was not; the main window built
// and closed unshown, again and again, waits for its pages each time. On an
// X server (the test's second registration, under a private Xvfb), where the
// store's image is sent to the server ahead in columns, the window on the
// screen holds exactly what was painted.
#include "gui/widgets/backing_store_ahead.h"

#include <xcb/xcb.h>

#include <QBackingStore>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "gui/main_window/form1.h"
#include "gui/widgets/x11_connection.h"

namespace {

const uchar* StoreImageBits(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return nullptr;
    const auto* image = dynamic_cast<QImage*>(store->paintDevice());
    return image != nullptr ? image->constBits() : nullptr;
}

// A small window of a few controls.
std::unique_ptr<QWidget> SmallWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel("Results :"));
    layout->addWidget(new QLineEdit("0.98"));
    window->resize(240, 120);
    return window;
}

// The window's pixels as the X server holds them, as an image of the
// backing store's format (the server's unused top byte set as the store's).
QImage ServerPixels(xcb_connection_t* connection, QWidget& window)
{
    const auto width = static_cast<std::uint16_t>(window.width());
    const auto height = static_cast<std::uint16_t>(window.height());
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                      static_cast<xcb_drawable_t>(window.winId()), 0, 0, width, height, ~0U);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(connection, cookie, nullptr),
                                                                       &std::free);
    if (!reply || xcb_get_image_data_length(reply.get()) != width * height * 4) return {};
    QImage pixels(xcb_get_image_data(reply.get()), width, height, width * 4, QImage::Format_RGB32);
    pixels = pixels.copy();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] |= 0xff000000U;
    }
    return pixels;
}

}  // namespace

class BackingStoreAheadTest : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowPaintsIntoTheStoreItMadeWhileBuilt()
    {
        quorelix::TForm1 window;
        QBackingStore* store = window.backingStore();
        QVERIFY2(store != nullptr, "the window made no backing store while it was built");
        QCOMPARE(store->size(), window.size());
        const uchar* bits = StoreImageBits(window);
        QVERIFY(bits != nullptr);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.backingStore(), store);
        QCOMPARE(StoreImageBits(window), bits);  // not replaced by one of another size
        QCOMPARE(store->size(), window.size());
    }

    void aWindowShownAtAnotherSizeGetsAStoreOfThatSize()
    {
        const auto window = SmallWindow();
        quorelix::BackingStoreAhead ahead(*window);
        QCOMPARE(window->backingStore()->size(), QSize(240, 120));
        window->resize(320, 160);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->backingStore()->size(), QSize(320, 160));
    }

    void theMainWindowBuiltAndDestroyedUnshown()
    {
        for (int i = 0; i < 20; ++i) {
            quorelix::TForm1 window;
            QVERIFY(window.backingStore() != nullptr);
        }
    }

    void drawsTheSamePixelsAsWithoutIt()
    {
        QImage pictures[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            const auto window = SmallWindow();
            std::unique_ptr<quorelix::BackingStoreAhead> prepared;
            if (ahead == 1) prepared = std::make_unique<quorelix::BackingStoreAhead>(*window);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QCoreApplication::processEvents();  // the paint the exposure asked for
            const auto* image = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
            QVERIFY(image != nullptr);
            pictures[ahead] = image->copy();  // what reached the store, not a fresh rendering
        }
        QImage blank = pictures[0].copy();
        blank.fill(pictures[0].pixel(0, 0));
        QVERIFY2(pictures[0] != blank, "nothing was painted");
        QCOMPARE(pictures[1], pictures[0]);
    }

    void theServerShowsWhatWasPainted_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::newRow("the main window") << true;
        QTest::newRow("a small window") << false;
    }

    void theServerShowsWhatWasPainted()
    {
        QFETCH(bool, mainWindow);
        xcb_connection_t* connection = quorelix::X11Connection();
        if (connection == nullptr) QSKIP("needs an X server: the test's registration under Xvfb");
        std::unique_ptr<QWidget> window;
        std::unique_ptr<quorelix::BackingStoreAhead> ahead;
        if (mainWindow) {
            window = std::make_unique<quorelix::TForm1>();  // makes its own
        } else {
            window = SmallWindow();
            ahead = std::make_unique<quorelix::BackingStoreAhead>(*window);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* image = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
        QVERIFY(image != nullptr);
        QImage painted;
        // Until the first paint has reached the server; then equal throughout,
        // the columns sent ahead included.
        QTRY_VERIFY_WITH_TIMEOUT(
            (painted = image->convertToFormat(QImage::Format_RGB32), ServerPixels(connection, *window) == painted),
            5000);
        QCOMPARE(painted.size(), window->size());
    }
};

QTEST_MAIN(BackingStoreAheadTest)
#include "backing_store_ahead_test.moc"
