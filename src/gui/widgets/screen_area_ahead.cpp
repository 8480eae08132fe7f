#include "gui/widgets/screen_area_ahead.h"

#include <xcb/xcb.h>

#include <QRect>
#include <cstdint>

#include "gui/widgets/page_columns.h"
#include "gui/widgets/x11_connection.h"

namespace quorelix {

void PrepareScreenArea(const QRect& area)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return;
    // The first screen: a desktop of several monitors is one X screen. Were
    // the window to go to another, the copy would still change nothing.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return;
    const QRect copied = area & QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    if (copied.isEmpty()) return;

    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Not the whole area: a few columns meet every page of the framebuffer
    // the area spans, for a fraction of the copying.
    const auto y = static_cast<std::int16_t>(copied.y());
    const auto height = static_cast<std::uint16_t>(copied.height());
    for (const int column : ColumnsMeetingEveryPage(copied.left(), copied.right())) {
        const auto x = static_cast<std::int16_t>(column);
        xcb_copy_area(connection, screen->root, screen->root, gc, x, y, x, y, 1, height);
    }
    xcb_free_gc(connection, gc);
    xcb_flush(connection);
}

}  // namespace quorelix
