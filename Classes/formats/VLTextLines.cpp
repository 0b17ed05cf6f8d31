#include "VLTextLines.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLImportExportOptions.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace
{

// One field as written: its text, and whether it is quoted like a text.
struct TextLineField {
    QString text;
    bool quoted = true;
};

// What every field of one line is written with.
struct TextLineContext {
    QString dateFormat;
    QString decimalSymbol;
};

TextLineField textLineInteger(qint64 value)
{
    // Plain digits: a grouped "4,800" would read back as 4.
    return { QString::number(value) };
}

TextLineField textLineMinutes(double minutes)
{
    return textLineInteger(VLRoundHalfAway(minutes));
}

TextLineField textLineFlag(bool flag)
{
    return textLineInteger(flag ? 1 : 0);
}

// Texts a spreadsheet would take for a formula when it opens the file: one
// that begins with = + - @ (or a tab or carriage return, which some programs
// pass over before looking) and is not simply a number. The same text behind
// apostrophes counts too, so that protecting a text and taking the
// protection off again are each other's inverse: a text of the user's own
// that begins with an apostrophe comes back as it was.
bool textLineIsFormulaLike(QStringView text)
{
    while (text.startsWith(QLatin1Char('\'')))
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        break;
    default:
        return false;
    }
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    return !number.match(text).hasMatch();
}

// The usual protection: a leading apostrophe, which spreadsheets read as
// "this is text" and do not show.
TextLineField textLineText(const QString &text)
{
    if (textLineIsFormulaLike(text))
        return { QLatin1Char('\'') + text };
    return { text.isNull() ? QString("") : text };
}

// A field as the user wrote it: without the apostrophe the export put in
// front of a formula-like text.
QString textLineUnprotected(const QString &field)
{
    if (field.startsWith(QLatin1Char('\'')) && textLineIsFormulaLike(QStringView(field).sliced(1)))
        return field.sliced(1);
    return field;
}

TextLineField textLineDate(VLDateTime date, const TextLineContext &context)
{
    if (!isDate(date) || !isSupportedDate(date))
        return { QString("") };
    return { formatDateTime(date, context.dateFormat) };
}

TextLineField textLineNumber(double value, const TextLineContext &context)
{
    QString text = QString::number(std::isfinite(value) ? value : 0.0, 'f', 2);
    text.replace(QLatin1Char('.'), context.decimalSymbol);
    return { text };
}

// ---- Tasks ----

using TaskFieldWriter = TextLineField (*)(const VLTask &, const TextLineContext &);

