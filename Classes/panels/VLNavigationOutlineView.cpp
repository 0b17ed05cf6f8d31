#include "VLNavigationOutlineView.h"

VLNavigationOutlineView::VLNavigationOutlineView(QWidget *parent)
    : VLLibraryOutlineView(parent)
{
    setFirstClickOnlyFocuses(false);
    setUniformRowHeights(true);
    // A click on the row that is already selected renames it, as F2 does.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setIndentation(14);
    setExpandsOnDoubleClick(false);
}

void VLNavigationOutlineView::mousePressEvent(QMouseEvent *event)
{
    m_selectionByMouse = true;
    VLLibraryOutlineView::mousePressEvent(event);
}

void VLNavigationOutlineView::keyPressEvent(QKeyEvent *event)
{
    m_selectionByMouse = false;
    VLLibraryOutlineView::keyPressEvent(event);
}
