// The assignment's external forms: the text of one column for copied usage
// rows, the <Assignment> element of Microsoft Project XML, and the reading of
// that element while the document reader has handed the events to the
// assignment.

#include "VLAssignment.h"

#include "VLAssignmentBaseline.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLEntryCoding.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementReader.h"
#include "VLXMLElementWriter.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"
#include "VLXMLTimephaseDataItem.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>

namespace
{

using namespace Qt::StringLiterals;

// The ResourceUID of an assignment that only carries its task's progress.
constexpr qint64 VLNoResourceXMLUID = -65535;
// The longest delay or work a file may give: about 1000 years of minutes.
constexpr double VLMaximumXMLMinutes = 1000.0 * 366 * 1440;

// The document reader that hands the assignment its elements, if that is
// what reads it. Every assignment asks twice, so an exact type check stands
// in for a cast's walk of the class tree; any other reader (a subclass
// included) gets the project's own lookups, which find the same entries.
const VLXMLParser *documentReader(const VLXMLParserDelegate *delegate)
{
    return delegate && typeid(*delegate) == typeid(VLXMLParser) ? static_cast<const VLXMLParser *>(delegate) : nullptr;
}

enum class AssignmentElement {
    UID,
    TaskUID,
    ResourceUID,
    Delay,
    LevelingDelay,
    LevelingDelayFormat,
    Start,
    Finish,
    Stop,
    Resume,
    ActualStart,
    ActualFinish,
    PercentWorkComplete,
    ActualOvertimeWork,
    ActualWork,
    Work,
    OvertimeWork,
    BudgetWork,
    Notes,
    CostRateTable,
    Units,
    RateScale,
    BudgetCost,
    Cost,
    ActualCost,
    WorkContour,
};

std::optional<AssignmentElement> assignmentElement(const QString &name)
{
    static const VLXMLElementNames<AssignmentElement> names {
        { "UID", AssignmentElement::UID },
        { "TaskUID", AssignmentElement::TaskUID },
        { "ResourceUID", AssignmentElement::ResourceUID },
        { "Delay", AssignmentElement::Delay },
        { "LevelingDelay", AssignmentElement::LevelingDelay },
        { "LevelingDelayFormat", AssignmentElement::LevelingDelayFormat },
        { "Start", AssignmentElement::Start },
        { "Finish", AssignmentElement::Finish },
        { "Stop", AssignmentElement::Stop },
        { "Resume", AssignmentElement::Resume },
        { "ActualStart", AssignmentElement::ActualStart },
        { "ActualFinish", AssignmentElement::ActualFinish },
        { "PercentWorkComplete", AssignmentElement::PercentWorkComplete },
        { "ActualOvertimeWork", AssignmentElement::ActualOvertimeWork },
        { "ActualWork", AssignmentElement::ActualWork },
        { "Work", AssignmentElement::Work },
        { "OvertimeWork", AssignmentElement::OvertimeWork },
        { "BudgetWork", AssignmentElement::BudgetWork },
        { "Notes", AssignmentElement::Notes },
        { "CostRateTable", AssignmentElement::CostRateTable },
        { "Units", AssignmentElement::Units },
        { "RateScale", AssignmentElement::RateScale },
        { "BudgetCost", AssignmentElement::BudgetCost },
        { "Cost", AssignmentElement::Cost },
        { "ActualCost", AssignmentElement::ActualCost },
        { "WorkContour", AssignmentElement::WorkContour },
    };
    return names.find(name);
}

} // namespace

// ---- Column text ----