const QHash<QString, TaskFieldWriter> &taskFieldWriters()
{
    using C = TextLineContext;
    static const QHash<QString, TaskFieldWriter> writers = {
        { VLTaskId, [](const VLTask &t, const C &) { return textLineInteger(t.taskId()); } },
        { VLTaskUid, [](const VLTask &t, const C &) { return textLineInteger(qint64(t.uid())); } },
        { VLTaskGuid, [](const VLTask &t, const C &) { return textLineText(t.guid()); } },
        { VLTaskName, [](const VLTask &t, const C &) { return textLineText(t.name()); } },
        { VLTaskNameForDisclosure, [](const VLTask &t, const C &) { return textLineText(t.name()); } },
        { VLTaskType, [](const VLTask &t, const C &) { return textLineInteger(qint64(t.taskType())); } },
        { VLTaskIsNullKey, [](const VLTask &t, const C &) { return textLineFlag(t.isNull()); } },
        { VLTaskCreateDate, [](const VLTask &t, const C &c) { return textLineDate(t.createDate(), c); } },
        { VLTaskCompleteTrough, [](const VLTask &t, const C &c) { return textLineDate(t.completeThrough(), c); } },
        { VLTaskDeadline, [](const VLTask &t, const C &c) { return textLineDate(t.deadline(), c); } },
        { VLTaskContact, [](const VLTask &t, const C &) { return textLineText(t.contact()); } },
        { VLTaskOutlineLevel, [](const VLTask &t, const C &) { return textLineInteger(t.outlineLevel()); } },
        { VLTaskPriority, [](const VLTask &t, const C &) { return textLineInteger(t.priority()); } },
        { VLTaskOutlineNumber, [](const VLTask &t, const C &) { return textLineText(t.outlineNumber()); } },
        { VLTaskWBSCode, [](const VLTask &t, const C &) { return textLineText(t.wbsCode()); } },
        { VLTaskStart, [](const VLTask &t, const C &c) { return textLineDate(t.start(), c); } },
        { VLTaskActualStart, [](const VLTask &t, const C &c) { return textLineDate(t.actualStart(), c); } },
        { VLTaskBaseStart, [](const VLTask &t, const C &c) { return textLineDate(t.baseStart(), c); } },
        { VLTaskFinish, [](const VLTask &t, const C &c) { return textLineDate(t.finish(), c); } },
        { VLTaskActualFinish, [](const VLTask &t, const C &c) { return textLineDate(t.actualFinish(), c); } },
        { VLTaskBaseFinish, [](const VLTask &t, const C &c) { return textLineDate(t.baseFinish(), c); } },
        { VLTaskEarlyStart, [](const VLTask &t, const C &c) { return textLineDate(t.earlyStart(), c); } },
        { VLTaskEarlyFinish, [](const VLTask &t, const C &c) { return textLineDate(t.earlyFinish(), c); } },
        { VLTaskLateStart, [](const VLTask &t, const C &c) { return textLineDate(t.lateStart(), c); } },
        { VLTaskLateFinish, [](const VLTask &t, const C &c) { return textLineDate(t.lateFinish(), c); } },
        { VLTaskConstraintDate, [](const VLTask &t, const C &c) { return textLineDate(t.constraintDate(), c); } },
        { VLTaskDuration, [](const VLTask &t, const C &) { return textLineInteger(t.duration()); } },
        { VLTaskDurationString, [](const VLTask &t, const C &) { return textLineInteger(t.duration()); } },
        { VLTaskActualDuration, [](const VLTask &t, const C &) { return textLineInteger(t.actualDuration()); } },
        { VLTaskActualDurationString, [](const VLTask &t, const C &) { return textLineInteger(t.actualDuration()); } },
        { VLTaskBaseDuration, [](const VLTask &t, const C &) { return textLineInteger(t.baseDuration()); } },
        { VLTaskBaseDurationString, [](const VLTask &t, const C &) { return textLineInteger(t.baseDuration()); } },
        { VLTaskRemainingDuration, [](const VLTask &t, const C &) { return textLineInteger(t.remainingDuration()); } },
        { VLTaskRemainingDurationString,
            [](const VLTask &t, const C &) { return textLineInteger(t.remainingDuration()); } },
        { VLTaskDurationFormat, [](const VLTask &t, const C &) { return textLineInteger(qint64(t.durationFormat())); } },
        { VLTaskBaseDurationFormatKey,
            [](const VLTask &t, const C &) { return textLineInteger(qint64(t.baseDurationFormat())); } },
        { VLTaskWork, [](const VLTask &t, const C &) { return textLineMinutes(t.work()); } },
        { VLTaskActualWork, [](const VLTask &t, const C &) { return textLineMinutes(t.actualWork()); } },
        { VLTaskBaseWork, [](const VLTask &t, const C &) { return textLineMinutes(t.baseWork()); } },
        { VLTaskRemainingWork, [](const VLTask &t, const C &) { return textLineMinutes(t.remainingWork()); } },
        { VLTaskRegularWork, [](const VLTask &t, const C &) { return textLineMinutes(t.regularWork()); } },
        { VLTaskOvertimeWork, [](const VLTask &t, const C &) { return textLineMinutes(t.overtimeWork()); } },
        { VLTaskActualOvertimeWork, [](const VLTask &t, const C &) { return textLineMinutes(t.actualOvertimeWork()); } },
        { VLTaskRemainingOvertimeWork,
            [](const VLTask &t, const C &) { return textLineMinutes(t.remainingOvertimeWork()); } },
        { VLTaskCost, [](const VLTask &t, const C &c) { return textLineNumber(t.cost(), c); } },
        { VLTaskActualCost, [](const VLTask &t, const C &c) { return textLineNumber(t.actualCost(), c); } },
        { VLTaskBaseCost, [](const VLTask &t, const C &c) { return textLineNumber(t.baseCost(), c); } },
        { VLTaskRemainingCost, [](const VLTask &t, const C &c) { return textLineNumber(t.remainingCost(), c); } },
        { VLTaskOvertimeCost, [](const VLTask &t, const C &c) { return textLineNumber(t.overtimeCost(), c); } },
        { VLTaskActualOvertimeCost,
            [](const VLTask &t, const C &c) { return textLineNumber(t.actualOvertimeCost(), c); } },
        { VLTaskRemainingOvertimeCost,
            [](const VLTask &t, const C &c) { return textLineNumber(t.remainingOvertimeCost(), c); } },
        { VLTaskFixedCost, [](const VLTask &t, const C &c) { return textLineNumber(t.fixedCost(), c); } },
        { VLTaskCostVariance, [](const VLTask &t, const C &c) { return textLineNumber(t.costVariance(), c); } },
        { VLTaskFixedCostAccrual,
            [](const VLTask &t, const C &) { return textLineInteger(qint64(t.fixedCostAccrual())); } },
        { VLTaskConstraintType, [](const VLTask &t, const C &) { return textLineInteger(qint64(t.constraintType())); } },
        { VLTaskEffortDriven, [](const VLTask &t, const C &) { return textLineFlag(t.effortDriven()); } },
        { VLTaskOverAllocated, [](const VLTask &t, const C &) { return textLineFlag(t.overAllocated()); } },
        { VLTaskEstimated, [](const VLTask &t, const C &) { return textLineFlag(t.estimated()); } },
        { VLTaskMilestone, [](const VLTask &t, const C &) { return textLineFlag(t.milestone()); } },
        { VLTaskSummary, [](const VLTask &t, const C &) { return textLineFlag(t.summary()); } },
        { VLTaskCritical, [](const VLTask &t, const C &) { return textLineFlag(t.critical()); } },
        { VLTaskIgnoreResourceCalendar,
            [](const VLTask &t, const C &) { return textLineFlag(t.ignoreResourceCalendar()); } },
        { VLTaskHideBar, [](const VLTask &t, const C &) { return textLineFlag(t.hideBar()); } },
        { VLTaskDrawRollup, [](const VLTask &t, const C &) { return textLineFlag(t.drawRollup()); } },
        { VLTaskStartVariance, [](const VLTask &t, const C &) { return textLineInteger(t.startVariance()); } },
        { VLTaskFinishVariance, [](const VLTask &t, const C &) { return textLineInteger(t.finishVariance()); } },
        { VLTaskWorkVariance, [](const VLTask &t, const C &) { return textLineMinutes(t.workVariance()); } },
        { VLTaskDurationVariance, [](const VLTask &t, const C &) { return textLineInteger(t.durationVariance()); } },
        { VLTaskStartSlack, [](const VLTask &t, const C &) { return textLineInteger(t.startSlack()); } },
        { VLTaskFinishSlack, [](const VLTask &t, const C &) { return textLineInteger(t.finishSlack()); } },
        { VLTaskFreeSlack, [](const VLTask &t, const C &) { return textLineInteger(t.freeSlack()); } },
        { VLTaskTotalSlack, [](const VLTask &t, const C &) { return textLineInteger(t.totalSlack()); } },
        { VLTaskPercentComplete, [](const VLTask &t, const C &) { return textLineInteger(t.percentComplete()); } },
        { VLTaskPercentWorkComplete,
            [](const VLTask &t, const C &) { return textLineInteger(t.percentWorkComplete()); } },
        { VLTaskCalendar,
            [](const VLTask &t, const C &) {
                const VLCalendar *calendar = t.calendar();
                return textLineText(calendar ? calendar->name() : QString());
            } },
        { VLTaskNotes, [](const VLTask &t, const C &) { return textLineText(t.notes()); } },
        { VLTaskPredecessors, [](const VLTask &t, const C &) { return textLineText(t.predecessors()); } },
        { VLTaskSuccessors, [](const VLTask &t, const C &) { return textLineText(t.successors()); } },
        { VLTaskResourceNames, [](const VLTask &t, const C &) { return textLineText(t.resourceNames()); } },
        { VLTaskCalendarDays,
            [](const VLTask &t, const C &) {
                return textLineInteger(t.valueForColumn(VLTaskCalendarDays).toString().toLongLong());
            } },
    };
    return writers;
}

