// The recurring-tasks sheet: a series of tasks from one pattern (daily,
// weekly, monthly, yearly, or a number of separate tasks), or a new pattern
// for an existing series. Every control writes into the sheet's own copy of
// the pattern at once and the start dates are computed again; OK checks the
// dates against the working days of the chosen calendar (the user may move
// those on work-free days, leave them out or go back), then hands the
// pattern to the plan in one call.
#pragma once

#include "VLSheetController.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
class VLCalendar;
class VLDatePicker;
class VLDurationField;
class VLProject;
class VLRecurringTaskData;
class VLSegmentedControl;
class VLTask;

class VLCreateMultipleTasksController : public VLSheetController
{
public:
    // A new series inserted at the plan row. Nothing without a plan or a
    // window.
    static VLCreateMultipleTasksController *runModalSheetWithProject(QWidget *window, VLProject *project, qint64 row);
    // The series of a recurring summary task, edited in a copy. Nothing
    // without a recurring summary task or a window.
    static VLCreateMultipleTasksController *runModalSheetWithTask(QWidget *window, VLTask *task);

    ~VLCreateMultipleTasksController() override;

    const VLRecurringTaskData &recurringData() const { return *m_data; }
    // The calendar the pattern chose: the project calendar below index 1.
    VLCalendar *chosenCalendar() const;
    // Computes the start dates again and shows the pattern; a pattern that
    // ends with no date shows why beside the field that causes it.
    void calculateOccurences();

private:
    VLCreateMultipleTasksController(QWidget *window, VLProject *project, std::shared_ptr<VLRecurringTaskData> data);
    static bool canRun(QWidget *window);
    QWidget *buildDailyPage();
    QWidget *buildWeeklyPage();
    QWidget *buildMonthlyPage();
    QWidget *buildYearlyPage();
    void fillWeekdayChoices(QComboBox *box) const;
    void fillMonthChoices(QComboBox *box) const;
    void fillCalendars();
    // Shows the pattern in every control.
    void initSheet();
    void showPage();
    // Runs a control's write into the pattern, then recalculates or shows.
    void edit(const std::function<void()> &write, bool recalculate = true);
    void weekdaysChanged(int segment);
    void yearlyDateChanged();
    bool durationIsElapsed() const;

    bool validateSheet() override;
    void applySheet() override;
    // The work-free question for the positions of the start dates that fall
    // on work-free days.
    void askAboutWorkfreeDates(const QList<qsizetype> &positions);

    VLProject *m_project;
    VLTask *m_task = nullptr;
    qint64 m_row = 0;
    std::shared_ptr<VLRecurringTaskData> m_data;
    // The work-free question was answered with go on: OK ends the sheet.
    bool m_workfreeAnswered = false;
    bool m_filling = false;

    QLineEdit *m_name;
    VLDurationField *m_duration;
    VLDatePicker *m_start;
    QComboBox *m_periodical;
    QWidget *m_pages[5] = {};
    QRadioButton *m_finishAfter;
    QSpinBox *m_occurrences;
    QRadioButton *m_finishOn;
    VLDatePicker *m_finishDate;
    QComboBox *m_calendar;
    QCheckBox *m_ignoreResourceCalendar;

    QSpinBox *m_dailyEvery = nullptr;
    QRadioButton *m_dailyDays = nullptr;
    QRadioButton *m_dailyWorkingDays = nullptr;
    QSpinBox *m_weeklyEvery = nullptr;
    VLSegmentedControl *m_weekdays = nullptr;
    QSpinBox *m_monthlyEvery = nullptr;
    QRadioButton *m_monthlyOn = nullptr;
    QSpinBox *m_monthlyDay = nullptr;
    QRadioButton *m_monthlyOnThe = nullptr;
    QComboBox *m_monthlyOrdinal = nullptr;
    QComboBox *m_monthlyWeekday = nullptr;
    QRadioButton *m_yearlyOn = nullptr;
    QSpinBox *m_yearlyDay = nullptr;
    QComboBox *m_yearlyMonth = nullptr;
    QRadioButton *m_yearlyOnThe = nullptr;
    QComboBox *m_yearlyOrdinal = nullptr;
    QComboBox *m_yearlyWeekday = nullptr;
    QComboBox *m_yearlyMonth2 = nullptr;
};

// The question of the recurring-tasks sheet when start dates fall on
// work-free days: go back (the default), move them to the next working
// time, or leave them out.
class VLRecurringWorkfreeSheet : public VLSheetController
{
public:
    enum Choice { CancelOperation, MoveDates, IgnoreDates };
    VLRecurringWorkfreeSheet(QWidget *window, qsizetype workfreeCount, qsizetype dateCount);
    Choice choice() const;

private:
    QButtonGroup *m_options;
};
