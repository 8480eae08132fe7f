// The icon in the sizes a window manager asks for (title bar, task switcher).
// The pictures are read as PNG by name, without format detection: detection
// asks every image-format plugin first, loading them all, and PNG is built
// into Qt.
#include "gui/widgets/program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace quorelix {

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QImageReader reader(QString(":/icon/quorelix-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace quorelix
