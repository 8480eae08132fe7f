// Images over the pixels of the pictures rendered at build time.
#include "gui/widgets/prerendered_pictures.h"

namespace quorelix {

QImage ImageOf(const PrerenderedPicture& picture)
{
    // The const constructor: QImage neither copies nor frees the pixels.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                  static_cast<qsizetype>(picture.width) * 4,
                  picture.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

const PrerenderedPicture& PrerenderedChevrons(ChevronWay way, int scale)
{
    // The tool writes the ways in their order, each at scale 1, then 2.
    return kPrerenderedChevrons[static_cast<std::size_t>(way) * 2 + (scale == 2 ? 1 : 0)];
}

}  // namespace quorelix
