// The write side of the task's columns: which fields a user may edit, how a
// proposed value is checked, and how it is written, directly or through the
// validating setter chains and the project's link and assignment commands,
// with its undo record, recalculation and change notification. The handler
// of a write hears exactly once whether the value was finally written.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTaskColumns.h"
#include "VLTaskUndoObject.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"
#include "VLValueChecks.h"
#include "VLWBSMask.h"

#include "VLAssignmentUndoDictionary.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace
{

const QString taskUnitsColumn = QStringLiteral("VLTaskUnits");
const QString assignmentWorkContourColumn = QStringLiteral("VLAssignmentWorkContour");
const QString assignmentCostRateTableColumn = QStringLiteral("VLAssignmentCostRateTable");
const QString undoActionKey = QStringLiteral("VLUndoActionTaskValueChange");

bool isOneOf(const QString &column, std::initializer_list<const QString *> columns)
{
    for (const QString *candidate : columns) {
        if (column == *candidate)
            return true;
    }
    return false;
}


bool refuse(QString *errorDescription, const QString &text)
{
    if (errorDescription)
        *errorDescription = text;
    return false;
}

// The integer value of a given value, cut toward zero.
std::optional<qint64> integerOf(const QVariant &value)
{
    const std::optional<double> number = VLTask::numberOfValue(value);
    if (!number || std::fabs(*number) > 9.0e15)
        return std::nullopt;
    return qint64(std::trunc(*number));
}

// The hundredfold of a given fraction, held to just beyond 0 to 100 either
// way: a number further out is refused all the same, and the hundredfold of
// a large one would not convert to an integer.
double percentOfNumber(const QVariant &value)
{
    return std::clamp(VLTask::numberOfValue(value).value_or(0.0) * 100.0, -1.0, 101.0);
}

// A date object holds a date a plan can keep (or none at all).
bool passesDateCheck(const QVariant &value, QString *errorDescription)
{
    return !isDate(value) || VLIsAcceptableDate(VLEntry::dateOfColumnValue(value), errorDescription);
}

bool refuseTooLarge(QString *errorDescription)
{
    return refuse(errorDescription, VLErrorText("ValueTooLarge"));
}

bool isKnownDurationFormat(qint64 format)
{
    if (format != qint32(format))
        return false;
    const VLDurationFormat base = estimatedDurationFormat(static_cast<VLDurationFormat>(format), false);
    return (base >= VLDurationFormat::Minutes && base <= VLDurationFormat::ElapsedMonths)
        || (base >= VLDurationFormat::Percent && base <= VLDurationFormat::Null);
}

// The checks that need no task. The value is already unwrapped.
bool checkValue(const QVariant &value, const QString &column, QString *errorDescription, VLPlanServices *project)
{
    // Every date a field takes is one that the files the plan is saved to
    // read back.
    if (!passesDateCheck(value, errorDescription))
        return false;
    if (column == VLTaskStart || column == VLTaskFinish) {
        if (VLEntry::dateOfColumnValue(value) == nullDate)
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        return true;
    }
    if (column == VLTaskPriority) {
        const std::optional<qint64> priority = integerOf(value);
        if (!priority)
            return refuse(errorDescription, VLErrorText("ValueNotNumber"));
        if (*priority < 0)
            return refuse(errorDescription, VLErrorText("ValueGreaterOrEqualThanZero"));
        if (*priority > VLMaximumPriority)
            return refuse(
                errorDescription, VLErrorText("ValueSmallerThanOrEqualValue").arg(QString::number(VLMaximumPriority)));
        return true;
    }
    if (column == VLTaskPercentComplete || column == VLTaskPercentWorkComplete) {
        const std::optional<qint64> percent = integerOf(value);
        if (!percent)
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        if (*percent < 0)
            return refuse(errorDescription, VLErrorText("ValueGreaterOrEqualThanZero"));
        if (*percent > 100)
            return refuse(errorDescription, VLErrorText("ValueSmallerThanOrEqualValue").arg(QStringLiteral("100")));
        return true;
    }
    if (isOneOf(column, { &VLTaskDuration, &VLTaskActualDuration, &VLTaskRemainingDuration })) {
        const std::optional<qint64> minutes = integerOf(value);
        if (!minutes)
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        if (*minutes < 0)
            return refuse(errorDescription, VLErrorText("ValueGreaterOrEqualThanZero"));
        if (double(*minutes) > VLMaximumMinutes)
            return refuseTooLarge(errorDescription);
        return true;
    }
    if (isOneOf(column, { &VLTaskDurationString, &VLTaskActualDurationString, &VLTaskRemainingDurationString })) {
        if (project && !VLValueChecks(project->options()).isValidDurationValue(value, errorDescription))
            return false;
        // Text that names no known unit, or has no number, is no duration:
        // reading it would make up a value.
        if (VLEntry::hasNoValue(value) || !VLTask::isDurationText(value.toString()))
            return refuse(errorDescription, VLErrorText("DurationTextNotValid"));
        VLDurationFormat format = VLDurationFormat::Minutes;
        if (project
            && !(std::abs(VLTask::durationMinutesFromStringValue(value.toString(), &format, project))
                <= VLMaximumMinutes))
            return refuseTooLarge(errorDescription);
        return true;
    }
    if (isOneOf(column,
            { &VLTaskWork, &VLTaskActualWork, &VLTaskRemainingWork, &VLTaskOvertimeWork, &VLTaskActualOvertimeWork,
                &VLTaskRemainingOvertimeWork })) {
        if (project && !VLValueChecks(project->options()).isValidWorkValue(value, errorDescription))
            return false;
        if (VLEntry::hasNoValue(value))
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        if (isText(value) ? !VLTask::isDurationText(value.toString()) : !VLTask::numberOfValue(value))
            return refuse(errorDescription, VLErrorText("ValueNotNumber"));
        const double work = isText(value) ? (project ? VLTask::workFromStringValue(value.toString(), project) : 0.0)
                                          : *VLTask::numberOfValue(value);
        if (!(std::abs(work) <= VLMaximumWork))
            return refuseTooLarge(errorDescription);
        return true;
    }
    if (column == VLTaskFixedCost || column == VLTaskCost) {
        if (VLEntry::hasNoValue(value))
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        const std::optional<double> cost = VLTask::numberOfValue(value);
        if (!cost)
            return refuse(errorDescription, VLErrorText("ValueNotNumber"));
        if (std::abs(*cost) > VLMaximumAmount)
            return refuseTooLarge(errorDescription);
        return true;
    }
    return true;
}

// Filling a blank row places it under its summary task: start, finish and
// WBS code with its position among the siblings. Undo puts them back (and
// registers the placement for redo).
void registerPlacementUndo(const VLTaskPtr &task)
{
    VLPlanServices *project = task->project();
    VLUndoManager *manager = project ? project->documentUndoManager() : nullptr;
    if (!manager)
        return;
    const VLTaskUndoObject snapshot = task->undoObject();
    const std::shared_ptr<VLTimephasedData> data
        = task->timephasedDataPtr() ? task->timephasedDataPtr()->copy() : nullptr;
    const QString code = task->wbsCode();
    const QString levelString = task->wbsLevelString();
    const qint64 level = task->wbsLevel();
    manager->registerUndo(task.get(), [task, snapshot, data, code, levelString, level]() {
        registerPlacementUndo(task);
        task->setUndoObject(snapshot);
        if (data && task->timephasedDataPtr())
            task->timephasedDataPtr()->updateValues(data.get());
        task->setWbsCodeValue(code);
        task->setWbsLevelStringValue(levelString);
        task->setWbsLevel(level);
    });
}

// The value a check is about: the column's entry of a dictionary of values,
// and none for whatever stands for no value.
QVariant checkedValue(const QVariant &input, const QString &column)
{
    const QVariant value = input.metaType().id() == QMetaType::QVariantMap ? input.toMap().value(column) : input;
    return VLEntry::hasNoValue(value) ? QVariant() : value;
}

} // namespace

