// The corner above the usage grid's indicator strip: its title, and an
// 11 × 11 button in the bottom right corner that opens the menu of detail
// types. The grid draws it; the corner tracks whether the pointer is over
// it (the title shows its menu arrow then).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

class QMenu;
class VLUsageDetailView;

class VLUsageCornerView : public QWidget
{
public:
    static constexpr double buttonSize = 11;

    explicit VLUsageCornerView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~VLUsageCornerView() override;

    VLUsageDetailView *usageView() const { return m_usageView; }
    void setUsageView(VLUsageDetailView *view) { m_usageView = view; }
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor);
    bool mouseInButton() const { return m_mouseInButton; }
    void setMouseInButton(bool inside);
    // The menu the button opens; owned by the corner.
    QMenu *menu() const { return m_menu; }
    void setMenu(QMenu *menu);
    // The button's square, bottom right.
    QRectF buttonRect() const;
    // The hover area: the bounds without their 3 leftmost points.
    QRectF trackingRect() const;
    // Opens the menu when the point lies in the button; answers whether it
    // did (the menu opens without blocking).
    bool pressAt(const QPointF &point, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointer<VLUsageDetailView> m_usageView;
    QMenu *m_menu = nullptr;
    double m_scaleFactor = 1;
    bool m_mouseInButton = false;
};
