#include "VLWorkingTimesFields.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLTimePicker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QString workingTimesFieldsText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLManageCalendars"), QString::fromLatin1(key));
}

} // namespace

VLWorkingTimesFields::VLWorkingTimesFields(QWidget *parent, const QString &prefix)
{
    m_workfree = new QCheckBox(workingTimesFieldsText("VLWorkfreeLabel"), parent);
    m_workfree->setObjectName(prefix + QStringLiteral("WorkfreeCheckBox"));
    QObject::connect(m_workfree, &QCheckBox::clicked, m_workfree, [this] {
        if (m_onWorkfree)
            m_onWorkfree();
    });

    m_times = new QGridLayout;
    m_times->setHorizontalSpacing(8);
    m_times->setVerticalSpacing(6);
    m_times->addWidget(new QLabel(workingTimesFieldsText("VLWorkingTimesLabel"), parent), 0, 0, 1, 3);
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        for (const bool to : { false, true }) {
            auto *picker = new VLTimePicker(parent);
            picker->setObjectName(prefix + QStringLiteral("Shift%1%2").arg(k + 1).arg(to ? "To" : "From"));
            picker->setAccessibleName(workingTimesFieldsText(to ? "VLPeriodTo" : "VLPeriodFrom").arg(k + 1));
            // Room for the longest time of the locale ("12:00 PM").
            picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("00:00 MM")) + 24);
            picker->setValueChangedHandler([this, k, to] {
                if (!m_showing && m_onTime)
                    m_onTime(k, to);
            });
            // Typing closes the reason of an earlier refusal.
            QObject::connect(picker, &QLineEdit::textEdited, picker, [] { VLErrorPopover::closePopover(); });
            (to ? m_to : m_from)[k] = picker;
        }
        m_times->addWidget(m_from[k], k + 1, 0);
        m_times->addWidget(new QLabel(workingTimesFieldsText("VLPeriodDash"), parent), k + 1, 1);
        m_times->addWidget(m_to[k], k + 1, 2);
    }
    m_reset = new QPushButton(workingTimesFieldsText("Reset"), parent);
    m_reset->setObjectName(prefix + QStringLiteral("ResetButton"));
    m_reset->setAutoDefault(false);
    QObject::connect(m_reset, &QPushButton::clicked, m_reset, [this] {
        if (m_onReset)
            m_onReset();
    });
}

QList<QWidget *> VLWorkingTimesFields::focusChain() const
{
    QList<QWidget *> chain { m_workfree };
    for (int k = 0; k < VLWorkingPeriodCount; ++k)
        chain << m_from[k] << m_to[k];
    chain << m_reset;
    return chain;
}

void VLWorkingTimesFields::showNothing()
{
    m_showing = true;
    m_workfree->setTristate(false);
    m_workfree->setCheckState(Qt::Unchecked);
    m_workfree->setEnabled(false);
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        for (VLTimePicker *picker : { m_from[k], m_to[k] }) {
            picker->setIsMultiple(false);
            picker->setObjectValue(QVariant());
            picker->setEnabled(false);
        }
    }
    m_reset->setEnabled(false);
    m_showing = false;
}