// ---- Resources ----

using ResourceFieldWriter = TextLineField (*)(const VLResource &, const TextLineContext &);

TextLineField textLineRate(const VLResource &resource, double rate, VLUnitFormat format)
{
    // Quoted: the rate text may hold the delimiter or a grouping separator.
    return textLineText(
        VLResource::rateStringValueWithRate(rate, format, resource.resourceType(), resource.project()));
}

TextLineField textLineUnits(double units)
{
    const double percent = std::trunc(units * 100.0);
    return { QString::number(std::abs(percent) < 9.0e18 ? qint64(percent) : 0), false };
}

const QHash<QString, ResourceFieldWriter> &resourceFieldWriters()
{
    using C = TextLineContext;
    using R = VLResource;
    static const QHash<QString, ResourceFieldWriter> writers = {
        { VLResourceId, [](const R &r, const C &) { return textLineInteger(r.resourceId()); } },
        { VLResourceUid, [](const R &r, const C &) { return textLineInteger(qint64(r.uid())); } },
        { VLResourceGuid, [](const R &r, const C &) { return textLineText(r.guid()); } },
        { VLResourceType, [](const R &r, const C &) { return textLineInteger(qint64(r.type())); } },
        { VLResourceAccrueAt, [](const R &r, const C &) { return textLineInteger(qint64(r.accrueAt())); } },
        { VLResourceIsNull, [](const R &r, const C &) { return textLineFlag(r.storedIsNull()); } },
        { VLResourceOverAllocated, [](const R &r, const C &) { return textLineFlag(r.overAllocated()); } },
        { VLResourceName, [](const R &r, const C &) { return textLineText(r.name()); } },
        { VLResourceInitials, [](const R &r, const C &) { return textLineText(r.initials()); } },
        { VLResourceMaterialLabel, [](const R &r, const C &) { return textLineText(r.materialLabel()); } },
        { VLResourceCode, [](const R &r, const C &) { return textLineText(r.code()); } },
        { VLResourceEmailAddress, [](const R &r, const C &) { return textLineText(r.emailAddress()); } },
        { VLResourceNotes, [](const R &r, const C &) { return textLineText(r.notes()); } },
        { VLResourceMaxUnits, [](const R &r, const C &) { return textLineUnits(r.maxUnits()); } },
        { VLResourcePeakUnits, [](const R &r, const C &) { return textLineUnits(r.peakUnits()); } },
        { VLResourceStart, [](const R &r, const C &c) { return textLineDate(r.start(), c); } },
        { VLResourceFinish, [](const R &r, const C &c) { return textLineDate(r.finish(), c); } },
        { VLResourceWork, [](const R &r, const C &c) { return textLineNumber(r.work(), c); } },
        { VLResourceActualWork, [](const R &r, const C &c) { return textLineNumber(r.actualWork(), c); } },
        { VLResourceBaseWork, [](const R &r, const C &c) { return textLineNumber(r.baseWork(), c); } },
        { VLResourceRegularWork, [](const R &r, const C &c) { return textLineNumber(r.regularWork(), c); } },
        { VLResourceRemainingWork, [](const R &r, const C &c) { return textLineNumber(r.remainingWork(), c); } },
        { VLResourceOvertimeWork, [](const R &r, const C &c) { return textLineNumber(r.overtimeWork(), c); } },
        { VLResourceActualOvertimeWork,
            [](const R &r, const C &c) { return textLineNumber(r.actualOvertimeWork(), c); } },
        { VLResourceRemainingOvertimeWork,
            [](const R &r, const C &c) { return textLineNumber(r.remainingOvertimeWork(), c); } },
        { VLResourcePercentWorkComplete,
            [](const R &r, const C &) { return textLineInteger(r.percentWorkComplete()); } },
        { VLResourceWorkVariance, [](const R &r, const C &) { return textLineMinutes(std::trunc(r.workVariance())); } },
        { VLResourceStandardRate,
            [](const R &r, const C &) { return textLineRate(r, r.standardRate(), r.standardRateFormat()); } },
        { VLResourceOvertimeRate,
            [](const R &r, const C &) { return textLineRate(r, r.overtimeRate(), r.overtimeRateFormat()); } },
        { VLResourceCost, [](const R &r, const C &c) { return textLineNumber(r.cost(), c); } },
        { VLResourceActualCost, [](const R &r, const C &c) { return textLineNumber(r.actualCost(), c); } },
        { VLResourceBaseCost, [](const R &r, const C &c) { return textLineNumber(r.baseCost(), c); } },
        { VLResourceRemainingCost, [](const R &r, const C &c) { return textLineNumber(r.remainingCost(), c); } },
        { VLResourceOvertimeCost, [](const R &r, const C &c) { return textLineNumber(r.overtimeCost(), c); } },
        { VLResourceActualOvertimeCost,
            [](const R &r, const C &c) { return textLineNumber(r.actualOvertimeCost(), c); } },
        { VLResourceRemainingOvertimeCost,
            [](const R &r, const C &c) { return textLineNumber(r.remainingOvertimeCost(), c); } },
        { VLResourceCostPerUse, [](const R &r, const C &c) { return textLineNumber(r.costPerUse(), c); } },
        { VLResourceCostVariance, [](const R &r, const C &c) { return textLineNumber(r.costVariance(), c); } },
    };
    return writers;
}

