// A label (text or picture) that reports mouse clicks, for the pictures and
// address labels that act like links.
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace quorelix {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

}  // namespace quorelix
