// The outline of the navigation page: a library list of views and their
// tables drawn as a source list (view rows as group rows, one height for
// every row). Unlike a library list its first click chooses at once, and it
// notes whether a choice came from the mouse or the keyboard: a table chosen
// with the mouse sends the keyboard to the view, one walked to with the
// arrows keeps it in the outline.
#pragma once

#include "VLLibraryOutlineView.h"

class VLNavigationOutlineView : public VLLibraryOutlineView
{
public:
    explicit VLNavigationOutlineView(QWidget *parent = nullptr);

    // The last selection came from a mouse press rather than the keyboard.
    bool selectionByMouse() const { return m_selectionByMouse; }
    // A row's name is being edited in place.
    bool isEditing() const { return state() == EditingState; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_selectionByMouse = false;
};
