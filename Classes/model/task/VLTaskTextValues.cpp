// A task's fields as the text the user reads, and back from imported or
// pasted text. Both work on the fields directly: no validation, no undo, no
// notification, no recalculation; the importer wraps its own.
#include "VLTask.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLDateTime.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTaskColumns.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>
#include <optional>

namespace
{

const QString legacyCustomColumnPrefix = QStringLiteral("CustomColumn");

QString taskColumn(const QString &identifier)
{
    QString column = identifier;
    if (column.startsWith(QLatin1String("VLAssignment")))
        column.replace(QLatin1String("VLAssignment"), QLatin1String("VLTask"));
    if (column == VLTaskNameForDisclosure || column == QLatin1String("VLTaskTaskName")
        || column == QLatin1String("VLTaskResourceName"))
        return VLTaskName;
    return column;
}

QString yesNo(bool value)
{
    return localizedStandardString(value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString integerText(qint64 value)
{
    return QLocale().toString(value);
}

QString percentText(qint64 percent)
{
    return integerText(percent) + QLatin1Char('%');
}

// A ratio in whole percent, cut toward zero; one that no integer holds (a
// variance against a base of next to nothing) shows as none.
QString ratioPercentText(double ratio)
{
    const double percent = std::trunc(ratio * 100.0);
    return percentText(std::abs(percent) < 9.0e18 ? qint64(percent) : 0);
}

bool hasLetters(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// ---- Scanning typed text ----

// An optional sign and decimal digits after leading white space; what
// follows is ignored.
bool scanIntegerValue(const QString &text, qint64 *value)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    const qsizetype start = pos;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-'))
        ++pos;
    const qsizetype digitsStart = pos;
    while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9')
        ++pos;
    if (pos == digitsStart)
        return false;
    bool ok = false;
    const qint64 number = QStringView(text).mid(start, pos - start).toLongLong(&ok);
    if (!ok)
        return false;
    *value = number;
    return true;
}

bool scanIntegerInRange(const QString &text, qint64 *value, qint64 minimum, qint64 maximum)
{
    return scanIntegerValue(text, value) && *value >= minimum && *value <= maximum;
}

// "0" and "1", or (for text that is no integer) any piece of the yes-words
// of the supported languages, whatever the case.
bool scanBooleanValue(const QString &text, bool *value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    qint64 number = 0;
    if (scanIntegerValue(trimmed, &number)) {
        if (number != 0 && number != 1)
            return false;
        *value = number == 1;
        return true;
    }
    static const QString yesWords = QStringLiteral("Yes Ja Si Oui S\u00ec \u662f\u7684");
    if (!yesWords.contains(trimmed, Qt::CaseInsensitive))
        return false;
    *value = true;
    return true;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The whole text read by the formatter, which need not be strict about
// separators, spacing or the case of names.
std::optional<VLDateTime> readLeniently(const VLICUDateFormat &formatter, const QString &text)
{
    if (!formatter.isValid())
        return std::nullopt;
    std::optional<QDateTime> parsed;
    if (formatter.isLenient()) {
        parsed = formatter.parse(text);
    } else {
        VLICUDateFormat lenient(formatter);
        lenient.setLenient(true);
        parsed = lenient.parse(text);
    }
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    const VLDateTime date = VLDateTimeFromDate(*parsed);
    if (date == nullDate)
        return std::nullopt;
    return date;
}

// The date fields of a pattern: up to its last field before the first time
// field, without the separators and literals that led to the time.
QString datePartOfPattern(const QString &pattern)
{
    static const QString timeFields = QStringLiteral("HhKkmsSaBb");
    bool quoted = false;
    qsizetype dateEnd = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted || !isAsciiLetter(c))
            continue;
        if (timeFields.contains(c))
            return pattern.left(dateEnd);
        dateEnd = i + 1;
    }
    return pattern;
}

// A date with its time of day, else the date alone taking the given time.
std::optional<VLDateTime> readWithPattern(const VLICUDateFormat &formatter, const QString &text, qint64 minutesOfDay)
{
    if (const std::optional<VLDateTime> date = readLeniently(formatter, text))
        return date;
    const QString datePart = datePartOfPattern(formatter.pattern());
    if (datePart.isEmpty() || datePart == formatter.pattern())
        return std::nullopt;
    VLICUDateFormat dateOnly(formatter);
    dateOnly.setPattern(datePart);
    if (const std::optional<VLDateTime> date = readLeniently(dateOnly, text))
        return *date + minutesOfDay;
    return std::nullopt;
}

// The format is either a "%" directive text or a platform date pattern (the
// locale's formats hold the latter). A date-only text (10 characters at most
// in the first case, the pattern's date part in the second) takes the given
// time of day.
bool scanDateTimeValue(const QString &text, const QString &format, VLDateTime *date, qint64 minutesOfDay)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (!format.contains(QLatin1Char('%'))) {
        const std::optional<VLDateTime> read = readWithPattern(VLICUDateFormat(format), trimmed, minutesOfDay);
        if (!read)
            return false;
        *date = *read;
        return true;
    }
    const QVariantMap formats = dateTimeFormats();
    VLDateTime read = dateTimeFromString(trimmed, format, &formats);
    if (read == nullDate)
        return false;
    if (trimmed.size() <= 10)
        read += minutesOfDay;
    *date = read;
    return true;
}

// Text that the task showed reads back with the formatters that wrote it:
// the one the project shows dates with first, then the other, so that a
// date typed with or without its time is read either way.
bool scanDisplayedDateValue(const VLPlanServices &project, const QString &text, VLDateTime *date, qint64 minutesOfDay)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    VLICUDateFormat *const withTime = project.formatters().sharedLongDateFormatter();
    VLICUDateFormat *const withoutTime = project.formatters().sharedShortDateFormatter();
    const bool timeFirst = project.options().datesHaveTime();
    for (VLICUDateFormat *formatter : { timeFirst ? withTime : withoutTime, timeFirst ? withoutTime : withTime }) {
        if (!formatter)
            continue;
        if (const std::optional<VLDateTime> read = readLeniently(*formatter, trimmed)) {
            *date = formatter == withoutTime ? *read + minutesOfDay : *read;
            return true;
        }
    }
    return false;
}