void VLWorkingTimesFields::showDays(const QList<const VLCalendarWeekday *> &days, bool edited)
{
    if (days.isEmpty()) {
        showNothing();
        return;
    }
    m_showing = true;
    m_workfree->setEnabled(true);
    m_workfree->setTristate(false);
    const VLCalendarWeekday *first = days.constFirst();
    int workfree = first->isWorkingDay() ? 0 : 1;
    bool fromMultiple[VLWorkingPeriodCount] = {};
    bool toMultiple[VLWorkingPeriodCount] = {};
    for (const VLCalendarWeekday *day : days) {
        if ((day->isWorkingDay() ? 0 : 1) != workfree)
            workfree = -1;
        for (int k = 0; k < VLWorkingPeriodCount; ++k) {
            fromMultiple[k] = fromMultiple[k] || day->fromTimeAtIndex(k) != first->fromTimeAtIndex(k);
            toMultiple[k] = toMultiple[k] || day->toTimeAtIndex(k) != first->toTimeAtIndex(k);
        }
    }
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        for (const bool isTo : { false, true }) {
            VLTimePicker *picker = isTo ? m_to[k] : m_from[k];
            const bool multiple = isTo ? toMultiple[k] : fromMultiple[k];
            const int value = isTo ? first->toTimeAtIndex(k) : first->fromTimeAtIndex(k);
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

bool VLWorkingTimesFields::isWorkfreeMixed() const
{
    return m_workfree->isTristate();
}

bool VLWorkingTimesFields::isWorkfreeChecked() const
{
    return m_workfree->checkState() == Qt::Checked;
}

int VLWorkingTimesFields::storedValue(int period, bool to) const
{
    const VLTimePicker *picker = to ? m_to[period] : m_from[period];
    int value = picker->objectValue().isValid() ? picker->intValue() : -1;
    if (to && value == 0)
        value = 1440;
    return value;
}

bool VLWorkingTimesFields::applyTime(VLCalendarWeekday &day, int period, bool to, int value)
{
    const int current = to ? day.toTimeAtIndex(period) : day.fromTimeAtIndex(period);
    if (current == value)
        return false;
    if (to)
        day.setToTime(value, period);
    else
        day.setFromTime(value, period);
    const int from = day.fromTimeAtIndex(period);
    if (day.toTimeAtIndex(period) < from)
        day.setToTime(from, period);
    return true;
}

VLCalendarWeekday *VLWorkingTimesFields::ownWeekday(const VLCalendar &calendar, qint32 dayType)
{
    if (calendar.isBaseCalendar())
        return calendar.weekDayWithDayType(dayType);
    const VLCalendarWeekdayList &own = calendar.resourceWeekDays();
    return dayType >= 1 && dayType <= own.size() ? own.at(dayType - 1).get() : nullptr;
}

bool VLWorkingTimesFields::editWeekdays(
    VLCalendar &calendar, const QList<qint32> &dayTypes, const std::function<bool(VLCalendarWeekday &)> &change)
{
    bool changed = false;
    for (qint32 type : dayTypes) {
        VLCalendarWeekday *day = ownWeekday(calendar, type);
        if (!day || !change(*day))
            continue;
        const VLCalendarWeekday *standard = calendar.standartWeekDayOfDayType(day->dayType());
        day->setIsEdited(standard ? !day->areWorkingTimesEqual(*standard) : true);
        changed = true;
    }
    return changed;
}

void VLWorkingTimesFields::settleCalendar(VLCalendar &calendar)
{
    if (calendar.isBaseCalendar())
        calendar.updateSummaries();
    else if (calendar.baseCalendar())
        calendar.mergeCalendar(calendar.baseCalendar());
}

void VLWorkingTimesFields::commitEditing()
{
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        m_from[k]->commitEditing();
        m_to[k]->commitEditing();
    }
}

std::optional<VLWorkingTimeRefusal> VLWorkingTimesFields::refusal(bool allWeekdaysWorkfree, bool anyDaySelected) const
{
    VLWorkingTimesShown shown;
    shown.allWeekdaysWorkfree = allWeekdaysWorkfree;
    shown.checkTimes = anyDaySelected && m_workfree->checkState() == Qt::Unchecked;
    for (int k = 0; k < VLWorkingPeriodCount; ++k) {
        if (m_from[k]->objectValue().isValid())
            shown.from[k] = m_from[k]->intValue();
        if (m_to[k]->objectValue().isValid())
            shown.to[k] = m_to[k]->intValue();
    }
    return ::validateWorkingTimes(shown);
}

QWidget *VLWorkingTimesFields::controlFor(const VLWorkingTimeRefusal &refusal, QWidget *fallback) const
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
    return fallback;
}

bool VLWorkingTimesFields::showRefusal(const std::optional<VLWorkingTimeRefusal> &refusal, QWidget *control)
{
    if (!refusal) {
        VLErrorPopover::closePopover();
        return true;
    }
    control->setFocus(Qt::OtherFocusReason);
    VLErrorPopover::showRelativeToRect(
        control->rect(), control, VLLocalizedString(QStringLiteral("VLErrorStrings"), refusal->messageKey));
    QApplication::beep();
    return false;
}
