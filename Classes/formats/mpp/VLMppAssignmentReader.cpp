#include "VLMppAssignmentReader.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLMppAssignmentField.h"
#include "VLMppFieldMap12.h"
#include "VLMppFieldMap14.h"
#include "VLMppFieldMap9.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLMppTimephasedImport.h"
#include "VLMppUtility.h"
#include "VLMppVarData.h"
#include "VLMppVarMeta.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLUpdateScope.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <memory>

namespace {

// Assignment field types.
constexpr qint32 MppAssnStart = 0;
constexpr qint32 MppAssnActualCost = 11;
constexpr qint32 MppAssnActualWork = 12;
constexpr qint32 MppAssnCost = 13;
constexpr qint32 MppAssnUnitAccrual = 15;
constexpr qint32 MppAssnUnits = 16;
constexpr qint32 MppAssnWork = 17;
constexpr qint32 MppAssnBaselineStart = 18;
constexpr qint32 MppAssnActualStart = 19;
constexpr qint32 MppAssnBaselineFinish = 20;
constexpr qint32 MppAssnActualFinish = 21;
constexpr qint32 MppAssnBaselineWork = 22;
constexpr qint32 MppAssnBaselineCost = 24;
constexpr qint32 MppAssnLevelingDelayFormat = 27;
constexpr qint32 MppAssnLevelingDelay = 28;
constexpr qint32 MppAssnDelay = 29;
constexpr qint32 MppAssnUniqueId = 30;
constexpr qint32 MppAssnTaskUniqueId = 31;
constexpr qint32 MppAssnResourceUniqueId = 32;
constexpr qint32 MppAssnFirstTimephasedBlock = 33;
constexpr qint32 MppAssnRegularWork = 62;
constexpr qint32 MppAssnActualOvertimeWork = 63;
constexpr qint32 MppAssnRemainingCost = 67;
constexpr qint32 MppAssnNotes = 77;
constexpr qint32 MppAssnCostRateTable = 82;
constexpr qint32 MppAssnBaselineBudgetWork = 463;
constexpr qint32 MppAssnBaselineBudgetCost = 464;
constexpr qint32 MppAssnFinish = 537;

constexpr int MppAssnFixedMetaItemSize = 34;
constexpr int MppAssnFixedDataItemSize9 = 142;
constexpr int MppAssnFixedDataItemSize14 = 110;
constexpr int MppAssnFixed2DataItemSize = 48;
// The planned work block holds the contour at bytes 28 and 29.
constexpr int MppAssnContourOffset = 28;

const char *mppAssnFolder(VLMppCalendarFormat format)
{
    switch (format) {
    case VLMppCalendarFormat::Mpp9:
        return "/   19/TBkndAssn";
    case VLMppCalendarFormat::Mpp12:
        return "/   112/TBkndAssn";
    case VLMppCalendarFormat::Mpp14:
        break;
    }
    return "/   114/TBkndAssn";
}

// One record's fields through the field map.
struct MppAssnFields {
    const VLMppFieldMap &map;
    const VLMppVarData &varData;
    const VLMppFixedDataBlock *blocks;
    qint32 uniqueId;

