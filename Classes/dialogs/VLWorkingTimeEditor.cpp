#include "VLWorkingTimeEditor.h"

#include "VLDayMatrix.h"
#include "VLLocalizedString.h"
#include "VLUserDefaults.h"
#include "VLWorkingTimeMonthPage.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

VLWorkingTimeEditor::VLWorkingTimeEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLWorkingTimeEditor"));
    m_tabs = new VLSimpleTabHeaderView(this);
    m_tabs->setObjectName(QStringLiteral("tabView"));
    m_tabs->setAccessibleName(VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLEditorPages")));
    m_tabs->addButtonWithTitle(VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLSimplePropsTitle")));
    m_tabs->addButtonWithTitle(VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLAdvancedPropsTitle")));
    m_tabs->setDrawSeparatorAsGradient(false);
    m_tabs->setDelegate(this);
    m_weekdayPage = new VLWorkingTimeWeekdayPage;
    m_monthPage = new VLWorkingTimeMonthPage;
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_weekdayPage);
    m_pages->addWidget(m_monthPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pages, 1);
    setTabOrder(m_tabs, m_weekdayPage->weekdayMatrix());

    const int start = VLUserDefaults::standardUserDefaults().boolForKey(VLWorkingTimeMonthPage::startsEditorKey()) ? 1 : 0;
    m_tabs->setSelectedButton(start);
    m_pages->setCurrentIndex(start);
}

VLWorkingTimeEditor::~VLWorkingTimeEditor() = default;

void VLWorkingTimeEditor::setCalendar(VLCalendar *calendar)
{
    m_calendar = calendar;
    m_weekdayPage->setCalendar(calendar);
    m_monthPage->setCalendar(calendar);
}

void VLWorkingTimeEditor::setProjectStart(VLDateTime start)
{
    m_monthPage->setProjectStart(start);
}

void VLWorkingTimeEditor::refresh()
{
    m_weekdayPage->weekdayMatrix()->deselectAllCells();
    m_weekdayPage->refresh();
    m_monthPage->setCalendar(m_calendar);
}

int VLWorkingTimeEditor::currentPage() const
{
    return m_pages->currentIndex();
}

bool VLWorkingTimeEditor::showPage(int index)
{
    if (index == currentPage())
        return true;
    if (!validateWorkingTimes())
        return false;
    m_tabs->setSelectedButton(index);
    tabHeaderViewDidSelectTab(m_tabs, index);
    return true;
}

bool VLWorkingTimeEditor::validateWorkingTimes()
{
    return currentPage() == 0 ? m_weekdayPage->validateWorkingTimes() : m_monthPage->validateWorkingTimes();
}

bool VLWorkingTimeEditor::tabHeaderViewShouldSelectTab(VLSimpleTabHeaderView *, int index)
{
    return index == currentPage() || validateWorkingTimes();
}

void VLWorkingTimeEditor::tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int index)
{
    m_pages->setCurrentIndex(index);
    // The page shown starts without a choice of days, the first weekday shown.
    if (index == 0) {
        m_weekdayPage->weekdayMatrix()->deselectAllCells();
        m_weekdayPage->refresh();
        m_weekdayPage->weekdayMatrix()->setFocus(Qt::OtherFocusReason);
    } else {
        m_monthPage->setCalendar(m_calendar);
        m_monthPage->weekdayMatrix()->setFocus(Qt::OtherFocusReason);
    }
}
