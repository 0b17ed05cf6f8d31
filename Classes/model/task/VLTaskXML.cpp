// The task's side of Microsoft Project XML: its <Task> element, the
// <Assignment> element that carries the progress of a task without
// resources, and the reading of a <Task> element while the document reader
// has handed the events to the task.

#include "VLTask.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLEntryCoding.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLTaskBaseline.h"
#include "VLTimephasedData.h"
#include "VLWBSMask.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementReader.h"
#include "VLXMLElementWriter.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"
#include "VLXMLTimephaseDataItem.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>

namespace
{

using namespace Qt::StringLiterals;

// The longest duration, work or delay a file may give: about 1000 years of
// minutes. Beyond it the calendar arithmetic would walk for ages.
constexpr double VLMaximumXMLMinutes = 1000.0 * 366 * 1440;

// Whole minutes of a duration text, cut toward zero; none when the value is
// no number of minutes a schedule can hold.
std::optional<qint64> xmlMinutes(QStringView text, bool allowNegative = false)
{
    const double minutes = fractionalMinutesFromXMLDuration(text);
    if (!std::isfinite(minutes) || std::abs(minutes) > VLMaximumXMLMinutes || (minutes < 0 && !allowNegative))
        return std::nullopt;
    // Seconds that only miss a whole minute by binary rounding still count it.
    return qint64(std::trunc(minutes + std::copysign(1e-9, minutes)));
}

bool isValidDurationFormat(VLDurationFormat format)
{
    // Minutes to elapsed months, their estimated forms, and the import-only
    // codes that setDurationFormat maps to days.
    using F = VLDurationFormat;
    return (format >= F::Minutes && format <= F::ElapsedMonths)
        || (format >= F::EstimatedMinutes && format <= F::EstimatedElapsedMonths)
        || (format >= F::Percent && format <= F::Null) || (format >= F::EstimatedPercent && format <= F::EstimatedNull);
}

// Fixed cost accrual: the file counts 1 start, 2 end, 3 prorated.
qint64 xmlAccrual(VLCostAccrual accrual)
{
    return accrual == VLCostAccrual::Start ? 1 : accrual == VLCostAccrual::End ? 2 : 3;
}

// The model's accrual of a file code; none for a code that names none.
std::optional<VLCostAccrual> accrualFromXML(qint64 code)
{
    if (code == 1)
        return VLCostAccrual::Start;
    if (code == 2)
        return VLCostAccrual::End;
    if (code == 3)
        return VLCostAccrual::Prorated;
    return std::nullopt;
}

enum class TaskElement {
    UID,
    ID,
    Name,
    Type,
    Active,
    Manual,
    IsNull,
    Contact,
    WBS,
    OutlineNumber,
    OutlineLevel,
    Priority,
    Start,
    Finish,
    Duration,
    DurationFormat,
    Work,
    EffortDriven,
    OverAllocated,
    Estimated,
    Milestone,
    Summary,
    Expanded,
    Critical,
    FixedCost,
    FixedCostAccrual,
    PercentComplete,
    PercentWorkComplete,
    OvertimeWork,
    ActualDuration,
    ActualWork,
    ActualOvertimeWork,
    ConstraintType,
    CalendarUID,
    ConstraintDate,
    Deadline,
    IgnoreResourceCalendar,
    HideBar,
    Rollup,
    Notes,
    IsSubproject,
    ExternalTask,
    LevelingDelay,
    LevelingDelayFormat,
};

std::optional<TaskElement> taskElement(const QString &name)
{
    static const VLXMLElementNames<TaskElement> names {
        { "UID", TaskElement::UID },
        { "ID", TaskElement::ID },
        { "Name", TaskElement::Name },
        { "Type", TaskElement::Type },
        { "Active", TaskElement::Active },
        { "Manual", TaskElement::Manual },
        { "IsNull", TaskElement::IsNull },
        { "Contact", TaskElement::Contact },
        { "WBS", TaskElement::WBS },
        { "OutlineNumber", TaskElement::OutlineNumber },
        { "OutlineLevel", TaskElement::OutlineLevel },
        { "Priority", TaskElement::Priority },
        { "Start", TaskElement::Start },
        { "Finish", TaskElement::Finish },
        { "Duration", TaskElement::Duration },
        { "DurationFormat", TaskElement::DurationFormat },
        { "Work", TaskElement::Work },
        { "EffortDriven", TaskElement::EffortDriven },
        { "OverAllocated", TaskElement::OverAllocated },
        { "Estimated", TaskElement::Estimated },
        { "Milestone", TaskElement::Milestone },
        { "Summary", TaskElement::Summary },
        { "Expanded", TaskElement::Expanded },
        { "Critical", TaskElement::Critical },
        { "FixedCost", TaskElement::FixedCost },
        { "FixedCostAccrual", TaskElement::FixedCostAccrual },
        { "PercentComplete", TaskElement::PercentComplete },
        { "PercentWorkComplete", TaskElement::PercentWorkComplete },
        { "OvertimeWork", TaskElement::OvertimeWork },
        { "ActualDuration", TaskElement::ActualDuration },
        { "ActualWork", TaskElement::ActualWork },
        { "ActualOvertimeWork", TaskElement::ActualOvertimeWork },
        { "ConstraintType", TaskElement::ConstraintType },
        { "CalendarUID", TaskElement::CalendarUID },
        { "ConstraintDate", TaskElement::ConstraintDate },
        { "Deadline", TaskElement::Deadline },
        { "IgnoreResourceCalendar", TaskElement::IgnoreResourceCalendar },
        { "HideBar", TaskElement::HideBar },
        { "Rollup", TaskElement::Rollup },
        { "Notes", TaskElement::Notes },
        { "IsSubproject", TaskElement::IsSubproject },
        { "ExternalTask", TaskElement::ExternalTask },
        { "LevelingDelay", TaskElement::LevelingDelay },
        { "LevelingDelayFormat", TaskElement::LevelingDelayFormat },
    };
    return names.find(name);
}

bool isElement(const QString &name, QLatin1StringView expected)
{
    return isXMLElementName(name, expected);
}

} // namespace

