// What the calendar drop-down needs of the grid's date cell it serves: where
// the cell is, its date, its date-part editing and its field editor.
#pragma once

#include "VLDateTime.h"

#include <QRect>

class QDateTime;
class QPoint;
class QWidget;

class VLCalendarDropDownCell
{
public:
    virtual ~VLCalendarDropDownCell() = default;

    // The grid view the cell sits in.
    virtual QWidget *controlView() const = 0;
    // The cell's rectangle in the grid view.
    virtual QRect textCellRect() const = 0;
    // The date the cell's text or value gives, nullDate for none.
    virtual VLDateTime currentDate() const = 0;
    virtual VLDateTime defaultDate() const = 0;
    // A press at this global point belongs to the cell (it goes on to the cell).
    virtual bool isWantedEvent(const QPoint &globalPosition) const = 0;

    virtual void incDatePart() = 0;
    virtual void decDatePart() = 0;
    virtual void selectNextDatePart() = 0;
    virtual void selectPriorDatePart() = 0;

    // Takes a picked date as the cell's value.
    virtual void setObjectValue(const QDateTime &date) = 0;
    // The grid's current field editor, or none.
    virtual QWidget *fieldEditor() const = 0;
    // Rewrites the field editor's text from the value and selects its first two characters.
    virtual void updateFieldEditor() = 0;
    // Without a field editor: draws the cell at once.
    virtual void drawNow() = 0;
    // The drop-down closed: the cell's editor comes back and takes the focus.
    virtual void showEditor() = 0;
};
