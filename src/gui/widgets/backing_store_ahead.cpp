#include "gui/widgets/backing_store_ahead.h"

#include <xcb/xcb.h>

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include "core/platform/memory_pages.h"
#include "gui/widgets/x11_connection.h"

namespace quorelix {

BackingStoreAhead::BackingStoreAhead(QWidget& window)
{
    (void)window.winId();  // the native window, which a backing store needs
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return;
    store->resize(window.size());
    // The requests that make the server's pixmap would otherwise wait in the
    // connection's buffer until the window is shown.
    if (xcb_connection_t* connection = X11Connection(); connection != nullptr) xcb_flush(connection);
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (image == nullptr || image->isNull()) return;
    // Through the constant pixels, so that the image is never detached; the
    // bytes are written back as they are.
    auto* pixels = const_cast<uchar*>(image->constBits());
    const auto length = static_cast<std::size_t>(image->sizeInBytes());
    readying_ = std::thread([pixels, length] { PreparePagesForWriting(pixels, length); });
    window.installEventFilter(this);
}

BackingStoreAhead::~BackingStoreAhead()
{
    WaitForPages();
}

bool BackingStoreAhead::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        WaitForPages();
        watched->removeEventFilter(this);
    }
    return false;
}

void BackingStoreAhead::WaitForPages()
{
    if (readying_.joinable()) readying_.join();
}

}  // namespace quorelix
