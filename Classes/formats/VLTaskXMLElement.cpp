#include "VLTaskXMLElement.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCalendarXMLElement.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskBaseline.h"
#include "VLTimephasedData.h"
#include "VLWBSMask.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementReader.h"
#include "VLXMLElementWriter.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"
#include "VLXMLTimephaseDataItem.h"

#include <algorithm>
#include <cmath>

namespace
{

using namespace Qt::StringLiterals;

// Whole minutes of a duration or work, cut toward zero: seconds that only
// miss a whole minute by binary rounding still count it.
qint64 wholeMinutes(double minutes)
{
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
    Recurring,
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
        { "Recurring", TaskElement::Recurring },
        { "Notes", TaskElement::Notes },
        { "IsSubproject", TaskElement::IsSubproject },
        { "ExternalTask", TaskElement::ExternalTask },
        { "LevelingDelay", TaskElement::LevelingDelay },
        { "LevelingDelayFormat", TaskElement::LevelingDelayFormat },
    };
    return names.find(name);
}

} // namespace

// ---- Writing ----

bool VLTaskXMLElement::needsProgressAssignment(const VLTask &task)
{
    if (task.summary() || task.isNull() || !task.assignments().isEmpty())
        return false;
    const VLTimephasedData *data = task.timephasedData();
    return task.percentComplete() > 0 || (data && data->data().size() >= 2);
}

QString VLTaskXMLElement::xmlRepresentation(
    const VLTask &task, const QString &indentation, QList<VLTask *> *progressTasks)
{
    QString xml;
    xml.reserve(4096);
    appendXMLRepresentation(task, indentation, xml, progressTasks);
    return xml;
}

