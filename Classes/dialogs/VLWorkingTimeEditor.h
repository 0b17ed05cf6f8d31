// The working-time editor of the calendar sheets: the weekday page and the
// month page of one calendar behind a tab header. Both edit the calendar in
// place; a page may be left (another tab, another calendar, the sheet's OK)
// only while the times it shows pass their check. The page it opens on is
// the user's choice, kept in the user defaults.
#pragma once

#include "VLDateTime.h"
#include "VLSimpleTabHeaderView.h"

#include <QtWidgets/QWidget>

class QStackedWidget;
class VLCalendar;
class VLWorkingTimeMonthPage;
class VLWorkingTimeWeekdayPage;

class VLWorkingTimeEditor : public QWidget, public VLSimpleTabHeaderViewDelegate
{
public:
    explicit VLWorkingTimeEditor(QWidget *parent = nullptr);
    ~VLWorkingTimeEditor() override;

    VLCalendar *calendar() const { return m_calendar; }
    // Shows the calendar (not owned) on both pages, or none.
    void setCalendar(VLCalendar *calendar);
    void setProjectStart(VLDateTime start);
    // Shows the calendar again after a change made elsewhere (its base).
    void refresh();

    VLSimpleTabHeaderView *tabHeader() const { return m_tabs; }
    VLWorkingTimeWeekdayPage *weekdayPage() const { return m_weekdayPage; }
    VLWorkingTimeMonthPage *monthPage() const { return m_monthPage; }
    // 0 the weekday page, 1 the month page.
    int currentPage() const;
    // Switches when the shown times pass; false otherwise.
    bool showPage(int index);

    // The check of the page shown; a refusal shows at the control at fault.
    bool validateWorkingTimes();

    bool tabHeaderViewShouldSelectTab(VLSimpleTabHeaderView *header, int index) override;
    void tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *header, int index) override;

private:
    VLCalendar *m_calendar = nullptr;
    VLSimpleTabHeaderView *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    VLWorkingTimeWeekdayPage *m_weekdayPage = nullptr;
    VLWorkingTimeMonthPage *m_monthPage = nullptr;
};
