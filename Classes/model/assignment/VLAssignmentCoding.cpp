#include "VLAssignment.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLDrawingExtensions.h"
#include "VLEntryCoding.h"
#include "VLArchiveEncoder.h"
#include "VLAssignmentBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLKeyedUnarchiver.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QtCore/QBuffer>

#include <cmath>

namespace
{

struct ArchiveClassRegistration {
    ArchiveClassRegistration() { VLAssignment::registerArchiveClasses(); }
};
const ArchiveClassRegistration registration;

const VLEntryStyleArchiveKeys &styleArchiveKeys()
{
    static const VLEntryStyleArchiveKeys keys { VLAssignmentCustomStylesKey, VLAssignmentCellStylesKey, QString(),
        QString(), VLAssignmentRowHeightsKey, VLAssignmentCustomRowHeightsKey };
    return keys;
}

} // namespace

void VLAssignment::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLAssignment>(QStringLiteral("VLAssignment"));
}

// ---- Writing ----

void VLAssignment::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLAssignmentSaveVersionKey, VLAssignmentSaveVersion);
    coder.encodeString(VLAssignmentGuidKey, m_guid.value());
    if (!m_iCalIdentifier.isEmpty())
        coder.encodeString(VLAssignmentIcalIdentifierKey, m_iCalIdentifier);
    if (m_task)
        coder.encodeConditionalObject(
            VLAssignmentTaskGuidKey, std::dynamic_pointer_cast<VLCoding>(m_task->weak_from_this().lock()));
    if (m_resource)
        coder.encodeConditionalObject(
            VLAssignmentResourceGuidKey, std::dynamic_pointer_cast<VLCoding>(m_resource->weak_from_this().lock()));
    coder.encodeString(VLAssignmentNotesKey, m_notes);
    coder.encodeData(VLAssignmentImageKey, pngData(m_image));
    coder.encodeVariant(VLAssignmentTagsKey, m_tags);
    coder.encodeObject(VLAssignmentCalcCalendarKey, m_calcCalendar);
    coder.encodeObject(VLAssignmentTimephasedDataKey, m_timephasedData);
    coder.encodeObjectList(VLAssignmentBaselinesKey, baselines());
    coder.encodeVariant(VLAssignmentCustomColumnValuesKey, m_customColumnValues);
    encodeStyles(coder, styleArchiveKeys());
    coder.encodeInt64(VLAssignmentTaskStartKey, m_taskStart);
    coder.encodeInt64(VLAssignmentStartKey, m_start);
    coder.encodeInt64(VLAssignmentActualStartKey, m_actualStart);
    coder.encodeInt64(VLAssignmentFinishKey, m_finish);
    coder.encodeInt64(VLAssignmentActualFinishKey, m_actualFinish);
    coder.encodeInt64(VLAssignmentCompleteThroughKey, m_completeThrough);
    coder.encodeInt64(VLAssignmentResumeKey, m_resume);
    coder.encodeInt64(VLAssignmentDelayKey, m_delay);
    coder.encodeInteger(VLAssignmentLevelingDelayKey, m_levelingDelay);
    coder.encodeInteger(VLAssignmentDurationKey, m_duration);
    coder.encodeInteger(VLAssignmentActualDurationKey, m_actualDuration);
    coder.encodeInteger(VLAssignmentSplitDurationKey, m_splitDuration);
    coder.encodeInteger(VLAssignmentTaskDurationKey, m_taskDuration);
    coder.encodeInteger(VLAssignmentLevelingDelayFormatKey, qint64(m_levelingDelayFormat));
    coder.encodeInteger(VLAssignmentPercentWorkCompleteKey, m_percentWorkComplete);
    coder.encodeDouble(VLAssignmentWorkKey, m_work);
    coder.encodeDouble(VLAssignmentActualWorkKey, m_actualWork);
    coder.encodeDouble(VLAssignmentOvertimeWorkKey, m_overtimeWork);
    coder.encodeDouble(VLAssignmentActualOvertimeWorkKey, m_actualOvertimeWork);
    coder.encodeDouble(VLAssignmentCostKey, m_cost);
    coder.encodeDouble(VLAssignmentActualCostKey, m_actualCost);
    coder.encodeDouble(VLAssignmentRemainingCostKey, m_remainingCost);
    coder.encodeDouble(VLAssignmentOvertimeCostKey, m_overtimeCost);
    coder.encodeDouble(VLAssignmentActualOvertimeCostKey, m_actualOvertimeCost);
    coder.encodeDouble(VLAssignmentRemainingOvertimeCostKey, m_remainingOvertimeCost);
    coder.encodeInteger(VLAssignmentCostRateTableKey, qint64(m_costRateTable));
    coder.encodeDouble(VLAssignmentPeakUnitsKey, m_calcUnits);
    coder.encodeDouble(VLAssignmentUnitsKey, m_units);
    coder.encodeInteger(VLAssignmentUnitAccrualKey, qint64(m_unitAccrual));
    coder.encodeInteger(VLAssignmentWorkContourKey, qint64(m_workContour));
    coder.encodeDouble(VLAssignmentWorkBudgetKey, m_workBudget);
    coder.encodeDouble(VLAssignmentCostBudgetKey, m_costBudget);
    coder.encodeBool(VLAssignmentOverAllocatedKey, m_overAllocated);
    coder.encodeBool(VLAssignmentConfirmedKey, m_confirmed);
    coder.encodeBool(VLAssignmentResponsePendingKey, m_responsePending);
    coder.encodeBool(VLAssignmentUpdatesNeededKey, m_updateNeeded);
    coder.encodeBool(VLAssignmentHadCalendarErrorKey, m_hadCalendarError);
    coder.encodeBool(VLAssignmentHaveCustomFinishKey, m_haveCustomFinish);
}

