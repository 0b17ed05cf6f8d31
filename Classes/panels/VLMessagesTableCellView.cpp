#include "VLMessagesTableCellView.h"

#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>

#include <algorithm>

namespace {

constexpr int imageSize = 16;
constexpr int textInset = 21;

QFont messageFont(const QFont &font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    return small;
}

int wrappedHeight(const QString &text, int width, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

// The width a row of the list has for its cell.
int cellWidth(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *tree = qobject_cast<const QTreeView *>(option.widget);
    if (!tree)
        return option.rect.width();
    int depth = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    return tree->viewport()->width() - depth * tree->indentation();
}

} // namespace

int VLMessagesTableCellView::viewHeight(const QString &message, int width, const QFont &font)
{
    const int firstLine = QFontMetrics(font).height();
    return firstLine + 1 + 3 + wrappedHeight(message, width - textInset, messageFont(font)) + 5;
}

QSize VLMessagesTableCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(IsGroupRole).toBool())
        return QSize(-1, groupRowHeight);
    const QFont font = option.widget ? option.widget->font() : QApplication::font();
    return QSize(-1, viewHeight(index.data(MessageRole).toString(),
                         cellWidth(option, index), font));
}

void VLMessagesTableCellView::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const bool focused = opt.state & QStyle::State_HasFocus;
    painter->save();
    if (selected)
        painter->fillRect(opt.rect, focused || (opt.state & QStyle::State_Active) ? VLAccentColor() : VLLightSelectionColor());
    const QColor text = selected && (opt.state & QStyle::State_Active) ? VLSelectedTextColor() : VLTextColor();
    const QColor secondary = selected && (opt.state & QStyle::State_Active) ? VLSelectedTextColor() : VLSecondaryTextColor();
    const QRect area = opt.rect.adjusted(2, 0, -2, 0);
    const QIcon image = index.data(Qt::DecorationRole).value<QIcon>();
    const QString caption = index.data(Qt::DisplayRole).toString();

    if (index.data(IsGroupRole).toBool()) {
        QFont bold = opt.font;
        bold.setBold(true);
        painter->setFont(bold);
        if (!image.isNull())
            image.paint(painter, QRect(area.x(), area.y() + (area.height() - imageSize) / 2, imageSize, imageSize));
        painter->setPen(secondary);
        painter->drawText(area.adjusted(textInset, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(bold).elidedText(caption, Qt::ElideRight, area.width() - textInset));
        painter->restore();
        return;
    }

    const QFontMetrics metrics(opt.font);
    const QRect firstLine(area.x() + textInset, area.y() + 3, area.width() - textInset, metrics.height());
    if (!image.isNull())
        image.paint(painter, QRect(area.x(), firstLine.y() + (firstLine.height() - imageSize) / 2, imageSize, imageSize));
    painter->setFont(opt.font);
    painter->setPen(text);
    painter->drawText(firstLine, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(caption, Qt::ElideRight, firstLine.width()));
    const QString message = index.data(MessageRole).toString();
    if (!message.isEmpty()) {
        painter->setFont(messageFont(opt.font));
        painter->setPen(secondary);
        painter->drawText(QRect(firstLine.x(), firstLine.bottom() + 2, firstLine.width(), area.bottom() - firstLine.bottom()),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, message);
    }
    if (focused && !selected) {
        painter->setPen(QPen(VLFocusRingColor(), 1));
        painter->drawRect(QRectF(opt.rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->restore();
}
