// A row of segments in one rounded frame, selecting as its cell's tracking
// mode says: one at a time, any number, or momentarily like push buttons.
// Left and Right move the keyboard focus between segments, Space acts on the
// focused one; each segment shows its own tooltip.
#pragma once

#include "VLSegmentedCell.h"

#include <QWidget>

#include <functional>

class VLSegmentedControl : public QWidget
{
public:
    explicit VLSegmentedControl(QWidget *parent = nullptr);

    const VLSegmentedCell &cell() const { return m_cell; }
    void setCell(const VLSegmentedCell &cell);

    int segmentCount() const { return m_cell.segmentCount(); }
    int selectedSegment() const;
    void setSelectedSegment(int segment);
    bool isSelected(int segment) const { return m_cell.isSelected(segment); }
    void setSelected(bool selected, int segment);
    // The segment the last action came from (momentary controls keep no
    // selection, so their actions read this), -1 before any.
    int clickedSegment() const { return m_clickedSegment; }
    int focusSegment() const { return m_focusSegment; }

    QList<QRectF> segmentRects() const;
    int segmentAt(const QPointF &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Runs when a click or Space acts on a segment, after the selection
    // has followed; the selection action runs first when it changed.
    void setAction(std::function<void(int segment)> action) { m_action = std::move(action); }
    void setSelectionAction(std::function<void()> action) { m_selectionAction = std::move(action); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void activate(int segment);
    void moveFocus(int step);

    VLSegmentedCell m_cell;
    int m_trackedSegment = -1;
    int m_pressedSegment = -1;
    int m_focusSegment = 0;
    int m_clickedSegment = -1;
    std::function<void(int)> m_action;
    std::function<void()> m_selectionAction;
};
