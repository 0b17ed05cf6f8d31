#include "VLInspectorOutlineView.h"

#include "VLInspectorCellView.h"
#include "VLInspectorRowView.h"
#include "VLInspectorTreeDataItem.h"
#include "VLSharedColors.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The frame around the row a drag would land on: over the row's own
// controls, transparent to the mouse.
class DropTargetMark : public QWidget
{
public:
    explicit DropTargetMark(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(VLAccentColor(), 2));
        painter.setBrush(VLSelectionTintColor());
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

} // namespace

VLInspectorOutlineView::VLInspectorOutlineView(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, VLPanelGreyColor());
    m_content->setPalette(palette);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    setWidget(m_content);
}

VLInspectorOutlineView::~VLInspectorOutlineView()
{
    m_dropNode = nullptr;
    // Row views belong to their items, which may outlive the outline for a
    // moment: they leave the content before it goes.
    for (const Row &row : std::as_const(m_rows)) {
        if (row.view) {
            row.view->hide();
            row.view->setParent(nullptr);
        }
    }
}

void VLInspectorOutlineView::setRootNode(VLInspectorTreeNode *root)
{
    m_root = root;
}

void VLInspectorOutlineView::reloadData()
{
    m_inReload = true;
    markDropTarget(nullptr);
    for (const Row &row : std::as_const(m_rows)) {
        if (row.view)
            row.view->hide();
    }
    m_rows.clear();
    // A group comes back as its item says: nodes of a rebuilt tree are new.
    m_expanded.clear();
    if (m_root && m_delegate) {
        for (const auto &group : m_root->children()) {
            if (group->item()->isExpanded())
                m_expanded.insert(group.get());
            const auto place = [this](VLInspectorTreeNode *node) {
                VLInspectorRowView *row = m_delegate->outlineRowViewForItem(node);
                if (!row)
                    return;
                row->setParent(m_content);
                row->setParentView(this);
                row->setLabelColumnWidth(m_labelColumnWidth);
                if (node->item()->isGroupItem()) {
                    row->setGroupView(static_cast<VLInspectorGroupView *>(m_delegate->outlineViewForItem(node, true)));
                } else {
                    const bool spanning
                        = node->item()->rowViewClass() == VLInspectorTreeDataItem::RowViewClass::SingleRow;
                    QWidget *label = spanning ? nullptr : m_delegate->outlineViewForItem(node, true);
                    row->setCells(label, m_delegate->outlineViewForItem(node, false));
                }
                m_rows.append(Row { row, node });
            };
            place(group.get());
            for (const auto &child : group->children())
                place(child.get());
        }
    }
    m_inReload = false;
    layoutRows();
}

void VLInspectorOutlineView::expandItem(VLInspectorTreeNode *node)
{
    setItemExpanded(node, true);
}

void VLInspectorOutlineView::collapseItem(VLInspectorTreeNode *node)
{
    setItemExpanded(node, false);
}

void VLInspectorOutlineView::setItemExpanded(VLInspectorTreeNode *node, bool expand)
{
    if (!node || isItemExpanded(node) == expand)
        return;
    if (expand)
        m_expanded.insert(node);
    else
        m_expanded.erase(node);
    if (auto *row = node->item() ? node->item()->rowView() : nullptr; row && row->groupView())
        row->groupView()->setExpanded(expand);
    layoutRows();
    if (!m_delegate)
        return;
    if (expand)
        m_delegate->outlineItemDidExpand(node);
    else
        m_delegate->outlineItemDidCollapse(node);
}

bool VLInspectorOutlineView::isItemExpanded(VLInspectorTreeNode *node) const
{
    return m_expanded.count(node) > 0;
}

void VLInspectorOutlineView::setLabelColumnWidth(int width)
{
    m_labelColumnWidth = width;
    for (const Row &row : std::as_const(m_rows)) {
        if (row.view)
            row.view->setLabelColumnWidth(width);
    }
}

