#include "VLInspectorRowView.h"

#include "VLInspectorCellView.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QToolButton>

VLInspectorRowView::VLInspectorRowView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_Hover);
}

void VLInspectorRowView::setCustomBackgroundColor(const QColor &color)
{
    m_customBackgroundColor = color;
    m_gradientColor = color;
    update();
}

void VLInspectorRowView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    if (!m_customBackgroundColor.isValid())
        m_gradientColor = color;
    update();
}

QColor VLInspectorRowView::effectiveBackgroundColor() const
{
    return m_customBackgroundColor.isValid() ? m_customBackgroundColor : m_backgroundColor;
}

QLinearGradient VLInspectorRowView::gradient(double top, double height) const
{
    QLinearGradient gradient(0, top, 0, top + height);
    if (!m_gradientColor.isValid())
        return gradient;
    QColor from = m_gradientColor;
    from.setAlphaF(0.9f);
    QColor to = m_gradientColor;
    to.setAlphaF(0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

void VLInspectorRowView::setIsGroupRow(bool group)
{
    m_isGroupRow = group;
    setAttribute(Qt::WA_OpaquePaintEvent, !group);
}

void VLInspectorRowView::setGroupView(VLInspectorGroupView *view)
{
    m_groupView = view;
    if (view) {
        view->setParent(this);
        view->setRowView(this);
        view->setHideShowButtonVisible(m_mouseInside);
        view->show();
    }
    layoutCells();
}

void VLInspectorRowView::setCells(QWidget *labelView, QWidget *dataView)
{
    for (QWidget *view : { labelView, dataView }) {
        if (!view)
            continue;
        view->setParent(this);
        view->show();
    }
    m_labelView = labelView;
    m_dataView = dataView;
    layoutCells();
}

void VLInspectorRowView::setLabelColumnWidth(int width)
{
    if (m_labelColumnWidth == width)
        return;
    m_labelColumnWidth = width;
    layoutCells();
}

void VLInspectorRowView::paintEvent(QPaintEvent *event)
{
    // A group row's header is painted by its group view.
    if (m_isGroupRow)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), effectiveBackgroundColor());
}

void VLInspectorRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void VLInspectorRowView::layoutCells()
{
    const QRect bounds = rect();
    if (m_groupView)
        m_groupView->setGeometry(bounds);
    const int label = m_labelView ? std::min(m_labelColumnWidth, bounds.width()) : 0;
    if (m_labelView)
        m_labelView->setGeometry(0, 0, label, bounds.height());
    if (m_dataView)
        m_dataView->setGeometry(label, 0, bounds.width() - label, bounds.height());
}

void VLInspectorSingleRowView::layoutCells()
{
    // Every view of the row keeps its own height and takes the row's width.
    for (QWidget *view : { labelView(), dataView() }) {
        if (view)
            view->setGeometry(0, 0, width(), height());
    }
}

void VLInspectorRowView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setMouseInside(true);
}

void VLInspectorRowView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setMouseInside(false);
}

void VLInspectorRowView::setMouseInside(bool inside)
{
    if (!m_isGroupRow || !m_groupView) {
        m_mouseInside = false;
        return;
    }
    m_mouseInside = inside;
    m_groupView->setHideShowButtonVisible(inside);
    update();
}
