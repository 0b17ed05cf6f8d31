// The drop-down calendar of the grid's date cells: one shared borderless
// window with a mini calendar that opens under (or over) a cell and runs an
// event loop of its own until a date is taken or the drop-down is dismissed.
// Meanwhile typing still reaches the cell, the arrow keys step the cell's date
// parts (the calendar follows), a click on a day or Return takes the
// calendar's day. Escape, a press outside the cell and the drop-down (not
// passed on), and a move, resize, minimise or close of the cell's window end
// it without taking a date.
#pragma once

#include "VLDateTime.h"
#include "VLMiniCalendarDelegate.h"

#include <QWidget>

#include <functional>

class VLTrackingLoop;
class VLCalendarDropDownCell;
class VLMiniCalendar;

class VLCalendarWindow : public QWidget, private VLMiniCalendarDelegate
{
public:
    // The shared drop-down, made on first use.
    static VLCalendarWindow *defaultPopUp();

    // Shows the drop-down for the cell and returns when it has closed.
    void popUpForCell(VLCalendarDropDownCell *cell);
    // Ends the loop (the cell's edit ended).
    void closePopup();
    bool isRunning() const { return m_cell != nullptr; }
    // A cell that goes away while the drop-down runs for it: the loop ends
    // and the cell is not called again.
    void cellWillGoAway(VLCalendarDropDownCell *cell);

    // Under the cell, one point apart; over it when there is no room below.
    static QRect frameForCell(const QRect &cellGlobalRect, const QSize &contentSize, const QRect &screen);
    void positionWithCell(VLCalendarDropDownCell *cell);

    void moveUpSelection();
    void moveDownSelection();
    void nextDatePart();
    void prevDatePart();
    void validateSelection();
    void selectDate(VLDateTime date);
    // Takes the calendar's day into the cell and ends the loop.
    void onDateSelected(VLMiniCalendar *calendar);

    VLMiniCalendar *calendar() const { return m_calendar; }
    VLDateTime curDate() const { return m_curDate; }

private:
    VLCalendarWindow();
    void runModalPopUpWithCell(VLCalendarDropDownCell *cell);
    void runLoopWithCell(VLCalendarDropDownCell *cell);
    // The loop's verdict on an input event other than Escape and presses outside.
    bool dropsLoopEvent(QWidget *receiver, QEvent *event);

    void miniCaledarDidChangeYear(VLMiniCalendar *calendar, qint64 year, qint64 month) override;
    void miniCaledarDidGoToToday(VLMiniCalendar *calendar, VLDateTime today) override;
    void miniCaledarCurDateDidChange(VLMiniCalendar *calendar, VLDateTime date) override;

    VLCalendarDropDownCell *m_cell = nullptr;
    VLMiniCalendar *m_calendar = nullptr;
    VLDateTime m_curDate = nullDate;
    bool m_stopped = false;
    VLTrackingLoop *m_tracking = nullptr;
};
