// The icon in the sizes a window manager asks for (title bar, task switcher),
// from the pictures rendered at build time: nothing to decode, and every
// window's icon shows the same pixels.
#include "gui/widgets/program_icon.h"

#include <QPixmap>

#include "gui/widgets/prerendered_pictures.h"

namespace quorelix {

QIcon ProgramIcon()
{
    // Made once and shared by every window: each picture is copied out of
    // the program's data into a pixmap of its own only the first time.
    // Never destroyed, so that no pixmap outlives the application object.
    static const QIcon* const icon = [] {
        auto* made = new QIcon;
        for (const PrerenderedPicture& size : kPrerenderedProgramIcon)
            made->addPixmap(QPixmap::fromImage(ImageOf(size)));
        return made;
    }();
    return *icon;
}

}  // namespace quorelix
