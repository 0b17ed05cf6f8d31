#include "VLPathCell.h"

#include "VLSharedColors.h"
#include "VLToolbarStatusCell.h"

#include <QtGui/QActionGroup>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace {

constexpr qreal pathTitleMargin = 20;
// Where a title starts inside its part: half its margin.
constexpr qreal pathTitleInset = 10;

} // namespace

// ---- VLPathPopUp ----

void VLPathPopUp::setItems(const QStringList &identifiers, const QStringList &titles, int selected)
{
    m_identifiers = identifiers;
    m_titles = titles;
    while (m_titles.size() < m_identifiers.size())
        m_titles.append(m_identifiers.at(m_titles.size()));
    m_titles = m_titles.mid(0, m_identifiers.size());
    m_selected = -1;
    selectItemAtIndex(selected);
}

void VLPathPopUp::selectItemAtIndex(int index)
{
    m_selected = index >= 0 && index < numberOfItems() ? index : -1;
}

QString VLPathPopUp::titleOfSelectedItem() const
{
    if (m_selected >= 0)
        return m_titles.at(m_selected);
    return m_titles.isEmpty() ? QString() : m_titles.first();
}

QString VLPathPopUp::identifierOfSelectedItem() const
{
    return m_selected >= 0 ? m_identifiers.at(m_selected) : QString();
}

void VLPathPopUp::chooseItemAtIndex(int index)
{
    if (index < 0 || index >= numberOfItems())
        return;
    m_selected = index;
    if (m_action)
        m_action(index);
}

QMenu *VLPathPopUp::makeMenu(QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int index = 0; index < numberOfItems(); ++index) {
        QAction *action = menu->addAction(m_titles.at(index));
        action->setCheckable(true);
        action->setChecked(index == m_selected);
        action->setData(index);
        group->addAction(action);
    }
    return menu;
}

// ---- VLPathCell ----

VLPathCell::VLPathCell()
    : m_font(QApplication::font("QMenu"))
{
}

QSizeF VLPathCell::sizeOfTitle(const QString &title) const
{
    const QFontMetricsF metrics(m_font);
    return QSizeF(metrics.horizontalAdvance(title), metrics.height());
}

QSizeF VLPathCell::viewCellSize() const
{
    return sizeOfTitle(m_views.titleOfSelectedItem()) + QSizeF(pathTitleMargin, 0);
}

QSizeF VLPathCell::tableCellSize() const
{
    return sizeOfTitle(m_tables.titleOfSelectedItem()) + QSizeF(pathTitleMargin, 0);
}

QSizeF VLPathCell::cellSize() const
{
    const QSizeF views = viewCellSize();
    const qreal tables = m_tableCellVisible ? tableCellSize().width() : 0;
    return QSizeF(views.width() + tables - 4, views.height());
}

QSizeF VLPathCell::cellSizeForBounds(const QRectF &bounds) const
{
    const QFontMetricsF metrics(m_font);
    auto measured = [&](const QString &title) {
        return qMin(metrics.horizontalAdvance(title), qreal(bounds.width()));
    };
    qreal width = measured(m_views.titleOfSelectedItem()) + pathTitleMargin;
    if (m_tableCellVisible)
        width += measured(m_tables.titleOfSelectedItem()) + 10 + pathTitleMargin;
    return QSizeF(width, metrics.height());
}

VLPathCell::Layout VLPathCell::layoutForFrame(const QRectF &frame) const
{
    Layout layout;
    const QRectF integral = frame.toAlignedRect();
    // The bezel keeps the bottom row free, where the classic bezel had its
    // shadow; lifted past the top it would be cut off.
    layout.bezel = integral.adjusted(0, 0, 0, -1);
    layout.content = integral.adjusted(0, 4, 0, -4).translated(-2, 0);
    const qreal viewsWidth = viewCellSize().width();
    layout.viewTitle = QRectF(layout.content.x(), layout.content.y(), viewsWidth, layout.content.height());
    if (m_tableCellVisible) {
        // The chevron sits 4 points down, centred when the bar is taller.
        const qreal chevronTop = integral.y() + qMax(4.0, (integral.height() - 16) / 2.0 - 1);
        layout.chevronOrigin = QPointF(layout.content.x() + viewsWidth - 5, chevronTop);
        layout.tableTitle = QRectF(layout.content.x() + viewsWidth - 1, layout.content.y(),
                                   tableCellSize().width() + 1, layout.content.height());
    }
    return layout;
}

QRectF VLPathCell::partRect(int part, const QRectF &frame) const
{
    const qreal viewsWidth = viewCellSize().width();
    if (part == 0)
        return QRectF(frame.x(), frame.y(), viewsWidth, frame.height());
    if (part == 1 && m_tableCellVisible)
        return QRectF(viewsWidth + 10, frame.y(), tableCellSize().width(), frame.height());
    return {};
}

QRectF VLPathCell::focusRect(int part, const QRectF &frame) const
{
    const Layout layout = layoutForFrame(frame);
    const QRectF inner = layout.bezel.adjusted(2, 2, -2, -2);
    if (!m_tableCellVisible)
        return part == 0 ? inner : QRectF();
    const qreal chevronLeft = layout.chevronOrigin.x();
    if (part == 0)
        return QRectF(inner.x(), inner.y(), chevronLeft - inner.x(), inner.height());
    if (part == 1)
        return QRectF(chevronLeft + 8, inner.y(), inner.right() - chevronLeft - 8, inner.height());
    return {};
}

int VLPathCell::partAtPoint(const QPointF &point, const QRectF &frame) const
{
    if (partRect(0, frame).contains(point))
        return 0;
    if (partRect(1, frame).contains(point))
        return 1;
    return -1;
}

QPainterPath VLPathCell::separatorPath()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(6, 8);
    path.lineTo(0, 16);
    path.lineTo(8, 8);
    path.closeSubpath();
    return path;
}

void VLPathCell::draw(QPainter &painter, const QRectF &frame, const QWidget *view, bool enabled, bool active) const
{
    const Layout layout = layoutForFrame(frame);
    VLToolbarStatusCell::drawBezel(painter, layout.bezel, view, enabled);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    painter.setPen(enabled ? VLTextColor() : VLDisabledTextColor());
    const QFontMetricsF metrics(m_font);
    auto drawTitle = [&](const QRectF &part, const QString &title) {
        const QRectF text = part.adjusted(pathTitleInset, 0, -pathTitleInset / 2, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(title, Qt::ElideRight, text.width()));
    };
    drawTitle(layout.viewTitle, m_views.titleOfSelectedItem());
    if (m_tableCellVisible) {
        painter.save();
        painter.translate(layout.chevronOrigin);
        QRadialGradient gradient(QPointF(6, 8), 8);
        gradient.setColorAt(0, separatorInnerColor());
        gradient.setColorAt(1, separatorOuterColor(enabled && active));
        painter.fillPath(separatorPath(), gradient);
        painter.restore();
        drawTitle(layout.tableTitle, m_tables.titleOfSelectedItem());
    }
    painter.restore();
}
