// The weekday page of the working-time editor: the seven weekdays of one
// calendar in a row (several may be chosen), a work-free check box, five
// working periods of from and to times and a Reset button. It edits the
// calendar's weekdays in place (a base calendar's own week, a resource
// calendar's own weekdays, merged again with its base after each change);
// the window that hosts the page keeps the copies for undo and Cancel.
//
// validateWorkingTimes() guards whatever leaves the times shown: another
// choice of weekdays and the host's own commands. A refusal shows its reason
// beside the control at fault and gives that control the focus.
#pragma once

#include "VLDayMatrix.h"
#include "VLWorkingTimesFields.h"

#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class VLCalendar;
class VLCalendarWeekday;
class VLTimePicker;
class VLWeekdayMatrix;

class VLWorkingTimeWeekdayPage : public QWidget, public VLDayMatrixDelegate
{
public:
    explicit VLWorkingTimeWeekdayPage(QWidget *parent = nullptr);
    ~VLWorkingTimeWeekdayPage() override;

    VLCalendar *calendar() const { return m_calendar; }
    // The calendar to edit (not owned), or none.
    void setCalendar(VLCalendar *calendar);

    VLWeekdayMatrix *weekdayMatrix() const { return m_weekdays; }
    QCheckBox *workfreeCheckBox() const { return m_fields.workfreeCheckBox(); }
    VLTimePicker *fromPicker(int period) const { return m_fields.fromPicker(period); }
    VLTimePicker *toPicker(int period) const { return m_fields.toPicker(period); }
    QPushButton *resetButton() const { return m_fields.resetButton(); }

    // The weekday (1 Monday ... 7 Sunday) of the matrix's column.
    qint32 dayTypeOfColumn(int column) const;
    // Chooses exactly these weekdays (1 Monday ... 7 Sunday) and shows them.
    void selectDayTypes(const QList<qint32> &dayTypes);
    QList<qint32> selectedDayTypes() const;

    // True when the shown times pass; else the reason shows at the control
    // at fault, which gets the focus.
    bool validateWorkingTimes();
    // A check of the host's that runs first and shows its own refusal (the
    // new-calendar panel's name): every choice of days asks it as well.
    void setPrecondition(std::function<bool()> precondition) { m_precondition = std::move(precondition); }
    // Off for weekdays that have no standard to differ from: no marks and no
    // Reset.
    void setShowsEditedMarks(bool shows);
    // Shows the calendar's days again after a change made elsewhere (its
    // base, a copy put back).
    void refresh();
    // The locale's week start and day names, taken again.
    void localeDidChange();
    // The refusal of the times shown, without showing it.
    std::optional<VLWorkingTimeRefusal> workingTimesRefusal() const;

    void onWorkfreeClicked();
    void onTimeChanged(int period, bool to);
    void onResetClicked();

    std::optional<bool> matrixShouldChangeSelection(VLDayMatrix *matrix, QMouseEvent *event) override;

private:
    void initWeekMatrix();
    void setupWeekMatrix();
    void initSimpleProps();
    void finishChange();
    void ensureSelection();
    // The weekday edits go to: a base calendar's week, a resource
    // calendar's own days.
    VLCalendarWeekday *editedWeekday(qint32 dayType) const;
    VLCalendarWeekday *shownWeekday(qint32 dayType) const;

    VLCalendar *m_calendar = nullptr;
    VLWeekdayMatrix *m_weekdays = nullptr;
    VLWorkingTimesFields m_fields;
    QLabel *m_description = nullptr;
    bool m_showsEditedMarks = true;
    quint64 m_localeObserver = 0;
    std::function<bool()> m_precondition;
};
