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
#include "VLWorkingTimesValidation.h"

#include <QtWidgets/QWidget>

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
    QCheckBox *workfreeCheckBox() const { return m_workfree; }
    VLTimePicker *fromPicker(int period) const { return m_from[period]; }
    VLTimePicker *toPicker(int period) const { return m_to[period]; }
    QPushButton *resetButton() const { return m_reset; }

    // The weekday (1 Monday ... 7 Sunday) of the matrix's column.
    qint32 dayTypeOfColumn(int column) const;
    // Chooses exactly these weekdays (1 Monday ... 7 Sunday) and shows them.
    void selectDayTypes(const QList<qint32> &dayTypes);
    QList<qint32> selectedDayTypes() const;

    // True when the shown times pass; else the reason shows at the control
    // at fault, which gets the focus.
    bool validateWorkingTimes();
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
    void updateEdited(VLCalendarWeekday &day) const;
    QWidget *controlFor(const VLWorkingTimeRefusal &refusal) const;

    VLCalendar *m_calendar = nullptr;
    VLWeekdayMatrix *m_weekdays = nullptr;
    QCheckBox *m_workfree = nullptr;
    VLTimePicker *m_from[VLWorkingPeriodCount] = {};
    VLTimePicker *m_to[VLWorkingPeriodCount] = {};
    QPushButton *m_reset = nullptr;
    QLabel *m_description = nullptr;
    // The pickers' own changes while the page shows values are not edits.
    bool m_showing = false;
};
