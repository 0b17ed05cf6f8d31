#include "VLSimpleTableRowView.h"

#include "VLSimpleTableGroupView.h"

#include <QPainter>

VLSimpleTableRowView::VLSimpleTableRowView(GroupRowTest isGroupRow, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_isGroupRow(std::move(isGroupRow))
{
}

QColor VLSimpleTableRowView::groupRowBackground(const QPalette &palette)
{
    QColor background = palette.color(QPalette::Base);
    background.setAlphaF(0.9f);
    return background;
}

void VLSimpleTableRowView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    if (!m_isGroupRow || !m_isGroupRow(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->fillRect(option.rect, groupRowBackground(option.palette));
    QStyleOptionViewItem plain = option;
    VLSimpleTableGroupView::keepLightBackgroundStyle(plain);
    QStyledItemDelegate::paint(painter, plain, index);
}
