// A style for the narrow unit selectors: a slimmer drop-down button, so that
// unit names such as "mmH2O" fit beside it in 65 pixels.
#pragma once

#include <QProxyStyle>

namespace quorelix {

class CompactComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

}  // namespace quorelix
