// The drawing is painted into a pixmap of the widget's device pixels the first
// time it is shown at a ratio, and copied from there on every later paint.
#include "gui/widgets/meter_picture.h"

#include <QPainter>

#include "gui/widgets/meter_drawing.h"

namespace quorelix {

MeterPicture::MeterPicture(QWidget* parent) : ClickableLabel(parent) {}

QPixmap MeterPicture::Picture() const
{
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) picture_ = QPixmap::fromImage(DrawMeterImage(ratio));
    return picture_;
}

void MeterPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture());
}

}  // namespace quorelix
