// The screen readied ahead of the main window: the area asked for covers the
// window as it appears; on an X server the copy changes no pixel of the
// screen, reports no exposure and raises no error, wherever the area lies;
// without an X connection it does nothing. The X server cases run when the
// test runs on the xcb platform (its second registration, under a private
// Xvfb), and are skipped on the offscreen one.
#include "gui/widgets/screen_area_ahead.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gui/main_window/form1.h"
#include "gui/widgets/x11_connection.h"

namespace {

const xcb_screen_t* FirstScreen(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

constexpr std::uint32_t kMarker = 0x51554f52;

// Counts what a copy on the screen could bring back to this connection:
// errors and (no-)exposure events. A client message of our own, sent after
// the copy, tells when everything the copy caused has arrived.
class XEventWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind == 0) ++errors;
        if (kind == XCB_GRAPHICS_EXPOSURE || kind == XCB_NO_EXPOSURE) ++exposures;
        if (kind == XCB_CLIENT_MESSAGE &&
            reinterpret_cast<const xcb_client_message_event_t*>(event)->data.data32[0] == kMarker) {
            markerSeen = true;
            return true;  // ours: not for the window
        }
        return false;
    }

    int errors = 0;
    int exposures = 0;
    bool markerSeen = false;
};

// The screen's pixels as the server holds them.
QByteArray ScreenPixels(xcb_connection_t* connection, const xcb_screen_t* screen)
{
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                      screen->width_in_pixels, screen->height_in_pixels, ~0U);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(connection, cookie, nullptr),
                                                                       &std::free);
    if (!reply) return {};
    return QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(reply.get())),
                      xcb_get_image_data_length(reply.get()));
}

// Tiles the root window with a small picture of unlike pixels, so that a
// copy put anywhere but on its own source shows.
void PatternTheRoot(xcb_connection_t* connection, const xcb_screen_t* screen)
{
    constexpr std::uint16_t kWidth = 7, kHeight = 5;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x00102030U * static_cast<std::uint32_t>(i + 1);
    const xcb_pixmap_t picture = xcb_generate_id(connection);
    xcb_create_pixmap(connection, screen->root_depth, picture, screen->root, kWidth, kHeight);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, picture, 0, nullptr);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, gc, kWidth, kHeight, 0, 0, 0, screen->root_depth,
                  static_cast<std::uint32_t>(pixels.size() * sizeof(std::uint32_t)),
                  reinterpret_cast<const std::uint8_t*>(pixels.data()));
    xcb_change_window_attributes(connection, screen->root, XCB_CW_BACK_PIXMAP, &picture);
    xcb_clear_area(connection, 0, screen->root, 0, 0, 0, 0);
    xcb_free_gc(connection, gc);
    xcb_free_pixmap(connection, picture);
}

}  // namespace

class ScreenAreaAheadTest : public QObject {
    Q_OBJECT

private slots:
    void theExpectedGeometryCoversTheWindowAsShown()
    {
        const QRect expected = quorelix::TForm1::ExpectedGeometry();
        quorelix::TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Where it was placed, at its size (the offscreen platform adds a
        // frame of its own around it).
        const QRect shown(window.pos(), window.size());
        QVERIFY2(expected.contains(shown), qPrintable(QString("expected %1,%2 %3x%4; shown %5,%6 %7x%8")
                                                          .arg(expected.x())
                                                          .arg(expected.y())
                                                          .arg(expected.width())
                                                          .arg(expected.height())
                                                          .arg(shown.x())
                                                          .arg(shown.y())
                                                          .arg(shown.width())
                                                          .arg(shown.height())));
        // Readying much more than the window would only cost the server time.
        QVERIFY(expected.height() - shown.height() <= 10);
    }

    void withoutAnXServerItDoesNothing()
    {
        if (quorelix::X11Connection() != nullptr) QSKIP("this run has an X server");
        quorelix::PrepareScreenArea(QRect(10, 10, 300, 200));  // must simply return
    }

    void leavesTheScreenAsItWas_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("inside") << QRect(40, 30, 300, 200);
        QTest::newRow("over the left and top edges") << QRect(-50, -40, 200, 150);
        QTest::newRow("over the right and bottom edges") << QRect(500, 400, 400, 300);
        QTest::newRow("off the screen") << QRect(5000, 5000, 100, 100);
        QTest::newRow("empty") << QRect(100, 100, 0, 0);
        QTest::newRow("the whole screen and more") << QRect(-10, -10, 70000, 70000);
    }

    void leavesTheScreenAsItWas()
    {
        QFETCH(QRect, area);
        xcb_connection_t* connection = quorelix::X11Connection();
        if (connection == nullptr) QSKIP("needs an X server: the test's registration under Xvfb");
        const xcb_screen_t* screen = FirstScreen(connection);
        PatternTheRoot(connection, screen);
        // A window of other pixels over part of the area, which the copy must
        // leave alone as it leaves the root's.
        QWidget other;
        other.setAutoFillBackground(true);
        other.setPalette(QPalette(QColor(200, 40, 90)));
        other.setGeometry(120, 90, 160, 120);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::qWait(50);  // its first paint flushed
        const QByteArray before = ScreenPixels(connection, screen);
        QVERIFY(!before.isEmpty());

        XEventWatch watch;
        qApp->installNativeEventFilter(&watch);
        quorelix::PrepareScreenArea(area);
        xcb_client_message_event_t marker{};
        marker.response_type = XCB_CLIENT_MESSAGE;
        marker.format = 32;
        marker.window = static_cast<xcb_window_t>(other.winId());
        marker.type = XCB_ATOM_INTEGER;
        marker.data.data32[0] = kMarker;
        xcb_send_event(connection, 0, marker.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marker));
        xcb_flush(connection);
        QTRY_VERIFY(watch.markerSeen);
        qApp->removeNativeEventFilter(&watch);

        QCOMPARE(watch.errors, 0);
        QCOMPARE(watch.exposures, 0);
        QVERIFY2(ScreenPixels(connection, screen) == before, "the copy changed pixels on the screen");
    }
};

QTEST_MAIN(ScreenAreaAheadTest)
#include "screen_area_ahead_test.moc"
