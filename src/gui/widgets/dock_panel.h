// A plain region whose children are docked to its edges in the order they
// were added: bottom and right children keep their height or width when the
// window is resized, and the last "fill" child takes what is left.
#pragma once

#include <QWidget>
#include <vector>

namespace quorelix {

class DockPanel : public QWidget {
public:
    enum class Edge { Bottom, Right, Fill };

    using QWidget::QWidget;

    // Docks `child` (re-parented here unless made here); `extent` is its
    // height (Bottom) or width (Right).
    void Dock(QWidget* child, Edge edge, int extent = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    struct Docked {
        QWidget* widget;
        Edge edge;
        int extent;
    };
    std::vector<Docked> docked_;
};

}  // namespace quorelix
