#include "gui/widgets/backing_store_ahead.h"

#include <xcb/xcb.h>

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "core/platform/memory_pages.h"
#include "gui/widgets/page_columns.h"
#include "gui/widgets/x11_connection.h"

namespace quorelix {
namespace {

// The X server reads the shared image for the first time when the first
// paint is put on the screen, and meets each of its pages then, between the
// window being mapped and its first pixels. Here the backing store sends a
// few columns of the image, as yet unpainted, to its own pixmap on the
// server (a scroll by nothing), so that the server meets every page before
// the window is mapped. The first paint covers the whole window, so those
// columns are painted and put on the screen from the image like the rest,
// and the pixmap is written over before it is ever shown.
void ReadyImageOnServer(QBackingStore& store)
{
    const QSize size = store.size();
    QRegion columns;
    for (const int x : ColumnsMeetingEveryPage(0, size.width() - 1)) columns += QRect(x, 0, 1, size.height());
    if (columns.isEmpty()) return;
    store.beginPaint(columns);  // what the backing store sends must have been painted
    store.endPaint();
    store.scroll(columns, 0, 0);
}

}  // namespace

BackingStoreAhead::BackingStoreAhead(QWidget& window) : window_(window)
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
    readying_ = std::thread([this, pixels, length] {
        PreparePagesForWriting(pixels, length);
        pagesReady_.store(true, std::memory_order_release);
    });
    window.installEventFilter(this);
}

BackingStoreAhead::~BackingStoreAhead()
{
    WaitForPages();
}

void BackingStoreAhead::WindowBuilt()
{
    // Without waiting: the pages not ready yet, the image is sent when the
    // window is shown.
    if (pagesReady_.load(std::memory_order_acquire)) FinishAhead();
}

bool BackingStoreAhead::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show) FinishAhead();
    return false;
}

void BackingStoreAhead::FinishAhead()
{
    if (!readying_.joinable()) return;  // finished already
    WaitForPages();
    window_.removeEventFilter(this);
    // Only once the pages are ready: while this process is still giving the
    // image its pages, the server would meet each page by a fault of its own.
    // A window resized since gets a new store when it paints.
    QBackingStore* store = window_.backingStore();
    xcb_connection_t* connection = X11Connection();
    if (store != nullptr && store->size() == window_.size() && connection != nullptr) {
        ReadyImageOnServer(*store);
        xcb_flush(connection);
    }
}

void BackingStoreAhead::WaitForPages()
{
    if (readying_.joinable()) readying_.join();
}

}  // namespace quorelix