void VLTaskXMLElement::appendXMLRepresentation(
    const VLTask &task, const QString &indentation, QString &xml, QList<VLTask *> *progressTasks)
{
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Task"_L1);
    w.integer("UID"_L1, qint64(task.uid()));
    w.integer("ID"_L1, task.taskId());
    if (!task.name().isEmpty())
        w.text("Name"_L1, task.name());
    w.flag("Active"_L1, !task.inactive());
    w.flag("Manual"_L1, task.isManuallyScheduled());
    w.integer("Type"_L1, qint64(task.taskType()));
    w.flag("IsNull"_L1, task.isNull());
    w.dateWhenSet("CreateDate"_L1, task.createDate());
    if (!task.contact().isEmpty())
        w.text("Contact"_L1, task.contact());
    // The codes come from the user's mask, whose prefix and separators may
    // hold any character: they are escaped like every other text.
    VLProject *project = VLProject::fromPlan(task.project());
    const VLWBSMask *mask = project ? project->wbsMask() : nullptr;
    const bool hasMask = mask && !mask->items().isEmpty();
    // A code read from a file without a mask is the task's own and goes back
    // out as it came in.
    const QString wbsCode = task.wbsCode();
    if (hasMask || !wbsCode.isEmpty()) {
        if (wbsCode.isEmpty())
            w.empty("WBS"_L1);
        else
            w.text("WBS"_L1, wbsCode);
        if (!task.wbsLevelString().isEmpty())
            w.text("WBSLevel"_L1, task.wbsLevelString());
    }
    if (!task.outlineNumber().isEmpty())
        w.text("OutlineNumber"_L1, task.outlineNumber());
    w.integer("OutlineLevel"_L1, task.outlineLevel());
    w.integer("Priority"_L1, task.priority());
    w.dateWhenSet("Start"_L1, task.start());
    w.dateWhenSet("Finish"_L1, task.finish());
    w.duration("Duration"_L1, task.duration());
    w.integer("DurationFormat"_L1, qint64(task.durationFormat()));
    w.work("Work"_L1, task.work());
    if (task.actualDuration() > 0) {
        w.dateWhenSet("Stop"_L1, task.completeThrough());
        w.dateWhenSet("Resume"_L1, task.resume());
    }
    w.flag("EffortDriven"_L1, task.effortDriven());
    if (task.recurring())
        w.flag("Recurring"_L1, true);
    w.flag("Estimated"_L1, task.estimated());
    w.flag("Milestone"_L1, task.milestone());
    w.flag("Summary"_L1, task.summary());
    // A summary on the critical path is critical in the file as well.
    w.flag("Critical"_L1, task.summary() ? task.useAttentionColor() : task.critical());
    w.dateWhenSet("EarlyStart"_L1, task.earlyStart());
    w.dateWhenSet("EarlyFinish"_L1, task.earlyFinish());
    w.dateWhenSet("LateStart"_L1, task.lateStart());
    w.dateWhenSet("LateFinish"_L1, task.lateFinish());
    w.integer("StartVariance"_L1, VLXMLElementWriter::thousandths(double(task.startVariance())));
    w.integer("FinishVariance"_L1, VLXMLElementWriter::thousandths(double(task.finishVariance())));
    w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(task.workVariance()));
    w.integer("FreeSlack"_L1, task.freeSlack() * 10);
    w.integer("TotalSlack"_L1, task.totalSlack() * 10);
    w.integer("StartSlack"_L1, task.startSlack() * 10);
    w.integer("FinishSlack"_L1, task.finishSlack() * 10);
    w.cost("FixedCost"_L1, task.fixedCost());
    w.integer("FixedCostAccrual"_L1, VLXMLParser::xmlCodeOfAccrual(task.fixedCostAccrual()));
    w.integer("PercentComplete"_L1, task.percentComplete());
    w.integer("PercentWorkComplete"_L1, task.percentWorkComplete());
    w.cost("Cost"_L1, task.cost());
    w.cost("OvertimeCost"_L1, task.overtimeCost());
    w.work("OvertimeWork"_L1, task.overtimeWork());
    w.dateWhenSet("ActualStart"_L1, task.actualStart());
    w.dateWhenSet("ActualFinish"_L1, task.actualFinish());
    w.duration("ActualDuration"_L1, task.actualDuration());
    w.cost("ActualCost"_L1, task.actualCost());
    w.cost("ActualOvertimeCost"_L1, task.actualOvertimeCost());
    w.work("ActualWork"_L1, task.actualWork());
    w.work("ActualOvertimeWork"_L1, task.actualOvertimeWork());
    w.work("RegularWork"_L1, task.regularWork());
    w.duration("RemainingDuration"_L1, task.remainingDuration());
    w.cost("RemainingCost"_L1, task.remainingCost());
    w.work("RemainingWork"_L1, task.remainingWork());
    w.cost("RemainingOvertimeCost"_L1, task.remainingOvertimeCost());
    w.work("RemainingOvertimeWork"_L1, task.remainingOvertimeWork());
    // A manual task's pin is not written: the file keeps the constraint the
    // task has of its own.
    w.integer("ConstraintType"_L1, qint64(task.ownConstraintType()));
    // The UID the calendar writer gives the task's own calendar; -1 for
    // none (and for a calendar the project does not list, which the file
    // would not hold).
    const VLCalendar *calendar = task.calendarField().get();
    const bool ownCalendar = calendar && project && project->indexOfCalendar(calendar) >= 0;
    w.integer("CalendarUID"_L1, ownCalendar ? VLCalendarXMLElement::xmlUID(*calendar) : -1);
    w.dateWhenSet("ConstraintDate"_L1, task.ownConstraintDate());
    w.dateWhenSet("Deadline"_L1, task.deadline());
    w.integer("LevelingDelay"_L1, task.levelingDelay() * 10);
    w.integer("LevelingDelayFormat"_L1, qint64(task.levelingDelayFormat()));
    w.flag("IgnoreResourceCalendar"_L1, task.ignoreResourceCalendar());
    // Escaped text, not a CDATA section: a "]]>" in the notes would end the
    // section and turn the rest of the notes into markup.
    if (!task.notes().isEmpty())
        w.text("Notes"_L1, task.notes());
    w.flag("HideBar"_L1, task.hideBar());
    w.flag("Rollup"_L1, task.drawRollup());

    if (!task.isNull()) {
        if (progressTasks && needsProgressAssignment(task))
            progressTasks->append(const_cast<VLTask *>(&task));
        for (const auto &link : task.predecessorLinks()) {
            if (link)
                VLLinkXMLElement::write(*link, w);
        }
        const QList<const VLBaseline *> written = w.baselines(task, [&w](const VLBaseline &baseline) {
            // An empty dateTime is no valid value: a missing date is left out.
            w.dateWhenSet("Start"_L1, baseline.start());
            w.dateWhenSet("Finish"_L1, baseline.finish());
            w.duration("Duration"_L1, baseline.duration());
            w.integer("DurationFormat"_L1, qint64(baseline.durationFormat()));
            // The file has always marked every code above 30 as estimated.
            w.flag("EstimatedDuration"_L1, qint32(baseline.durationFormat()) > 30);
            w.work("Work"_L1, baseline.baseWork());
            w.cost("Cost"_L1, baseline.cost());
            w.cost("FixedCost"_L1, baseline.fixedCost());
        });
        w.baselineTimephasedData(written, task.uid(), VLTimephasedDataXMLElement::TaskBaseline);
    }
    w.end("Task"_L1);
}

