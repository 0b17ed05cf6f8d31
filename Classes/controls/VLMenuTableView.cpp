#include "VLMenuTableView.h"

#include "VLSharedColors.h"

#include "VLMenu.h"
#include "VLMenuItem.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>

VLMenuTableView::VLMenuTableView(VLMenu *menu, QWidget *parent)
    : QWidget(parent)
    , m_menu(menu)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int VLMenuTableView::documentHeight() const
{
    int height = 0;
    for (int row = 0; row < m_menu->numberOfItems(); ++row)
        height += m_menu->itemAtIndex(row)->rowHeightForFont(m_menu->font());
    return height;
}

QRect VLMenuTableView::rectOfRow(int row) const
{
    if (row < 0 || row >= m_menu->numberOfItems())
        return {};
    int top = 0;
    for (int i = 0; i < row; ++i)
        top += m_menu->itemAtIndex(i)->rowHeightForFont(m_menu->font());
    return {0, top, width(), m_menu->itemAtIndex(row)->rowHeightForFont(m_menu->font())};
}

int VLMenuTableView::rowAtPoint(const QPoint &point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= width())
        return -1;
    int top = 0;
    for (int row = 0; row < m_menu->numberOfItems(); ++row) {
        top += m_menu->itemAtIndex(row)->rowHeightForFont(m_menu->font());
        if (point.y() < top)
            return row;
    }
    return -1;
}

void VLMenuTableView::selectRow(int row)
{
    if (row >= 0 && !m_menu->shouldSelectRow(row))
        return;
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    update();
}

void VLMenuTableView::selectRowAtPoint(const QPoint &point)
{
    const int row = rowAtPoint(point);
    if (row >= 0 && row == m_selectedRow)
        return;
    if (row < 0) {
        deselectAll();
        return;
    }
    selectRow(row);
}

void VLMenuTableView::reloadData()
{
    m_selectedRow = -1;
    resize(width(), documentHeight());
    update();
}

bool VLMenuTableView::pointIsVisible(const QPoint &point) const
{
    return visibleRegion().contains(point);
}

void VLMenuTableView::mouseMoveEvent(QMouseEvent *event)
{
    if (pointIsVisible(event->position().toPoint()))
        selectRowAtPoint(event->position().toPoint());
}

void VLMenuTableView::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // choosing happens on release, in the menu's loop
}

void VLMenuTableView::enterEvent(QEnterEvent *event)
{
    if (pointIsVisible(event->position().toPoint()))
        selectRowAtPoint(event->position().toPoint());
}

void VLMenuTableView::leaveEvent(QEvent *)
{
    deselectAll();
}

void VLMenuTableView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect clip = event->rect();
    painter.fillRect(clip, VLControlBackgroundColor());
    painter.setFont(m_menu->font());

    const QRect selected = rectOfRow(m_selectedRow);
    if (selected.isValid() && selected.intersects(clip)) {
        // The selected row in the one accent, as selection is drawn everywhere.
        painter.fillRect(selected, VLAccentColor());
    }

    int top = 0;
    for (int row = 0; row < m_menu->numberOfItems(); ++row) {
        const VLMenuItem *item = m_menu->itemAtIndex(row);
        const QRect rowRect(0, top, width(), item->rowHeightForFont(m_menu->font()));
        top += item->rowHeightForFont(m_menu->font());
        if (!rowRect.intersects(clip))
            continue;
        if (item->isSeparatorItem()) {
            painter.setPen(VLSeparatorGreyColor());
            const qreal y = rowRect.center().y() + 0.5;
            painter.drawLine(QPointF(leftPadding, y), QPointF(width() - leftPadding, y));
            continue;
        }
        // Drawn 1 point lower and 2 points shorter than the row.
        QRect content = rowRect.adjusted(leftPadding, 1, -2, -1);
        if (!item->image().isNull()) {
            const QSize imageSize = item->image().deviceIndependentSize().toSize();
            const QRect imageRect(content.left(), content.top() + (content.height() - imageSize.height()) / 2,
                                  imageSize.width(), imageSize.height());
            painter.drawImage(imageRect, item->image());
            content.setLeft(imageRect.right() + 1 + 3);
        }
        QColor text = item->isEnabled() ? VLTextColor() : VLDisabledTextColor();
        if (row == m_selectedRow)
            text = VLSelectedTextColor();
        painter.setPen(text);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->title());
    }
}
