#include "VLWorkingTimeWeekdayPage.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDateTexts.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLSharedCalendar.h"
#include "VLSharedColors.h"
#include "VLTimePicker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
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

    m_workfree = new QCheckBox(calendarsText("VLWorkfreeLabel"));
    m_workfree->setObjectName(QStringLiteral("simplePropsWorkfreeCheckBox"));
    connect(m_workfree, &QCheckBox::clicked, this, [this] { onWorkfreeClicked(); });

    auto *times = new QGridLayout;
    times->setHorizontalSpacing(8);
    times->setVerticalSpacing(6);
    times->addWidget(new QLabel(calendarsText("VLWorkingTimesLabel")), 0, 0, 1, 3);
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        for (const bool to : { false, true }) {
            auto *picker = new VLTimePicker;
            picker->setObjectName(QStringLiteral("simplePropsShift%1%2").arg(k + 1).arg(to ? "To" : "From"));
            picker->setAccessibleName(calendarsText(to ? "VLPeriodTo" : "VLPeriodFrom").arg(k + 1));
            picker->setValueChangedHandler([this, k, to] { onTimeChanged(k, to); });
            // Typing closes the reason of an earlier refusal.
            connect(picker, &QLineEdit::textEdited, this, [] { VLErrorPopover::closePopover(); });
            (to ? m_to : m_from)[k] = picker;
        }
        times->addWidget(m_from[k], k + 1, 0);
        times->addWidget(new QLabel(calendarsText("VLPeriodDash")), k + 1, 1);
        times->addWidget(m_to[k], k + 1, 2);
    }
    m_reset = new QPushButton(calendarsText("Reset"));
    m_reset->setObjectName(QStringLiteral("simplePropsResetButton"));
    m_reset->setAutoDefault(false);
    connect(m_reset, &QPushButton::clicked, this, [this] { onResetClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_description);
    layout->addWidget(m_weekdays, 0, Qt::AlignHCenter);
    layout->addWidget(m_workfree);
    layout->addLayout(times);
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch(1);
    resetRow->addWidget(m_reset);
    layout->addLayout(resetRow);
    layout->addStretch(1);
    setTabOrder(m_weekdays, m_workfree);
    QWidget *previous = m_workfree;
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        setTabOrder(previous, m_from[k]);
        setTabOrder(m_from[k], m_to[k]);
        previous = m_to[k];
    }
    setTabOrder(previous, m_reset);

    initWeekMatrix();
    initSimpleProps();
}

VLWorkingTimeWeekdayPage::~VLWorkingTimeWeekdayPage() = default;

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
    if (!m_calendar)
        return nullptr;
    if (m_calendar->isBaseCalendar())
        return m_calendar->weekDayWithDayType(dayType);
    const VLCalendarWeekdayList &own = m_calendar->resourceWeekDays();
    return dayType >= 1 && dayType <= own.size() ? own.at(dayType - 1).get() : nullptr;
}

