// The application's style, drawing without the image reader. Where the base
// style reads a picture by file name, the image reader first looks through
// every image-format plugin on disk, even when told the format, which alone
// costs a noticeable share of the start:
// - the menu bar asks for its extension icon as it is built; that icon is
//   painted here, at build time (its button only appears when the menu bar
//   is too narrow for its menus);
// - the Fusion style draws a group box's frame from a PNG; here the same
//   picture, decoded at build time, and the frame drawn from it as Fusion does.
// Tall group box frames and scroll bars are drawn in bands, so that painting
// them starts no helper threads.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace quorelix {

class PaintedIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;

private:
    mutable QPixmap groupBoxFrame_;        // read on the first group box drawn
    mutable bool hideGrooveEdge_ = false;  // while a scroll bar's groove is drawn in bands
};

}  // namespace quorelix
