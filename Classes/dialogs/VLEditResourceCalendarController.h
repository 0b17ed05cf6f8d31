// The working-time sheet of one resource: the base calendar of its calendar
// and its own weekdays and days, in the working-time editor. The calendar is
// edited in place behind a copy taken when the sheet opens: Cancel puts it
// back; OK registers one undo step that restores the copy, and the resource
// and the plan recalculate.
#pragma once

#include "VLSheetController.h"

#include <memory>

class QComboBox;
class VLCalendar;
class VLResource;
class VLWorkingTimeEditor;

class VLEditResourceCalendarController : public VLSheetController
{
public:
    // Opens the sheet on the window and returns at once; none without a
    // window, a resource with a calendar in a plan, or while one is open.
    static VLEditResourceCalendarController *runModalSheetWithResource(QWidget *window, VLResource *resource);

    VLResource *resource() const { return m_resource; }
    VLCalendar *currentCalendar() const { return m_calendar; }
    QComboBox *baseCalendarPopUp() const { return m_basePopUp; }
    VLWorkingTimeEditor *editor() const { return m_editor; }

protected:
    bool validateSheet() override;
    void applySheet() override;
    void sheetDidEnd(int code) override;

private:
    VLEditResourceCalendarController(QWidget *window, VLResource *resource);
    void baseCalendarChosen(int index);

    VLResource *m_resource = nullptr;
    std::shared_ptr<VLResource> m_holder;
    VLCalendar *m_calendar = nullptr;
    std::shared_ptr<VLCalendar> m_old;
    QComboBox *m_basePopUp = nullptr;
    VLWorkingTimeEditor *m_editor = nullptr;
};