// ---- Reading ----

void VLAssignment::initWithCoder(VLArchiveDecoder &coder)
{
    const qint64 version = coder.decodeInteger(VLAssignmentSaveVersionKey);
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    const bool isTemplate = unarchiver && unarchiver->isTemplate();
    const qint64 offset = unarchiver ? unarchiver->offset() : 0;
    const VLDateTime oldStart = unarchiver ? unarchiver->oldStart() : 0;
    m_project = unarchiver ? unarchiver->project() : nullptr;
    m_UID = m_project ? qint64(m_project->newAssignmentUID()) : 0;
    m_registerUndo = true;
    m_notify = true;
    if (version <= 32) {
        initPre3AssignmentWithCoder(coder);
        return;
    }
    // Every load gives every assignment a new identity.
    m_guid.renew();
    if (!isTemplate)
        m_iCalIdentifier = coder.decodeString(VLAssignmentIcalIdentifierKey);

    auto task = coder.decodeObject<VLTask>(VLAssignmentTaskGuidKey);
    auto resource = coder.decodeObject<VLResource>(VLAssignmentResourceGuidKey);
    m_task = task.get();
    m_resource = resource.get();
    setNotes(coder.decodeString(VLAssignmentNotesKey));
    setImage(QImage::fromData(coder.decodeData(VLAssignmentImageKey)));
    m_calcCalendar = coder.decodeObject<VLCalendar>(VLAssignmentCalcCalendarKey);

    if (isTemplate || !coder.containsValueForKey(VLAssignmentBaselinesKey))
        createBaselines();
    else
        m_baselines = VLBaseline::decodeBaselineList(coder, VLAssignmentBaselinesKey, this);

    m_customColumnValues = coder.decodeVariant(VLAssignmentCustomColumnValuesKey).toMap();
    decodeStyles(coder, styleArchiveKeys());

    m_taskStart = coder.decodeInt64(VLAssignmentTaskStartKey);
    m_start = coder.decodeInt64(VLAssignmentStartKey);
    m_actualStart = coder.decodeInt64(VLAssignmentActualStartKey);
    m_finish = coder.decodeInt64(VLAssignmentFinishKey);
    m_actualFinish = coder.decodeInt64(VLAssignmentActualFinishKey);
    m_completeThrough = coder.decodeInt64(VLAssignmentCompleteThroughKey);
    m_resume = coder.decodeInt64(VLAssignmentResumeKey);
    m_delay = coder.decodeInt64(VLAssignmentDelayKey);
    m_levelingDelay = coder.decodeInteger(VLAssignmentLevelingDelayKey);
    m_duration = std::max<qint64>(coder.decodeInteger(VLAssignmentDurationKey), 0);
    m_actualDuration = std::max<qint64>(coder.decodeInteger(VLAssignmentActualDurationKey), 0);
    m_splitDuration = std::max<qint64>(coder.decodeInteger(VLAssignmentSplitDurationKey), 0);
    m_taskDuration = coder.decodeInteger(VLAssignmentTaskDurationKey);
    m_levelingDelayFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLAssignmentLevelingDelayFormatKey));
    m_percentWorkComplete = std::clamp<qint64>(coder.decodeInteger(VLAssignmentPercentWorkCompleteKey), 0, 100);
    m_work = nonNegativeOrZero(coder.decodeDouble(VLAssignmentWorkKey));
    m_actualWork = nonNegativeOrZero(coder.decodeDouble(VLAssignmentActualWorkKey));
    m_overtimeWork = nonNegativeOrZero(coder.decodeDouble(VLAssignmentOvertimeWorkKey));
    m_actualOvertimeWork = nonNegativeOrZero(coder.decodeDouble(VLAssignmentActualOvertimeWorkKey));
    m_cost = finiteOrZero(coder.decodeDouble(VLAssignmentCostKey));
    m_actualCost = finiteOrZero(coder.decodeDouble(VLAssignmentActualCostKey));
    m_remainingCost = finiteOrZero(coder.decodeDouble(VLAssignmentRemainingCostKey));
    m_overtimeCost = nonNegativeOrZero(coder.decodeDouble(VLAssignmentOvertimeCostKey));
    m_actualOvertimeCost = nonNegativeOrZero(coder.decodeDouble(VLAssignmentActualOvertimeCostKey));
    m_remainingOvertimeCost = nonNegativeOrZero(coder.decodeDouble(VLAssignmentRemainingOvertimeCostKey));
    m_costRateTable = quint64(std::clamp<qint64>(coder.decodeInteger(VLAssignmentCostRateTableKey), 0, 4));
    m_calcUnits = nonNegativeOrZero(coder.decodeDouble(VLAssignmentPeakUnitsKey));
    m_units = nonNegativeOrZero(coder.decodeDouble(VLAssignmentUnitsKey));
    m_unitAccrual = static_cast<VLUnitFormat>(std::clamp<qint64>(
        coder.decodeInteger(VLAssignmentUnitAccrualKey), qint64(VLUnitFormat::None), qint64(VLUnitFormat::Months)));
    m_workContour = static_cast<VLWorkContour>(std::clamp<qint64>(
        coder.decodeInteger(VLAssignmentWorkContourKey), qint64(VLWorkContour::Flat), qint64(VLWorkContour::Custom)));
    m_workBudget = finiteOrZero(coder.decodeDouble(VLAssignmentWorkBudgetKey));
    m_costBudget = finiteOrZero(coder.decodeDouble(VLAssignmentCostBudgetKey));
    m_overAllocated = coder.decodeBool(VLAssignmentOverAllocatedKey);
    m_confirmed = coder.decodeBool(VLAssignmentConfirmedKey);
    m_responsePending = coder.decodeBool(VLAssignmentResponsePendingKey);
    m_updateNeeded = coder.decodeBool(VLAssignmentUpdatesNeededKey);
    m_hadCalendarError = coder.decodeBool(VLAssignmentHadCalendarErrorKey);
    m_haveCustomFinish = coder.decodeBool(VLAssignmentHaveCustomFinishKey);
    m_tags = coder.decodeVariant(VLAssignmentTagsKey).toList();

    if (m_resource && m_resource->resourceType() == VLResourceKind::Cost) {
        m_units = VLCostResourceUnits;
        m_calcUnits = VLCostResourceUnits;
        m_work = m_cost * VLCostResourceUnits;
    }

    m_timephasedData = coder.decodeObject<VLTimephasedData>(VLAssignmentTimephasedDataKey);
    if (m_timephasedData)
        m_timephasedData->setParent(this);
    else
        m_timephasedData = std::make_shared<VLTimephasedData>(this);
    if (!m_calcCalendar && m_task)
        buildCalcCalendar();

    if (m_resource && m_task) {
        const VLResourceKind type = m_resource->resourceType();
        if (type != VLResourceKind::Work && m_task->summary()) {
            // Material and cost on a summary task follow the summary's dates.
            if (m_start != m_task->start())
                m_start = moveStart(m_task->start(), 0, m_duration == 0);
            if (m_finish != m_task->finish())
                m_finish = moveFinish(m_task->finish(), 0, m_duration == 0);
            m_duration = std::max<qint64>(workingDuration(m_start, m_finish) - m_task->splitDuration(), 0);
            m_splitDuration = m_task->splitDuration();
            m_taskStart = m_task->start();
            m_taskFinish = m_task->finish();
            m_timephasedData->removeAllItems();
        }
        if (m_work != m_timephasedData->work() || m_duration != m_timephasedData->duration())
            m_timephasedData->removeAllItems();
    }

    // A template opened before its stored start moves back as well.
    if (isTemplate && offset != 0 && m_actualStart != nullDate && m_project) {
        const qint64 moved = workingDuration(oldStart, m_actualStart);
        m_actualStart = moveStart(m_project->startDate(), moved, m_duration == 0);
        m_start = m_actualStart;
        m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
        if (m_actualFinish != nullDate)
            m_actualFinish = m_finish;
        m_timephasedData->entryDidChangeStart();
        m_start = m_timephasedData->start();
        m_finish = m_timephasedData->finish();
        m_completeThrough = m_timephasedData->completeThrough();
        m_resume = m_timephasedData->resume();
    }

    if (m_resume == 0) {
        m_resume = m_actualWork > 0.0
            ? m_timephasedData->calculateNextStartDateForDate(m_completeThrough, m_calcCalendar.get())
            : m_start;
    }

    if (m_task && m_resource) {
        m_task->addAssignment(shared_from_this());
        m_resource->addAssignment(shared_from_this());
    }
}

