#include "VLAssignmentXMLElement.h"

#include "VLAssignment.h"
#include "VLAssignmentBaseline.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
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

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

using namespace Qt::StringLiterals;

// The ResourceUID of an assignment that only carries its task's progress.
constexpr qint64 VLNoResourceXMLUID = -65535;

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

// ---- Writing ----

double VLAssignmentXMLElement::xmlUnitFactor(const VLAssignment &assignment)
{
    // A material amount per minute, hour, day, week or month in the file is
    // always per hour; the project's day, week and month lengths convert.
    const VLProject *project = VLProject::fromPlan(assignment.project());
    const double minutesPerDay = project ? double(project->options().minutesPerDay()) : 480.0;
    const double minutesPerWeek = project ? double(project->options().minutesPerWeek()) : 2400.0;
    const double daysPerMonth = project ? double(project->options().daysPerMonth()) : 20.0;
    double factor = 1.0;
    switch (assignment.unitAccrual()) {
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

double VLAssignmentXMLElement::unitsForXML(const VLAssignment &assignment)
{
    if (assignment.resourceType() != VLResourceKind::Material)
        return assignment.units();
    return assignment.units() * xmlUnitFactor(assignment);
}

QString VLAssignmentXMLElement::xmlRepresentation(const VLAssignment &assignment, const QString &indentation)
{
    QString xml;
    xml.reserve(3072);
    appendXMLRepresentation(assignment, indentation, xml);
    return xml;
}

void VLAssignmentXMLElement::appendXMLRepresentation(
    const VLAssignment &assignment, const QString &indentation, QString &xml)
{
    const VLResourceKind type = assignment.resourceType();
    const VLTask *task = assignment.task();
    const VLResource *resource = assignment.resource();
    const bool costResource = type == VLResourceKind::Cost;
    VLXMLElementWriter w(&xml, indentation);
    w.begin("Assignment"_L1);
    w.integer("UID"_L1, qint64(assignment.uid()));
    w.integer("TaskUID"_L1, task ? qint64(task->uid()) : -1);
    w.integer("ResourceUID"_L1, resource ? qint64(resource->uid()) + 1 : VLNoResourceXMLUID);
    w.integer("PercentWorkComplete"_L1, assignment.percentWorkComplete());
    w.cost("ActualCost"_L1, assignment.actualCost());
    w.dateWhenSet("ActualFinish"_L1, assignment.actualFinish());
    w.cost("ActualOvertimeCost"_L1, assignment.actualOvertimeCost());
    w.work("ActualOvertimeWork"_L1, assignment.actualOvertimeWork());
    w.dateWhenSet("ActualStart"_L1, assignment.actualStart());
    w.work("ActualWork"_L1, assignment.actualWork());
    w.cost("Cost"_L1, assignment.cost());
    w.integer("CostRateTable"_L1, qint64(assignment.costRateTable()));
    w.integer("RateScale"_L1, qint64(assignment.unitAccrual()));
    w.integer("CostVariance"_L1, VLXMLElementWriter::thousandths(assignment.costVariance()));
    w.integer("Delay"_L1, assignment.delay() * 10);
    w.dateWhenSet("Finish"_L1, assignment.finish());
    w.integer("FinishVariance"_L1, VLXMLElementWriter::thousandths(double(assignment.finishVariance())));
    if (!costResource)
        w.integer("WorkVariance"_L1, VLXMLElementWriter::thousandths(assignment.workVariance()));
    w.flag("HasFixedRateUnits"_L1, assignment.unitAccrual() == VLUnitFormat::None);
    w.integer("LevelingDelay"_L1, assignment.levelingDelay() * 10);
    w.integer("LevelingDelayFormat"_L1, qint64(assignment.levelingDelayFormat()));
    // Escaped text rather than a CDATA section, which a "]]>" would end.
    if (!assignment.notes().isEmpty())
        w.text("Notes"_L1, assignment.notes());
    w.flag("Overallocated"_L1, assignment.overAllocated());
    w.cost("OvertimeCost"_L1, assignment.overtimeCost());
    w.work("OvertimeWork"_L1, assignment.overtimeWork());
    // A cost resource's work is its cost in disguise; MS Project writes the
    // empty work of such an assignment as 17.28 seconds.
    const auto costWork = [&](QLatin1StringView name, double minutes) {
        if (costResource)
            w.value(name, xmlTimephasedDurationString(std::isfinite(minutes) ? minutes : 0.0));
        else
            w.work(name, minutes);
    };
    costWork("RegularWork"_L1, assignment.regularWork());
    w.cost("RemainingCost"_L1, assignment.remainingCost());
    w.cost("RemainingOvertimeCost"_L1, assignment.remainingOvertimeCost());
    w.work("RemainingOvertimeWork"_L1, assignment.remainingOvertimeWork());
    costWork("RemainingWork"_L1, assignment.remainingWork());
    w.dateWhenSet("Start"_L1, assignment.start());
    if (assignment.actualWork() > 0.0 && !costResource) {
        w.dateWhenSet("Stop"_L1, assignment.completeThrough());
        w.dateWhenSet("Resume"_L1, assignment.resume());
    }
    w.integer("StartVariance"_L1, VLXMLElementWriter::thousandths(double(assignment.startVariance())));
    if (!costResource)
        w.value("Units"_L1, QString::number(unitsForXML(assignment), 'f', 6));
    costWork("Work"_L1, assignment.work());
    w.integer("WorkContour"_L1, qint64(assignment.workContour()));
    w.cost("BudgetCost"_L1, assignment.costBudget());
    w.work("BudgetWork"_L1, assignment.workBudget());

    const QList<const VLBaseline *> written = w.baselines(assignment, [&w](const VLBaseline &baseline) {
        w.dateWhenSet("Start"_L1, baseline.start());
        w.dateWhenSet("Finish"_L1, baseline.finish());
        w.work("Work"_L1, baseline.baseWork());
        w.cost("Cost"_L1, baseline.cost());
    });
    if (VLTimephasedData *data = assignment.timephasedData()) {
        VLTimephasedDataXMLElement::appendXMLRepresentation(
            *data, w.childIndentation(), assignment.uid(), VLTimephasedDataXMLElement::OwnData, xml);
    }
    w.baselineTimephasedData(written, assignment.uid(), VLTimephasedDataXMLElement::AssignmentBaseline);
    w.end("Assignment"_L1);
}

// ---- Reading ----

VLXMLParserDelegate *VLAssignmentXMLElement::beginElement(VLAssignment *assignment, VLXMLParserDelegate *xmlParser)
{
    m_assignment = assignment;
    return VLXMLElementOwner::beginElement(xmlParser);
}

void VLAssignmentXMLElement::xmlReadDidStart()
{
    m_loadedUnits = 0.0;
    m_loadedWork = false;
    m_loadedContour = VLWorkContour::Flat;
}

QLatin1StringView VLAssignmentXMLElement::xmlElementName() const
{
    return "Assignment"_L1;
}

std::shared_ptr<VLBaseline> VLAssignmentXMLElement::makeXMLBaseline()
{
    return std::make_shared<VLAssignmentBaseline>(m_assignment);
}

void VLAssignmentXMLElement::fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item)
{
    // 1 to 3 are the assignment's own remaining, actual and actual overtime
    // work; 4 and 5 baseline 0's work and cost, 10 + 6k and 11 + 6k those of
    // baseline k.
    const qint64 type = item->type();
    if (type >= qint64(VLXMLTimephasedType::AssignmentRemainingWork)
        && type <= qint64(VLXMLTimephasedType::AssignmentActualOvertimeWork)) {
        timephasedRecords(m_assignment->timephasedData()).addWorkItem(item);
        return;
    }
    fileBaselineTimephasedItem(item, qint64(VLXMLTimephasedType::AssignmentBaselineWork), 10, *m_assignment);
}

void VLAssignmentXMLElement::takeXMLValue(
    VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader)
{
    const std::optional<AssignmentElement> element = assignmentElement(elementName);
    if (!element)
        return;
    const VLXMLChildValue child(reader, parser, elementName);
    const QStringView text = child.text();
    VLAssignment &assignment = *m_assignment;
    VLProject *project = VLProject::fromPlan(assignment.project());
    switch (*element) {
    case AssignmentElement::UID:
        assignment.setUid(quint64(child.integer()));
        break;
    case AssignmentElement::TaskUID: {
        const qint64 uid = child.integer();
        if (uid < 0 || !project) {
            assignment.setTask(nullptr);
            break;
        }
        // The document reader's table, where it has the task: a walk of the
        // task list for every assignment would make large files quadratic.
        VLTask *task = m_document ? m_document->loadedTaskWithUID(quint64(uid)) : nullptr;
        assignment.setTask(task ? task : project->outline().taskWithUID(quint64(uid)));
        break;
    }
    case AssignmentElement::ResourceUID: {
        const qint64 uid = child.integer();
        if (uid == VLNoResourceXMLUID)
            break;
        if (!project || uid < 1) {
            assignment.setResource(nullptr);
            break;
        }
        assignment.setResource(m_document ? m_document->resourceWithUID(quint64(uid - 1))
                                          : project->resourceList().resourceWithUID(quint64(uid - 1)));
        break;
    }
    case AssignmentElement::Delay:
        if (const auto delay = child.delay())
            assignment.setDelayValue(*delay);
        break;
    case AssignmentElement::LevelingDelay:
        if (const auto delay = child.delay())
            assignment.setLevelingDelay(*delay);
        break;
    case AssignmentElement::LevelingDelayFormat:
        assignment.setLevelingDelayFormat(static_cast<VLDurationFormat>(VLXMLParser::integer32Value(text)));
        break;
    case AssignmentElement::Start:
        if (const auto d = child.date())
            assignment.setStartValue(*d);
        break;
    case AssignmentElement::Finish:
        if (const auto d = child.date())
            assignment.setFinishValue(*d);
        break;
    case AssignmentElement::Stop:
        if (const auto d = child.date())
            assignment.setCompleteThrough(*d);
        break;
    case AssignmentElement::Resume:
        if (const auto d = child.date())
            assignment.setResume(*d);
        break;
    case AssignmentElement::ActualStart:
        if (const auto d = child.date()) {
            assignment.setActualStart(*d);
            assignment.setStartValue(*d);
        }
        break;
    case AssignmentElement::ActualFinish:
        if (const auto d = child.date()) {
            assignment.setActualFinish(*d);
            assignment.setFinishValue(*d);
        }
        break;
    case AssignmentElement::PercentWorkComplete:
        if (const auto percent = child.percent())
            assignment.setPercentWorkComplete(*percent);
        break;
    case AssignmentElement::ActualOvertimeWork:
        if (const auto value = child.minutes("work", VLMaximumWork))
            assignment.setActualOvertimeWorkValue(*value);
        break;
    case AssignmentElement::ActualWork:
        if (const auto value = child.minutes("work", VLMaximumWork))
            assignment.setActualWorkValue(*value);
        break;
    case AssignmentElement::Work:
        if (const auto value = child.minutes("work", VLMaximumWork)) {
            assignment.setWorkValue(*value);
            m_loadedWork = true;
        }
        break;
    case AssignmentElement::OvertimeWork:
        if (const auto value = child.minutes("work", VLMaximumWork))
            assignment.setOvertimeWorkValue(*value);
        break;
    case AssignmentElement::BudgetWork:
        if (const auto value = child.minutes("work", VLMaximumWork))
            assignment.setWorkBudget(*value);
        break;
    case AssignmentElement::Notes:
        assignment.setNotes(reader.valueWithCDATA());
        break;
    case AssignmentElement::CostRateTable:
        // Tables A to E; another number names none and keeps table A.
        if (const qint64 table = child.integer(); table >= 0 && table <= 4)
            assignment.setCostRateTable(quint64(table));
        break;
    case AssignmentElement::Units:
        if (const auto units = child.number("units", false))
            m_loadedUnits = *units;
        break;
    case AssignmentElement::RateScale:
        // Material amounts fixed (0) or per minute, hour, day, week, month.
        if (const qint64 accrual = child.integer();
            accrual >= qint64(VLUnitFormat::None) && accrual <= qint64(VLUnitFormat::Months))
            assignment.setUnitAccrual(static_cast<VLUnitFormat>(accrual));
        break;
    case AssignmentElement::BudgetCost:
        if (const auto amount = child.cost())
            assignment.setCostBudget(*amount);
        break;
    case AssignmentElement::Cost:
        if (const auto amount = child.cost())
            assignment.setCostValue(*amount);
        break;
    case AssignmentElement::ActualCost:
        if (const auto amount = child.cost())
            assignment.setActualCostValue(*amount);
        break;
    case AssignmentElement::WorkContour:
        // Flat (0), the seven shapes and custom (8); another code is flat.
        if (const qint64 contour = child.integer();
            contour >= qint64(VLWorkContour::Flat) && contour <= qint64(VLWorkContour::Custom))
            m_loadedContour = static_cast<VLWorkContour>(contour);
        break;
    }
}

void VLAssignmentXMLElement::finishXMLElement()
{
    VLAssignment &assignment = *m_assignment;
    VLTask *task = assignment.task();
    VLResource *resource = assignment.resource();
    VLTimephasedData *data = assignment.timephasedData();
    const double loadedUnits = m_loadedUnits > 0.0 ? m_loadedUnits : 1.0;
    assignment.setUnitsValue(loadedUnits);

    if (!task) {
        if (resource && resource->calendar())
            assignment.setCalcCalendar(resource->calendar()->sharedCopy(VLAssignmentCalcCalendarName));
        return;
    }

    if (!resource) {
        // The progress of a task without resources: the task takes the work
        // and its distribution; the reader then drops the assignment.
        VLCalendar *taskCalendar = task->calendar();
        assignment.setCalcCalendar(taskCalendar ? taskCalendar->sharedCopy(VLAssignmentCalcCalendarName) : nullptr);
        assignment.calculateDuration();
        assignment.setPeakUnits(assignment.units());
        // Without records the work lies flat over the assignment's dates.
        VLTimephasedDataXMLElement *records = existingTimephasedRecords(data);
        if (!records || !records->hasWorkItems())
            data->removeAllItems();
        else
            records->normalize();
        assignment.timephasedDataDidChange(false);
        task->setWork(assignment.work());
        task->setActualWork(assignment.actualWork());
        if (VLTimephasedData *taskData = task->timephasedData())
            taskData->updateValues(data);
        task->timephasedDataDidChange();
        return;
    }

    assignment.buildCalcCalendar();

    switch (assignment.resourceType()) {
    case VLResourceKind::Material: {
        const double factor = xmlUnitFactor(assignment);
        assignment.setUnitsValue(factor > 0.0 ? loadedUnits / factor : loadedUnits);
        assignment.setPeakUnits(assignment.units());
        break;
    }
    case VLResourceKind::Cost:
        assignment.setUnitsValue(VLAssignment::VLCostResourceUnits);
        assignment.setPeakUnits(VLAssignment::VLCostResourceUnits);
        assignment.setWorkValue(VLAssignment::VLCostResourceUnits * assignment.cost());
        assignment.setActualWorkValue(VLAssignment::VLCostResourceUnits * assignment.actualCost());
        break;
    default:
        assignment.setPeakUnits(assignment.units());
        break;
    }

    const bool taskDurationNull = task->duration() == 0;
    if (!VLXMLElementWriter::isSet(assignment.start()))
        assignment.setStartValue(assignment.moveStart(task->start(), assignment.delay(), taskDurationNull));
    if (!VLXMLElementWriter::isSet(assignment.finish()))
        assignment.setFinishValue(assignment.moveFinish(task->finish(), 0, taskDurationNull));
    // The task start is left to calculateAllValuesAfterLoad(), which sets it
    // from the start read: nothing before it asks for it.
    assignment.calculateDuration();
    // Without a duration the regular work has nothing to be spread over.
    const qint64 duration = assignment.duration();
    // No Work given: the resource works its units over the assignment's
    // working time, as it would had the assignment been made in the plan.
    // A Work of zero is the file's word and stays.
    if (!m_loadedWork && assignment.resourceType() == VLResourceKind::Work && duration > 0)
        assignment.setWorkValue(double(VLRoundHalfAway(assignment.units() * double(duration))) + assignment.overtimeWork());
    assignment.setPeakUnits(duration > 0 ? assignment.regularWork() / double(duration) : 0.0);

    data->removeAllItems();
    if (m_loadedContour == VLWorkContour::Custom) {
        VLTimephasedDataXMLElement &records = timephasedRecords(data);
        const bool shaped = records.hasWorkItems();
        records.normalize();
        // The records are the shape of the work: it stays custom, where the
        // rebuilding starts from a flat distribution.
        if (shaped)
            data->setWorkContour(VLWorkContour::Custom);
    } else {
        data->setWorkContour(m_loadedContour);
    }
    assignment.setWorkContour(data->workContour());
    finishBaselineTimephasedData(assignment);
    assignment.calculateAllValuesAfterLoad();
}
