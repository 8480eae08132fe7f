// The icon in the sizes a window manager asks for (title bar, task switcher).
// The pictures are read as PNG by name, without format detection: detection
// asks every image-format plugin first, loading them all, and PNG is built
// into Qt. They are read once for all the windows; the copy kept here goes
// with the application object.
#include "gui/widgets/program_icon.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPixmap>

namespace quorelix {
namespace {

QIcon* kept = nullptr;

void ForgetIcon()
{
    delete kept;
    kept = nullptr;
}

}  // namespace

QIcon ProgramIcon()
{
    if (kept != nullptr) return *kept;
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QImageReader reader(QString(":/icon/quorelix-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    if (QCoreApplication::instance() != nullptr) {
        kept = new QIcon(icon);
        qAddPostRoutine(ForgetIcon);
    }
    return icon;
}

}  // namespace quorelix