void VLAssignment::initPre3AssignmentWithCoder(VLArchiveDecoder &coder)
{
    if (const QString guid = coder.decodeString(VLAssignmentGuidKey); !guid.isEmpty())
        m_guid.set(guid);
    else
        m_guid.renew();
    auto task = coder.decodeObject<VLTask>(VLAssignmentTaskGuidKey);
    auto resource = coder.decodeObject<VLResource>(VLAssignmentResourceGuidKey);
    m_task = task.get();
    m_resource = resource.get();

    const auto readFloat = [&coder](const QString &key) { return nonNegativeOrZero(double(coder.decodeFloat(key))); };
    m_percentWorkComplete = std::clamp<qint64>(coder.decodeInt32(VLAssignmentPercentWorkCompleteKey), 0, 100);
    m_work = readFloat(VLAssignmentWorkKey);
    m_actualWork = readFloat(VLAssignmentActualWorkKey);
    m_overtimeWork = readFloat(VLAssignmentOvertimeWorkKey);
    m_actualOvertimeWork = readFloat(VLAssignmentActualOvertimeWorkKey);
    m_cost = finiteOrZero(double(coder.decodeFloat(VLAssignmentCostKey)));
    m_actualCost = finiteOrZero(double(coder.decodeFloat(VLAssignmentActualCostKey)));
    m_remainingCost = finiteOrZero(double(coder.decodeFloat(VLAssignmentRemainingCostKey)));
    m_overtimeCost = readFloat(VLAssignmentOvertimeCostKey);
    m_actualOvertimeCost = readFloat(VLAssignmentActualOvertimeCostKey);
    m_remainingOvertimeCost = readFloat(VLAssignmentRemainingOvertimeCostKey);
    m_units = readFloat(VLAssignmentUnitsKey) / 100.0;
    m_calcUnits = m_units;
    m_unitAccrual = static_cast<VLUnitFormat>(std::clamp<qint32>(
        coder.decodeInt32(VLAssignmentUnitAccrualKey), qint32(VLUnitFormat::None), qint32(VLUnitFormat::Months)));
    m_workContour = static_cast<VLWorkContour>(std::clamp<qint32>(
        coder.decodeInt32(VLAssignmentWorkContourKey), qint32(VLWorkContour::Flat), qint32(VLWorkContour::Custom)));
    setNotes(coder.decodeString(VLAssignmentNotesKey));
    m_overAllocated = coder.decodeBool(VLAssignmentOverAllocatedKey);
    m_confirmed = coder.decodeBool(VLAssignmentConfirmedKey);
    m_responsePending = coder.decodeBool(VLAssignmentResponsePendingKey);
    m_updateNeeded = coder.decodeBool(VLAssignmentUpdatesNeededKey);
    m_workBudget = 0.0;
    m_costBudget = 0.0;

    if (coder.containsValueForKey(VLAssignmentStartKey)) {
        m_start = coder.decodeInt64(VLAssignmentStartKey);
        m_finish = coder.decodeInt64(VLAssignmentFinishKey);
        m_haveCustomFinish = coder.decodeBool(VLAssignmentHaveCustomFinishKey);
        m_actualStart = coder.decodeInt64(VLAssignmentActualStartKey);
        m_actualFinish = coder.decodeInt64(VLAssignmentActualFinishKey);
        m_completeThrough = coder.decodeInt64(VLAssignmentCompleteThroughKey);
        m_delay = coder.decodeInt32(VLAssignmentDelayKey);
        m_duration = std::max<qint64>(coder.decodeInt32(VLAssignmentDurationKey), 0);
        m_actualDuration = std::max<qint64>(coder.decodeInt32(VLAssignmentActualDurationKey), 0);
        m_splitDuration = std::max<qint64>(coder.decodeInt32(VLAssignmentSplitDurationKey), 0);
    } else {
        m_start = m_finish = m_actualStart = m_actualFinish = m_completeThrough = nullDate;
        m_haveCustomFinish = false;
        m_delay = m_duration = m_actualDuration = m_splitDuration = 0;
    }

    m_tags.clear();
    createBaselines();
    if (VLBaseline *first = baselineAtIndex(0)) {
        first->setStart(coder.decodeInt64(VLAssignmentBaseStartKey));
        first->setFinish(coder.decodeInt64(VLAssignmentBaseFinishKey));
        first->setBaseWork(nonNegativeOrZero(double(coder.decodeFloat(VLAssignmentBaseWorkKey))));
        first->setCost(finiteOrZero(double(coder.decodeFloat(VLAssignmentBaseCostKey))));
    }

    buildCalcCalendar();
    if (m_task)
        m_task->addAssignment(shared_from_this());
    if (m_resource)
        m_resource->addAssignment(shared_from_this());

    if (coder.containsValueForKey(VLAssignmentTimephasedDataKey))
        m_timephasedData = coder.decodeObject<VLTimephasedData>(VLAssignmentTimephasedDataKey);
    if (m_timephasedData)
        m_timephasedData->setParent(this);
    else
        m_timephasedData = std::make_shared<VLTimephasedData>(this);

    const bool taskDurationNull = m_task && m_task->duration() == 0;
    if (m_task && m_resource && m_start == nullDate) {
        m_start = moveStart(m_task->start(), m_delay, taskDurationNull);
        if (m_task->duration() == 0) {
            m_duration = 0;
        } else if (m_resource->resourceType() == VLResourceKind::Work) {
            m_finish = m_calcCalendar && !durationEnumerated()
                ? m_calcCalendar->validateFinishForDate(m_task->finish(), true, false, false)
                : m_task->finish();
            m_duration = workingDuration(m_start, m_finish);
        } else {
            m_duration = workingDuration(m_start, m_finish);
        }
        progressAndCosts();
    } else {
        m_resume = m_calcCalendar && m_completeThrough != nullDate ? m_calcCalendar->nextStartForDate(m_completeThrough)
                                                                   : m_completeThrough;
    }
    if (m_actualStart == nullDate && m_actualWork > 0.0)
        m_actualStart = m_start;
    if (m_actualFinish == nullDate && m_percentWorkComplete == 100)
        m_actualFinish = m_finish;
    m_taskStart = m_task ? moveStart(m_start, -m_delay, taskDurationNull) : m_start - m_delay;
    m_registerUndo = true;
    m_notify = true;
}
