// The face colour only: deriving a whole palette from the button colour would
// make up disabled text that vanishes on a dark face.
#include "gui/widgets/button_face_palette.h"

namespace quorelix {

QPalette ButtonFacePalette(const QPalette& desktop)
{
    QPalette face = desktop;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        face.setBrush(group, QPalette::Window, desktop.brush(group, QPalette::Button));
    return face;
}

}  // namespace quorelix