int VLInspectorOutlineView::contentHeight() const
{
    return m_content->height();
}

QList<VLInspectorRowView *> VLInspectorOutlineView::shownRowViews() const
{
    QList<VLInspectorRowView *> rows;
    for (const Row &row : m_rows) {
        if (row.view && !row.view->isHidden())
            rows.append(row.view);
    }
    return rows;
}

QRect VLInspectorOutlineView::frameOfOutlineCellAtRow(int row) const
{
    const QList<VLInspectorRowView *> rows = shownRowViews();
    if (row < 0 || row >= rows.size())
        return QRect();
    const QRect frame = rows[row]->geometry();
    const QSize button = rows[row]->groupView() ? rows[row]->groupView()->hideShowButton()->sizeHint() : QSize(0, 0);
    return QRect(frame.x() + frame.width() - (9 + button.width()), frame.y(), button.width() + 4, frame.height());
}

void VLInspectorOutlineView::noteHeightOfRowsChanged()
{
    layoutRows();
}

void VLInspectorOutlineView::layoutRows()
{
    if (m_inReload)
        return;
    const int width = viewport()->width();
    int y = 0;
    bool groupOpen = true;
    for (Row &entry : m_rows) {
        VLInspectorRowView *row = entry.view;
        if (!row)
            continue;
        const bool group = entry.node->item()->isGroupItem();
        if (group) {
            groupOpen = m_expanded.count(entry.node) > 0;
            if (row->groupView())
                row->groupView()->setExpanded(groupOpen);
        }
        const bool shown = group || groupOpen;
        row->setVisible(shown);
        if (!shown)
            continue;
        const int height = int(std::lround(entry.node->item()->rowHeight()));
        entry.y = y;
        row->setGeometry(0, y, width, height);
        y += height;
    }
    m_content->resize(width, y);
    floatGroupHeaders();
    rebuildKeyViewLoop();
    if (m_delegate)
        m_delegate->outlineViewBoundsDidChange();
}

int VLInspectorOutlineView::floatingHeaderY(int headerY, int headerHeight, int groupEnd, int scrollY)
{
    return std::max(headerY, std::min(scrollY, groupEnd - headerHeight));
}

void VLInspectorOutlineView::floatGroupHeaders()
{
    const int scrollY = verticalScrollBar()->value();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        VLInspectorRowView *header = m_rows[i].view;
        if (!header || header->isHidden() || !m_rows[i].node->item()->isGroupItem())
            continue;
        // The group ends where the next shown header stands.
        int groupEnd = m_content->height();
        for (qsizetype next = i + 1; next < m_rows.size(); ++next) {
            const Row &row = m_rows[next];
            if (row.view && !row.view->isHidden() && row.node->item()->isGroupItem()) {
                groupEnd = row.y;
                break;
            }
        }
        const int y = floatingHeaderY(m_rows[i].y, header->height(), groupEnd, scrollY);
        if (header->y() != y)
            header->move(0, y);
        // Over its own rows, which come after it among the content's
        // children.
        if (y != m_rows[i].y)
            header->raise();
    }
    if (m_dropMark && m_dropMark->isVisible())
        m_dropMark->raise();
}

