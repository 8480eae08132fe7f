// A top-level window's native window and backing store, made at the window's
// size while its controls are still being built, instead of when its first
// paint begins.
//
// On X11 the backing store is a shared-memory image with a pixmap of the same
// size on the X server. Made when the window is first exposed, the server
// builds that pixmap between the window being mapped and its first pixels,
// and the first paint's background fill takes a page fault for every page of
// the image. Made ahead, the server builds the pixmap while this process goes
// on building controls, and the image's pages are made present in one call.
// The window draws the same pixels either way.
#pragma once

class QWidget;

namespace quorelix {

// Makes `window`'s native window and sizes its backing store to the window's
// present size; call it once that size is final. A window of another size
// when shown simply gets a new backing store, as it would have anyway.
void PrepareBackingStoreAhead(QWidget& window);

}  // namespace quorelix