// ---- Lines ----

TextLineContext textLineContext(const QVariantMap &options)
{
    return { VLTextLines::dateFormatWithOptions(options), VLImportExportOptions::decimalSymbol(options) };
}

// The fields of the mapping joined by the delimiter; a field that maps to
// no column, and every field of a blank row, is empty and unquoted.
template<class Entry, class Writers>
QString textLineOfEntry(const Entry &entry, bool blankRow, const Writers &writers, const QVariantMap &options)
{
    const QString delimiter = VLTextLines::delimiterWithOptions(options);
    const QString qualifier = options.value(VLMappingInfoTextQualifierKey).toString();
    const TextLineContext context = textLineContext(options);
    const QList<QString> mappings = VLImportExportOptions::fieldMappings(options);
    QString line;
    for (qsizetype i = 0; i < mappings.size(); ++i) {
        if (i > 0)
            line += delimiter;
        if (mappings.at(i).isNull() || blankRow)
            continue;
        const auto writer = writers.constFind(VLImportExportOptions::exportedColumnIdentifier(mappings.at(i)));
        if (writer == writers.constEnd())
            continue;
        const TextLineField field = (*writer)(entry, context);
        line += field.quoted ? stringByQuotingAndEscaping(field.text, delimiter, qualifier) : field.text;
    }
    return line + QStringLiteral("\r\n");
}

