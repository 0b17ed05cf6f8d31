// The main split view of a document window: the navigation panel, the
// content area and the inspector side from left to right, with a thin
// divider line between shown neighbours. It does not place its panes
// itself: on every resize it asks its controller to tile them, and a drag on
// a divider's grab strip is handed to the controller, which holds the
// divider within the panels' limits.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class VLWorkspaceSplitView : public QWidget
{
public:
    static constexpr double dividerThickness = 1;
    // How far either side of a divider line a press grabs it.
    static constexpr int grabMargin = 3;

    explicit VLWorkspaceSplitView(QWidget *parent = nullptr);

    // Lays the panes out (the controller's tile).
    void setTileHandler(std::function<void()> handler) { m_tile = std::move(handler); }
    // A divider (0 left, 1 right) dragged to a position in the view.
    void setDividerHandler(std::function<void(int, double)> handler) { m_dragDivider = std::move(handler); }
    // Where the dividers' lines are; a negative position is no divider.
    void setDividerPositions(double left, double right);
    double dividerPosition(int divider) const { return divider == 0 ? m_left : m_right; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class GrabStrip;
    void layOutGrabStrips();

    std::function<void()> m_tile;
    std::function<void(int, double)> m_dragDivider;
    double m_left = -1;
    double m_right = -1;
    QWidget *m_strips[2] = { nullptr, nullptr };
};
