/*
 * Borrows the X server connection Qt itself holds; a QGuiApplication must exist before the call.
 */
#include "gui/widgets/x11_connection.h"

#include <QGuiApplication>

namespace quorelix {

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace quorelix
