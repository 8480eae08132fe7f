// The main window's meter drawing: a clickable picture painted at the device
// pixel ratio of the screen it is on, so that it is as sharp at a scale factor
// of 1.5 or 2 as at 1, and painted again at the new ratio when its window
// moves to a screen of another.
#pragma once

#include <QPixmap>

#include "gui/widgets/clickable_label.h"

namespace quorelix {

class MeterPicture : public ClickableLabel {
    Q_OBJECT
public:
    explicit MeterPicture(QWidget* parent = nullptr);

    // The drawing as the widget paints it now: DrawMeterImage at the widget's
    // device pixel ratio.
    QPixmap Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QPixmap picture_;  // painted on first use at each new ratio
};

}  // namespace quorelix