// ---- Writing ----

bool VLTask::needsProgressAssignment() const
{
    if (m_summary || m_isNull || !m_assignments.isEmpty())
        return false;
    return m_percentComplete > 0 || (m_timephasedData && m_timephasedData->data().size() >= 2);
}

QString VLTask::xmlRepresentationWithIndentation(const QString &indentation, QList<VLTask *> *progressTasks) const
{
    QString xml;
    xml.reserve(4096);
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Task"_L1);
    w.integer("UID"_L1, m_UID);
    w.integer("ID"_L1, m_ID);
    if (!m_name.isEmpty())
        w.text("Name"_L1, m_name);
    w.flag("Active"_L1, !m_inactive);
    w.flag("Manual"_L1, m_manuallySheduled);
    w.integer("Type"_L1, qint64(m_type));
    w.flag("IsNull"_L1, m_isNull);
    w.dateWhenSet("CreateDate"_L1, m_createDate);
    if (!m_contact.isEmpty())
        w.text("Contact"_L1, m_contact);
    // The codes come from the user's mask, whose prefix and separators may
    // hold any character: they are escaped like every other text.
    const VLWBSMask *mask = m_project ? m_project->wbsMask() : nullptr;
    const bool hasMask = mask && !mask->items().isEmpty();
    // A code read from a file without a mask is the task's own and goes back
    // out as it came in.
    if (hasMask || !m_wbsCode.isEmpty()) {
        if (m_wbsCode.isEmpty())
            w.empty("WBS"_L1);
        else
            w.text("WBS"_L1, m_wbsCode);
        if (!m_wbsLevelString.isEmpty())
            w.text("WBSLevel"_L1, m_wbsLevelString);
    }
    if (!m_outlineNumber.isEmpty())
        w.text("OutlineNumber"_L1, m_outlineNumber);
    w.integer("OutlineLevel"_L1, m_outlineLevel);
    w.integer("Priority"_L1, m_priority);
    w.dateWhenSet("Start"_L1, m_start);
    w.dateWhenSet("Finish"_L1, m_finish);
    w.duration("Duration"_L1, m_duration);
    w.integer("DurationFormat"_L1, qint64(m_durationFormat));
    w.work("Work"_L1, double(m_work));
    if (m_actualDuration > 0) {
        w.dateWhenSet("Stop"_L1, m_completeThrough);
        w.dateWhenSet("Resume"_L1, m_resume);
    }
    w.flag("EffortDriven"_L1, m_effortDriven);
    w.flag("Estimated"_L1, estimated());
    w.flag("Milestone"_L1, m_milestone);
    w.flag("Summary"_L1, m_summary);
    w.flag("Critical"_L1, critical());
    w.dateWhenSet("EarlyStart"_L1, m_earlyStart);
    w.dateWhenSet("EarlyFinish"_L1, m_earlyFinish);
    w.dateWhenSet("LateStart"_L1, m_lateStart);
    w.dateWhenSet("LateFinish"_L1, m_lateFinish);
    w.integer("StartVariance"_L1, VLXMLElementWriter::thousandths(double(startVariance())));
    w.integer("FinishVariance"_L1, VLXMLElementWriter::thousandths(double(finishVariance())));
    w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(workVariance()));
    w.integer("FreeSlack"_L1, m_freeSlack * 10);
    w.integer("TotalSlack"_L1, m_totalSlack * 10);
    w.integer("StartSlack"_L1, m_startSlack * 10);
    w.integer("FinishSlack"_L1, m_finishSlack * 10);
    w.cost("FixedCost"_L1, m_fixedCost);
    w.integer("FixedCostAccrual"_L1, xmlAccrual(m_fixedCostAccrual));
    w.integer("PercentComplete"_L1, m_percentComplete);
    w.integer("PercentWorkComplete"_L1, m_percentWorkComplete);
    w.cost("Cost"_L1, m_cost);
    w.cost("OvertimeCost"_L1, m_overtimeCost);
    w.work("OvertimeWork"_L1, double(m_overtimeWork));
    w.dateWhenSet("ActualStart"_L1, m_actualStart);
    w.dateWhenSet("ActualFinish"_L1, m_actualFinish);
    w.duration("ActualDuration"_L1, m_actualDuration);
    w.cost("ActualCost"_L1, m_actualCost);
    w.cost("ActualOvertimeCost"_L1, m_actualOvertimeCost);
    w.work("ActualWork"_L1, double(m_actualWork));
    w.work("ActualOvertimeWork"_L1, double(m_actualOvertimeWork));
    w.work("RegularWork"_L1, regularWork());
    w.duration("RemainingDuration"_L1, remainingDuration());
    w.cost("RemainingCost"_L1, remainingCost());
    w.work("RemainingWork"_L1, remainingWork());
    w.cost("RemainingOvertimeCost"_L1, remainingOvertimeCost());
    w.work("RemainingOvertimeWork"_L1, remainingOvertimeWork());
    w.integer("ConstraintType"_L1, qint64(m_constraintType));
    // The UID the calendar writer gives the task's own calendar; -1 for
    // none (and for a calendar the project does not list, which the file
    // would not hold).
    const bool ownCalendar = m_calendar && m_project && m_project->indexOfCalendar(m_calendar.get()) >= 0;
    w.integer("CalendarUID"_L1, ownCalendar ? m_calendar->xmlUID() : -1);
    w.dateWhenSet("ConstraintDate"_L1, m_constraintDate);
    w.dateWhenSet("Deadline"_L1, m_deadline);
    w.integer("LevelingDelay"_L1, m_levelingDelay * 10);
    w.integer("LevelingDelayFormat"_L1, qint64(m_levelingDelayFormat));
    w.flag("IgnoreResourceCalendar"_L1, m_ignoreResourceCalendar);
    // Escaped text, not a CDATA section: a "]]>" in the notes would end the
    // section and turn the rest of the notes into markup.
    if (!m_notes.isEmpty())
        w.text("Notes"_L1, m_notes);
    w.flag("HideBar"_L1, m_hideBar);
    w.flag("Rollup"_L1, m_drawRollup);

    if (!m_isNull) {
        if (progressTasks && needsProgressAssignment())
            progressTasks->append(const_cast<VLTask *>(this));
        const QString childIndentation = w.childIndentation();
        for (const auto &link : m_predecessorLinks) {
            if (link)
                w.append(link->xmlRepresentationWithIndentation(childIndentation));
        }
        QList<VLBaseline *> written;
        for (qsizetype index = 0; index < m_baselines.size(); ++index) {
            VLBaseline *baseline = m_baselines.at(index).get();
            if (!baseline || !VLXMLElementWriter::baselineHoldsValues(*baseline))
                continue;
            written.append(baseline);
            w.begin("Baseline"_L1);
            w.integer("Number"_L1, index);
            // An empty dateTime is no valid value: a missing date is left out.
            w.dateWhenSet("Start"_L1, baseline->start());
            w.dateWhenSet("Finish"_L1, baseline->finish());
            w.duration("Duration"_L1, baseline->duration());
            w.integer("DurationFormat"_L1, qint64(baseline->durationFormat()));
            // The file has always marked every code above 30 as estimated.
            w.flag("EstimatedDuration"_L1, qint32(baseline->durationFormat()) > 30);
            w.work("Work"_L1, baseline->baseWork());
            w.cost("Cost"_L1, baseline->cost());
            w.cost("FixedCost"_L1, baseline->fixedCost());
            w.end("Baseline"_L1);
        }
        for (VLBaseline *baseline : std::as_const(written)) {
            VLTimephasedData *data = baseline->existingTimephasedData();
            if (!data || (data->data().isEmpty() && data->baselineCostData().isEmpty()))
                continue;
            w.append(data->xmlRepresentationWithIndentation(
                childIndentation, quint64(m_UID), VLTimephasedData::VLXMLTaskBaseline));
        }
    }
    w.end("Task"_L1);
    return xml;
}