// The fields of a line read against the mapping: none when the counts
// differ.
std::optional<QStringList> textLineFields(const QString &line, const QVariantMap &options)
{
    if (line.isEmpty())
        return std::nullopt;
    return extractExactlyComponentsWithDelimiter(line, VLTextLines::delimiterWithOptions(options),
        VLImportExportOptions::textQualifier(options), VLImportExportOptions::fieldMappings(options).size());
}

// A number written with the options' decimal symbol, as the column setters
// read numbers (with the locale's).
QString textLineNumberForReading(const QString &field, const QVariantMap &options)
{
    const QString symbol = VLImportExportOptions::decimalSymbol(options);
    const QString local = QLocale().decimalPoint();
    if (symbol.isEmpty() || symbol == local)
        return field;
    QString text = field;
    return text.replace(symbol, local);
}

const QStringList &taskNumberColumns()
{
    static const QStringList columns { VLTaskFixedCost, VLTaskBaseCost, VLTaskWork, VLTaskActualWork,
        VLTaskBaseWork };
    return columns;
}

// Columns whose text must read as a value the plan holds: a line that gives
// one of them a text that does not (a year of five digits, a cost beyond
// any amount, a negative duration) is refused as a whole rather than read
// without it, which would leave a task where the file did not put it.
const QStringList &taskCheckedColumns()
{
    static const QStringList columns = [] {
        QStringList list { VLTaskStart, VLTaskActualStart, VLTaskBaseStart, VLTaskFinish, VLTaskActualFinish,
            VLTaskBaseFinish, VLTaskConstraintDate, VLTaskCreateDate, VLTaskPriority, VLTaskDuration,
            VLTaskDurationString, VLTaskActualDuration, VLTaskActualDurationString, VLTaskBaseDuration,
            VLTaskBaseDurationString, VLTaskPercentComplete, VLTaskPercentWorkComplete };
        list += taskNumberColumns();
        return list;
    }();
    return columns;
}

