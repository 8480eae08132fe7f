// A top-level window's native window and backing store, made at the window's
// size while its controls are still being built, instead of when its first
// paint begins.
//
// On X11 the backing store is a shared-memory image with a pixmap of the same
// size on the X server. Made when the window is first exposed, the server
// builds that pixmap between the window being mapped and its first pixels,
// and the first paint's background fill meets every page of the image for
// the first time: a page fault each, and on a virtual machine a fault on the
// host besides. Made ahead, the server builds the pixmap while this process
// goes on building controls, and a thread of its own readies the image's
// pages meanwhile; once the window is built, the server is asked to read the
// image once, before the window is mapped. The window draws the same pixels
// either way.
#pragma once

#include <QObject>
#include <atomic>
#include <thread>

class QWidget;

namespace quorelix {

class BackingStoreAhead : public QObject {
public:
    // Makes `window`'s native window, sizes its backing store to the window's
    // present size (call it once that size is final) and starts readying the
    // image's pages. A window of another size when shown simply gets a new
    // backing store, as it would have anyway.
    explicit BackingStoreAhead(QWidget& window);
    // Waits for the pages: destroy it before the window.
    ~BackingStoreAhead() override;

    // Call once the window's controls are built: if the pages are ready, has
    // the X server read the image while the rest of the start goes on.
    void WindowBuilt();

    // When the window is shown, before anything paints: waits for the pages
    // and has the server read the image, if that was not done before.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WaitForPages();
    // Waits for the pages, then has the server read the image; once.
    void FinishAhead();

    QWidget& window_;
    std::thread readying_;
    std::atomic<bool> pagesReady_{false};
};

}  // namespace quorelix
