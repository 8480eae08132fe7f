// The fonts both windows use: the dialog font of the original look, with the
// closest fonts a Linux desktop has as fall-backs, and the results panel's
// fixed-pitch font.
#pragma once

#include <QFont>

namespace quorelix {

QFont WindowFont(int pixelSize = 11);
QFont PanelFont();

}  // namespace quorelix