QString VLTask::pseudoProgressAssignmentWithIndentation(const QString &indentation, qint64 assignmentId) const
{
    const bool hasWork = m_work > 0;
    const QString zeroWork = xmlFractionalDurationString(0.0);
    QString xml;
    xml.reserve(2048);
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Assignment"_L1);
    w.integer("UID"_L1, assignmentId + 1);
    w.integer("TaskUID"_L1, m_UID);
    w.integer("ResourceUID"_L1, -65535);
    w.integer("PercentWorkComplete"_L1, hasWork ? m_percentWorkComplete : m_percentComplete);
    w.cost("ActualCost"_L1, m_actualCost);
    w.dateWhenSet("ActualFinish"_L1, m_actualFinish);
    w.cost("ActualOvertimeCost"_L1, 0.0);
    w.value("ActualOvertimeWork"_L1, zeroWork);
    w.dateWhenSet("ActualStart"_L1, m_actualStart);
    w.work("ActualWork"_L1, hasWork ? double(m_actualWork) : double(m_actualDuration));
    w.cost("Cost"_L1, m_cost);
    w.integer("CostRateTable"_L1, 0);
    w.integer("CostVariance"_L1, VLXMLElementWriter::thousandths(costVariance()));
    w.integer("Delay"_L1, 0);
    w.date("Finish"_L1, m_finish);
    w.integer("FinishVariance"_L1, VLXMLElementWriter::thousandths(double(finishVariance())));
    w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(workVariance()));
    w.integer("HasFixedRateUnits"_L1, 1);
    w.integer("FixedMaterial"_L1, 0);
    w.integer("LevelingDelay"_L1, 0);
    w.integer("LevelingDelayFormat"_L1, 7);
    w.flag("Milestone"_L1, m_milestone);
    w.integer("Overallocated"_L1, 0);
    w.cost("OvertimeCost"_L1, 0.0);
    w.value("OvertimeWork"_L1, zeroWork);
    w.work("RegularWork"_L1, hasWork ? regularWork() : double(m_duration));
    w.cost("RemainingCost"_L1, remainingCost());
    w.cost("RemainingOvertimeCost"_L1, 0.0);
    w.value("RemainingOvertimeWork"_L1, zeroWork);
    w.work("RemainingWork"_L1, hasWork ? remainingWork() : double(remainingDuration()));
    w.date("Start"_L1, m_start);
    if (m_actualDuration > 0) {
        w.dateWhenSet("Stop"_L1, m_completeThrough);
        w.dateWhenSet("Resume"_L1, m_resume);
    }
    w.integer("StartVariance"_L1, VLXMLElementWriter::thousandths(double(startVariance())));
    // Work per minute of duration; a task of no duration counts one unit.
    w.decimal("Units"_L1, hasWork && m_duration > 0 ? double(m_work) / double(m_duration) : 1.0);
    w.work("Work"_L1, hasWork ? double(m_work) : double(m_duration));
    w.integer("WorkContour"_L1, qint64(m_timephasedData ? m_timephasedData->workContour() : VLWorkContour::Flat));
    w.cost("BudgetCost"_L1, 0.0);
    w.value("BudgetWork"_L1, zeroWork);
    for (qsizetype index = 0; index < m_baselines.size(); ++index) {
        const VLBaseline *baseline = m_baselines.at(index).get();
        if (!baseline || !VLXMLElementWriter::baselineHoldsValues(*baseline))
            continue;
        w.begin("Baseline"_L1);
        w.integer("Number"_L1, index);
        w.dateWhenSet("Start"_L1, baseline->start());
        w.dateWhenSet("Finish"_L1, baseline->finish());
        if (hasWork) {
            w.work("Work"_L1, baseline->baseWork());
            w.cost("Cost"_L1, baseline->cost());
        }
        w.end("Baseline"_L1);
    }
    if (m_timephasedData && !m_timephasedData->data().isEmpty())
        w.append(m_timephasedData->xmlRepresentationWithIndentation(
            w.childIndentation(), quint64(assignmentId + 1), VLTimephasedData::VLXMLOwnData));
    w.end("Assignment"_L1);
    return xml;
}