// ---- Column groups ----

const QStringList &dateColumns()
{
    static const QStringList columns { VLTaskStart, VLTaskActualStart, VLTaskBaseStart, VLTaskFinish,
        VLTaskActualFinish, VLTaskBaseFinish, VLTaskEarlyStart, VLTaskEarlyFinish, VLTaskLateStart, VLTaskLateFinish,
        VLTaskConstraintDate };
    return columns;
}

const QStringList &workColumns()
{
    static const QStringList columns { VLTaskWork, VLTaskActualWork, VLTaskBaseWork, VLTaskRemainingWork,
        VLTaskRegularWork, VLTaskOvertimeWork, VLTaskActualOvertimeWork, VLTaskRemainingOvertimeWork,
        VLTaskWorkVariance };
    return columns;
}

const QStringList &moneyColumns()
{
    static const QStringList columns { VLTaskCost, VLTaskActualCost, VLTaskBaseCost, VLTaskRemainingCost,
        VLTaskOvertimeCost, VLTaskActualOvertimeCost, VLTaskRemainingOvertimeCost, VLTaskFixedCost, VLTaskCostVariance,
        VLTaskACWP, VLTaskBCWP, VLTaskBCWS, VLTaskCV, VLTaskEAC, VLTaskSV, VLTaskVAC };
    return columns;
}

const QStringList &flagColumns()
{
    static const QStringList columns { VLTaskResumeValid, VLTaskEffortDriven, VLTaskOverAllocated, VLTaskEstimated,
        VLTaskMilestone, VLTaskSummary, VLTaskCritical, VLTaskIsExpanded, VLTaskHideBar, VLTaskDrawRollup };
    return columns;
}

