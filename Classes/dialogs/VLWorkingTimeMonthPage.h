// The month page of the working-time editor: one month of the calendar as a
// grid of days under a weekday header, the shared work-free box, periods and
// Reset for the weekdays or the days chosen, and the list of the calendar's
// exception ranges (named, dated, removable). A day edited here becomes a
// one-day exception of the calendar (a resource calendar's own, merged with
// its base afterwards); a day set back to its weekday's times loses it.
// Holidays come from iCalendar files the user picks, through the holiday
// reader; what a file could not give is shown, never only logged.
//
// Like the weekday page it edits the calendar in place; the host keeps the
// copies for undo and Cancel, and validateWorkingTimes() guards every
// command that leaves the times shown.
#pragma once

#include "VLDateTime.h"
#include "VLDayMatrix.h"
#include "VLWorkingTimesFields.h"

#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;
class QToolButton;
class VLCalendar;
class VLCalendarWeekday;

class VLWorkingTimeMonthPage : public QWidget, public VLDayMatrixDelegate
{
public:
    // The user default (true) that opens the calendar editors on this page;
    // the page's check box sets it.
    static const QString &startsEditorKey();

    explicit VLWorkingTimeMonthPage(QWidget *parent = nullptr);
    ~VLWorkingTimeMonthPage() override;

    VLCalendar *calendar() const { return m_calendar; }
    // The calendar to edit (not owned), or none; the choice of days ends.
    void setCalendar(VLCalendar *calendar);
    // The start of the plan: where repeating holidays without an end are
    // counted from.
    void setProjectStart(VLDateTime start) { m_projectStart = start; }
    // Shows the calendar again after a change made elsewhere.
    void refresh();
    // The locale's week start and day names, taken again.
    void localeDidChange();

    // The month shown: its first day at 00:00.
    VLDateTime shownMonth() const { return m_beginOfCurrentMonth; }
    void showMonth(VLDateTime date);
    // The first day shown in the grid (the start of the month's first week).
    VLDateTime firstShownDay() const { return m_firstDay; }
    int weeksInMonth() const { return int(m_weeksInMonth); }

    VLWeekdayMatrix *weekdayMatrix() const { return m_weekdays; }
    VLDayOfMonthMatrix *dayMatrix() const { return m_days; }
    QCheckBox *workfreeCheckBox() const { return m_fields.workfreeCheckBox(); }
    VLTimePicker *fromPicker(int period) const { return m_fields.fromPicker(period); }
    VLTimePicker *toPicker(int period) const { return m_fields.toPicker(period); }
    QPushButton *resetButton() const { return m_fields.resetButton(); }
    QTableWidget *exceptionsTable() const { return m_exceptionsTable; }
    QToolButton *yearButton() const { return m_monthYear; }

    // Chooses the days (00:00 of each) in the grid, showing their month.
    void selectDays(const QList<VLDateTime> &days);
    QList<VLDateTime> selectedDays() const;
    // The exception ranges listed, in calendar order.
    QList<VLCalendarWeekday *> listedExceptions() const;
    void selectExceptionRows(const QList<int> &rows);

    bool validateWorkingTimes();

    // The commands, as the controls run them.
    void onDateNavClicked(int segment); // 0 previous, 1 today's month, 2 next
    void onYearChosen(int year);
    void onWorkfreeClicked();
    void onTimeChanged(int period, bool to);
    void onResetClicked();
    void onRemoveExceptionsClicked();
    // Asks for iCalendar files in a dialog on the page's window.
    void loadICalFile();
    // Adds the holidays of the files as work-free exceptions; false, with
    // the reason shown on the page's window, when a file could not be read
    // or held faults or gave no holiday.
    bool importHolidayFiles(const QStringList &paths);
    // The reason the last import gave (empty when it was clean).
    QString lastImportProblem() const { return m_lastImportProblem; }

    std::optional<bool> matrixShouldChangeSelection(VLDayMatrix *matrix, QMouseEvent *event) override;

private:
    void updateMonthState();
    void buildYearMenu();
    void initWeekMatrix();
    void setupDaysMatrix();
    void initAdvancedProps();
    void rebuildExceptions();
    void exceptionSelectionChanged();
    void exceptionItemChanged(int row, int column);
    void finishDayEdits();
    void finishWeekdayEdits();
    qint32 dayTypeOfColumn(int column) const;
    VLCalendarWeekday *editedWeekday(qint32 dayType) const;
    VLCalendarWeekday *ownDay(VLDateTime date) const;
    QList<qint32> selectedDayTypes() const;
    void deselectAll();
    // Edits each chosen day through change (false: the day is left as it
    // is) into a one-day exception, or back to its weekday.
    bool editDays(const std::function<bool(VLCalendarWeekday &day)> &change);

    VLCalendar *m_calendar = nullptr;
    VLDateTime m_projectStart = nullDate;
    VLDateTime m_beginOfCurrentMonth = 0;
    VLDateTime m_firstDay = 0;
    VLDateTime m_lastDay = 0;
    qint64 m_weeksInMonth = 5;
    int m_weekStartDay = 0;

    QToolButton *m_previous = nullptr;
    QToolButton *m_today = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_monthYear = nullptr;
    VLWeekdayMatrix *m_weekdays = nullptr;
    VLDayOfMonthMatrix *m_days = nullptr;
    VLWorkingTimesFields m_fields;
    QLabel *m_exceptionsLabel = nullptr;
    QTableWidget *m_exceptionsTable = nullptr;
    QToolButton *m_addException = nullptr;
    QToolButton *m_removeException = nullptr;
    QCheckBox *m_alwaysStartWith = nullptr;
    QList<VLCalendarWeekday *> m_exceptions;
    bool m_rebuilding = false;
    QList<int> m_selectedRows;
    quint64 m_localeObserver = 0;
    QString m_lastImportProblem;
};
