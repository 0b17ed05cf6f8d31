// Focus rules shared by the controls placed in the rows of inspector outlines
// and in forms: a click moves the keyboard focus to the control before the
// control reacts, and a control that gets the focus scrolls its row into view.
#pragma once

class QWidget;

// The view of one cell of an outline row; a control placed in it belongs to
// that row. The outline is the nearest ancestor of the cell that offers the
// row interface below.
class VLOutlineRowCell
{
public:
    virtual ~VLOutlineRowCell() = default;
};

// An outline view whose rows hold controls.
class VLOutlineRowScroller
{
public:
    virtual ~VLOutlineRowScroller() = default;
    // The row holding view, or -1.
    virtual int rowForView(QWidget *view) const = 0;
    virtual void scrollRowToVisible(int row) = 0;
};

// The outline of the nearest row cell above view, or null.
VLOutlineRowScroller *embeddingOutlineViewForView(QWidget *view);
// Scrolls the row that holds control into view. With directParentOnly the
// control counts as in a row only when its own parent is the row's cell.
void VLScrollOutlineRowOfControl(QWidget *control, bool directParentOnly = false);
// Asks the window to focus control for a click; false when the focus did not
// move there, in which case the click is dropped.
bool VLTakeFocusForClick(QWidget *control);