const QStringList &varianceAndSlackColumns()
{
    static const QStringList columns { VLTaskStartVariance, VLTaskFinishVariance, VLTaskDurationVariance,
        VLTaskStartSlack, VLTaskFinishSlack, VLTaskFreeSlack, VLTaskTotalSlack };
    return columns;
}

// The text of a value as the platform describes it.
QString descriptionText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString("");
    if (value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList) {
        QStringList parts;
        for (const QVariant &element : value.toList())
            parts.append(descriptionText(element));
        return QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    return value.toString();
}

} // namespace

QString VLTask::stringValueForColumn(const QString &identifier, const QVariantMap &) const
{
    const QString column = taskColumn(identifier);
    const QString empty("");
    if (column == VLTaskGuid)
        return guid();
    if (column == VLTaskId || column == VLEntryIdColumn)
        return integerText(m_ID);
    if (column == VLTaskUid)
        return integerText(m_UID);
    if (m_isNull)
        return empty;

    const auto dateText = [this, &empty](VLDateTime date) {
        if (date == nullDate || !m_project)
            return empty;
        VLICUDateFormat *formatter
            = m_project->options().datesHaveTime() ? m_project->formatters().sharedLongDateFormatter() : m_project->formatters().sharedShortDateFormatter();
        return formatter ? formatter->format(dateFromVLDateTime(date)) : empty;
    };
    const auto moneyText = [this](double value) {
        if (m_project && m_project->formatters().sharedCurrencyFormatter())
            return m_project->formatters().sharedCurrencyFormatter()->format(value);
        return QLocale().toString(value, 'f', 2);
    };
    const auto decimalText = [this](double value) {
        if (m_project && m_project->formatters().sharedDezimalNumberFormatter())
            return m_project->formatters().sharedDezimalNumberFormatter()->format(value);
        return QLocale().toString(value);
    };
    const auto durationText
        = [this](qint64 minutes) { return durationStringValue(minutes, m_durationFormat, m_project); };
    const auto orEmpty = [&empty](const QString &text) { return text.isNull() ? empty : text; };

    if (column == VLTaskName)
        return m_name;
    if (column == VLTaskType)
        return localizedTaskTypeString();
    if (column == VLTaskCreateDate)
        return dateText(m_createDate);
    if (column == VLTaskContact)
        return orEmpty(rareValues().contact);
    if (column == VLTaskOutlineNumber)
        return orEmpty(m_outlineNumber);
    if (column == VLTaskWBSCode)
        return orEmpty(m_wbsCode);
    if (column == VLTaskPredecessors)
        return orEmpty(predecessors());
    if (column == VLTaskSuccessors)
        return orEmpty(successors());
    if (column == VLTaskResourceNames)
        return orEmpty(resourceNames());
    if (column == VLTaskOutlineLevel)
        return integerText(m_outlineLevel);
    if (column == VLTaskPriority)
        return QString::number(m_priority);
    // Dates, work, costs, variances and slacks are the column values read
    // by valueForColumn(), shown as text.
    if (dateColumns().contains(column))
        return dateText(dateOfColumnValue(valueForColumn(column)));
    if (column == VLTaskDuration)
        return integerText(m_duration);
    if (column == VLTaskActualDuration)
        return integerText(m_actualDuration);
    if (column == VLTaskBaseDuration)
        return integerText(baseDuration());
    if (column == VLTaskDurationString)
        return durationText(m_duration);
    if (column == VLTaskActualDurationString)
        return durationText(m_actualDuration);
    if (column == VLTaskBaseDurationString)
        return durationStringValue(baseDuration(), baseDurationFormat(), m_project);
    if (workColumns().contains(column))
        return valueForColumn(column).toString();
    if (moneyColumns().contains(column))
        return moneyText(valueForColumn(column).toDouble());
    if (column == VLTaskCPI)
        return decimalText(cpi());
    if (column == VLTaskSPI)
        return decimalText(spi());
    if (column == VLTaskTCPI)
        return decimalText(tcpi());
    if (column == VLTaskCVPercent)
        return ratioPercentText(cvPercent());
    if (column == VLTaskSVPercent)
        return ratioPercentText(svPercent());
    if (column == VLTaskFixedCostAccrual)
        return localizedCostAccrualString();
    if (column == VLTaskConstraintType)
        return localizedConstraintTypeString();
    if (flagColumns().contains(column)) {
        const bool flag = column == VLTaskResumeValid ? m_resumeValid
            : column == VLTaskEffortDriven            ? m_effortDriven
            : column == VLTaskOverAllocated           ? overAllocated()
            : column == VLTaskEstimated               ? estimated()
            : column == VLTaskMilestone               ? m_milestone
            : column == VLTaskSummary                 ? m_summary
            : column == VLTaskCritical                ? critical()
            : column == VLTaskIsExpanded              ? m_isExpanded
            : column == VLTaskHideBar                 ? m_hideBar
                                                      : m_drawRollup;
        return yesNo(flag);
    }
    if (varianceAndSlackColumns().contains(column))
        return valueForColumn(column).toString();
    if (column == VLTaskPercentComplete)
        return percentText(m_percentComplete);
    if (column == VLTaskPercentWorkComplete)
        return percentText(m_percentWorkComplete);
    if (column == VLTaskCalendar) {
        const VLCalendar *own = calendar();
        return own ? orEmpty(own->name()) : empty;
    }
    if (column == VLTaskNotes)
        return notes();
    if (column == VLTaskCalendarDays)
        return integerText((stripTime(m_finish) - stripTime(m_start) + 1440) / 1440);
    if (column.startsWith(legacyCustomColumnPrefix))
        return descriptionText(customColumnValueForKey(column));
    if (column.startsWith(VLTaskCustomColumnPrefix)) {
        const qint32 cellType = m_project ? m_project->customColumnCellType(column) : -1;
        const QVariant stored = customColumnValueForKey(column);
        if (cellType < 0 || !stored.isValid() || stored.isNull())
            return empty;
        switch (static_cast<VLCustomColumnCellType>(cellType)) {
        case VLCustomColumnCellType::Text:
            return stored.toString();
        case VLCustomColumnCellType::Date:
            return dateText(stored.metaType().id() == QMetaType::QDateTime ? VLDateTimeFromDate(stored.toDateTime())
                                                                           : VLDateTime(stored.toLongLong()));
        case VLCustomColumnCellType::Duration:
            if (stored.metaType().id() == QMetaType::QString)
                return stored.toString();
            return durationText(stored.toLongLong());
        case VLCustomColumnCellType::Currency:
            return moneyText(stored.toDouble());
        case VLCustomColumnCellType::Number:
            return decimalText(stored.toDouble());
        case VLCustomColumnCellType::YesNo:
            return yesNo(stored.toBool());
        default:
            return empty;
        }
    }
    return empty;
}

