#include "VLSplitTaskSheetController.h"

#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLLocalizedString.h"
#include "VLPlanOptions.h"
#include "VLPlanServices.h"
#include "VLSheetDateText.h"
#include "VLTask.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

namespace {

constexpr qint64 splitMinutesPerDayOfCalendar = 1440;

qint64 splitMinutesPerDay(const VLTask *task)
{
    const VLPlanServices *project = task->project();
    return project ? project->options().minutesPerDay() : 480;
}

QString splitError(const char *key)
{
    return VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key));
}

} // namespace

VLSplitTaskSheetController *VLSplitTaskSheetController::runModalSheetWithTask(QWidget *window, VLTask *task)
{
    if (!task || !window)
        return nullptr;
    auto *sheet = new VLSplitTaskSheetController(window, task);
    return beginSheet(sheet) ? sheet : nullptr;
}

std::pair<qint64, qint64> VLSplitTaskSheetController::initialDates(
    qint64 start, qint64 finish, qint64 duration, qint64 minutesPerDay)
{
    if (duration < minutesPerDay)
        return { start + 1, finish - 1 };
    if (duration < 2 * minutesPerDay)
        return { start + 60, start + 120 };
    const qint64 nextDay = stripTime(start) + splitMinutesPerDayOfCalendar;
    return { nextDay + minutesSinceMidnight(start), nextDay + minutesSinceMidnight(finish) };
}

VLSplitTaskSheetController::VLSplitTaskSheetController(QWidget *window, VLTask *task)
    : VLSheetController(window, QStringLiteral("VLSplitTaskSheet"), QStringLiteral("VLSplitTaskSheetStrings"))
    , m_task(task)
    , m_dpFrom(new VLDatePicker)
    , m_dpTo(new VLDatePicker)
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    auto *purpose = new QLabel(localized(QStringLiteral("Purpose")));
    purpose->setWordWrap(true);
    contentLayout()->addWidget(purpose);
    m_dpFrom->setObjectName(QStringLiteral("from"));
    m_dpTo->setObjectName(QStringLiteral("to"));
    QFormLayout *form = formLayout();
    for (const auto &[picker, key] : { std::pair { m_dpFrom, "FromLabel" }, std::pair { m_dpTo, "ToLabel" } }) {
        picker->setShowsTime(true);
        picker->setAccessibleName(localized(QString::fromLatin1(key)));
        form->addRow(localized(QString::fromLatin1(key)), picker);
    }
    const auto [from, to] = initialDates(task->start(), task->finish(), task->duration(), splitMinutesPerDay(task));
    m_dpFrom->setDefaultDate(dateFromVLDateTime(task->start()));
    m_dpTo->setDefaultDate(dateFromVLDateTime(task->finish()));
    m_dpFrom->setObjectValue(dateFromVLDateTime(from));
    m_dpTo->setObjectValue(dateFromVLDateTime(to));
    m_dpFrom->setValueChangedHandler([this] { onFromChanged(); });
    m_dpTo->setValueChangedHandler([this] {
        QString reason;
        if (refusedPicker(&reason) == m_dpTo)
            refuseInput(m_dpTo, reason);
        else
            acceptInput();
    });
    setMinimumWidth(420);
}

QDateTime VLSplitTaskSheetController::fromDate() const
{
    return m_dpFrom->objectValue().toDateTime();
}

QDateTime VLSplitTaskSheetController::toDate() const
{
    return m_dpTo->objectValue().toDateTime();
}

void VLSplitTaskSheetController::onFromChanged()
{
    // The to date follows a from date moved past it, onto the from date's day.
    if (fromDate().isValid() && toDate().isValid()) {
        const qint64 fromDay = stripTime(VLDateTimeFromDate(fromDate()));
        if (VLDateTimeFromDate(toDate()) <= fromDay) {
            const qint64 perDay = splitMinutesPerDay(m_task);
            const qint64 duration = m_task->duration();
            const qint64 to = duration < perDay ? fromDay + 1
                : duration < 2 * perDay           ? fromDay + 120
                                                  : fromDay + minutesSinceMidnight(m_task->finish());
            m_dpTo->setObjectValue(dateFromVLDateTime(to));
        }
    }
    QString reason;
    if (refusedPicker(&reason) == m_dpFrom)
        refuseInput(m_dpFrom, reason);
    else
        acceptInput();
}

QWidget *VLSplitTaskSheetController::refusedPicker(QString *reason) const
{
    const VLPlanServices *project = m_task->project();
    const qint64 start = m_task->start();
    const qint64 finish = m_task->finish();
    const auto refuse = [reason](QWidget *picker, const QString &text) {
        *reason = text;
        return picker;
    };
    for (VLDatePicker *picker : { m_dpFrom, m_dpTo }) {
        const QDateTime date = picker->objectValue().toDateTime();
        if (!date.isValid())
            return refuse(picker, splitError("ValueNotEmpty"));
        const qint64 minutes = VLDateTimeFromDate(date);
        if (minutes == nullDate || minutes == lastDate)
            return refuse(picker, splitError("ValueNotDate"));
    }
    const qint64 from = VLDateTimeFromDate(fromDate());
    const qint64 to = VLDateTimeFromDate(toDate());
    if (from <= start)
        return refuse(m_dpFrom, splitError("ValueGreaterThanValue").arg(VLSheetDateText(project, start)));
    if (to >= finish)
        return refuse(m_dpTo, splitError("ValueSmallerThanValue").arg(VLSheetDateText(project, finish)));
    if (from >= to)
        return refuse(m_dpTo, splitError("ValueGreaterThanValue").arg(VLSheetDateText(project, from)));
    return nullptr;
}

bool VLSplitTaskSheetController::validateSheet()
{
    for (VLDatePicker *picker : { m_dpFrom, m_dpTo }) {
        if (picker->isEditing() && !picker->commitEditing())
            return refuseInput(picker, splitError("ValueNotDate"));
    }
    QString reason;
    QWidget *picker = refusedPicker(&reason);
    return !picker || refuseInput(picker, reason);
}

void VLSplitTaskSheetController::applySheet()
{
    m_task->addSplitFromDate(VLDateTimeFromDate(fromDate()), VLDateTimeFromDate(toDate()));
}
