// What the combo drop-down list asks of the grid cell it serves. The grid's
// combo cells implement it; the list window never owns the cell, and a cell
// that goes away while its list is open clears itself from the window
// (VLComboWindow::setCell(nullptr)).
#pragma once

#include <QtCore/QRect>
#include <QtCore/QSizeF>
#include <QtCore/QString>

class QMouseEvent;
class QWidget;

class VLComboBoxCell
{
public:
    virtual ~VLComboBoxCell() = default;

    virtual int numberOfItems() const = 0;
    // Rows shown without scrolling.
    virtual int numberOfVisibleItems() const = 0;
    // Row height of the list; 0 or less leaves the list's own.
    virtual qreal itemHeight() const = 0;
    virtual QSizeF intercellSpacing() const = 0;
    // Whether the list is widened for a vertical scroller.
    virtual bool hasVerticalScroller() const = 0;
    // The text part of the cell in its control view's coordinates.
    virtual QRect textCellRect() const = 0;
    virtual QWidget *controlView() const = 0;
    // The cell's editor while one is open, else null.
    virtual QWidget *fieldEditor() const = 0;

    // Selects the item matching the completion of the cell's current text.
    virtual void selectCompleted() = 0;
    virtual int indexOfSelectedItem() const = 0;
    virtual QString stringValueAtIndex(int index) const = 0;
    // Stores the selected item without redrawing or telling anyone.
    virtual void setSelectedItem(int index) = 0;
    // Takes the selected item into the editor.
    virtual void validateSelection() = 0;
    virtual void selectionDidChange() = 0;
    // Opens an editor on the cell when none is open.
    virtual void showEditor() = 0;
    // A mouse event the cell handles itself while its list is open: one in its
    // text rectangle in the control view's window.
    virtual bool isWantedEvent(QWidget *receiver, const QMouseEvent *event) const;
};