QString VLTaskXMLElement::pseudoProgressAssignment(const VLTask &task, const QString &indentation, qint64 assignmentId)
{
    const bool hasWork = task.work() > 0;
    const QString zeroWork = xmlFractionalDurationString(0.0);
    QString xml;
    xml.reserve(2048);
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Assignment"_L1);
    w.integer("UID"_L1, assignmentId + 1);
    w.integer("TaskUID"_L1, qint64(task.uid()));
    w.integer("ResourceUID"_L1, -65535);
    w.integer("PercentWorkComplete"_L1, hasWork ? task.percentWorkComplete() : task.percentComplete());
    w.cost("ActualCost"_L1, task.actualCost());
    w.dateWhenSet("ActualFinish"_L1, task.actualFinish());
    w.cost("ActualOvertimeCost"_L1, 0.0);
    w.value("ActualOvertimeWork"_L1, zeroWork);
    w.dateWhenSet("ActualStart"_L1, task.actualStart());
    w.work("ActualWork"_L1, hasWork ? task.actualWork() : double(task.actualDuration()));
    w.cost("Cost"_L1, task.cost());
    w.integer("CostRateTable"_L1, 0);
    w.integer("CostVariance"_L1, VLXMLElementWriter::thousandths(task.costVariance()));
    w.integer("Delay"_L1, 0);
    w.date("Finish"_L1, task.finish());
    w.integer("FinishVariance"_L1, VLXMLElementWriter::thousandths(double(task.finishVariance())));
    w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(task.workVariance()));
    w.integer("HasFixedRateUnits"_L1, 1);
    w.integer("FixedMaterial"_L1, 0);
    w.integer("LevelingDelay"_L1, 0);
    w.integer("LevelingDelayFormat"_L1, 7);
    w.flag("Milestone"_L1, task.milestone());
    w.integer("Overallocated"_L1, 0);
    w.cost("OvertimeCost"_L1, 0.0);
    w.value("OvertimeWork"_L1, zeroWork);
    w.work("RegularWork"_L1, hasWork ? task.regularWork() : double(task.duration()));
    w.cost("RemainingCost"_L1, task.remainingCost());
    w.cost("RemainingOvertimeCost"_L1, 0.0);
    w.value("RemainingOvertimeWork"_L1, zeroWork);
    w.work("RemainingWork"_L1, hasWork ? task.remainingWork() : double(task.remainingDuration()));
    w.date("Start"_L1, task.start());
    if (task.actualDuration() > 0) {
        w.dateWhenSet("Stop"_L1, task.completeThrough());
        w.dateWhenSet("Resume"_L1, task.resume());
    }
    w.integer("StartVariance"_L1, VLXMLElementWriter::thousandths(double(task.startVariance())));
    // Work per minute of duration; a task of no duration counts one unit.
    w.decimal("Units"_L1, hasWork && task.duration() > 0 ? task.work() / double(task.duration()) : 1.0);
    w.work("Work"_L1, hasWork ? task.work() : double(task.duration()));
    VLTimephasedData *data = task.timephasedData();
    w.integer("WorkContour"_L1, qint64(data ? data->workContour() : VLWorkContour::Flat));
    w.cost("BudgetCost"_L1, 0.0);
    w.value("BudgetWork"_L1, zeroWork);
    w.baselines(task, [&w, hasWork](const VLBaseline &baseline) {
        w.dateWhenSet("Start"_L1, baseline.start());
        w.dateWhenSet("Finish"_L1, baseline.finish());
        if (hasWork) {
            w.work("Work"_L1, baseline.baseWork());
            w.cost("Cost"_L1, baseline.cost());
        }
    });
    if (data && !data->data().isEmpty())
        w.append(VLTimephasedDataXMLElement::xmlRepresentation(
            *data, w.childIndentation(), quint64(assignmentId + 1), VLTimephasedDataXMLElement::OwnData));
    w.end("Assignment"_L1);
    return xml;
}

// ---- Reading ----

VLXMLParserDelegate *VLTaskXMLElement::beginElement(VLTask *task, VLXMLParserDelegate *xmlParser)
{
    m_task = task;
    return VLXMLElementOwner::beginElement(xmlParser);
}

QLatin1StringView VLTaskXMLElement::xmlElementName() const
{
    return "Task"_L1;
}

void VLTaskXMLElement::xmlReadDidStart()
{
    m_hadStart = false;
    m_hadFinish = false;
    m_hadDuration = false;
}

std::shared_ptr<VLBaseline> VLTaskXMLElement::makeXMLBaseline()
{
    return std::make_shared<VLTaskBaseline>(m_task);
}

