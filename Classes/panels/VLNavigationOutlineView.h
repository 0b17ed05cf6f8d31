// The outline of the navigation page: a tree of views and their tables drawn
// as a source list (view rows as group rows, one height for every row). A
// right click asks the page for its context menu and marks the row it was
// opened over while the menu is up; Escape during a rename goes to the page.
// Unlike a plain source list the outline takes the keyboard focus, so that
// the views and tables can be walked with the arrows.
#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QTreeView>

class VLContainerChildViewController;

class VLNavigationOutlineView : public QTreeView
{
public:
    explicit VLNavigationOutlineView(QWidget *parent = nullptr);

    VLContainerChildViewController *controller() const { return m_controller; }
    void setController(VLContainerChildViewController *controller) { m_controller = controller; }
    // The row a context menu is open for (invalid while none is).
    QModelIndex contextMenuRow() const { return m_contextMenuRow; }
    // The last selection came from a mouse press rather than the keyboard.
    bool selectionByMouse() const { return m_selectionByMouse; }
    // A row's name is being edited in place.
    bool isEditing() const { return state() == EditingState; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    VLContainerChildViewController *m_controller = nullptr;
    QPersistentModelIndex m_contextMenuRow;
    bool m_selectionByMouse = false;
};
