// The row drawing of the small tables of dialogs and print settings. Rows
// that the holder marks as group rows get a nearly opaque control background
// and keep their content in the plain look (VLSimpleTableGroupView); other
// rows draw as the view draws them.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class VLSimpleTableRowView : public QStyledItemDelegate
{
public:
    using GroupRowTest = std::function<bool(const QModelIndex &)>;

    explicit VLSimpleTableRowView(GroupRowTest isGroupRow, QObject *parent = nullptr);

    // The fill behind a group row.
    static QColor groupRowBackground(const QPalette &palette);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    GroupRowTest m_isGroupRow;
};