// ---- Typed numbers, duration texts and message dates ----

bool VLTask::scanLeadingNumber(const QString &input, double *value, QString *rest)
{
    const QLocale locale;
    const QString text = QString(input).remove(locale.groupSeparator()).trimmed();
    const QString decimal = locale.decimalPoint();
    // The locale's own signs and the typographic minus count as well as the
    // ASCII ones; the digits are read without the sign, so no reader has to
    // know every spelling of it.
    qsizetype end = 0;
    bool negative = false;
    const QStringView head(text);
    if (head.startsWith(u'-') || head.startsWith(u'\u2212')) {
        negative = true;
        ++end;
    } else if (head.startsWith(u'+')) {
        ++end;
    } else if (!locale.negativeSign().isEmpty() && head.startsWith(locale.negativeSign())) {
        negative = true;
        end += locale.negativeSign().size();
    } else if (!locale.positiveSign().isEmpty() && head.startsWith(locale.positiveSign())) {
        end += locale.positiveSign().size();
    }
    const qsizetype digitsStart = end;
    bool digits = false;
    bool seenDecimal = false;
    while (end < text.size()) {
        if (text.at(end).isDigit()) {
            digits = true;
            ++end;
        } else if (!seenDecimal && QStringView(text).mid(end).startsWith(decimal)) {
            seenDecimal = true;
            end += decimal.size();
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    bool ok = false;
    double number = locale.toDouble(text.mid(digitsStart, end - digitsStart), &ok);
    if (!ok)
        return false;
    // An exponent belongs to the number ("1.5e3" is 1500, not 1.5 and some
    // text); an "e" without digits after it is the elapsed mark of a
    // duration. A number beyond what a double holds is no number.
    if (end + 1 < text.size() && (text.at(end) == u'e' || text.at(end) == u'E')) {
        qsizetype at = end + 1;
        const bool negativeExponent = text.at(at) == u'-' || text.at(at) == u'\u2212';
        if (negativeExponent || text.at(at) == u'+')
            ++at;
        const qsizetype exponentStart = at;
        while (at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9')
            ++at;
        if (at > exponentStart) {
            QString scientific = QString::number(number, 'g', 17) + QLatin1Char('e');
            if (negativeExponent)
                scientific += QLatin1Char('-');
            scientific += text.mid(exponentStart, at - exponentStart);
            number = QLocale::c().toDouble(scientific, &ok);
            if (!ok || !std::isfinite(number))
                return false;
            end = at;
        }
    }
    if (!std::isfinite(number))
        return false;
    if (value)
        *value = negative ? -number : number;
    if (rest)
        *rest = text.mid(end);
    return true;
}

std::optional<double> VLTask::numberOfValue(const QVariant &value, bool allowPercentSign)
{
    if (hasNoValue(value))
        return std::nullopt;
    bool ok = false;
    double number = 0.0;
    if (isText(value)) {
        QString text = stringByRemovingSurroundingWhitespace(value.toString());
        if (allowPercentSign && text.endsWith(u'%'))
            text.chop(1);
        number = QLocale().toDouble(text, &ok);
        if (!ok)
            number = text.toDouble(&ok);
    } else {
        number = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString VLTask::messageDateText(const VLPlanServices *project, VLDateTime date)
{
    const QDateTime value = dateFromVLDateTime(date);
    if (project && project->formatters().sharedLongDateFormatter())
        return project->formatters().sharedLongDateFormatter()->format(value);
    return value.toString(Qt::ISODate);
}

bool VLTask::isDurationText(const QString &input)
{
    // A number the readers cannot read would be taken for one unit; no
    // duration counts a trillion units, and the minutes of one that did
    // would not fit the field.
    double number = 0.0;
    QString rest;
    if (!scanLeadingNumber(input, &number, &rest) || std::abs(number) >= 1e12)
        return false;
    rest = rest.trimmed();
    const QString estimated = VLStandardText("VLEstimatedIndicator");
    if (!estimated.isEmpty() && rest.endsWith(estimated))
        rest = rest.left(rest.size() - estimated.size()).trimmed();
    const QString elapsed = VLStandardText("VLEnumeratedIndicator");
    if (rest.isEmpty() || rest == elapsed)
        return true;
    // The readers take the first unit word they find, in this order,
    // anywhere in the text: the text is a duration when that word is the
    // one it names, right after the number (and the elapsed mark).
    static const char *const unitKeys[]
        = { "VLShortMonthsDesc", "VLShortMinutesDesc", "VLShortHoursDesc", "VLShortDaysDesc", "VLShortWeeksDesc" };
    for (const char *key : unitKeys) {
        const QString word = VLStandardText(key);
        const qsizetype at = word.isEmpty() ? -1 : rest.indexOf(word, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        if (at != 0 && !(at == elapsed.size() && rest.startsWith(elapsed)))
            return false;
        for (const QChar c : QStringView(rest).mid(at + word.size())) {
            if (!c.isLetter())
                return false;
        }
        return true;
    }
    return false;
}

// ---- Editability ----

bool VLTask::isFieldEditable(const QString &column) const
{
    const bool custom = column.startsWith(VLTaskCustomColumnPrefix);
    if (m_summary) {
        static const QList<const QString *> projectSummaryColumns { &VLTaskNameForDisclosure, &VLTaskName,
            &VLTaskDurationFormat, &VLTaskCost, &VLTaskFixedCost, &VLTaskFixedCostAccrual, &VLTaskResourceNames,
            &VLTaskNotes, &VLEntryNotesColumn, &VLTaskHideBar, &VLTaskDrawRollup, &VLTaskImage, &VLEntryImageColumn };
        static const QList<const QString *> summaryColumns { &VLTaskPredecessors, &VLTaskSuccessors,
            &VLTaskConstraintType, &VLTaskConstraintDate, &VLTaskWBSCode };
        if (custom)
            return true;
        const auto listed = [&column](const QList<const QString *> &columns) {
            return std::any_of(
                columns.cbegin(), columns.cend(), [&column](const QString *candidate) { return *candidate == column; });
        };
        if (listed(projectSummaryColumns))
            return true;
        return !isProjectSummaryTask() && listed(summaryColumns);
    }
    if (isOneOf(column,
            { &VLTaskOvertimeWork, &VLTaskActualOvertimeWork, &VLTaskRemainingOvertimeWork, &VLTaskActualCost,
                &VLTaskRemainingCost, &taskUnitsColumn, &assignmentWorkContourColumn, &assignmentCostRateTableColumn,
                &VLTaskCostBudget, &VLTaskWorkBudget }))
        return false;
    if (m_assignments.isEmpty() || m_workAssignmentsCount > 0)
        return true;
    // Only material and cost resources: their work is not the task's to set.
    return !isOneOf(column,
        { &VLTaskWork, &VLTaskRegularWork, &VLTaskActualWork, &VLTaskRemainingWork, &VLTaskPercentWorkComplete });
}

// ---- Validation ----

bool VLTask::isValidValue(
    const QVariant &input, const QString &column, QString *errorDescription, const VLPlanServices *project)
{
    if (errorDescription)
        *errorDescription = QString("");
    return checkValue(checkedValue(input, column), column, errorDescription, const_cast<VLPlanServices *>(project));
}

bool VLTask::isValidValue(const QVariant &input, const QString &column, QString *errorDescription) const
{
    if (errorDescription)
        *errorDescription = QString("");
    if (!isFieldEditable(column))
        return false;
    const QVariant value = checkedValue(input, column);
    VLTask *self = const_cast<VLTask *>(this);

    // A new start or duration must leave the finish it schedules within the
    // years a plan holds.
    if (column == VLTaskStart) {
        if (!checkValue(value, column, errorDescription, m_project))
            return false;
        if (!finishStaysInRange(dateOfColumnValue(value), m_duration, durationEnumerated()))
            return refuse(errorDescription, VLErrorText("DateOutOfRange"));
        return true;
    }
    if (column == VLTaskDuration || column == VLTaskDurationString) {
        if (!checkValue(value, column, errorDescription, m_project))
            return false;
        qint64 minutes = 0;
        bool elapsed = durationEnumerated();
        if (column == VLTaskDuration) {
            minutes = integerOf(value).value_or(0);
        } else {
            VLDurationFormat format = m_durationFormat;
            minutes = durationFromStringValue(value.toString(), &format, m_project);
            elapsed = isEnumeratedDurationFormat(format);
        }
        if (!finishStaysInRange(m_start, minutes, elapsed))
            return refuseTooLarge(errorDescription);
        return true;
    }

    if (column == VLTaskFinish) {
        if (!checkValue(value, column, errorDescription, m_project))
            return false;
        // A finish before the start is no finish of this task.
        if (dateOfColumnValue(value) < m_start)
            return refuse(
                errorDescription, VLErrorText("ValueGreaterThanOrEqualValue").arg(messageDateText(m_project, m_start)));
        return true;
    }
    if (column == VLTaskActualFinish) {
        const VLDateTime date = dateOfColumnValue(value);
        if (date == nullDate)
            return true;
        if (date < m_start)
            return refuse(
                errorDescription, VLErrorText("ValueGreaterThanOrEqualValue").arg(messageDateText(m_project, m_start)));
        return passesDateCheck(value, errorDescription);
    }
    if ((column == VLTaskName || column == VLTaskNameForDisclosure) && m_ID == 0 && isProjectSummaryTask()) {
        if (hasNoValue(value) || value.toString().isEmpty())
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        return true;
    }
    if (column == VLTaskPredecessors || column == VLTaskSuccessors || column == VLTaskResourceNames) {
        const QString text = hasNoValue(value) ? QString("") : value.toString();
        QString error;
        bool valid = false;
        if (column == VLTaskPredecessors)
            valid = self->parsePredecessorsString(text, nullptr, &error);
        else if (column == VLTaskSuccessors)
            valid = self->parseSuccessorsString(text, nullptr, &error);
        else
            valid = self->parseResourceNamesString(text, nullptr, &error);
        return valid ? true : refuse(errorDescription, error);
    }
    if (column == VLTaskConstraintType) {
        const std::optional<qint64> type = integerOf(value);
        if (!type)
            return refuse(errorDescription, VLErrorText("ValueNotEmpty"));
        if (*type < qint64(VLConstraintType::AsSoonAsPossible) || *type > qint64(VLConstraintType::FinishNoLaterThan))
            return refuse(errorDescription, VLErrorText("ValueSmallerThanOrEqualValue").arg(QStringLiteral("7")));
        const auto constraint = static_cast<VLConstraintType>(*type);
        if (m_summary && constraint != VLConstraintType::AsSoonAsPossible
            && constraint != VLConstraintType::StartNoEarlierThan && constraint != VLConstraintType::FinishNoLaterThan)
            return refuse(errorDescription, VLErrorText("SummaryTaskConstraints"));
        return true;
    }
    if (column == VLTaskWBSCode) {
        if (!m_project)
            return true;
        return m_project->isValidWBSCode(hasNoValue(value) ? QString() : value.toString(), self, errorDescription);
    }
    return checkValue(value, column, errorDescription, m_project);
}

// ---- Writing ----

bool VLTask::setValue(
    const QVariant &input, const QString &identifier, VLChangeOptions options, CompletionHandler completionHandler)
{
    const QVariant value = hasNoValue(input) ? QVariant() : input;
    const auto complete = [&completionHandler](bool written) {
        if (completionHandler)
            completionHandler(written);
    };
    const auto refuseWrite = [&](bool beep) {
        if (beep)
            VLUserInteraction::current()->beep();
        complete(false);
        return false;
    };
    const bool isUndoRecord = value.metaType().id() == QMetaType::QVariantMap;
    if (!m_isUndo && !isUndoRecord && !isValidValue(value, identifier, nullptr))
        return refuseWrite(true);

    const bool wasNull = m_isNull;
    // The disclosure column writes the name; the complete-through date is
    // the stop date under its other name (and is undone the same way).
    const QString column = identifier == VLTaskNameForDisclosure ? VLTaskName
        : identifier == VLTaskCompleteTrough                     ? VLTaskStop
                                                                 : identifier;
    // An actual finish changes the progress as well: its undo record is the
    // task snapshot that the stop date's record holds.
    const QString undoColumn = column == VLTaskActualFinish ? VLTaskStop : column;
    QVariantMap undoValues;
    if (options.testFlag(VLChange::RegisterUndo)) {
        // The undo values are those of a filled row.
        m_isNull = false;
        undoValues = undoValuesForColumn(undoColumn);
        m_isNull = wasNull;
    }
    const auto finish = [&](bool fillsRow, bool needsRecalc) {
        return finishColumnWrite(undoColumn, undoValues, wasNull, fillsRow, needsRecalc, options, completionHandler);
    };

    // An undo record puts back directly what the write of the column changed.
    if (isUndoRecord) {
        bool needsRecalc = true;
        // The link lists come back through the project, which ends the write
        // itself: the record that redoes it goes in when it ends.
        std::shared_ptr<VLTask> self = shared_from_this();
        const auto handedOn = [self, column, undoValues, wasNull, options, completionHandler](bool written) {
            if (written && options.testFlag(VLChange::RegisterUndo))
                self->registerColumnWriteUndo(column, undoValues, wasNull);
            if (completionHandler)
                completionHandler(written);
        };
        if (!restoreUndoValues(value.toMap(), column, &needsRecalc, handedOn))
            return true;
        // The project's record of the assignments registers its own inverse,
        // which redoes the assignments and the task's values together.
        if (column == VLTaskResourceNames
            && value.toMap().value(VLTaskAssignmentsUndoKey).canConvert<VLAssignmentUndoDictionaryPtr>())
            return finishColumnWrite(
                column, {}, wasNull, true, needsRecalc, options & VLChange::Notify, completionHandler);
        return finish(true, needsRecalc);
    }

    // The validating chains do their own completion, undo record and notification.
    const auto chainHandler = [&]() { return completionHandler; };
    if (column == VLTaskStart || column == VLTaskFinish) {
        const VLDateTime date = dateOfColumnValue(value);
        const VLDateTime current = column == VLTaskStart ? m_start : m_finish;
        if (date == current) {
            // The proposed date of a blank row: taking it makes the row real.
            if (!m_isNull)
                return refuseWrite(false);
            m_isNull = false;
            if (m_summaryTask)
                m_summaryTask->rebuildOutlineNumbers();
            complete(true);
            return true;
        }
        if (column == VLTaskStart)
            setStartWithChecks(date, undoValues, options.testFlag(VLChange::Notify), chainHandler());
        else
            setFinishWithChecks(date, undoValues, options.testFlag(VLChange::Notify), chainHandler());
        return true;
    }
    if (column == VLTaskActualStart) {
        const VLDateTime date = dateOfColumnValue(value);
        if (date == m_actualStart)
            return refuseWrite(false);
        setActualStartWithChecks(date, undoValues, options.testFlag(VLChange::Notify), chainHandler());
        return true;
    }
    if (column == VLTaskConstraintType) {
        const std::optional<qint64> type = integerOf(value);
        if (!type || *type < qint64(VLConstraintType::AsSoonAsPossible)
            || *type > qint64(VLConstraintType::FinishNoLaterThan))
            return refuseWrite(true);
        if (static_cast<VLConstraintType>(*type) == m_constraintType)
            return refuseWrite(false);
        setConstraintWithCheck(static_cast<VLConstraintType>(*type), undoValues, options.testFlag(VLChange::Notify), chainHandler());
        return true;
    }
    if (column == VLTaskConstraintDate) {
        const VLDateTime date = dateOfColumnValue(value);
        if (date == m_constraintDate)
            return refuseWrite(false);
        // No date is no constraint: as soon as possible, undone on its own
        // when the caller asked for undo.
        if (date == nullDate)
            return setValue(qint64(0), VLTaskConstraintType, options, completionHandler);
        setConstraintDateWithCheck(date, undoValues, options.testFlag(VLChange::Notify), chainHandler());
        return true;
    }
    if (column == VLTaskWBSCode) {
        const QString code = hasNoValue(value) ? QString() : value.toString();
        if (code == m_wbsCode)
            return refuseWrite(false);
        setWBSCodeWithCheck(code, undoValues, options.testFlag(VLChange::Notify), chainHandler());
        return true;
    }
    if (column == VLTaskCalendar || column == VLTaskInspectorCalendar) {
        const std::optional<qint64> index = integerOf(value);
        if (!index)
            return refuseWrite(true);
        const bool inspector = column == VLTaskInspectorCalendar;
        if (*index == (inspector ? inspectorCalendarIndex() : m_calendarIndex))
            return refuseWrite(false);
        // The project's calendar k: k - 1 in the calendar column, k in the inspector's.
        const qint64 position = inspector ? *index : *index - 1;
        const qint64 lowest = inspector ? -2 : 0;
        if (*index < lowest || (m_project ? position >= m_project->calendarCount() : position >= 0))
            return refuseWrite(true);
        std::shared_ptr<VLCalendar> calendar;
        if (position >= 0)
            calendar = m_project->calendars().at(qsizetype(position));
        if (!inspector) {
            setCalendarWithCheck(calendar, undoValues, options.testFlag(VLChange::Notify), chainHandler());
            return true;
        }
        const bool elapsed = *index == -2;
        const bool wasElapsed = isEnumeratedDurationFormat(m_durationFormat);
        if (calendar == m_calendar) {
            // Only the switch between working and elapsed time.
            setDurationEnumerated(elapsed);
            calendarDidChange();
            return finish(true, true);
        }
        setDurationEnumerated(elapsed);
        // A refused calendar leaves the task on the time it counted in.
        std::shared_ptr<VLTask> self = shared_from_this();
        setCalendarWithCheck(calendar, undoValues, options.testFlag(VLChange::Notify),
            [self, wasElapsed, completionHandler](bool written) {
                if (!written)
                    self->setDurationEnumerated(wasElapsed);
                if (completionHandler)
                    completionHandler(written);
            });
        return true;
    }

    // The link lists and the assignments go through the project.
    if (column == VLTaskPredecessors || column == VLTaskSuccessors) {
        const bool predecessors = column == VLTaskPredecessors;
        VLLinkList links;
        const QString text = hasNoValue(value) ? QString("") : value.toString();
        const bool parsed = predecessors ? parsePredecessorsString(text, &links, nullptr)
                                         : parseSuccessorsString(text, &links, nullptr);
        if (!parsed || !m_project)
            return refuseWrite(true);
        if (predecessors && links.size() == m_predecessorLinks.size()
            && std::all_of(m_predecessorLinks.cbegin(), m_predecessorLinks.cend(),
                [&links](const std::shared_ptr<VLLink> &link) { return isLink(*link, links); }))
            return finish(true, true);
        // The project asks about links that would start before it and ends
        // the write when the user answered; its undo record is the task's.
        std::shared_ptr<VLTask> self = shared_from_this();
        const auto updated
            = [self, column, undoValues, wasNull, options, completionHandler](bool changed) {
                  if (changed) {
                      self->m_isNull = false;
                      if (options.testFlag(VLChange::RegisterUndo))
                          self->registerColumnWriteUndo(column, undoValues, wasNull);
                  }
                  VLPlanServices *project = self->project();
                  if (project)
                      project->taskDidChange(self.get(), true);
                  self->rebuildSections();
                  if (completionHandler)
                      completionHandler(changed);
                  if (options.testFlag(VLChange::Notify) && project)
                      project->postDocumentNotification(VLTaskDidChangeNotification,
                          { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(self.get())) } });
              };
        if (predecessors)
            m_project->updatePredecessorLinksOfTask(this, links, updated);
        else
            m_project->updateSuccessorLinksOfTask(this, links, updated);
        return true;
    }
    if (column == VLTaskResourceNames) {
        VLAssignmentList assignments;
        const QString text = hasNoValue(value) ? QString("") : value.toString();
        if (text == resourceNames())
            return refuseWrite(false);
        if (!parseResourceNamesString(text, &assignments, nullptr) || !m_project)
            return refuseWrite(true);
        std::shared_ptr<VLAssignmentUndoDictionary> record;
        if (!m_project->updateAssignmentsOfTask(this, assignments, &record))
            return refuseWrite(false);
        // The project's record of the assignments replaces the values taken
        // before; the former text stays beside it.
        if (options.testFlag(VLChange::RegisterUndo)) {
            const QVariant formerText = undoValues.value(VLTaskResourceNames);
            undoValues = { { VLTaskResourceNames, formerText },
                { VLTaskAssignmentsUndoKey, QVariant::fromValue(VLAssignmentUndoDictionaryPtr(record)) } };
        }
        return finish(true, true);
    }

    // Direct writes.
    const auto sameOrBeep = [&](bool same, bool beep) -> std::optional<bool> {
        if (beep)
            return refuseWrite(true);
        if (same)
            return refuseWrite(false);
        return std::nullopt;
    };
    const auto workOf = [this](const QVariant &given) {
        return isText(given) ? workFromStringValue(given.toString(), m_project)
                             : VLTask::numberOfValue(given).value_or(0.0);
    };
    const bool noWorkResources = !m_assignments.isEmpty() && m_workAssignmentsCount <= 0;

    if (column == VLTaskName) {
        const QString name = hasNoValue(value) ? QString() : value.toString();
        if (name == m_name)
            return refuseWrite(false);
        setName(name);
        if (m_ID == 0 && m_project && isProjectSummaryTask())
            m_project->setTitle(name);
        return finish(!name.isEmpty(), false);
    }
    if (column == VLTaskDurationFormat) {
        const std::optional<qint64> format = integerOf(value);
        if (!format || !isKnownDurationFormat(*format))
            return refuseWrite(true);
        if (static_cast<VLDurationFormat>(*format) == m_durationFormat)
            return refuseWrite(false);
        setDurationFormat(static_cast<VLDurationFormat>(*format));
        setBaseDurationFormat(static_cast<VLDurationFormat>(*format));
        return finish(false, false);
    }
    if (column == VLTaskEstimated) {
        if (value.toBool() == estimated())
            return refuseWrite(false);
        setEstimated(value.toBool());
        return finish(true, true);
    }
    if (column == VLTaskDeadline) {
        const VLDateTime date = dateOfColumnValue(value);
        if (date == m_deadline)
            return refuseWrite(false);
        setDeadline(date);
        calculateSlacks();
        return finish(false, true);
    }
    if (column == VLTaskMilestone || column == VLTaskEffortDriven || column == VLTaskIgnoreResourceCalendar
        || column == VLTaskInactive || column == VLTaskHideBar || column == VLTaskDrawRollup) {
        const bool flag = value.toBool();
        if (column == VLTaskMilestone) {
            if (flag == m_milestone)
                return refuseWrite(false);
            setMilestone(flag);
            return finish(true, false);
        }
        if (column == VLTaskEffortDriven) {
            if (flag == m_effortDriven)
                return refuseWrite(false);
            setEffortDriven(flag);
            return finish(true, false);
        }
        if (column == VLTaskIgnoreResourceCalendar) {
            if (flag == m_ignoreResourceCalendar)
                return refuseWrite(false);
            setIgnoreResourceCalendar(flag);
            calendarDidChange();
            return finish(true, true);
        }
        if (column == VLTaskInactive) {
            if (flag == m_inactive)
                return refuseWrite(false);
            setInactive(flag);
            return finish(true, true);
        }
        if (column == VLTaskHideBar) {
            if (flag == m_hideBar)
                return refuseWrite(false);
            setHideBar(flag);
            return finish(false, false);
        }
        if (flag == m_drawRollup)
            return refuseWrite(false);
        setDrawRollup(flag);
        return finish(false, false);
    }
    if (column == VLTaskType) {
        const std::optional<qint64> type = integerOf(value);
        if (!type || *type < qint64(VLTaskKind::FixedUnits) || *type > qint64(VLTaskKind::FixedWork))
            return refuseWrite(true);
        if (static_cast<VLTaskKind>(*type) == m_type)
            return refuseWrite(false);
        setTaskType(static_cast<VLTaskKind>(*type));
        return finish(true, true);
    }
    if (column == VLTaskContact) {
        const QString contact = hasNoValue(value) ? QString() : value.toString();
        if (contact == rareValues().contact)
            return refuseWrite(false);
        setContact(contact);
        return finish(true, false);
    }
    if (column == VLTaskPriority) {
        const std::optional<qint64> priority = integerOf(value);
        if (!priority)
            return refuseWrite(true);
        if (*priority == m_priority)
            return refuseWrite(false);
        setPriority(*priority);
        return finish(true, false);
    }
    if (column == VLTaskStop || column == VLTaskCompleteTrough) {
        VLDateTime date = dateOfColumnValue(value);
        if (date == nullDate || date == m_completeThrough)
            return refuseWrite(false);
        // Work done up to the date, less the splits before it.
        date = std::clamp(date, m_start, std::max(m_start, m_finish));
        _VLDateData dates;
        getDates(&dates);
        dates.finish = date;
        if (VLCalendar *calendar = calcCalendar())
            calendar->calculateDuration(&dates);
        qint64 done = dates.duration;
        if (m_timephasedData)
            done -= m_timephasedData->splitDurationInMinutesFromDate(m_start, date, calcCalendar());
        setActualDuration(std::max<qint64>(done, 0));
        actualDurationDidChange();
        return finish(true, true);
    }
    if (column == VLTaskActualFinish) {
        const VLDateTime date = dateOfColumnValue(value);
        if (date == m_actualFinish)
            return refuseWrite(false);
        setActualFinish(date);
        actualFinishDidChange();
        return finish(true, true);
    }
    if (column == VLTaskPercentWorkComplete) {
        const qint64 percent = qint64(std::trunc(percentOfNumber(value)));
        if (const auto refused
            = sameOrBeep(percent == m_percentWorkComplete, m_duration == 0 || percent < 0 || percent > 100))
            return *refused;
        if (m_work == 0)
            m_work = m_duration;
        const double work = double(m_work);
        setActualWork(percent == 100 ? work : (percent == 0 ? 0.0 : std::round(double(percent) * (work / 100.0))));
        actualWorkDidChange();
        return finish(true, true);
    }
    if (column == VLTaskPercentComplete) {
        const qint64 percent = qint64(std::round(percentOfNumber(value)));
        if (const auto refused = sameOrBeep(percent == m_percentComplete, percent < 0 || percent > 100))
            return *refused;
        const qint64 duration = m_duration;
        if (duration > 0) {
            const qint64 actual = percent == 100
                ? duration
                : (percent == 0 ? 0 : qint64(std::round(double(percent) * (double(duration) / 100.0))));
            setActualDuration(actual);
            if (m_summary) {
                VLUpdateScope batch(m_project, VLUpdateMode::MultipleTasks);
                calculateCompleteThrough();
                updateCompleteThroughOfChilds();
                batch.restore();
                return finish(false, true);
            }
            actualDurationDidChange();
            return finish(true, true);
        }
        // A milestone is done at once or not at all.
        setPercentComplete(percent);
        setCompleteThrough(m_start);
        m_percentWorkComplete = m_percentComplete;
        setActualStart(percent > 0 ? m_start : nullDate);
        setActualFinish(percent == 100 ? m_finish : nullDate);
        percentCompleteDidChange();
        return finish(true, true);
    }
    if (column == VLTaskDuration) {
        const qint64 minutes = integerOf(value).value_or(-1);
        if (const auto refused = sameOrBeep(minutes == m_duration, minutes < 0))
            return *refused;
        setDuration(minutes);
        durationDidChange();
        return finish(true, true);
    }
    if (column == VLTaskDurationString) {
        const QString text = hasNoValue(value) ? QString("") : value.toString();
        if (!isDurationText(text))
            return refuseWrite(true);
        VLDurationFormat format = m_durationFormat;
        const qint64 minutes = durationFromStringValue(text, &format, m_project);
        if (minutes == m_duration && format == m_durationFormat)
            return refuseWrite(false);
        setDurationFormat(format);
        if (minutes != m_duration)
            setDuration(minutes);
        durationDidChange();
        return finish(true, true);
    }
    if (isOneOf(column,
            { &VLTaskActualDuration, &VLTaskActualDurationString, &VLTaskRemainingDuration,
                &VLTaskRemainingDurationString })) {
        const bool actual = column == VLTaskActualDuration || column == VLTaskActualDurationString;
        const bool typed = column == VLTaskActualDurationString || column == VLTaskRemainingDurationString;
        const qint64 current = actual ? m_actualDuration : remainingDuration();
        qint64 minutes = -1;
        bool sameText = false;
        if (typed) {
            const QString text = hasNoValue(value) ? QString("") : value.toString();
            if (!isDurationText(text))
                return refuseWrite(true);
            sameText = text == durationStringValue(current, m_durationFormat, m_project);
            VLDurationFormat format = m_durationFormat;
            minutes = durationFromStringValue(text, &format, m_project);
        } else {
            minutes = integerOf(value).value_or(-1);
        }
        if (const auto refused = sameOrBeep(sameText || minutes == current, m_duration == 0 || minutes < 0))
            return *refused;
        if (actual) {
            setActualDuration(minutes);
            actualDurationDidChange();
        } else if (m_actualDuration + minutes > m_duration) {
            setDuration(m_actualDuration + minutes);
            durationDidChange();
        } else {
            setActualDuration(m_duration - minutes);
            actualDurationDidChange();
        }
        return finish(true, true);
    }
    if (column == VLTaskWork || column == VLTaskActualWork) {
        const double minutes = std::trunc(workOf(value));
        const double current = column == VLTaskWork ? work() : actualWork();
        if (const auto refused = sameOrBeep(minutes == current, m_duration == 0 || noWorkResources || minutes < 0))
            return *refused;
        if (column == VLTaskWork) {
            setWork(minutes);
            workDidChange();
        } else {
            setActualWork(minutes);
            actualWorkDidChange();
        }
        return finish(true, true);
    }
    if (column == VLTaskRemainingWork) {
        const double remaining = std::trunc(workOf(value));
        if (const auto refused = sameOrBeep(remaining == remainingWork(), m_duration == 0 || remaining < 0))
            return *refused;
        if (m_actualWork == 0 && m_workAssignmentsCount <= 0)
            m_actualWork = m_actualDuration;
        if (double(m_actualWork) + remaining > double(m_work)) {
            setWork(double(m_actualWork) + remaining);
            workDidChange();
        } else {
            setActualWork(double(m_work) - remaining);
            actualWorkDidChange();
        }
        return finish(true, true);
    }
    if (column == VLTaskCost || column == VLTaskFixedCost) {
        const double amount = VLTask::numberOfValue(value).value_or(0.0);
        setFixedCost(column == VLTaskCost ? amount - (m_cost - m_fixedCost) : amount);
        costValuesDidChange();
        return finish(true, true);
    }
    if (column == VLTaskFixedCostAccrual) {
        const std::optional<qint64> accrual = integerOf(value);
        if (!accrual || *accrual < 0 || *accrual > 2)
            return refuseWrite(true);
        setFixedCostAccrual(static_cast<VLCostAccrual>(*accrual + 1));
        costValuesDidChange();
        return finish(true, true);
    }
    if (column == VLTaskNotes || column == VLEntryNotesColumn) {
        QString text = hasNoValue(value) ? QString("") : value.toString();
        if (text == notes())
            return refuseWrite(false);
        if (text == QLatin1String("Empty"))
            text = QString("");
        setNotes(text);
        return finish(true, false);
    }
    if (column == VLTaskImage || column == VLEntryImageColumn) {
        const QImage image = value.value<QImage>();
        if (image == this->image())
            return refuseWrite(false);
        setImage(image);
        return finish(true, false);
    }
    if (column == VLTaskTags) {
        setTags(value.toStringList());
        return finish(false, false);
    }
    if (column == VLAssignmentEditedStart || column == VLAssignmentEditedFinish || column == VLAssignmentEditedCost) {
        if (column == VLAssignmentEditedStart)
            setEditedStart(value);
        else if (column == VLAssignmentEditedFinish)
            setEditedFinish(value);
        else
            setEditedCost(value);
        return finish(false, false);
    }
    if (isOneOf(column,
            { &VLAssignmentEditedWork, &VLAssignmentEditedOvertimeWork, &VLAssignmentEditedRemainingWork,
                &VLAssignmentEditedUnits })) {
        const QString text = hasNoValue(value) ? QString() : stringByRemovingSurroundingWhitespace(value.toString());
        QString stored;
        if (!text.isEmpty()) {
            if (column == VLAssignmentEditedUnits) {
                // Units keep their text (a task row has no resource to read
                // them by); it must hold a number.
                QString number = text;
                if (number.endsWith(u'%'))
                    number.chop(1);
                if (!VLTask::numberOfValue(number))
                    return refuseWrite(true);
                stored = text;
            } else {
                if (!isDurationText(text))
                    return refuseWrite(true);
                stored = workStringValue(workFromStringValue(text, m_project), m_project);
            }
        }
        if (column == VLAssignmentEditedWork)
            setEditedWork(stored);
        else if (column == VLAssignmentEditedOvertimeWork)
            setEditedOvertimeWork(stored);
        else if (column == VLAssignmentEditedRemainingWork)
            setEditedRemainingWork(stored);
        else
            setEditedUnits(stored);
        return finish(false, false);
    }
    if (column.startsWith(VLTaskCustomColumnPrefix)) {
        const QVariant stored = customColumnValueForKey(column);
        if ((hasNoValue(stored) && hasNoValue(value)) || (!hasNoValue(stored) && stored == value))
            return refuseWrite(false);
        setCustomColumnValue(value, column);
        return finish(true, false);
    }
    // A column the task does not have.
    return refuseWrite(false);
}

bool VLTask::finishColumnWrite(const QString &column, const QVariantMap &undoValues, bool wasNull, bool fillsRow,
    bool needsRecalc, VLChangeOptions options, const CompletionHandler &completionHandler)
{
    // The first value typed into a blank row makes it a task of the outline.
    if (wasNull && fillsRow && !m_isUndo) {
        if (options.testFlag(VLChange::RegisterUndo))
            registerPlacementUndo(shared_from_this());
        m_isNull = false;
        needsRecalc = true;
        if (m_project && m_project->outline().indexOfTask(this) > 0) {
            if (m_summaryTask && m_summaryTask->taskId() != 0) {
                setStart(m_summaryTask->calculateEarlyestStart());
                _VLDateData dates;
                getDates(&dates);
                calculateFinish(&dates);
                setFinish(dates.finish);
            }
            if (m_summaryTask)
                m_summaryTask->rebuildOutlineNumbers();
            if (VLWBSMask *mask = m_project->wbsMask(); mask && mask->generateCodes())
                updateWbsCode();
        }
    }
    // A replayed record brings the row's blank state back with the values:
    // blank again after undoing a first value, real again when redoing it.
    if (m_isUndo && m_isNull != m_undoWasNull) {
        m_isNull = m_undoWasNull;
        needsRecalc = true;
        if (m_summaryTask)
            m_summaryTask->rebuildOutlineNumbers();
    }
    if (options.testFlag(VLChange::RegisterUndo))
        registerColumnWriteUndo(column, undoValues, wasNull);
    if (m_project)
        m_project->taskDidChange(this, needsRecalc);
    if (completionHandler)
        completionHandler(true);
    if (options.testFlag(VLChange::Notify) && m_project)
        m_project->postDocumentNotification(
            VLTaskDidChangeNotification, { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(this)) } });
    return true;
}

void VLTask::registerColumnWriteUndo(const QString &column, const QVariantMap &undoValues, bool wasNull)
{
    QVariantMap record { { VLUndoValueIdentifierKey, column }, { VLTaskIsNullKey, wasNull } };
    if (!undoValues.isEmpty())
        record.insert(VLUndoValueKey, undoValues);
    registerColumnEditUndo(
        [target = this, holder = weak_from_this().lock(), record]() { target->setValueForUndo(record); }, undoActionKey,
        column);
}

void VLTask::setValueForUndo(const QVariantMap &record)
{
    QString column = record.value(VLUndoValueIdentifierKey).toString();
    if (column == VLTaskNameForDisclosure)
        column = VLTaskName;
    m_undoWasNull = record.value(VLTaskIsNullKey).toBool();
    m_isUndo = true;
    replayColumnUndoRecord(record, column);
    m_isUndo = false;
    if (m_project)
        m_project->postDocumentNotification(
            VLTaskDidChangeNotification, { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(this)) } });
}