    VLMppFieldValue value(qint32 fieldType) const
    {
        const VLMppFieldItem *item = map.fieldItemWithID(fieldType);
        return item ? item->readDataWithId(uniqueId, blocks, &varData) : VLMppFieldValue();
    }
    qint64 integer(qint32 fieldType) const { return value(fieldType).toLongLong(); }
    double number(qint32 fieldType) const { return value(fieldType).toDouble(); }
    VLDateTime date(qint32 fieldType) const { return value(fieldType).toDate(); }
};

VLMppAssignmentRecord::Baseline mppAssnBaseline(const MppAssnFields &fields, int index)
{
    const quint64 b = quint64(index);
    VLMppAssignmentRecord::Baseline baseline;
    baseline.start = fields.date(VLMppAssignmentField::baselineFieldId(MppAssnBaselineStart, b));
    baseline.finish = fields.date(VLMppAssignmentField::baselineFieldId(MppAssnBaselineFinish, b));
    baseline.work = fields.number(VLMppAssignmentField::baselineFieldId(MppAssnBaselineWork, b));
    baseline.cost = fields.number(VLMppAssignmentField::baselineFieldId(MppAssnBaselineCost, b));
    // The translation knows no budget fields of baselines yet; these read as 0.
    baseline.workBudget = fields.number(VLMppAssignmentField::baselineFieldId(MppAssnBaselineBudgetWork, b));
    baseline.costBudget = fields.number(VLMppAssignmentField::baselineFieldId(MppAssnBaselineBudgetCost, b));
    return baseline;
}

void mppAssnFillBaseline(VLBaseline *baseline, const VLMppAssignmentRecord::Baseline &values)
{
    baseline->setStart(values.start);
    baseline->setFinish(values.finish);
    baseline->setBaseWork(values.work);
    baseline->setCost(values.cost);
    baseline->setWorkBudget(values.workBudget);
    baseline->setCostBudget(values.costBudget);
}

// A task baseline takes a value of its task's own record only where it has
// none: the record of a task whose baseline has a cost, finish or work but
// no start holds no values of its own.
void mppAssnFillMissingBaseline(VLBaseline *baseline, const VLMppAssignmentRecord::Baseline &values)
{
    if (baseline->start() == nullDate)
        baseline->setStart(values.start);
    if (baseline->finish() == nullDate)
        baseline->setFinish(values.finish);
    if (baseline->baseWork() == 0.0)
        baseline->setBaseWork(values.work);
    if (baseline->cost() == 0.0)
        baseline->setCost(values.cost);
    if (baseline->workBudget() == 0.0)
        baseline->setWorkBudget(values.workBudget);
    if (baseline->costBudget() == 0.0)
        baseline->setCostBudget(values.costBudget);
}

void mppAssnBaselineTimephasedData(VLBaseline *baseline, const VLMppAssignmentRecord &record, int index,
                                   const VLEntry *entry)
{
    if (baseline->start() != nullDate) {
        VLTimephasedData &data = *baseline->timephasedData();
        VLMppTimephasedImport::addWork(
            data, VLMppTimephasedDataReader::timephasedBaselineWorkWithData(record.blocks, index, entry));
        VLMppTimephasedImport::addCost(
            data, VLMppTimephasedDataReader::timephasedBaselineCostWithData(record.blocks, index, entry));
    }
    baseline->initUsageDetailValues();
    baseline->updateUsageDetailValues();
}

// A record without a resource: its work and baselines belong to the task.
void mppAssnGiveToTask(VLTask *task, const VLMppAssignmentRecord &record, VLMppCalendarFormat format)
{
    if (format == VLMppCalendarFormat::Mpp9 || task->duration() > 0)
        VLMppTimephasedImport::addWork(*task, record.timephasedWork);
    for (int b = 0; b < VLMppTimephasedDataReader::BaselineCount; ++b) {
        VLBaseline *baseline = task->baselineAtIndex(quint64(b));
        if (!baseline)
            continue;
        if (baseline->start() == nullDate)
            mppAssnFillMissingBaseline(baseline, record.baselines[size_t(b)]);
        mppAssnBaselineTimephasedData(baseline, record, b, task);
    }
}

std::shared_ptr<VLAssignment> mppAssnMakeAssignment(VLProject *project, VLTask *task, VLResource *resource,
                                                    const VLMppAssignmentRecord &record, VLMppCalendarFormat format)
{
    const bool costResource = resource->type() == VLResourceKind::Cost;
    const double units = costResource && format == VLMppCalendarFormat::Mpp14 ? record.units * 10.0 : record.units;
    const std::shared_ptr<VLAssignment> assignment
        = VLAssignment::assignmentWithProject(project, nullptr, nullptr, units);
    assignment->setTask(task);
    assignment->setResource(resource);
    if (format == VLMppCalendarFormat::Mpp14)
        assignment->rebuildCalcCalendar();
    else
        assignment->calendarDidChange(false);

    // A rate scale outside the file's codes keeps the default.
    if (record.unitAccrual >= qint64(VLUnitFormat::None) && record.unitAccrual <= qint64(VLUnitFormat::Months))
        assignment->setUnitAccrual(static_cast<VLUnitFormat>(record.unitAccrual));
    assignment->setWorkValue(record.work);
    assignment->setActualWorkValue(record.actualWork);
    assignment->setOvertimeWorkValue(record.overtimeWork);
    assignment->setActualOvertimeWorkValue(record.actualOvertimeWork);
    const auto contour = static_cast<VLWorkContour>(record.contour);
    assignment->setWorkContour(contour);
    assignment->setDelayValue(record.delay);
    assignment->setStartValue(record.start);
    assignment->setFinishValue(record.finish);
    assignment->setActualStart(record.actualStart);
    assignment->setActualFinish(record.actualFinish);
    assignment->setTaskStart(task->start());
    assignment->setTaskDuration(task->duration());
    assignment->setLevelingDelay(record.levelingDelay);
    // Only formats of durations are taken; anything else keeps the default.
    if (record.levelingDelayFormat >= qint64(VLDurationFormat::Minutes)
        && record.levelingDelayFormat <= qint64(VLDurationFormat::ElapsedMonths))
        assignment->setLevelingDelayFormat(static_cast<VLDurationFormat>(record.levelingDelayFormat));

    for (int b = 0; b < VLMppTimephasedDataReader::BaselineCount; ++b) {
        VLBaseline *baseline = assignment->baselineAtIndex(quint64(b));
        if (!baseline)
            continue;
        mppAssnFillBaseline(baseline, record.baselines[size_t(b)]);
        mppAssnBaselineTimephasedData(baseline, record, b, assignment.get());
    }
    // Tables A to E; another index keeps table A.
    if (record.costRateTable >= 0 && record.costRateTable <= 4)
        assignment->setCostRateTable(quint64(record.costRateTable));
    if (costResource && format == VLMppCalendarFormat::Mpp14) {
        assignment->setCost(record.cost);
        assignment->setActualCost(record.actualCost);
        assignment->setRemainingCost(record.remainingCost);
    }
    if (!record.notes.isEmpty())
        assignment->setNotes(plainTextOfRtfNotes(record.notes));

    if (contour == VLWorkContour::Custom && !record.timephasedWork.isEmpty()) {
        VLMppTimephasedImport::addWork(*assignment, record.timephasedWork);
    } else {
        assignment->calculateDuration();
        const qint64 duration = assignment->duration();
        assignment->setPeakUnits(duration < 1 ? 0.0 : (assignment->work() - assignment->overtimeWork()) / double(duration));
        assignment->initTimephasedData();
        if (VLTimephasedData *data = assignment->timephasedData())
            data->setWorkContour(contour);
        assignment->calculateAllValuesAfterLoad();
    }
    return assignment;
}

} // namespace

