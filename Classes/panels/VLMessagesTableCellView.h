// How a line of the messages list is drawn and how tall it is: the entry's
// caption on the first line with the entry's image, the message below it,
// wrapped to the list's width. Group lines (errors, warnings) show their
// title and image as a source list's group row. The height of a message line
// is a pure function of its texts, the fonts and the width, so that rows grow
// when the panel narrows.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

class VLMessagesTableCellView : public QStyledItemDelegate
{
public:
    // Roles of the messages model that the cell reads.
    enum Role { MessageRole = Qt::UserRole + 1, IsGroupRole };
    static constexpr int groupRowHeight = 21;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The height a message line needs in a list row of that width: the first
    // line, 1 + 3 points, the message wrapped into width − 21, and 5 below.
    static int viewHeight(const QString &message, int width, const QFont &font);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