// ---- Reading ----

QLatin1StringView VLTask::xmlElementName() const
{
    return "Task"_L1;
}

void VLTask::xmlReadDidStart()
{
    m_hadStart = false;
    m_hadFinish = false;
    m_hadDuration = false;
}

std::shared_ptr<VLBaseline> VLTask::makeXMLBaseline()
{
    return std::make_shared<VLTaskBaseline>(this);
}

bool VLTask::startXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    // A subproject's copy of its own project stays unread, however deep.
    if (reader.subProjectDepth > 0) {
        if (isElement(elementName, "Project"_L1))
            ++reader.subProjectDepth;
        return true;
    }
    if (isElement(elementName, "Project"_L1)) {
        reader.subProjectDepth = 1;
        return true;
    }
    if (isElement(elementName, "PredecessorLink"_L1) && m_project) {
        const std::shared_ptr<VLLink> link = m_project->createLinkWithPredecessor(nullptr, this);
        link->setXmlParser(&reader);
        if (parser)
            parser->setDelegate(link.get());
        return true;
    }
    return false;
}

bool VLTask::endXMLChild(VLXMLEventReader *, const QString &elementName, VLXMLElementReader &reader)
{
    if (reader.subProjectDepth > 0) {
        if (isElement(elementName, "Project"_L1))
            --reader.subProjectDepth;
        reader.clearValue();
        return true;
    }
    if (isElement(elementName, "PredecessorLink"_L1)) {
        reader.clearValue();
        return true;
    }
    return false;
}

