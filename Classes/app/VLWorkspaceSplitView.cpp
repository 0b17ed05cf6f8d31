#include "VLWorkspaceSplitView.h"

#include "VLSharedColors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <cmath>

// A transparent strip over a divider line, above the panes, that takes the
// presses and drags of the divider.
class VLWorkspaceSplitView::GrabStrip : public QWidget
{
public:
    GrabStrip(VLWorkspaceSplitView *owner, int divider)
        : QWidget(owner)
        , m_owner(owner)
        , m_divider(divider)
    {
        setCursor(Qt::SplitHCursor);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_dragging = event->button() == Qt::LeftButton;
        // Where the press lies from the line, which runs grabMargin in.
        m_offset = event->position().x() - grabMargin;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_dragging || !m_owner->m_dragDivider)
            return;
        const double x = std::round(mapTo(m_owner, event->position().toPoint()).x() - m_offset);
        m_owner->m_dragDivider(m_divider, x);
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_dragging = false; }

private:
    VLWorkspaceSplitView *m_owner;
    int m_divider;
    bool m_dragging = false;
    double m_offset = 0;
};

VLWorkspaceSplitView::VLWorkspaceSplitView(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < 2; ++i) {
        m_strips[i] = new GrabStrip(this, i);
        m_strips[i]->hide();
    }
}

void VLWorkspaceSplitView::setDividerPositions(double left, double right)
{
    m_left = left;
    m_right = right;
    layOutGrabStrips();
    update();
}

void VLWorkspaceSplitView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_tile)
        m_tile();
}

void VLWorkspaceSplitView::paintEvent(QPaintEvent *)
{
    // The panes cover everything but the divider lines.
    QPainter painter(this);
    painter.fillRect(rect(), VLSeparatorGreyColor());
}

void VLWorkspaceSplitView::layOutGrabStrips()
{
    const double positions[2] = { m_left, m_right };
    for (int i = 0; i < 2; ++i) {
        QWidget *strip = m_strips[i];
        if (positions[i] < 0) {
            strip->hide();
            continue;
        }
        const int x = int(positions[i]);
        strip->setGeometry(x - grabMargin, 0, 2 * grabMargin + int(dividerThickness), height());
        strip->show();
        strip->raise();
    }
}
