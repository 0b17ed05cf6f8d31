// How a library list draws its rows: an ordinary row as the item's image and
// caption, a separator row as a hairline. Group rows are row views of their
// own (see VLLibrariesListController).
#pragma once

#include <QtWidgets/QStyledItemDelegate>

class VLLibraryCellView : public QStyledItemDelegate
{
public:
    // Roles of a library list's model that the cell reads.
    enum Role { IsSeparatorRole = Qt::UserRole + 10, IsGroupRole };
    static constexpr int rowHeight = 20;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
