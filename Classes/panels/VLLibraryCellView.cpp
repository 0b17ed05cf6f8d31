#include "VLLibraryCellView.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>

void VLLibraryCellView::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(IsSeparatorRole).toBool()) {
        const int y = option.rect.center().y();
        painter->fillRect(QRect(option.rect.left() + 4, y, option.rect.width() - 8, 1), VLSeparatorGreyColor());
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QSize VLLibraryCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), rowHeight));
    return size;
}
