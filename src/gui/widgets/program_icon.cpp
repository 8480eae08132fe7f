// The icon in the sizes a window manager asks for (title bar, task switcher).
#include "gui/widgets/program_icon.h"

namespace quorelix {

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) icon.addFile(QString(":/icon/quorelix-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace quorelix