void VLWorkingTimeWeekdayPage::setupWeekMatrix()
{
    for (int column = 0; column < 7; ++column) {
        VLDayCell *cell = m_weekdays->cellAt(0, column);
        VLCalendarWeekday *day = editedWeekday(dayTypeOfColumn(column));
        cell->setEdited(day && day->isEdited());
        cell->setTextColor(day && day->isWorkfree() ? VLWorkfreeDayTextColor() : VLTextColor());
    }
    // The tool tip names the days that differ from the standard week.
    QStringList changed;
    for (int column = 0; column < 7; ++column) {
        if (m_weekdays->cellAt(0, column)->edited())
            changed.append(m_weekdays->cellAt(0, column)->title());
    }
    m_weekdays->setToolTip(
        changed.isEmpty() ? QString() : calendarsText("VLWeekdayChanged") + QLatin1Char(' ') + changed.join(QStringLiteral(", ")));
    m_weekdays->update();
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
    m_showing = true;
    const auto allPickers = [this](auto &&apply) {
        for (int k = 0; k < VLWorkingPeriodCount; ++k) {
            apply(m_from[k]);
            apply(m_to[k]);
        }
    };
    if (!m_calendar) {
        m_weekdays->deselectAllCells();
        m_weekdays->setEnabled(false);
        m_workfree->setTristate(false);
        m_workfree->setCheckState(Qt::Unchecked);
        m_workfree->setEnabled(false);
        allPickers([](VLTimePicker *picker) {
            picker->setIsMultiple(false);
            picker->setObjectValue(QVariant());
            picker->setEnabled(false);
        });
        m_reset->setEnabled(false);
        m_showing = false;
        return;
    }
    m_weekdays->setEnabled(true);
    ensureSelection();
    m_workfree->setEnabled(true);
    m_workfree->setTristate(false);

    const QList<qint32> types = selectedDayTypes();
    int workfree = 0;
    bool edited = false;
    int from[VLWorkingPeriodCount];
    int to[VLWorkingPeriodCount];
    bool fromMultiple[VLWorkingPeriodCount] = {};
    bool toMultiple[VLWorkingPeriodCount] = {};
    bool first = true;
    for (qint32 type : types) {
        VLCalendarWeekday *day = shownWeekday(type);
        VLCalendarWeekday *ownDay = editedWeekday(type);
        if (!day)
            continue;
        const int dayWorkfree = day->isWorkingDay() ? 0 : 1;
        edited = edited || (ownDay && ownDay->isEdited());
        if (first) {
            workfree = dayWorkfree;
            for (int k = 0; k < VLWorkingPeriodCount; ++k) {
                from[k] = day->fromTimeAtIndex(k);
                to[k] = day->toTimeAtIndex(k);
            }
            first = false;
            continue;
        }
        if (dayWorkfree != workfree)
            workfree = -1;
        for (int k = 0; k < VLWorkingPeriodCount; ++k) {
            fromMultiple[k] = fromMultiple[k] || day->fromTimeAtIndex(k) != from[k];
            toMultiple[k] = toMultiple[k] || day->toTimeAtIndex(k) != to[k];
        }
    }
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        for (const bool isTo : { false, true }) {
            VLTimePicker *picker = isTo ? m_to[k] : m_from[k];
            const bool multiple = isTo ? toMultiple[k] : fromMultiple[k];
            const int value = first ? -1 : (isTo ? to[k] : from[k]);
            picker->setEnabled(workfree != 1);
            if (workfree == 1) {
                picker->setIsMultiple(false);
                picker->setObjectValue(QVariant());
            } else if (multiple) {
                picker->setObjectValue(QVariant());
                picker->setIsMultiple(true);
            } else {
                picker->setIsMultiple(false);
                // A midnight end shows as 0:00.
                picker->setObjectValue(value < 0 ? QVariant() : QVariant(qint64(value % 1440)));
            }
        }
    }
    if (workfree == -1) {
        m_workfree->setTristate(true);
        m_workfree->setCheckState(Qt::PartiallyChecked);
    } else {
        m_workfree->setCheckState(workfree == 1 ? Qt::Checked : Qt::Unchecked);
    }
    m_reset->setEnabled(edited);
    m_showing = false;
}

void VLWorkingTimeWeekdayPage::updateEdited(VLCalendarWeekday &day) const
{
    const VLCalendarWeekday *standard = m_calendar->standartWeekDayOfDayType(day.dayType());
    day.setIsEdited(standard ? !day.areWorkingTimesEqual(*standard) : true);
}

void VLWorkingTimeWeekdayPage::finishChange()
{
    if (m_calendar->isBaseCalendar())
        m_calendar->updateSummaries();
    else if (m_calendar->baseCalendar())
        m_calendar->mergeCalendar(m_calendar->baseCalendar());
    setupWeekMatrix();
    initSimpleProps();
}

void VLWorkingTimeWeekdayPage::onWorkfreeClicked()
{
    if (!m_calendar)
        return;
    // A click on the mixed state only leaves it: the days stay as they are.
    if (m_workfree->isTristate()) {
        m_workfree->setCheckState(Qt::PartiallyChecked);
        return;
    }
    ensureSelection();
    const bool workfree = m_workfree->isChecked();
    for (qint32 type : selectedDayTypes()) {
        VLCalendarWeekday *day = editedWeekday(type);
        if (!day)
            continue;
        day->setIsWorkfree(workfree);
        updateEdited(*day);
    }
    finishChange();
}

