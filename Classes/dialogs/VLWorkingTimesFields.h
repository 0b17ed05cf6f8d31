// The controls both pages of the working-time editor (and the new-calendar
// panel) share: the work-free check box, five periods of from and to times
// and Reset. They show one or several days at once (a box in its mixed state
// and pickers without a value where the days differ), write a typed time
// into a day by the editor's rules, and show a refusal of the times at the
// control at fault.
#pragma once

#include "VLWorkingTimesValidation.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QCheckBox;
class VLCalendar;
class QGridLayout;
class QPushButton;
class QWidget;
class VLCalendarWeekday;
class VLTimePicker;

class VLWorkingTimesFields
{
public:
    // The controls' object names start with prefix ("simpleProps",
    // "advProps", ...); their parent is the page that lays them out.
    VLWorkingTimesFields(QWidget *parent, const QString &prefix);

    QCheckBox *workfreeCheckBox() const { return m_workfree; }
    VLTimePicker *fromPicker(int period) const { return m_from[period]; }
    VLTimePicker *toPicker(int period) const { return m_to[period]; }
    QPushButton *resetButton() const { return m_reset; }
    // The label and the five rows of pickers.
    QGridLayout *timesLayout() const { return m_times; }
    // The box, the pickers and Reset in the order Tab walks them.
    QList<QWidget *> focusChain() const;

    // Run by the user's changes only, not by showing days.
    void setWorkfreeHandler(std::function<void()> handler) { m_onWorkfree = std::move(handler); }
    void setTimeHandler(std::function<void(int period, bool to)> handler) { m_onTime = std::move(handler); }
    void setResetHandler(std::function<void()> handler) { m_onReset = std::move(handler); }

    // Nothing to show: everything off and empty.
    void showNothing();
    // What the days share; edited enables Reset.
    void showDays(const QList<const VLCalendarWeekday *> &days, bool edited);
    // The box in its mixed state: a click on it changes nothing.
    bool isWorkfreeMixed() const;
    bool isWorkfreeChecked() const;

    // The picker's value as the days store it: no value is -1 and an end of
    // 0:00 is midnight at the end of the day (1440).
    int storedValue(int period, bool to) const;
    // Writes value into the day's period; a period never ends before it
    // starts. False when the day had it already.
    static bool applyTime(VLCalendarWeekday &day, int period, bool to, int value);

    // The weekday (1 Monday ... 7 Sunday) that edits change: a base
    // calendar's own, a resource calendar's own (not the merged one).
    static VLCalendarWeekday *ownWeekday(const VLCalendar &calendar, qint32 dayType);
    // Runs change on each weekday's own day; a changed day is marked edited
    // when it differs from its standard weekday. True when any changed.
    static bool editWeekdays(
        VLCalendar &calendar, const QList<qint32> &dayTypes, const std::function<bool(VLCalendarWeekday &)> &change);
    // After an edit: a base calendar sums up its days again, a resource
    // calendar merges its own days with its base.
    static void settleCalendar(VLCalendar &calendar);

    // Ends typing in the pickers, so the times checked are those seen.
    void commitEditing();
    // The first rule the shown times break; none when they pass.
    std::optional<VLWorkingTimeRefusal> refusal(bool allWeekdaysWorkfree, bool anyDaySelected) const;
    // Shows why at the control at fault (fallback for none), gives it the
    // focus and beeps; false. None closes a shown reason; true.
    static bool showRefusal(const std::optional<VLWorkingTimeRefusal> &refusal, QWidget *control);
    QWidget *controlFor(const VLWorkingTimeRefusal &refusal, QWidget *fallback) const;

private:
    QCheckBox *m_workfree = nullptr;
    VLTimePicker *m_from[VLWorkingPeriodCount] = {};
    VLTimePicker *m_to[VLWorkingPeriodCount] = {};
    QPushButton *m_reset = nullptr;
    QGridLayout *m_times = nullptr;
    bool m_showing = false;
    std::function<void()> m_onWorkfree;
    std::function<void(int, bool)> m_onTime;
    std::function<void()> m_onReset;
};