namespace
{

// How a copied usage row shows a column's value.
enum class ColumnText { Plain, Integer, Currency, Decimal, Percent, Progress, Date, YesNo };

const QHash<QString, ColumnText> &columnTexts()
{
    static const QHash<QString, ColumnText> texts = [] {
        QHash<QString, ColumnText> kinds;
        const auto add = [&kinds](ColumnText kind, std::initializer_list<const QString *> columns) {
            for (const QString *column : columns)
                kinds.insert(*column, kind);
        };
        add(ColumnText::Plain,
            { &VLAssignmentGuid, &VLAssignmentProjectGuid, &VLAssignmentTaskGuid, &VLAssignmentResourceGuid,
                &VLAssignmentWork, &VLAssignmentActualWork, &VLAssignmentRemainingWork, &VLAssignmentBaseWork,
                &VLAssignmentWorkVariance, &VLAssignmentBaseWorkBudget, &VLAssignmentOvertimeWork,
                &VLAssignmentActualOvertimeWork, &VLAssignmentRegularWork, &VLAssignmentRemainingOvertimeWork,
                &VLAssignmentWorkBudget, &VLAssignmentStartVariance, &VLAssignmentFinishVariance,
                &VLAssignmentPeakUnits, &VLAssignmentUnits, &VLAssignmentNotes, &VLEntryNotesColumn });
        add(ColumnText::Integer,
            { &VLAssignmentId, &VLAssignmentUid, &VLAssignmentCostRateTable, &VLAssignmentWorkContour,
                &VLAssignmentTypeKey });
        add(ColumnText::Currency,
            { &VLAssignmentCost, &VLAssignmentActualCost, &VLAssignmentRemainingCost, &VLAssignmentOvertimeCost,
                &VLAssignmentActualOvertimeCost, &VLAssignmentRemainingOvertimeCost, &VLAssignmentBaseCost,
                &VLAssignmentCostVariance, &VLAssignmentCostPerUse, &VLAssignmentBaseCostBudget,
                &VLAssignmentCostBudget, &VLAssignmentACWP, &VLAssignmentBCWP, &VLAssignmentBCWS, &VLAssignmentCV,
                &VLAssignmentEAC, &VLAssignmentSV, &VLAssignmentVAC });
        add(ColumnText::Decimal, { &VLAssignmentCPI, &VLAssignmentSPI, &VLAssignmentTCPI });
        add(ColumnText::Percent, { &VLAssignmentCVPercent, &VLAssignmentSVPercent });
        add(ColumnText::Progress, { &VLAssignmentPercentWorkComplete });
        add(ColumnText::Date,
            { &VLAssignmentStart, &VLAssignmentFinish, &VLAssignmentActualStart, &VLAssignmentActualFinish,
                &VLAssignmentBaseStart, &VLAssignmentBaseFinish, &VLAssignmentResume, &VLAssignmentStop,
                &VLAssignmentCompleteTrought });
        add(ColumnText::YesNo, { &VLAssignmentOverAllocated });
        return kinds;
    }();
    return texts;
}

QString currencyText(double amount, const VLProject *project)
{
    if (project && project->sharedCurrencyFormatter())
        return project->sharedCurrencyFormatter()->format(amount);
    return QLocale().toString(amount, 'f', 2);
}

QString decimalText(double number, const VLProject *project)
{
    if (project && project->sharedDezimalNumberFormatter())
        return project->sharedDezimalNumberFormatter()->format(number);
    return QLocale().toString(number, 'f', 2);
}

// Dates that are none or open-ended show nothing.
QString dateText(VLDateTime date, const VLProject *project)
{
    if (!VLXMLElementWriter::isSet(date) || !project)
        return QString();
    VLICUDateFormat *formatter
        = project->datesHaveTime() ? project->sharedLongDateFormatter() : project->sharedShortDateFormatter();
    return formatter ? formatter->format(dateFromVLDateTime(date)) : QString();
}

} // namespace