void VLInspectorOutlineView::rebuildKeyViewLoop()
{
    // Top to bottom over the shown rows: a group's toggle, then the
    // controls of the row's data view in the order they stand (top to
    // bottom, left to right). The last one leads back to the first.
    QList<QWidget *> chain;
    for (VLInspectorRowView *row : shownRowViews()) {
        if (row->groupView()) {
            chain.append(row->groupView()->titleButton());
            continue;
        }
        QWidget *data = row->dataView();
        if (!data)
            continue;
        QList<QWidget *> controls;
        for (QWidget *child : data->findChildren<QWidget *>()) {
            if (child->focusPolicy() & Qt::TabFocus && !child->focusProxy() && child->isVisibleTo(data))
                controls.append(child);
        }
        std::stable_sort(controls.begin(), controls.end(), [data](QWidget *a, QWidget *b) {
            const QPoint pa = a->mapTo(data, QPoint(0, 0));
            const QPoint pb = b->mapTo(data, QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        chain.append(controls);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

int VLInspectorOutlineView::rowForView(QWidget *view) const
{
    const QList<VLInspectorRowView *> rows = shownRowViews();
    for (QWidget *ancestor = view; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *row = dynamic_cast<VLInspectorRowView *>(ancestor))
            return int(rows.indexOf(row));
    }
    return -1;
}

void VLInspectorOutlineView::scrollRowToVisible(int row)
{
    const QList<VLInspectorRowView *> rows = shownRowViews();
    if (row < 0 || row >= rows.size())
        return;
    const QRect frame = rows[row]->geometry();
    ensureVisible(0, frame.center().y(), 0, frame.height() / 2);
    // A content row must not end under the header floating at the top.
    if (!rows[row]->groupView() && frame.top() < verticalScrollBar()->value() + standardRowHeight())
        verticalScrollBar()->setValue(std::max(0, frame.top() - standardRowHeight()));
}

void VLInspectorOutlineView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutRows();
}

void VLInspectorOutlineView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    floatGroupHeaders();
    // The header at the top changes its look when the rows scroll.
    for (VLInspectorRowView *row : shownRowViews()) {
        if (row->groupView())
            row->groupView()->update();
    }
    if (m_delegate)
        m_delegate->outlineViewBoundsDidChange();
}

void VLInspectorOutlineView::registerForDraggedTypes(const QStringList &types)
{
    m_draggedTypes = types;
    viewport()->setAcceptDrops(!types.isEmpty());
    setAcceptDrops(!types.isEmpty());
}

VLInspectorTreeNode *VLInspectorOutlineView::nodeAtPoint(const QPoint &viewportPoint) const
{
    const QPoint point = m_content->mapFrom(viewport(), viewportPoint);
    for (const Row &row : m_rows) {
        if (row.view && !row.view->isHidden() && row.view->geometry().contains(point))
            return row.node;
    }
    return nullptr;
}

VLInspectorTreeNode *VLInspectorOutlineView::dropNodeFor(const QMimeData *data, const QPoint &viewportPoint) const
{
    if (!data || !m_delegate)
        return nullptr;
    const bool carriesType = std::any_of(
        m_draggedTypes.cbegin(), m_draggedTypes.cend(), [data](const QString &type) { return data->hasFormat(type); });
    if (!carriesType)
        return nullptr;
    VLInspectorTreeNode *node = nodeAtPoint(viewportPoint);
    return node && m_delegate->outlineValidateDrop(data, node) ? node : nullptr;
}

void VLInspectorOutlineView::markDropTarget(VLInspectorTreeNode *node)
{
    m_dropNode = node;
    VLInspectorRowView *row = node && node->item() ? node->item()->rowView() : nullptr;
    if (!row) {
        if (m_dropMark)
            m_dropMark->hide();
        return;
    }
    if (!m_dropMark)
        m_dropMark = new DropTargetMark(m_content);
    m_dropMark->setGeometry(row->geometry());
    m_dropMark->raise();
    m_dropMark->show();
}

void VLInspectorOutlineView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void VLInspectorOutlineView::dragMoveEvent(QDragMoveEvent *event)
{
    VLInspectorTreeNode *node = dropNodeFor(event->mimeData(), event->position().toPoint());
    markDropTarget(node);
    if (!node) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void VLInspectorOutlineView::dragLeaveEvent(QDragLeaveEvent *event)
{
    markDropTarget(nullptr);
    event->accept();
}

void VLInspectorOutlineView::dropEvent(QDropEvent *event)
{
    markDropTarget(nullptr);
    VLInspectorTreeNode *node = dropNodeFor(event->mimeData(), event->position().toPoint());
    if (!node || !m_delegate->outlineAcceptDrop(event->mimeData(), node)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
