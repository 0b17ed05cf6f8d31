// The outline of an inspector page: group header rows, each followed by its
// content rows while the group is expanded, stacked in a scroll area. Rows
// are ready-made views (VLInspectorRowView) that the outline's delegate
// hands out for the items of the tree it serves; the outline places them,
// shows and hides the rows of collapsing groups, gives every content row the
// width of the label column, and keeps Tab walking through the controls of
// the shown rows from top to bottom, wrapping at the end. While the rows
// scroll, the header of the group at the top stays there above its rows
// until the next group's header pushes it away.
#pragma once

#include "VLOutlineRowFocus.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QScrollArea>

#include <functional>
#include <set>

class QMimeData;
class VLInspectorGroupView;
class VLInspectorRowView;
class VLInspectorTreeNode;

class VLInspectorOutlineDelegate
{
public:
    virtual ~VLInspectorOutlineDelegate() = default;
    // The row view of a node, made on first request and reused.
    virtual VLInspectorRowView *outlineRowViewForItem(VLInspectorTreeNode *node) = 0;
    // A group's header view, or a content row's view of the label column
    // (labelColumn) or of the data column.
    virtual QWidget *outlineViewForItem(VLInspectorTreeNode *node, bool labelColumn) = 0;
    virtual void outlineItemDidExpand(VLInspectorTreeNode *) {}
    virtual void outlineItemDidCollapse(VLInspectorTreeNode *) {}
    // The outline's frame or scroll position changed.
    virtual void outlineViewBoundsDidChange() {}
    // A drag of one of the registered types over the row of the node: whether
    // the row takes it (as a copy), and the drop itself. The default refuses.
    virtual bool outlineValidateDrop(const QMimeData *, VLInspectorTreeNode *) { return false; }
    virtual bool outlineAcceptDrop(const QMimeData *, VLInspectorTreeNode *) { return false; }
};

class VLInspectorOutlineView : public QScrollArea, public VLOutlineRowScroller
{
public:
    explicit VLInspectorOutlineView(QWidget *parent = nullptr);
    ~VLInspectorOutlineView() override;

    void setDelegate(VLInspectorOutlineDelegate *delegate) { m_delegate = delegate; }
    VLInspectorOutlineDelegate *delegate() const { return m_delegate; }
    // The tree shown; the outline does not own it. reloadData fetches the
    // rows anew.
    void setRootNode(VLInspectorTreeNode *root);
    VLInspectorTreeNode *rootNode() const { return m_root; }
    void reloadData();

    void expandItem(VLInspectorTreeNode *node);
    void collapseItem(VLInspectorTreeNode *node);
    void setItemExpanded(VLInspectorTreeNode *node, bool expand);
    bool isItemExpanded(VLInspectorTreeNode *node) const;

    // The height of a group header row.
    static constexpr int standardRowHeight() { return 24; }
    int labelColumnWidth() const { return m_labelColumnWidth; }
    void setLabelColumnWidth(int width);
    // The rows' total height as laid out.
    int contentHeight() const;
    QWidget *contentView() const { return m_content; }
    // The row views shown, top to bottom.
    QList<VLInspectorRowView *> shownRowViews() const;
    // The size of a group's Show/Hide button and where it sits in a row.
    QRect frameOfOutlineCellAtRow(int row) const;

    // The rows' heights changed: lay them out again.
    void noteHeightOfRowsChanged();
    // Rebuilds the Tab order over the shown rows' controls.
    void rebuildKeyViewLoop();

    // Drags that carry one of the types are offered to the delegate, row by
    // row; the row that would take one is marked while the drag is over it.
    void registerForDraggedTypes(const QStringList &types);
    QStringList registeredDraggedTypes() const { return m_draggedTypes; }
    // The node of the shown row at a point of the viewport; none between
    // rows or below them.
    VLInspectorTreeNode *nodeAtPoint(const QPoint &viewportPoint) const;
    // The node of the row marked for the drag going on; none without.
    VLInspectorTreeNode *dropTargetNode() const { return m_dropNode; }

    // Where a group's header stands when the outline is scrolled to scrollY:
    // its own place (headerY) until the top passes it, then at the top, and
    // pushed up by the end of its group (groupEnd) so that it never covers
    // the next header.
    static int floatingHeaderY(int headerY, int headerHeight, int groupEnd, int scrollY);

    int rowForView(QWidget *view) const override;
    void scrollRowToVisible(int row) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void layoutRows();
    // Moves the headers to where floatingHeaderY puts them at the present
    // scroll position.
    void floatGroupHeaders();
    // The node that takes the drag at the point, or none.
    VLInspectorTreeNode *dropNodeFor(const QMimeData *data, const QPoint &viewportPoint) const;
    void markDropTarget(VLInspectorTreeNode *node);

    VLInspectorOutlineDelegate *m_delegate = nullptr;
    VLInspectorTreeNode *m_root = nullptr;
    QWidget *m_content;
    std::set<VLInspectorTreeNode *> m_expanded;
    struct Row {
        QPointer<VLInspectorRowView> view;
        VLInspectorTreeNode *node = nullptr;
        // The row's own place in the content, before a header floats.
        int y = 0;
    };
    QList<Row> m_rows;
    int m_labelColumnWidth = 100;
    bool m_inReload = false;
    QStringList m_draggedTypes;
    VLInspectorTreeNode *m_dropNode = nullptr;
    QWidget *m_dropMark = nullptr;
};
