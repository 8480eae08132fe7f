// The screen where a window is about to appear, readied on the X server while
// the window is still being built.
//
// An X server that has just started, or has reset because its last client
// left, has never written the memory of its framebuffer: the first image a
// window puts on the screen meets each page of it for the first time. A
// window's rows span whole rows of the framebuffer, so a 717×589 window meets
// some 740 pages, about 15 ms on a virtual machine, and all of it between the
// window being mapped and its first pixels. Asked early, the server meets
// those pages while this process is still building the window.
#pragma once

class QRect;

namespace quorelix {

// Asks the X server to copy some of the root window's pixels in `area`
// (screen coordinates) onto themselves: enough of each row to meet every
// page of the framebuffer under the area. Nothing on the screen changes:
// each pixel is written with its own value, only where the root window shows
// (other windows are clipped away), and the copies report no exposures. Does
// nothing on a platform other than X11.
void PrepareScreenArea(const QRect& area);

}  // namespace quorelix