void VLWorkingTimeWeekdayPage::onTimeChanged(int period, bool to)
{
    if (m_showing || !m_calendar)
        return;
    ensureSelection();
    VLTimePicker *picker = to ? m_to[period] : m_from[period];
    int value = picker->objectValue().isValid() ? picker->intValue() : -1;
    if (to && value == 0)
        value = 1440;
    bool changed = false;
    for (qint32 type : selectedDayTypes()) {
        VLCalendarWeekday *day = editedWeekday(type);
        if (!day)
            continue;
        const int current = to ? day->toTimeAtIndex(period) : day->fromTimeAtIndex(period);
        if (current == value)
            continue;
        if (to)
            day->setToTime(value, period);
        else
            day->setFromTime(value, period);
        // A period never ends before it starts.
        const int from = day->fromTimeAtIndex(period);
        if (day->toTimeAtIndex(period) < from)
            day->setToTime(from, period);
        updateEdited(*day);
        changed = true;
    }
    if (changed)
        finishChange();
}

void VLWorkingTimeWeekdayPage::onResetClicked()
{
    if (!m_calendar)
        return;
    ensureSelection();
    for (qint32 type : selectedDayTypes()) {
        if (VLCalendarWeekday *day = editedWeekday(type)) {
            day->reset();
            day->setIsEdited(false);
        }
    }
    finishChange();
    if (m_from[0]->isEnabled())
        m_from[0]->setFocus(Qt::OtherFocusReason);
    else
        m_workfree->setFocus(Qt::OtherFocusReason);
}

std::optional<VLWorkingTimeRefusal> VLWorkingTimeWeekdayPage::workingTimesRefusal() const
{
    VLWorkingTimesShown shown;
    shown.allWeekdaysWorkfree = m_calendar != nullptr;
    for (qint32 type = 1; type <= 7 && m_calendar; ++type) {
        VLCalendarWeekday *day = shownWeekday(type);
        if (!day || day->isWorkingDay())
            shown.allWeekdaysWorkfree = false;
    }
    shown.checkTimes = m_calendar && !m_weekdays->selectedIndexes().empty() && m_workfree->checkState() == Qt::Unchecked;
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        if (m_from[k]->objectValue().isValid())
            shown.from[k] = m_from[k]->intValue();
        if (m_to[k]->objectValue().isValid())
            shown.to[k] = m_to[k]->intValue();
    }
    return ::validateWorkingTimes(shown);
}

QWidget *VLWorkingTimeWeekdayPage::controlFor(const VLWorkingTimeRefusal &refusal) const
{
    switch (refusal.control) {
    case VLWorkingTimeControl::From:
        return m_from[refusal.period];
    case VLWorkingTimeControl::To:
        return m_to[refusal.period];
    case VLWorkingTimeControl::WorkfreeCheckBox:
        return m_workfree;
    case VLWorkingTimeControl::None:
        break;
    }
    return m_weekdays;
}

bool VLWorkingTimeWeekdayPage::validateWorkingTimes()
{
    // A time still being typed counts.
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        m_from[k]->commitEditing();
        m_to[k]->commitEditing();
    }
    const std::optional<VLWorkingTimeRefusal> refusal = workingTimesRefusal();
    if (!refusal) {
        VLErrorPopover::closePopover();
        return true;
    }
    QWidget *control = controlFor(*refusal);
    control->setFocus(Qt::OtherFocusReason);
    VLErrorPopover::showRelativeToRect(
        control->rect(), control, VLLocalizedString(QStringLiteral("VLErrorStrings"), refusal->messageKey));
    QApplication::beep();
    return false;
}

std::optional<bool> VLWorkingTimeWeekdayPage::matrixShouldChangeSelection(VLDayMatrix *, QMouseEvent *)
{
    return validateWorkingTimes();
}
