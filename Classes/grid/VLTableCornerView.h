// The square where a grid's column header and row indicator meet, at the top
// left of its scroll view. The grid draws its background (drawCornerInRect);
// while the mouse is over the view a small button with a down arrow shows at
// its bottom-right corner, and a press on it pops up the view's menu (the
// table's corner menu).
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QMenu;
class VLGridView;

class VLTableCornerView : public QWidget
{
public:
    explicit VLTableCornerView(QWidget *parent = nullptr);
    ~VLTableCornerView() override;

    VLGridView *tableView() const { return m_tableView; }
    void setTableView(VLGridView *table) { m_tableView = table; }
    // The table's zoom (0 until the table sets it); no redisplay.
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }
    // The mouse is over the view: the button shows. No redisplay.
    bool mouseInButton() const { return m_mouseInButton; }
    void setMouseInButton(bool inButton) { m_mouseInButton = inButton; }
    const std::shared_ptr<QMenu> &menu() const { return m_menu; }
    void setMenu(const std::shared_ptr<QMenu> &menu) { m_menu = menu; }

    // Resizes the view and tracks the mouse over the new bounds less the 3
    // leftmost points. Hover is tracked only once a size was set.
    void setFrameSize(const QSize &size);
    QRectF trackingRect() const { return m_trackingRect; }

    // The 11-point square at the bottom-right of the bounds, or of a rect.
    QRectF buttonRect() const { return buttonRectForCellRect(QRectF(rect())); }
    static QRectF buttonRectForCellRect(const QRectF &rect);
    // The bounds inset by 2 points horizontally and 1 vertically.
    QRectF textRect() const { return QRectF(rect()).adjusted(2, 1, -2, -1); }
    // The button's arrow: 7 points wide and 5 tall, smaller below scale 1.
    void drawDownArrowInRect(QPainter &painter, const QRectF &rect) const;

    // Hover as the tracking reports it: entering shows the button, leaving
    // hides it.
    void mouseEntered();
    void mouseExited();
    // A press at a point of the view; true when it opened the menu.
    bool mouseDownAt(const QPointF &location, const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void followPointer(const QPointF &location);

    QPointer<VLGridView> m_tableView;
    QRectF m_trackingRect;
    bool m_mouseInButton = false;
    bool m_pointerTracked = false;
    double m_scaleFactor = 0;
    std::shared_ptr<QMenu> m_menu;
};
