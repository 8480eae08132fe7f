// The double chevrons of the menu bar's extension button, pointing the way the
// hidden items lie, as an icon drawn at whatever size and device pixel ratio
// it is asked for, in the palette's button text colour.
#pragma once

#include <QIcon>

namespace quorelix {

enum class ChevronWay { Right, Left, Down };

// The icon; its natural size is 16 x 10 (10 x 16 pointing down), the size of
// the base styles' extension pictures.
QIcon ChevronIcon(ChevronWay way);

}  // namespace quorelix
