// The double chevrons of the menu bar's extension button, in the sizes of the
// base style's extension pictures (16 x 10 and twice that), pointing the way
// the hidden items lie.
#pragma once

#include <QImage>

namespace quorelix {

enum class ChevronWay { Right, Left, Down };

// The chevrons at `scale` (1 or 2), on a transparent premultiplied ARGB image.
QImage PaintChevrons(int scale, ChevronWay way);

}  // namespace quorelix