const QStringList &resourceNumberColumns()
{
    static const QStringList columns { VLResourceCostPerUse, VLResourceBaseCost, VLResourceStandardRate,
        VLResourceOvertimeRate, VLResourceWork, VLResourceActualWork, VLResourceBaseWork, VLResourceOvertimeWork,
        VLResourceActualOvertimeWork, VLResourceMaxUnits };
    return columns;
}

// A pasted resource's values put back (and, from its inverse, again).
void undoTextLineResourceChange(VLResource *resource, const std::shared_ptr<VLResource> &snapshot)
{
    VLProject *project = VLProject::fromPlan(resource->project());
    const std::shared_ptr<VLResource> current = resource->copy();
    resource->updateValues(*snapshot);
    if (VLUndoManager *undoManager = project ? project->documentUndoManager() : nullptr)
        undoManager->registerUndo(project, [resource, current]() { undoTextLineResourceChange(resource, current); });
    if (project) {
        project->resourceDidChange(resource, true);
        project->postDocumentNotification(
            VLResourceDidChangeNotification, { { VLEntryKey, QVariant::fromValue(resource) } });
    }
}

} // namespace

namespace VLTextLines
{

QString dateFormatWithOptions(const QVariantMap &options)
{
    // A "%" the user typed as a delimiter is a literal, not a directive.
    const auto literal = [](QString text) { return text.replace(QLatin1Char('%'), QStringLiteral("%%")); };
    const QString year = VLImportExportOptions::fourDigitYear(options) ? QStringLiteral("%Y") : QStringLiteral("%y");
    const QString month = QStringLiteral("%M");
    const QString day = VLImportExportOptions::leadingZeros(options) ? QStringLiteral("%d") : QStringLiteral("%e");
    QStringList parts;
    switch (VLImportExportOptions::dateOrder(options)) {
    case VLImportExportOptions::DateOrderDMY:
        parts = { day, month, year };
        break;
    case VLImportExportOptions::DateOrderYMD:
        parts = { year, month, day };
        break;
    default:
        parts = { month, day, year };
        break;
    }
    return parts.join(literal(VLImportExportOptions::dateDelimiter(options))) + QStringLiteral(" %H")
        + literal(VLImportExportOptions::timeDelimiter(options)) + QStringLiteral("%m");
}

QString delimiterWithOptions(const QVariantMap &options)
{
    const QString delimiter = options.value(VLMappingInfoTextDelimiterKey).toString();
    return delimiter.isEmpty() ? QStringLiteral(";") : delimiter;
}

QString headerLineWithOptions(const QVariantMap &options)
{
    const QString delimiter = delimiterWithOptions(options);
    const QString qualifier = options.value(VLMappingInfoTextQualifierKey).toString();
    QStringList fields;
    for (const QString &mapping : VLImportExportOptions::fieldMappings(options))
        fields.append(mapping.isNull() ? QString() : stringByQuotingAndEscaping(mapping, delimiter, qualifier));
    return fields.join(delimiter) + QStringLiteral("\r\n");
}

QString textRepresentationWithOptions(const VLTask &task, const QVariantMap &options)
{
    return textLineOfEntry(task, task.isNull(), taskFieldWriters(), options);
}

QString textRepresentationWithOptions(const VLResource &resource, const QVariantMap &options)
{
    return textLineOfEntry(resource, resource.storedIsNull(), resourceFieldWriters(), options);
}

bool loadTextRepresentation(VLTask &task, const QString &line, const QVariantMap &options)
{
    const std::optional<QStringList> fields = textLineFields(line, options);
    if (!fields)
        return false;
    const QList<QString> mappings = VLImportExportOptions::fieldMappings(options);
    const QVariantMap formats { { VLLongDateFormatStringKey, dateFormatWithOptions(options) } };
    VLProject *project = VLProject::fromPlan(task.project());

    const bool paste = VLImportExportOptions::isPaste(options) && project;
    VLTaskUndoDictionary snapshot;
    if (paste)
        snapshot.addTask(&task, true);

    qsizetype accepted = 0;
    bool finishRead = false;
    for (qsizetype i = 0; i < fields->size(); ++i) {
        if (mappings.at(i).isNull())
            continue;
        QString column = mappings.at(i);
        if (column == VLTaskNameForDisclosure)
            column = VLTaskName;
        const QString field = taskNumberColumns().contains(column)
            ? textLineNumberForReading(fields->at(i), options)
            : textLineUnprotected(fields->at(i));
        if (task.setStringValue(field, column, formats)) {
            ++accepted;
            finishRead = finishRead || column == VLTaskFinish;
        } else if (!field.trimmed().isEmpty() && taskCheckedColumns().contains(column)) {
            return false;
        }
    }
    if (accepted == 0)
        return false;

    // Dates that agree with each other: a constraint date only where a
    // constraint is, the duration from start and finish. Without a finish of
    // its own the task keeps its duration from wherever its start went,
    // whichever of the two fields came first.
    if (task.constraintType() == VLConstraintType::AsSoonAsPossible)
        task.setConstraintDate(nullDate);
    if (!finishRead)
        task.startDidChange();
    if (task.start() < task.finish()) {
        task.calculateDuration();
    } else {
        task.setFinish(task.start());
        task.setDuration(0);
    }
    // A line that gives a name, a duration or a start of its own is a task,
    // not a blank row (a milestone has a name but no duration).
    const VLDateTime defaultStart = project ? project->defaultTaskStartDate() : nullDate;
    if (!task.name().isEmpty() || task.duration() > 0 || task.start() != defaultStart)
        task.setIsNull(false);

    if (paste && project->modes().registerUndo()) {
        if (VLUndoManager *undoManager = project->documentUndoManager()) {
            undoManager->registerUndo(project, [project, snapshot]() { project->_updateTasksWithUndoDict(snapshot); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionTaskValuesChange"));
        }
    }
    if (project) {
        project->taskDidChange(&task, true);
        if (task.notify())
            project->postDocumentNotification(
                VLTaskDidChangeNotification, { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(&task)) } });
    }
    return true;
}

bool loadTextRepresentation(VLResource &resource, const QString &line, const QVariantMap &options)
{
    const std::optional<QStringList> fields = textLineFields(line, options);
    if (!fields)
        return false;
    const QList<QString> mappings = VLImportExportOptions::fieldMappings(options);
    const QVariantMap formats { { VLLongDateFormatStringKey, dateFormatWithOptions(options) } };
    VLProject *project = VLProject::fromPlan(resource.project());
    const std::shared_ptr<VLResource> snapshot
        = VLImportExportOptions::isPaste(options) && project ? resource.copy() : nullptr;

    qsizetype accepted = 0;
    for (qsizetype i = 0; i < fields->size(); ++i) {
        const QString &column = mappings.at(i);
        if (column.isNull() || fields->at(i).isEmpty())
            continue;
        const QString field = resourceNumberColumns().contains(column)
            ? textLineNumberForReading(textLineUnprotected(fields->at(i)), options)
            : textLineUnprotected(fields->at(i));
        if (resource.setStringValue(field, column, formats))
            ++accepted;
    }
    if (accepted == 0)
        return false;

    if (resource.name().isEmpty()) {
        const QString name = VLStandardText(QStringLiteral("Imported Resource"));
        resource.setName(project ? project->resourceList().validResourceNameWithName(name) : name);
        resource.setIsNull(false);
    }
    if (snapshot && project->modes().registerUndo()) {
        if (VLUndoManager *undoManager = project->documentUndoManager()) {
            VLResource *pasted = &resource;
            undoManager->registerUndo(
                project, [pasted, snapshot]() { undoTextLineResourceChange(pasted, snapshot); });
            undoManager->setActionName(VLUndoActionName("VLUndoActionResourceValuesChange"));
        }
    }
    if (project) {
        project->resourceDidChange(&resource, true);
        if (resource.notify())
            project->postDocumentNotification(
                VLResourceDidChangeNotification, { { VLEntryKey, QVariant::fromValue(&resource) } });
    }
    return true;
}

} // namespace VLTextLines
