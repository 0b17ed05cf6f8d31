// The list of a side-panel page (library pages, the messages page, and,
// with one difference, the navigation outline): it asks its page for a
// context menu and frames the row the menu was opened over while the menu is
// up; Escape goes to the page; Delete, Backspace and Return (Shift+Return)
// go to its delegate when the delegate takes them. The first click into the
// list while another view has the keyboard only focuses the list.
#pragma once

#include "VLLibraryRowView.h"

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QTreeView>

#include <optional>

class VLContainerChildViewController;

class VLLibraryOutlineDelegate
{
public:
    enum class Command { Delete, InsertBefore, InsertAfter };
    virtual ~VLLibraryOutlineDelegate() = default;
    // Performs the command and answers true, or answers false when the page
    // has no such command (the key then keeps its usual meaning).
    virtual bool outlineViewCommand(Command) { return false; }
};

class VLLibraryOutlineView : public QTreeView
{
public:
    explicit VLLibraryOutlineView(QWidget *parent = nullptr);

    VLContainerChildViewController *controller() const { return m_controller; }
    void setController(VLContainerChildViewController *controller) { m_controller = controller; }
    VLLibraryOutlineDelegate *outlineDelegate() const { return m_delegate; }
    void setOutlineDelegate(VLLibraryOutlineDelegate *delegate) { m_delegate = delegate; }
    // The navigation outline passes its first click on as any other.
    void setFirstClickOnlyFocuses(bool only) { m_firstClickOnlyFocuses = only; }

    // The command a key asks of the delegate: Delete and Backspace with a
    // row selected; Return and Enter (Shift for before) with a row
    // selected, and Return after without one.
    static std::optional<VLLibraryOutlineDelegate::Command> commandForKey(
        int key, Qt::KeyboardModifiers modifiers, bool rowSelected);

    // The row a context menu is open for (invalid while none is), and its
    // look.
    QModelIndex contextMenuRow() const { return m_contextMenuRow; }
    const VLLibraryRowView &contextMenuRowView() const { return m_contextRowView; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    VLContainerChildViewController *m_controller = nullptr;
    VLLibraryOutlineDelegate *m_delegate = nullptr;
    QPersistentModelIndex m_contextMenuRow;
    VLLibraryRowView m_contextRowView;
    bool m_firstClickOnlyFocuses = true;
    bool m_swallowPress = false;
    bool m_swallowedPress = false;
    bool m_clickOnlyFocused = false;
};