QString VLAssignment::stringValueForColumn(const QString &identifier, const QVariantMap &) const
{
    // User-defined columns have no text here.
    if (identifier.startsWith(QLatin1String("VLTaskCustomColumn"))
        || identifier.startsWith(QLatin1String("VLResourceCustomColumn")))
        return QString();
    QString column = normalizedColumn(identifier);
    // The row names plainly, without the outline prefix that orders the grid.
    if (column == VLAssignmentName)
        return m_task ? m_task->name() : QString();
    if (column == VLAssignmentNameForDisclosure)
        return m_resource ? m_resource->name() : QString();
    if (column == VLEntryIdColumn)
        column = VLAssignmentId;
    const auto kind = columnTexts().constFind(column);
    if (kind == columnTexts().constEnd())
        return QString();
    // A budget resource's row has every text, not just its budget columns.
    const QVariant value = columnValue(column);
    if (!value.isValid())
        return QString();
    switch (*kind) {
    case ColumnText::Plain:
        return value.toString();
    case ColumnText::Integer:
        return QString::number(value.toLongLong());
    case ColumnText::Currency:
        return currencyText(value.toDouble(), m_project);
    case ColumnText::Decimal:
        return decimalText(value.toDouble(), m_project);
    case ColumnText::Percent: {
        const double fraction = value.toDouble();
        return QStringLiteral("%1%").arg(std::isfinite(fraction) ? qint64(fraction * 100.0) : 0);
    }
    case ColumnText::Progress:
        return QStringLiteral("%1%").arg(qRound64(value.toDouble() * 100.0));
    case ColumnText::Date:
        return dateText(dateOfColumnValue(value), m_project);
    case ColumnText::YesNo:
        return VLLocalizedString(
            QStringLiteral("LocalizableStrings"), value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    return QString();
}

// ---- Equality and order ----

bool VLAssignment::isEqual(const VLAssignment *other) const
{
    if (!other)
        return false;
    return other == this || (other->m_task == m_task && other->m_resource == m_resource);
}

int VLAssignment::compareStartDate(const VLAssignment &other) const
{
    return compareDateTimes(m_start, other.m_start);
}

// ---- Writing ----

double VLAssignment::xmlUnitFactor() const
{
    // A material amount per minute, hour, day, week or month in the file is
    // always per hour; the project's day, week and month lengths convert.
    const double minutesPerDay = m_project ? double(m_project->minutesPerDay()) : 480.0;
    const double minutesPerWeek = m_project ? double(m_project->minutesPerWeek()) : 2400.0;
    const double daysPerMonth = m_project ? double(m_project->daysPerMonth()) : 20.0;
    double factor = 1.0;
    switch (m_unitAccrual) {
    case VLUnitFormat::Minutes:
        factor = 60.0;
        break;
    case VLUnitFormat::Days:
        factor = minutesPerDay > 0.0 ? 60.0 / minutesPerDay : 1.0;
        break;
    case VLUnitFormat::Weeks:
        factor = minutesPerWeek > 0.0 ? 60.0 / minutesPerWeek : 1.0;
        break;
    case VLUnitFormat::Months:
        factor = minutesPerDay * daysPerMonth > 0.0 ? 60.0 / (minutesPerDay * daysPerMonth) : 1.0;
        break;
    default:
        break;
    }
    return factor;
}

double VLAssignment::unitsForXML() const
{
    if (resourceType() != VLResourceKind::Material)
        return m_units;
    return m_units * xmlUnitFactor();
}

QString VLAssignment::xmlRepresentationWithIndentation(const QString &indentation) const
{
    const VLResourceKind type = resourceType();
    const bool costResource = type == VLResourceKind::Cost;
    QString xml;
    xml.reserve(3072);
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Assignment"_L1);
    w.integer("UID"_L1, m_UID);
    w.integer("TaskUID"_L1, m_task ? qint64(m_task->uid()) : -1);
    w.integer("ResourceUID"_L1, m_resource ? qint64(m_resource->uid()) + 1 : VLNoResourceXMLUID);
    w.integer("PercentWorkComplete"_L1, m_percentWorkComplete);
    w.cost("ActualCost"_L1, m_actualCost);
    w.dateWhenSet("ActualFinish"_L1, m_actualFinish);
    w.cost("ActualOvertimeCost"_L1, m_actualOvertimeCost);
    w.work("ActualOvertimeWork"_L1, m_actualOvertimeWork);
    w.dateWhenSet("ActualStart"_L1, m_actualStart);
    w.work("ActualWork"_L1, m_actualWork);
    w.cost("Cost"_L1, m_cost);
    w.integer("CostRateTable"_L1, qint64(m_costRateTable));
    w.integer("RateScale"_L1, qint64(m_unitAccrual));
    w.integer("CostVariance"_L1, VLXMLElementWriter::thousandths(costVariance()));
    w.integer("Delay"_L1, m_delay * 10);
    w.dateWhenSet("Finish"_L1, m_finish);
    w.integer("FinishVariance"_L1, VLXMLElementWriter::thousandths(double(finishVariance())));
    if (!costResource)
        w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(workVariance()));
    w.flag("HasFixedRateUnits"_L1, m_unitAccrual == VLUnitFormat::None);
    w.integer("LevelingDelay"_L1, m_levelingDelay * 10);
    w.integer("LevelingDelayFormat"_L1, qint64(m_levelingDelayFormat));
    // Escaped text rather than a CDATA section, which a "]]>" would end.
    if (!m_notes.isEmpty())
        w.text("Notes"_L1, m_notes);
    w.flag("Overallocated"_L1, m_overAllocated);
    w.cost("OvertimeCost"_L1, m_overtimeCost);
    w.work("OvertimeWork"_L1, m_overtimeWork);
    // A cost resource's work is its cost in disguise; MS Project writes the
    // empty work of such an assignment as 17.28 seconds.
    const auto costWork = [&](QLatin1StringView name, double minutes) {
        if (costResource)
            w.value(name, xmlTimephasedDurationString(std::isfinite(minutes) ? minutes : 0.0));
        else
            w.work(name, minutes);
    };
    costWork("RegularWork"_L1, regularWork());
    w.cost("RemainingCost"_L1, m_remainingCost);
    w.cost("RemainingOvertimeCost"_L1, m_remainingOvertimeCost);
    w.work("RemainingOvertimeWork"_L1, remainingOvertimeWork());
    costWork("RemainingWork"_L1, remainingWork());
    w.dateWhenSet("Start"_L1, m_start);
    if (m_actualWork > 0.0 && !costResource) {
        w.dateWhenSet("Stop"_L1, m_completeThrough);
        w.dateWhenSet("Resume"_L1, m_resume);
    }
    w.integer("StartVariance"_L1, VLXMLElementWriter::thousandths(double(startVariance())));
    if (!costResource)
        w.value("Units"_L1, QString::number(unitsForXML(), 'f', 6));
    costWork("Work"_L1, m_work);
    w.integer("WorkContour"_L1, qint64(m_workContour));
    w.cost("BudgetCost"_L1, m_costBudget);
    w.work("BudgetWork"_L1, m_workBudget);

    QList<VLBaseline *> written;
    for (qsizetype index = 0; index < m_baselines.size(); ++index) {
        VLBaseline *baseline = m_baselines.at(index).get();
        if (!baseline || !VLXMLElementWriter::baselineHoldsValues(*baseline))
            continue;
        written.append(baseline);
        w.begin("Baseline"_L1);
        w.integer("Number"_L1, index);
        w.dateWhenSet("Start"_L1, baseline->start());
        w.dateWhenSet("Finish"_L1, baseline->finish());
        w.work("Work"_L1, baseline->baseWork());
        w.cost("Cost"_L1, baseline->cost());
        w.end("Baseline"_L1);
    }
    const QString childIndentation = w.childIndentation();
    if (m_timephasedData)
        w.append(m_timephasedData->xmlRepresentationWithIndentation(
            childIndentation, quint64(m_UID), VLTimephasedData::VLXMLOwnData));
    for (VLBaseline *baseline : std::as_const(written)) {
        VLTimephasedData *data = baseline->existingTimephasedData();
        if (!data || (data->data().isEmpty() && data->baselineCostData().isEmpty()))
            continue;
        w.append(data->xmlRepresentationWithIndentation(
            childIndentation, quint64(m_UID), VLTimephasedData::VLXMLAssignmentBaseline));
    }
    w.end("Assignment"_L1);
    return xml;
}

// ---- Reading ----

QLatin1StringView VLAssignment::xmlElementName() const
{
    return "Assignment"_L1;
}

std::shared_ptr<VLBaseline> VLAssignment::makeXMLBaseline()
{
    return std::make_shared<VLAssignmentBaseline>(this);
}

void VLAssignment::fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    // 1 to 3 are the assignment's own remaining, actual and actual overtime
    // work; 4 and 5 baseline 0's work and cost, 10 + 6k and 11 + 6k those of
    // baseline k.
    const qint64 type = item->type();
    if (type >= qint64(VLXMLTimephasedType::AssignmentRemainingWork)
        && type <= qint64(VLXMLTimephasedType::AssignmentActualOvertimeWork)) {
        m_timephasedData->addXMLWorkDataItem(item);
        return;
    }
    VLXMLElementReader::fileBaselineTimephasedItem(item, type, qint64(VLXMLTimephasedType::AssignmentBaselineWork), 10,
        [this](quint64 index) { return baselineAtIndex(index); });
}

