// The icon in the sizes a window manager asks for (title bar, task switcher),
// from the pictures rendered at build time: nothing to decode, and every
// window's icon shows the same pixels.
#include "gui/widgets/program_icon.h"

#include <QPixmap>

#include "gui/widgets/prerendered_pictures.h"

namespace quorelix {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const PrerenderedPicture& size : kPrerenderedProgramIcon) icon.addPixmap(QPixmap::fromImage(ImageOf(size)));
    return icon;
}

}  // namespace quorelix
