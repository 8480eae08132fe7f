// A style for the narrow unit selectors: a slimmer drop-down button, so that
// unit names such as "mmH2O" fit beside it in 65 pixels; and the selectors'
// frames drawn once for each size and state rather than once for each
// selector.
#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <vector>

namespace quorelix {

class CompactComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    // One palette for each set of colours the selectors have shown.
    mutable std::vector<QPalette> palettes_;
};

}  // namespace quorelix
