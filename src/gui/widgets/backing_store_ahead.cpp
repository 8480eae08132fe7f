#include "gui/widgets/backing_store_ahead.h"

#include <xcb/xcb.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include "core/platform/memory_pages.h"

namespace quorelix {

void PrepareBackingStoreAhead(QWidget& window)
{
    (void)window.winId();  // the native window, which a backing store needs
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return;
    store->resize(window.size());
    if (auto* image = dynamic_cast<QImage*>(store->paintDevice()); image != nullptr && !image->isNull())
        PrefaultPagesForWriting(image->bits(), static_cast<std::size_t>(image->sizeInBytes()));
    // The requests that make the server's pixmap would otherwise wait in the
    // connection's buffer until the window is shown.
    // (The offscreen platform answers as an X11 application without a connection.)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 != nullptr)
        if (xcb_connection_t* connection = x11->connection(); connection != nullptr) xcb_flush(connection);
}

}  // namespace quorelix
