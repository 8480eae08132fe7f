// Docking layout.
#include "gui/widgets/dock_panel.h"

namespace quorelix {

void DockPanel::Dock(QWidget* child, Edge edge, int extent)
{
    if (child->parentWidget() != this) child->setParent(this);
    // The order of calls is the layout: each child is cut from what the earlier ones left.
    docked_.push_back({child, edge, extent});
    Arrange();
}

void DockPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void DockPanel::Arrange()
{
    QRect free = rect();
    for (const Docked& d : docked_) {
        switch (d.edge) {
            case Edge::Bottom:
                // bottom() is the last row inside, hence the + 1: with 100 rows free and an extent
                // of 20, the child takes 80 to 99 and the free area then ends at 79.
                d.widget->setGeometry(free.left(), free.bottom() + 1 - d.extent, free.width(), d.extent);
                free.setBottom(free.bottom() - d.extent);
                break;
            case Edge::Right:
                d.widget->setGeometry(free.right() + 1 - d.extent, free.top(), d.extent, free.height());
                free.setRight(free.right() - d.extent);
                break;
            // Takes nothing off the free area, so a child docked after this one would overlap it.
            case Edge::Fill:
                d.widget->setGeometry(free);
                break;
        }
    }
}

}  // namespace quorelix
