// The application's style: the desktop's own style, with what the Fusion style
// would read from picture files drawn in code instead. Reading a picture file
// makes the image reader load every image-format plugin on disk (and the
// libraries they bring) to learn their formats, a noticeable share of the
// start and of its memory:
// - the menu bar's extension chevrons (any base style), which the menu bar
//   asks for as it is built;
// - Fusion's group box frame, drawn here as a rounded outline in the
//   palette's colours at the place Fusion gives it.
#pragma once

#include <QProxyStyle>

namespace quorelix {

class PaintedIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

}  // namespace quorelix