bool VLTaskXMLElement::startXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    // A subproject's copy of its own project stays unread, however deep.
    if (reader.subProjectDepth > 0) {
        if (isXMLElementName(elementName, "Project"_L1))
            ++reader.subProjectDepth;
        return true;
    }
    if (isXMLElementName(elementName, "Project"_L1)) {
        reader.subProjectDepth = 1;
        return true;
    }
    VLProject *project = VLProject::fromPlan(m_task->project());
    if (isXMLElementName(elementName, "PredecessorLink"_L1) && project) {
        // Room for two at once: a task with links in a file often has more
        // than one, and each growth step is an allocation.
        if (m_task->predecessorLinks().isEmpty())
            m_task->reservePredecessorLinks(2);
        const std::shared_ptr<VLLink> link = project->createLinkWithPredecessor(nullptr, m_task);
        VLXMLParserDelegate *linkReader = m_linkReader.beginElement(link.get(), &reader);
        if (parser)
            parser->setDelegate(linkReader);
        return true;
    }
    return false;
}

bool VLTaskXMLElement::endXMLChild(VLXMLEventReader *, const QString &elementName, VLXMLElementReader &reader)
{
    if (reader.subProjectDepth > 0) {
        if (isXMLElementName(elementName, "Project"_L1))
            --reader.subProjectDepth;
        reader.clearValue();
        return true;
    }
    if (isXMLElementName(elementName, "PredecessorLink"_L1)) {
        reader.clearValue();
        return true;
    }
    return false;
}

void VLTaskXMLElement::fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    // Type 9 and 10 carry baseline 0's work and cost, 12 + 6k and 13 + 6k
    // those of baseline k; a task's own progress arrives with its
    // assignments instead.
    fileBaselineTimephasedItem(item, qint64(VLXMLTimephasedType::TaskBaselineWork), 12, *m_task);
}