VLMppAssignmentReader::VLMppAssignmentReader(VLMppReader &reader, VLMppCalendarFormat format)
    : m_reader(reader)
    , m_format(format)
{
}

void VLMppAssignmentReader::forEachRecord(const std::function<void(const VLMppAssignmentRecord &)> &visit) const
{
    const std::unique_ptr<VLMppFieldMap> fieldMap = VLMppFieldMap::mapForFormat(m_format);
    if (const VLMppProps *props = m_reader.projectProps())
        fieldMap->createAssignmentFieldMap(*props);

    const char *folder = mppAssnFolder(m_format);
    const VLMppFixedMeta fixedMeta(m_reader.oleStreamWithPath(folder, "FixedMeta"), MppAssnFixedMetaItemSize);
    std::unique_ptr<VLMppFixedData> fixedData;
    switch (m_format) {
    case VLMppCalendarFormat::Mpp9:
        fixedData = std::make_unique<VLMppFixedData>(m_reader.encryptableOleStreamWithPath(folder, "FixedData"),
                                                     MppAssnFixedDataItemSize9);
        if (fixedData->itemCount() != fixedMeta.itemCount())
            fixedData = std::make_unique<VLMppFixedData>(fixedMeta,
                                                         m_reader.encryptableOleStreamWithPath(folder, "FixedData"));
        break;
    case VLMppCalendarFormat::Mpp12:
        fixedData = std::make_unique<VLMppFixedData>(fixedMeta,
                                                     m_reader.encryptableOleStreamWithPath(folder, "FixedData"));
        break;
    case VLMppCalendarFormat::Mpp14:
        fixedData = std::make_unique<VLMppFixedData>(m_reader.encryptableOleStreamWithPath(folder, "FixedData"),
                                                     MppAssnFixedDataItemSize14);
        break;
    }
    std::unique_ptr<VLMppFixedData> fixed2Data;
    std::shared_ptr<const VLMppVarMeta> varMeta;
    if (m_format == VLMppCalendarFormat::Mpp9) {
        varMeta = std::make_shared<VLMppVarMeta9>(m_reader.oleStreamWithPath(folder, "VarMeta"));
    } else {
        fixed2Data = std::make_unique<VLMppFixedData>(m_reader.encryptableOleStreamWithPath(folder, "Fixed2Data"),
                                                      MppAssnFixed2DataItemSize);
        varMeta = std::make_shared<VLMppVarMeta12>(m_reader.oleStreamWithPath(folder, "VarMeta"));
    }
    const VLMppVarData varData(varMeta, m_reader.encryptableOleStreamWithPath(folder, "Var2Data"));

    const qint32 maxOffset = fieldMap->maxFixedDataOffset(0);
    for (int index = 0; index < fixedMeta.itemCount(); ++index) {
        int metaSize = 0;
        const uchar *meta = fixedMeta.byteArrayValueAtIndex(index, &metaSize);
        if (!meta || metaSize < 1 || meta[0] != 0)
            continue;
        int size = 0;
        const uchar *bytes = fixedData->byteArrayValueAtIndex(index, &size);
        if (!bytes)
            continue;
        // A short record is read with every field of the map inside it.
        if (size <= maxOffset) {
            size = maxOffset + 8;
            bytes = fixedData->resizeByteArrayValueAtIndex(index, size);
            if (!bytes)
                continue;
        }
        VLMppFixedDataBlock blocks[2] = {{bytes, size}, {}};
        const VLMppFieldItem *idItem = fieldMap->fieldItemWithID(MppAssnUniqueId);
        const VLMppFieldValue id = idItem ? idItem->readFixedData(blocks) : VLMppFieldValue();
        if (id.isNone())
            continue;
        if (fixed2Data) {
            int size2 = 0;
            const uchar *bytes2 = fixed2Data->byteArrayValueAtIndex(index, &size2);
            blocks[1] = {bytes2, bytes2 ? size2 : 0};
        }

        VLMppAssignmentRecord record;
        record.uniqueId = id.toInt();
        const MppAssnFields fields {*fieldMap, varData, blocks, record.uniqueId};
        record.taskUniqueId = qint32(fields.integer(MppAssnTaskUniqueId));
        record.resourceUniqueId = qint32(fields.integer(MppAssnResourceUniqueId));
        record.units = fields.number(MppAssnUnits);
        for (int k = 0; k < int(record.blocks.size()); ++k) {
            const VLMppFieldItem *item = fieldMap->fieldItemWithID(MppAssnFirstTimephasedBlock + k);
            int blockSize = 0;
            const uchar *block = item ? varData.byteArrayValueWithId(record.uniqueId, item, &blockSize) : nullptr;
            record.blocks[size_t(k)] = {block, block ? blockSize : 0};
        }
        const QList<VLMppTimephasedWorkDataItem> actualWork
            = VLMppTimephasedDataReader::timephasedActualWorkWithData(record.blocks, record.units);
        const QList<VLMppTimephasedWorkDataItem> actualOvertimeWork
            = VLMppTimephasedDataReader::timephasedActualOvertimeWorkWithData(record.blocks);
        bool custom = false;
        record.timephasedWork = VLMppTimephasedDataReader::timephasedWorkWithData(
            record.blocks, actualWork, actualOvertimeWork, record.units, &custom);

        record.unitAccrual = fields.integer(MppAssnUnitAccrual);
        record.work = fields.number(MppAssnWork);
        record.actualWork = fields.number(MppAssnActualWork);
        record.overtimeWork = record.work - fields.number(MppAssnRegularWork);
        if (record.work < 0.0)
            record.work = 0.0;
        if (record.overtimeWork < 0.0)
            record.overtimeWork = 0.0;
        // Files that keep the overtime done say so; without it, the overtime
        // is taken as done in step with all the work.
        const VLMppFieldValue actualOvertime = fields.value(MppAssnActualOvertimeWork);
        if (!actualOvertime.isNone())
            record.actualOvertimeWork = std::clamp(actualOvertime.toDouble(), 0.0, record.overtimeWork);
        else if (record.actualWork > 0.0 && record.overtimeWork > 0.0 && record.work > 0.0)
            record.actualOvertimeWork = record.overtimeWork * record.actualWork / record.work;

        const VLMppTimephasedBlock &planned = record.blocks[VLMppTimephasedDataReader::PlannedWorkBlock];
        if (custom) {
            record.contour = qint32(VLWorkContour::Custom);
        } else if (planned.data && planned.size >= MppAssnContourOffset + 2) {
            const qint32 contour = getShort(planned.data, MppAssnContourOffset) & 0xFFFF;
            // A code past the shapes is taken as flat.
            record.contour = contour <= qint32(VLWorkContour::Custom) ? contour : qint32(VLWorkContour::Flat);
        }
        record.delay = fields.integer(MppAssnDelay);
        record.start = fields.date(MppAssnStart);
        record.finish = fields.date(MppAssnFinish);
        record.actualStart = fields.date(MppAssnActualStart);
        record.actualFinish = fields.date(MppAssnActualFinish);
        record.levelingDelay = fields.integer(MppAssnLevelingDelay);
        record.levelingDelayFormat = fields.integer(MppAssnLevelingDelayFormat);
        for (int b = 0; b < VLMppTimephasedDataReader::BaselineCount; ++b)
            record.baselines[size_t(b)] = mppAssnBaseline(fields, b);
        record.costRateTable = fields.integer(MppAssnCostRateTable);
        record.cost = fields.number(MppAssnCost);
        record.actualCost = fields.number(MppAssnActualCost);
        record.remainingCost = fields.number(MppAssnRemainingCost);
        record.notes = fields.value(MppAssnNotes).toString();
        visit(record);
    }
}