void VLAssignment::takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    const std::optional<AssignmentElement> element = assignmentElement(elementName);
    if (!element)
        return;
    const QStringView text = reader.valueView();
    const auto integer = [&text] { return VLXMLParser::integerValue(text); };
    // Values outside what a schedule can hold refuse the file.
    const auto reject = [&](const char *kind) { reader.rejectValue(parser, elementName, text, QLatin1String(kind)); };
    const auto work = [&]() -> std::optional<double> {
        const double minutes = fractionalMinutesFromXMLDuration(text);
        if (std::isfinite(minutes) && minutes >= 0.0 && minutes <= VLMaximumXMLMinutes)
            return minutes;
        reject("work");
        return std::nullopt;
    };
    const auto money = [&]() -> std::optional<double> {
        const double amount = VLXMLParser::realValue(text) / 100.0;
        if (std::isfinite(amount))
            return amount;
        reject("cost");
        return std::nullopt;
    };
    const auto tenths = [&]() -> std::optional<qint64> {
        const qint64 minutes = integer() / 10;
        if (std::abs(double(minutes)) <= VLMaximumXMLMinutes)
            return minutes;
        reject("delay");
        return std::nullopt;
    };
    switch (*element) {
    case AssignmentElement::UID:
        m_UID = integer();
        break;
    case AssignmentElement::TaskUID: {
        const qint64 uid = integer();
        if (uid < 0 || !m_project) {
            m_task = nullptr;
            break;
        }
        // The document reader's table, where it has the task: a walk of the
        // task list for every assignment would make large files quadratic.
        const auto *document = documentReader(xmlParser());
        m_task = document ? document->loadedTaskWithUID(quint64(uid)) : nullptr;
        if (!m_task)
            m_task = m_project->taskWithUID(quint64(uid));
        break;
    }
    case AssignmentElement::ResourceUID: {
        const qint64 uid = integer();
        if (uid == VLNoResourceXMLUID)
            break;
        if (!m_project || uid < 1) {
            m_resource = nullptr;
            break;
        }
        const auto *document = documentReader(xmlParser());
        m_resource = document ? document->resourceWithUID(quint64(uid - 1)) : m_project->resourceWithUID(quint64(uid - 1));
        break;
    }
    case AssignmentElement::Delay:
        if (const auto delay = tenths())
            m_delay = *delay;
        break;
    case AssignmentElement::LevelingDelay:
        if (const auto delay = tenths())
            m_levelingDelay = *delay;
        break;
    case AssignmentElement::LevelingDelayFormat:
        m_levelingDelayFormat = static_cast<VLDurationFormat>(VLXMLParser::integer32Value(text));
        break;
    case AssignmentElement::Start:
        if (const auto d = reader.date(parser, elementName))
            m_start = *d;
        break;
    case AssignmentElement::Finish:
        if (const auto d = reader.date(parser, elementName))
            m_finish = *d;
        break;
    case AssignmentElement::Stop:
        if (const auto d = reader.date(parser, elementName))
            m_completeThrough = *d;
        break;
    case AssignmentElement::Resume:
        if (const auto d = reader.date(parser, elementName))
            m_resume = *d;
        break;
    case AssignmentElement::ActualStart:
        if (const auto d = reader.date(parser, elementName)) {
            m_actualStart = *d;
            m_start = *d;
        }
        break;
    case AssignmentElement::ActualFinish:
        if (const auto d = reader.date(parser, elementName)) {
            m_actualFinish = *d;
            m_finish = *d;
        }
        break;
    case AssignmentElement::PercentWorkComplete:
        if (const qint64 percent = integer(); percent >= 0 && percent <= 100)
            m_percentWorkComplete = percent;
        else
            reject("percentage");
        break;
    case AssignmentElement::ActualOvertimeWork:
        if (const auto value = work())
            m_actualOvertimeWork = *value;
        break;
    case AssignmentElement::ActualWork:
        if (const auto value = work())
            m_actualWork = *value;
        break;
    case AssignmentElement::Work:
        if (const auto value = work())
            m_work = *value;
        break;
    case AssignmentElement::OvertimeWork:
        if (const auto value = work())
            m_overtimeWork = *value;
        break;
    case AssignmentElement::BudgetWork:
        if (const auto value = work())
            m_workBudget = *value;
        break;
    case AssignmentElement::Notes:
        setNotes(reader.valueWithCDATA());
        break;
    case AssignmentElement::CostRateTable:
        // Tables A to E; another number names none and keeps table A.
        if (const qint64 table = integer(); table >= 0 && table <= 4)
            m_costRateTable = quint64(table);
        break;
    case AssignmentElement::Units:
        if (const double units = VLXMLParser::realValue(text); std::isfinite(units) && units >= 0.0)
            reader.loadedUnits = units;
        else
            reject("units");
        break;
    case AssignmentElement::RateScale:
        // Material amounts fixed (0) or per minute, hour, day, week, month.
        if (const qint64 accrual = integer();
            accrual >= qint64(VLUnitFormat::None) && accrual <= qint64(VLUnitFormat::Months))
            m_unitAccrual = static_cast<VLUnitFormat>(accrual);
        break;
    case AssignmentElement::BudgetCost:
        if (const auto amount = money())
            m_costBudget = *amount;
        break;
    case AssignmentElement::Cost:
        if (const auto amount = money())
            m_cost = *amount;
        break;
    case AssignmentElement::ActualCost:
        if (const auto amount = money())
            m_actualCost = *amount;
        break;
    case AssignmentElement::WorkContour:
        // Flat (0), the seven shapes and custom (8); another code is flat.
        if (const qint64 contour = integer();
            contour >= qint64(VLWorkContour::Flat) && contour <= qint64(VLWorkContour::Custom))
            reader.loadedContour = static_cast<VLWorkContour>(contour);
        break;
    }
}

