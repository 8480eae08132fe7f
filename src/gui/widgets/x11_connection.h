// The program's connection to the X server, for the few requests the toolkit
// does not make itself.
#pragma once

struct xcb_connection_t;

namespace quorelix {

// The X connection on the X11 platform; nullptr on any other, the offscreen
// one included (it answers as an X11 application without a connection).
xcb_connection_t* X11Connection();

}  // namespace quorelix