void VLMppAssignmentReader::processAssignmentData()
{
    VLProject *project = m_reader.project();
    // The tasks and resources of the earlier passes by unique id: a walk of
    // the lists for every record would make large files quadratic.
    QHash<quint64, VLTask *> tasks;
    tasks.reserve(project->tasks().size());
    for (const auto &task : project->tasks()) {
        if (!tasks.contains(task->uid()))
            tasks.insert(task->uid(), task.get());
    }
    QHash<quint64, VLResource *> resources;
    resources.reserve(project->resourceList().numberOfResources());
    for (qint64 i = 0; i < project->resourceList().numberOfResources(); ++i) {
        VLResource *resource = project->resourceList().resourceAtIndex(i);
        if (resource && !resources.contains(resource->uid()))
            resources.insert(resource->uid(), resource);
    }

    VLUpdateScope bulk(project, VLUpdateMode::MultipleAssignments);
    QSet<VLResource *> resourcesToSort;
    // Each resource's list is sorted once, also when an exception ends the pass.
    struct MppAssnSortResources {
        QSet<VLResource *> &resources;
        ~MppAssnSortResources()
        {
            for (VLResource *resource : std::as_const(resources))
                resource->sortAssignments();
        }
    } sortResources {resourcesToSort};

    qint64 withoutTask = 0;
    qint64 withoutResource = 0;
    forEachRecord([&](const VLMppAssignmentRecord &record) {
        VLTask *task = tasks.value(quint64(qint64(record.taskUniqueId)));
        if (!task) {
            ++withoutTask;
            return;
        }
        VLResource *resource = resources.value(quint64(qint64(record.resourceUniqueId)));
        if (!resource) {
            // Unique ids from 0 down name no resource: the task's own work,
            // which every task without assignments has.
            if (record.resourceUniqueId > 0)
                ++withoutResource;
            mppAssnGiveToTask(task, record, m_format);
            return;
        }
        const std::shared_ptr<VLAssignment> assignment
            = mppAssnMakeAssignment(project, task, resource, record, m_format);
        // Listed without the search for it that addAssignment makes: every
        // assignment is new.
        VLPlanLoading(*project).appendLoadedAssignment(assignment);
        task->addAssignment(assignment);
        resource->appendNewAssignment(assignment);
        resourcesToSort.insert(resource);
        project->modes().setNeedsRecalc(true);
    });
    mppAddLoadNote(project, "VLLoadNoteAssignmentsWithoutTask", withoutTask);
    mppAddLoadNote(project, "VLLoadNoteAssignmentsWithoutResource", withoutResource);
}