void VLAssignment::finishXMLElement()
{
    const VLXMLElementReader &reader = *xmlReader();
    const double loadedUnits = reader.loadedUnits > 0.0 ? reader.loadedUnits : 1.0;
    m_units = loadedUnits;

    if (!m_task) {
        if (m_resource && m_resource->calendar())
            m_calcCalendar = m_resource->calendar()->sharedCopy(VLAssignmentCalcCalendarName);
        return;
    }

    if (!m_resource) {
        // The progress of a task without resources: the task takes the work
        // and its distribution; the reader then drops the assignment.
        VLCalendar *taskCalendar = m_task->calendar();
        m_calcCalendar = taskCalendar ? taskCalendar->sharedCopy(VLAssignmentCalcCalendarName) : nullptr;
        calculateDuration();
        m_calcUnits = m_units;
        // Without records the work lies flat over the assignment's dates.
        if (m_timephasedData->xmlWorkItems().isEmpty())
            m_timephasedData->removeAllItems();
        else
            m_timephasedData->normalizeXMLItems();
        timephasedDataDidChange(false);
        m_task->setWork(m_work);
        m_task->setActualWork(m_actualWork);
        if (VLTimephasedData *taskData = m_task->timephasedData())
            taskData->updateValues(m_timephasedData.get());
        m_task->timephasedDataDidChange();
        return;
    }

    buildCalcCalendar();

    switch (resourceType()) {
    case VLResourceKind::Material: {
        const double factor = xmlUnitFactor();
        m_units = factor > 0.0 ? loadedUnits / factor : loadedUnits;
        m_calcUnits = m_units;
        break;
    }
    case VLResourceKind::Cost:
        m_units = VLCostResourceUnits;
        m_calcUnits = VLCostResourceUnits;
        m_work = VLCostResourceUnits * m_cost;
        m_actualWork = VLCostResourceUnits * m_actualCost;
        break;
    default:
        m_calcUnits = m_units;
        break;
    }

    const bool taskDurationNull = m_task->duration() == 0;
    if (!VLXMLElementWriter::isSet(m_start))
        m_start = moveStart(m_task->start(), m_delay, taskDurationNull);
    if (!VLXMLElementWriter::isSet(m_finish))
        m_finish = moveFinish(m_task->finish(), 0, taskDurationNull);
    // The task start is left to calculateAllValuesAfterLoad(), which sets it
    // from the start read: nothing before it asks for it.
    calculateDuration();
    // Without a duration the regular work has nothing to be spread over.
    m_calcUnits = m_duration > 0 ? regularWork() / double(m_duration) : 0.0;

    m_timephasedData->removeAllItems();
    if (reader.loadedContour == VLWorkContour::Custom) {
        m_timephasedData->normalizeXMLItems();
    } else {
        m_timephasedData->xmlWorkItems().clear();
        m_timephasedData->xmlCostItems().clear();
        m_timephasedData->setWorkContour(reader.loadedContour);
    }
    m_workContour = m_timephasedData->workContour();
    for (const auto &baseline : std::as_const(m_baselines)) {
        VLTimephasedData *data = baseline ? baseline->existingTimephasedData() : nullptr;
        if (!data || (data->xmlWorkItems().isEmpty() && data->xmlCostItems().isEmpty()))
            continue;
        data->normalizeXMLItems();
        if (baseline->start() == nullDate && VLXMLElementWriter::isSet(data->start()))
            baseline->setStart(data->start());
        if (baseline->finish() == nullDate && VLXMLElementWriter::isSet(data->finish()))
            baseline->setFinish(data->finish());
    }
    calculateAllValuesAfterLoad();
}
