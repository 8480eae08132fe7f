// Window fonts.
#include "gui/widgets/window_fonts.h"

#include <QStringList>

namespace quorelix {

QFont WindowFont(int pixelSize)
{
    QFont font;
    // Qt tries these in order; the first installed family wins.
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Microsoft Sans Serif", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so the screen's DPI does not change the size.
    font.setPixelSize(pixelSize);
    return font;
}

QFont PanelFont()
{
    QFont font;
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    // Steers Qt's substitute when no listed family is installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

}  // namespace quorelix
