// Images over the pixels of the pictures rendered at build time.
#include "gui/widgets/prerendered_pictures.h"

namespace quorelix {

QImage ImageOf(const PrerenderedPicture& picture)
{
    // The const constructor: QImage neither copies nor frees the pixels.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                  static_cast<qsizetype>(picture.width) * 4, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace quorelix
