// The panel of the manage-calendars sheet that makes a base calendar: a name
// (proposed free), and either a copy of a calendar of the plan or seven
// weekdays edited with the weekday page's controls on a scratch calendar.
// OK is refused while the name is blank or the weekdays are not valid; the
// panel stays open with the reason beside the field.
#pragma once

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class VLCalendar;
class VLProject;
class VLWorkingTimeWeekdayPage;

class VLNewCalendarPanel : public QDialog
{
public:
    // Made hidden on the sheet; created answers the new calendar (not yet
    // in the plan) once OK is accepted.
    VLNewCalendarPanel(QWidget *sheet, VLProject *project, std::function<void(std::shared_ptr<VLCalendar>)> created);
    ~VLNewCalendarPanel() override;

    // The first name free in the plan: base, else base followed by " 2",
    // " 3" and so on (compared without regard to case).
    static QString uniqueName(const VLProject &project, const QString &base);

    QLineEdit *nameField() const { return m_name; }
    QRadioButton *copyOption() const { return m_copyOption; }
    QRadioButton *newBaseOption() const { return m_newOption; }
    QComboBox *copyPopUp() const { return m_copyPopUp; }
    VLWorkingTimeWeekdayPage *weekdays() const { return m_weekdays; }
    VLCalendar *scratchCalendar() const { return m_scratch.get(); }

    // The panel's check: a name, then the weekdays and their times.
    bool validateWorkingTimes();
    void accept() override;

private:
    bool checkName();
    void optionsChanged();

    VLProject *m_project = nullptr;
    std::function<void(std::shared_ptr<VLCalendar>)> m_created;
    std::shared_ptr<VLCalendar> m_scratch;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_copyOption = nullptr;
    QRadioButton *m_newOption = nullptr;
    QComboBox *m_copyPopUp = nullptr;
    QWidget *m_box = nullptr;
    VLWorkingTimeWeekdayPage *m_weekdays = nullptr;
};