void VLTaskXMLElement::takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    const std::optional<TaskElement> element = taskElement(elementName);
    if (!element)
        return;
    const VLXMLChildValue child(reader, parser, elementName);
    const QStringView text = child.text();
    VLTask &task = *m_task;
    const auto minutes
        = [&](const char *kind, double maximum = VLXMLChildValue::MaximumMinutes) -> std::optional<qint64> {
        if (const auto value = child.minutes(kind, maximum))
            return wholeMinutes(*value);
        return std::nullopt;
    };
    switch (*element) {
    case TaskElement::UID:
        task.setUid(quint64(child.integer()));
        break;
    case TaskElement::ID:
        task.setTaskId(child.integer());
        break;
    case TaskElement::Name: {
        const QString name = reader.valueWithCDATA();
        task.setName(name);
        task.setIsNull(name.isEmpty());
        break;
    }
    case TaskElement::Type:
        if (const qint64 type = child.integer();
            type >= qint64(VLTaskKind::FixedUnits) && type <= qint64(VLTaskKind::FixedWork))
            task.setTaskType(static_cast<VLTaskKind>(type));
        break;
    case TaskElement::Active:
        task.setInactive(!child.flag());
        break;
    case TaskElement::Manual:
        task.setIsManuallyScheduled(child.flag());
        break;
    case TaskElement::IsNull:
        task.setIsNull(child.flag());
        break;
    case TaskElement::Contact:
        task.setContact(text.toString());
        break;
    case TaskElement::WBS:
        task.setWbsCode(text.toString());
        break;
    case TaskElement::OutlineNumber:
        task.setOutlineNumber(text.toString());
        break;
    case TaskElement::OutlineLevel:
        if (const auto level = child.inRange(child.integer(), 0, 10000, "outline level"))
            task.setOutlineLevelValue(*level);
        break;
    case TaskElement::Priority:
        if (const auto priority = child.inRange(child.integer(), 0, 1000, "priority"))
            task.setPriority(*priority);
        break;
    case TaskElement::Start:
        if (const auto date = child.date()) {
            task.setStartValue(*date);
            m_hadStart = true;
        }
        break;
    case TaskElement::Finish:
        if (const auto date = child.date()) {
            task.setFinishValue(*date);
            m_hadFinish = true;
        }
        break;
    case TaskElement::Duration:
        if (const auto duration = minutes("duration")) {
            task.setDuration(*duration);
            m_hadDuration = true;
        }
        break;
    case TaskElement::DurationFormat:
        if (const qint64 format = child.integer();
            isValidDurationFormat(static_cast<VLDurationFormat>(format)) && format == qint32(format))
            task.setDurationFormat(static_cast<VLDurationFormat>(format));
        break;
    case TaskElement::Work:
        if (const auto work = minutes("work", VLMaximumWork))
            task.setWorkValue(*work);
        break;
    case TaskElement::EffortDriven:
        task.setEffortDriven(child.flag());
        break;
    case TaskElement::OverAllocated:
        task.setOverAllocatedValue(child.flag());
        break;
    case TaskElement::Estimated:
        task.setEstimated(child.flag());
        break;
    case TaskElement::Milestone:
        task.setMilestone(child.flag());
        break;
    case TaskElement::Summary:
        task.setSummaryValue(child.flag());
        break;
    case TaskElement::Expanded:
        task.setIsExpanded(child.flag());
        break;
    case TaskElement::Critical:
        task.setCriticalValue(child.flag());
        break;
    case TaskElement::FixedCost:
        if (const auto cost = child.cost())
            task.setFixedCost(*cost);
        break;
    case TaskElement::FixedCostAccrual:
        if (const auto accrual = VLXMLParser::accrualFromXMLCode(child.integer()))
            task.setFixedCostAccrual(*accrual);
        break;
    case TaskElement::PercentComplete:
        if (const auto value = child.percent())
            task.setPercentComplete(*value);
        break;
    case TaskElement::PercentWorkComplete:
        if (const auto value = child.percent())
            task.setPercentWorkComplete(*value);
        break;
    case TaskElement::OvertimeWork:
        if (const auto work = minutes("work", VLMaximumWork))
            task.setOvertimeWorkValue(*work);
        break;
    case TaskElement::ActualDuration:
        if (const auto duration = minutes("duration"))
            task.setActualDurationValue(*duration);
        break;
    case TaskElement::ActualWork:
        if (const auto work = minutes("work", VLMaximumWork))
            task.setActualWorkValue(*work);
        break;
    case TaskElement::ActualOvertimeWork:
        if (const auto work = minutes("work", VLMaximumWork))
            task.setActualOvertimeWorkValue(*work);
        break;
    case TaskElement::ConstraintType:
        // Constraints run from 0 (as soon as possible) to 7 (finish no
        // later than); another code would reach the scheduling passes.
        if (const qint64 type = child.integer();
            type >= qint64(VLConstraintType::AsSoonAsPossible) && type <= qint64(VLConstraintType::FinishNoLaterThan))
            task.setConstraintType(static_cast<VLConstraintType>(type));
        break;
    case TaskElement::CalendarUID:
        task.setCalendarUID(child.integer());
        break;
    case TaskElement::ConstraintDate:
        if (const auto date = child.date())
            task.setConstraintDate(*date);
        break;
    case TaskElement::Deadline:
        if (const auto date = child.date())
            task.setDeadline(*date);
        break;
    case TaskElement::IgnoreResourceCalendar:
        task.setIgnoreResourceCalendar(child.flag());
        break;
    case TaskElement::HideBar:
        task.setHideBar(child.flag());
        break;
    case TaskElement::Rollup:
        task.setDrawRollupValue(child.flag());
        break;
    case TaskElement::Recurring:
        // A recurring series' summary and its occurrences; the views draw a
        // series by it.
        task.setRecurring(child.flag());
        break;
    case TaskElement::Notes:
        task.setNotes(reader.valueWithCDATA());
        break;
    case TaskElement::IsSubproject:
        task.setSubProject(child.flag());
        break;
    case TaskElement::ExternalTask:
        task.setExternal(child.flag());
        break;
    case TaskElement::LevelingDelay:
        if (const auto delay = child.delay())
            task.setLevelingDelay(*delay);
        break;
    case TaskElement::LevelingDelayFormat:
        task.setLevelingDelayFormat(static_cast<VLDurationFormat>(VLXMLParser::integer32Value(text)));
        break;
    }
}

void VLTaskXMLElement::finishXMLElement()
{
    VLTask &task = *m_task;
    // Start and finish give the duration on the task's calendar; start and
    // duration give the finish. The calendar the file names is attached
    // later, by the document reader.
    if (VLCalendar *calendar = task.calcCalendar()) {
        _VLDateData dates;
        initDateData(&dates);
        task.getDates(&dates);
        if (m_hadFinish) {
            calendar->calculateDuration(&dates);
            task.setDuration(dates.duration);
        } else {
            calendar->calculateFinish(&dates);
            task.setFinish(dates.finish);
        }
    }
    finishBaselineTimephasedData(task);
    // The file's own constraint stays the task's: the pin only holds it
    // where it was entered.
    task.pinManualSchedule();
    task.updateWbsLevel();
}
