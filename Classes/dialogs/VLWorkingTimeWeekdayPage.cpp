#include "VLWorkingTimeWeekdayPage.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDateTexts.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLSharedCalendar.h"
#include "VLSharedColors.h"
#include "VLTimePicker.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString manageCalendarsStrings = QStringLiteral("VLManageCalendars");

QString calendarsText(const char *key)
{
    return VLLocalizedString(manageCalendarsStrings, QString::fromLatin1(key));
}

} // namespace

VLWorkingTimeWeekdayPage::VLWorkingTimeWeekdayPage(QWidget *parent)
    : QWidget(parent)
    , m_fields(this, QStringLiteral("simpleProps"))
{
    setObjectName(QStringLiteral("VLWorkingTimeWeekdayPage"));
    m_description = new QLabel(calendarsText("VLSimplePropsDescription"));
    m_description->setWordWrap(true);
    m_weekdays = new VLWeekdayMatrix;
    m_weekdays->setObjectName(QStringLiteral("simplePropsWeekdays"));
    m_weekdays->setAccessibleName(calendarsText("VLWeekdays"));
    m_weekdays->setAllowsMultipleSelection(true);
    m_weekdays->setDelegate(this);
    m_weekdays->setFocusPolicy(Qt::StrongFocus);
    m_weekdays->setAction([this](VLMatrix *) { initSimpleProps(); });
    m_fields.setWorkfreeHandler([this] { onWorkfreeClicked(); });
    m_fields.setTimeHandler([this](int period, bool to) { onTimeChanged(period, to); });
    m_fields.setResetHandler([this] { onResetClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_description);
    layout->addWidget(m_weekdays, 0, Qt::AlignHCenter);
    layout->addWidget(m_fields.workfreeCheckBox());
    layout->addLayout(m_fields.timesLayout());
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch(1);
    resetRow->addWidget(m_fields.resetButton());
    layout->addLayout(resetRow);
    layout->addStretch(1);
    QWidget *previous = m_weekdays;
    for (QWidget *next : m_fields.focusChain()) {
        setTabOrder(previous, next);
        previous = next;
    }

    initWeekMatrix();
    initSimpleProps();
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(VLCurrentLocaleDidChangedNotification,
        nullptr, [this](const VLNotification &) { localeDidChange(); }, this);
}

VLWorkingTimeWeekdayPage::~VLWorkingTimeWeekdayPage()
{
    VLNotificationCenter::defaultCenter().removeObserver(m_localeObserver);
}

void VLWorkingTimeWeekdayPage::localeDidChange()
{
    m_weekdays->deselectAllCells();
    initWeekMatrix();
    refresh();
}

void VLWorkingTimeWeekdayPage::setCalendar(VLCalendar *calendar)
{
    m_calendar = calendar;
    m_weekdays->deselectAllCells();
    setupWeekMatrix();
    initSimpleProps();
}

qint32 VLWorkingTimeWeekdayPage::dayTypeOfColumn(int column) const
{
    // Column 0 is the locale's first weekday; day types count from Monday.
    const int weekStart = VLSharedCalendar::shared().firstWeekday() - 1;
    const int sundayBased = (weekStart + column) % 7;
    return sundayBased == 0 ? 7 : sundayBased;
}

void VLWorkingTimeWeekdayPage::initWeekMatrix()
{
    const QStringList names = dateTimeFormats().value(VLShortWeekDayNameArrayKey).toStringList();
    const int weekStart = VLSharedCalendar::shared().firstWeekday() - 1;
    for (int column = 0; column < 7; ++column) {
        VLDayCell *cell = m_weekdays->cellAt(0, column);
        const int sundayBased = (weekStart + column) % 7;
        cell->setTitle(sundayBased < names.size() ? names.at(sundayBased) : QString::number(sundayBased));
        cell->setTag(dayTypeOfColumn(column) - 1);
    }
}

VLCalendarWeekday *VLWorkingTimeWeekdayPage::shownWeekday(qint32 dayType) const
{
    return m_calendar ? m_calendar->weekDayWithDayType(dayType) : nullptr;
}

VLCalendarWeekday *VLWorkingTimeWeekdayPage::editedWeekday(qint32 dayType) const
{
    return m_calendar ? VLWorkingTimesFields::ownWeekday(*m_calendar, dayType) : nullptr;
}

void VLWorkingTimeWeekdayPage::setupWeekMatrix()
{
    for (int column = 0; column < 7; ++column) {
        VLDayCell *cell = m_weekdays->cellAt(0, column);
        VLCalendarWeekday *day = editedWeekday(dayTypeOfColumn(column));
        const bool edited = m_showsEditedMarks && day && day->isEdited();
        cell->setEdited(edited);
        cell->setToolTip(edited ? calendarsText("VLWeekdayChanged") : QString());
        cell->setTextColor(day && day->isWorkfree() ? VLWorkfreeDayTextColor() : VLTextColor());
    }
    m_weekdays->update();
}

void VLWorkingTimeWeekdayPage::setShowsEditedMarks(bool shows)
{
    m_showsEditedMarks = shows;
    resetButton()->setVisible(shows);
    setupWeekMatrix();
}

void VLWorkingTimeWeekdayPage::refresh()
{
    setupWeekMatrix();
    initSimpleProps();
}

QList<qint32> VLWorkingTimeWeekdayPage::selectedDayTypes() const
{
    QList<qint32> types;
    for (int index : m_weekdays->selectedIndexes())
        types.append(dayTypeOfColumn(index));
    return types;
}

void VLWorkingTimeWeekdayPage::selectDayTypes(const QList<qint32> &dayTypes)
{
    m_weekdays->deselectAllCells();
    for (int column = 0; column < 7; ++column) {
        if (dayTypes.contains(dayTypeOfColumn(column)))
            m_weekdays->setCellSelected(0, column, true);
    }
    initSimpleProps();
}

void VLWorkingTimeWeekdayPage::ensureSelection()
{
    if (m_weekdays->selectedIndexes().empty())
        m_weekdays->setCellSelected(0, 0, true);
}

void VLWorkingTimeWeekdayPage::initSimpleProps()
{
    if (!m_calendar) {
        m_weekdays->deselectAllCells();
        m_weekdays->setEnabled(false);
        m_fields.showNothing();
        return;
    }
    m_weekdays->setEnabled(true);
    ensureSelection();
    QList<const VLCalendarWeekday *> days;
    bool edited = false;
    for (qint32 type : selectedDayTypes()) {
        if (const VLCalendarWeekday *day = shownWeekday(type))
            days.append(day);
        const VLCalendarWeekday *ownDay = editedWeekday(type);
        edited = edited || (ownDay && ownDay->isEdited());
    }
    m_fields.showDays(days, edited && m_showsEditedMarks);
}

void VLWorkingTimeWeekdayPage::finishChange()
{
    VLWorkingTimesFields::settleCalendar(*m_calendar);
    setupWeekMatrix();
    initSimpleProps();
}

void VLWorkingTimeWeekdayPage::onWorkfreeClicked()
{
    if (!m_calendar)
        return;
    // A click on the mixed state only leaves it: the days stay as they are.
    if (m_fields.isWorkfreeMixed()) {
        m_fields.workfreeCheckBox()->setCheckState(Qt::PartiallyChecked);
        return;
    }
    ensureSelection();
    const bool workfree = m_fields.isWorkfreeChecked();
    VLWorkingTimesFields::editWeekdays(*m_calendar, selectedDayTypes(), [workfree](VLCalendarWeekday &day) {
        day.setIsWorkfree(workfree);
        return true;
    });
    finishChange();
}

void VLWorkingTimeWeekdayPage::onTimeChanged(int period, bool to)
{
    if (!m_calendar)
        return;
    ensureSelection();
    const int value = m_fields.storedValue(period, to);
    if (VLWorkingTimesFields::editWeekdays(*m_calendar, selectedDayTypes(), [period, to, value](VLCalendarWeekday &day) {
            return VLWorkingTimesFields::applyTime(day, period, to, value);
        }))
        finishChange();
}

void VLWorkingTimeWeekdayPage::onResetClicked()
{
    if (!m_calendar)
        return;
    ensureSelection();
    VLWorkingTimesFields::editWeekdays(*m_calendar, selectedDayTypes(), [](VLCalendarWeekday &day) {
        day.reset();
        return true;
    });
    finishChange();
    if (fromPicker(0)->isEnabled())
        fromPicker(0)->setFocus(Qt::OtherFocusReason);
    else
        workfreeCheckBox()->setFocus(Qt::OtherFocusReason);
}

std::optional<VLWorkingTimeRefusal> VLWorkingTimeWeekdayPage::workingTimesRefusal() const
{
    bool allWorkfree = m_calendar != nullptr;
    for (qint32 type = 1; type <= 7 && m_calendar; ++type) {
        VLCalendarWeekday *day = shownWeekday(type);
        if (!day || day->isWorkingDay())
            allWorkfree = false;
    }
    return m_fields.refusal(allWorkfree, m_calendar && !m_weekdays->selectedIndexes().empty());
}

bool VLWorkingTimeWeekdayPage::validateWorkingTimes()
{
    if (m_precondition && !m_precondition())
        return false;
    // A time still being typed counts.
    m_fields.commitEditing();
    const std::optional<VLWorkingTimeRefusal> refusal = workingTimesRefusal();
    return VLWorkingTimesFields::showRefusal(refusal, refusal ? m_fields.controlFor(*refusal, m_weekdays) : nullptr);
}

std::optional<bool> VLWorkingTimeWeekdayPage::matrixShouldChangeSelection(VLDayMatrix *, QMouseEvent *)
{
    return validateWorkingTimes();
}