bool VLTask::setStringValue(const QString &text, const QString &identifier, const QVariantMap &options)
{
    const QString column = taskColumn(identifier);
    const bool importedFormat = options.contains(VLLongDateFormatStringKey);
    const QString dateFormat = importedFormat ? options.value(VLLongDateFormatStringKey).toString()
                                              : dateTimeFormats().value(VLLongDateFormatStringKey).toString();
    // Without the format of an imported file, the text is what the task
    // shows: read it as the project's formatters write it, else in the
    // locale's own format.
    // A date the files the plan is saved to could not read back is none.
    const auto scanDate = [this, &text, &dateFormat, importedFormat](VLDateTime *date, qint64 minutesOfDay) {
        VLDateTime read = nullDate;
        if (!(!importedFormat && m_project && scanDisplayedDateValue(*m_project, text, &read, minutesOfDay))
            && !scanDateTimeValue(text, dateFormat, &read, minutesOfDay))
            return false;
        if (!VLIsAcceptableDate(read, nullptr))
            return false;
        *date = read;
        return true;
    };
    // The time of day a date-only text takes: the column's default date's,
    // else (for the baseline dates, which have none) the task's own start's
    // or finish's.
    const auto timeOfDayFor = [this](const QString &dateColumn) {
        VLDateTime reference = defaultDateForColumn(dateColumn);
        if (reference == nullDate) {
            const bool finishSide
                = dateColumn == VLTaskFinish || dateColumn == VLTaskActualFinish || dateColumn == VLTaskBaseFinish;
            reference = finishSide ? m_finish : m_start;
        }
        return reference == nullDate ? qint64(0) : minutesSinceMidnight(reference);
    };

    if (column == VLTaskGuid || column == VLTaskId || column == VLTaskUid || column == VLEntryIdColumn)
        return false;
    if (column == VLTaskName) {
        setName(text);
        return true;
    }
    if (column == VLTaskType) {
        qint64 type = 0;
        if (!taskTypeFromString(text, &type)
            && !scanIntegerInRange(text, &type, qint64(VLTaskKind::FixedUnits), qint64(VLTaskKind::FixedWork)))
            return false;
        setTaskType(static_cast<VLTaskKind>(type));
        return true;
    }
    if (column == VLTaskCreateDate || column == VLTaskConstraintDate) {
        VLDateTime date = nullDate;
        if (!scanDate(&date, 0))
            return false;
        if (column == VLTaskCreateDate)
            m_createDate = date;
        else
            setConstraintDate(date);
        return true;
    }
    if (column == VLTaskContact) {
        setContact(text);
        return true;
    }
    if (column == VLTaskOutlineLevel || column == VLTaskPriority) {
        qint64 value = 0;
        if (!scanIntegerValue(text, &value))
            return false;
        if (column == VLTaskOutlineLevel) {
            m_outlineLevel = value;
            return true;
        }
        if (value < 0 || value > VLMaximumPriority)
            return false;
        setPriority(value);
        return true;
    }
    if (column == VLTaskStart) {
        VLDateTime date = nullDate;
        if (!scanDate(&date, timeOfDayFor(VLTaskStart)) || !finishStaysInRange(date, m_duration, durationEnumerated()))
            return false;
        setStart(date);
        setConstraintDate(date);
        setConstraintType(VLConstraintType::MustStartOn);
        return true;
    }
    if (column == VLTaskActualStart || column == VLTaskBaseStart || column == VLTaskFinish
        || column == VLTaskActualFinish || column == VLTaskBaseFinish) {
        VLDateTime date = nullDate;
        if (!scanDate(&date, timeOfDayFor(column)))
            return false;
        if (column == VLTaskActualStart)
            setActualStart(date);
        else if (column == VLTaskBaseStart)
            setBaseStart(date);
        else if (column == VLTaskFinish)
            setFinish(date);
        else if (column == VLTaskActualFinish)
            setActualFinish(date);
        else
            setBaseFinish(date);
        return true;
    }
    const bool isDuration = column == VLTaskDuration || column == VLTaskDurationString;
    const bool isActualDuration = column == VLTaskActualDuration || column == VLTaskActualDurationString;
    const bool isBaseDuration = column == VLTaskBaseDuration || column == VLTaskBaseDurationString;
    if (isDuration || isActualDuration || isBaseDuration) {
        if (!isDurationText(text))
            return false;
        // A bare number counts minutes; no duration is negative or longer
        // than a plan holds.
        VLDurationFormat format = VLDurationFormat::Minutes;
        const double exactMinutes = durationMinutesFromStringValue(text, &format, m_project);
        if (!(exactMinutes >= 0.0 && exactMinutes <= VLMaximumMinutes))
            return false;
        const qint64 minutes = VLWholeMinutes(exactMinutes);
        if (isDuration && !finishStaysInRange(m_start, minutes, isEnumeratedDurationFormat(format)))
            return false;
        if (isActualDuration) {
            setActualDuration(minutes);
        } else if (isBaseDuration) {
            setBaseDuration(minutes);
        } else {
            if (minutes != m_duration)
                setDuration(minutes);
            if (format != m_durationFormat)
                setDurationFormat(format);
            durationDidChange();
        }
        return true;
    }
    if (column == VLTaskWork || column == VLTaskActualWork || column == VLTaskBaseWork) {
        double work = 0;
        if (!hasLetters(text)) {
            if (!VLTask::scanLeadingNumber(text, &work))
                return false;
        } else {
            // Letters without a number would read as one unit of work.
            double number = 0;
            if (!VLTask::scanLeadingNumber(text, &number))
                return false;
            work = workFromStringValue(text, m_project);
        }
        // Work is never negative nor more than a plan holds.
        if (!(work >= 0.0 && work <= VLMaximumWork))
            return false;
        if (column == VLTaskWork)
            setWork(work);
        else if (column == VLTaskActualWork)
            setActualWork(work);
        else
            setBaseWork(work);
        return true;
    }
    if (column == VLTaskBaseCost || column == VLTaskFixedCost) {
        double cost = 0;
        if (!VLTask::scanLeadingNumber(text, &cost) || std::abs(cost) > VLMaximumAmount)
            return false;
        if (column == VLTaskBaseCost)
            setBaseCost(cost);
        else
            setFixedCost(cost);
        return true;
    }
    if (column == VLTaskFixedCostAccrual) {
        qint64 accrual = 0;
        if (!costAccrualFromString(text, &accrual)
            && !scanIntegerInRange(text, &accrual, qint64(VLCostAccrual::Start), qint64(VLCostAccrual::End)))
            return false;
        setFixedCostAccrual(static_cast<VLCostAccrual>(accrual));
        return true;
    }
    if (column == VLTaskEffortDriven || column == VLTaskEstimated || column == VLTaskMilestone
        || column == VLTaskIgnoreResourceCalendar || column == VLTaskHideBar || column == VLTaskDrawRollup) {
        bool flag = false;
        if (!scanBooleanValue(text, &flag))
            return false;
        if (column == VLTaskEffortDriven)
            setEffortDriven(flag);
        else if (column == VLTaskEstimated)
            setEstimated(flag);
        else if (column == VLTaskMilestone)
            setMilestone(flag);
        else if (column == VLTaskIgnoreResourceCalendar)
            setIgnoreResourceCalendar(flag);
        else if (column == VLTaskHideBar)
            setHideBar(flag);
        else
            setDrawRollup(flag);
        return true;
    }
    if (column == VLTaskPercentComplete || column == VLTaskPercentWorkComplete) {
        // Whole percent; anything outside 0 to 100 is no percentage.
        qint64 percent = 0;
        if (!scanIntegerInRange(text, &percent, 0, 100))
            return false;
        if (column == VLTaskPercentComplete)
            setPercentComplete(percent);
        else
            setPercentWorkComplete(percent);
        return true;
    }
    if (column == VLTaskConstraintType) {
        qint32 type = 0;
        qint64 number = 0;
        if (!constraintTypeFromString(text, &type)) {
            if (!scanIntegerInRange(text, &number, qint64(VLConstraintType::AsSoonAsPossible),
                    qint64(VLConstraintType::FinishNoLaterThan)))
                return false;
            type = qint32(number);
        }
        setConstraintType(static_cast<VLConstraintType>(type));
        return true;
    }
    if (column == VLTaskNotes) {
        setNotes(text);
        return true;
    }
    if (column.startsWith(legacyCustomColumnPrefix)) {
        // Stored (or removed when empty), but not counted as a recognised column.
        setCustomColumnValue(text.isEmpty() ? QVariant() : QVariant(text), column);
        return false;
    }
    return false;
}