void VLTask::fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    // Type 9 and 10 carry baseline 0's work and cost, 12 + 6k and 13 + 6k
    // those of baseline k; a task's own progress arrives with its
    // assignments instead.
    const qint64 type = item->type();
    VLXMLElementReader::fileBaselineTimephasedItem(item, type, qint64(VLXMLTimephasedType::TaskBaselineWork), 12,
        [this](quint64 index) { return baselineAtIndex(index); });
}

void VLTask::takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    const std::optional<TaskElement> element = taskElement(elementName);
    if (!element)
        return;
    const QStringView text = reader.valueView();
    const auto integer = [&text] { return VLXMLParser::integerValue(text); };
    const auto flag = [&text] { return VLXMLParser::boolValue(text); };
    // Values outside what a schedule can hold refuse the file.
    const auto reject = [&](const char *kind) { reader.rejectValue(parser, elementName, text, QLatin1String(kind)); };
    const auto inRange = [&](qint64 value, qint64 low, qint64 high, const char *kind) -> std::optional<qint64> {
        if (value >= low && value <= high)
            return value;
        reject(kind);
        return std::nullopt;
    };
    const auto percent = [&] { return inRange(integer(), 0, 100, "percentage"); };
    const auto minutes = [&](const char *kind) {
        const std::optional<qint64> value = xmlMinutes(text);
        if (!value)
            reject(kind);
        return value;
    };
    switch (*element) {
    case TaskElement::UID:
        m_UID = integer();
        break;
    case TaskElement::ID:
        m_ID = integer();
        break;
    case TaskElement::Name:
        m_name = reader.valueWithCDATA();
        m_isNull = m_name.isEmpty();
        break;
    case TaskElement::Type:
        if (const qint64 type = integer();
            type >= qint64(VLTaskKind::FixedUnits) && type <= qint64(VLTaskKind::FixedWork))
            m_type = static_cast<VLTaskKind>(type);
        break;
    case TaskElement::Active:
        m_inactive = !flag();
        break;
    case TaskElement::Manual:
        m_manuallySheduled = flag();
        break;
    case TaskElement::IsNull:
        m_isNull = flag();
        break;
    case TaskElement::Contact:
        m_contact = text.toString();
        break;
    case TaskElement::WBS:
        setWbsCode(text.toString());
        break;
    case TaskElement::OutlineNumber:
        m_outlineNumber = text.toString();
        break;
    case TaskElement::OutlineLevel:
        if (const auto level = inRange(integer(), 0, 10000, "outline level"))
            m_outlineLevel = *level;
        break;
    case TaskElement::Priority:
        if (const auto priority = inRange(integer(), 0, 1000, "priority"))
            m_priority = *priority;
        break;
    case TaskElement::Start:
        if (const auto date = reader.date(parser, elementName)) {
            m_start = *date;
            m_hadStart = true;
        }
        break;
    case TaskElement::Finish:
        if (const auto date = reader.date(parser, elementName)) {
            m_finish = *date;
            m_hadFinish = true;
        }
        break;
    case TaskElement::Duration:
        if (const auto duration = minutes("duration")) {
            setDuration(*duration);
            m_hadDuration = true;
        }
        break;
    case TaskElement::DurationFormat:
        if (const qint64 format = integer();
            isValidDurationFormat(static_cast<VLDurationFormat>(format)) && format == qint32(format))
            setDurationFormat(static_cast<VLDurationFormat>(format));
        break;
    case TaskElement::Work:
        if (const auto work = minutes("work"))
            m_work = *work;
        break;
    case TaskElement::EffortDriven:
        m_effortDriven = flag();
        break;
    case TaskElement::OverAllocated:
        m_overAllocated = flag();
        break;
    case TaskElement::Estimated:
        setEstimated(flag());
        break;
    case TaskElement::Milestone:
        m_milestone = flag();
        break;
    case TaskElement::Summary:
        m_summary = flag();
        break;
    case TaskElement::Expanded:
        m_isExpanded = flag();
        break;
    case TaskElement::Critical:
        m_critical = flag();
        break;
    case TaskElement::FixedCost:
        if (const double cost = VLXMLParser::realValue(text) / 100.0; std::isfinite(cost))
            m_fixedCost = cost;
        else
            reject("cost");
        break;
    case TaskElement::FixedCostAccrual:
        if (const auto accrual = accrualFromXML(integer()))
            m_fixedCostAccrual = *accrual;
        break;
    case TaskElement::PercentComplete:
        if (const auto value = percent())
            m_percentComplete = *value;
        break;
    case TaskElement::PercentWorkComplete:
        if (const auto value = percent())
            m_percentWorkComplete = *value;
        break;
    case TaskElement::OvertimeWork:
        if (const auto work = minutes("work"))
            m_overtimeWork = *work;
        break;
    case TaskElement::ActualDuration:
        if (const auto duration = minutes("duration"))
            m_actualDuration = *duration;
        break;
    case TaskElement::ActualWork:
        if (const auto work = minutes("work"))
            m_actualWork = *work;
        break;
    case TaskElement::ActualOvertimeWork:
        if (const auto work = minutes("work"))
            m_actualOvertimeWork = *work;
        break;
    case TaskElement::ConstraintType:
        // Constraints run from 0 (as soon as possible) to 7 (finish no
        // later than); another code would reach the scheduling passes.
        if (const qint64 type = integer();
            type >= qint64(VLConstraintType::AsSoonAsPossible) && type <= qint64(VLConstraintType::FinishNoLaterThan))
            m_constraintType = static_cast<VLConstraintType>(type);
        break;
    case TaskElement::CalendarUID:
        m_calendarUID = integer();
        break;
    case TaskElement::ConstraintDate:
        if (const auto date = reader.date(parser, elementName))
            m_constraintDate = *date;
        break;
    case TaskElement::Deadline:
        if (const auto date = reader.date(parser, elementName))
            m_deadline = *date;
        break;
    case TaskElement::IgnoreResourceCalendar:
        m_ignoreResourceCalendar = flag();
        break;
    case TaskElement::HideBar:
        m_hideBar = flag();
        break;
    case TaskElement::Rollup:
        m_drawRollup = flag();
        break;
    case TaskElement::Notes:
        setNotes(reader.valueWithCDATA());
        break;
    case TaskElement::IsSubproject:
        m_isSubProject = flag();
        break;
    case TaskElement::ExternalTask:
        m_isExternal = flag();
        break;
    case TaskElement::LevelingDelay:
        if (const auto delay
            = inRange(integer() / 10, -qint64(VLMaximumXMLMinutes), qint64(VLMaximumXMLMinutes), "delay"))
            m_levelingDelay = *delay;
        break;
    case TaskElement::LevelingDelayFormat:
        setLevelingDelayFormat(static_cast<VLDurationFormat>(VLXMLParser::integer32Value(text)));
        break;
    }
}

void VLTask::finishXMLElement()
{
    // Start and finish give the duration on the task's calendar; start and
    // duration give the finish. The calendar the file names is attached
    // later, by the document reader.
    if (m_calcCalendar) {
        _VLDateData dates;
        initDateData(&dates);
        getDates(&dates);
        if (m_hadFinish) {
            m_calcCalendar->calculateDuration(&dates);
            setDuration(dates.duration);
        } else {
            m_calcCalendar->calculateFinish(&dates);
            setFinish(dates.finish);
        }
    }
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
    if (m_manuallySheduled) {
        m_constraintType = VLConstraintType::MustStartOn;
        m_constraintDate = m_start;
    }
    updateWbsLevel();
}
