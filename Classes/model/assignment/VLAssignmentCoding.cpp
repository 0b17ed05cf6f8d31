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
#include "VLPlanServices.h"
#include "VLRecordPool.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <QtCore/QBuffer>

#include <cmath>

namespace
{

const VLStartupAction assignmentCodingArchiveClasses([] { VLAssignment::registerArchiveClasses(); });

const VLEntryStyleArchiveKeys &assignmentStyleArchiveKeys()
{
    static const VLEntryStyleArchiveKeys keys { VLAssignmentCustomStylesKey, VLAssignmentCellStylesKey, QString(),
        QString(), VLAssignmentRowHeightsKey, VLAssignmentCustomRowHeightsKey };
    return keys;
}

} // namespace

// The runs of fields that the record writes one after another and that every
// version keeps under the same keys; writing and reading go through each
// table in its order.
struct VLAssignment::ArchiveFields {
    static constexpr VLArchiveDateField<VLAssignment> dates[] = {
        { &VLAssignmentStartKey, &VLAssignment::m_start },
        { &VLAssignmentActualStartKey, &VLAssignment::m_actualStart },
        { &VLAssignmentFinishKey, &VLAssignment::m_finish },
        { &VLAssignmentActualFinishKey, &VLAssignment::m_actualFinish },
        { &VLAssignmentCompleteThroughKey, &VLAssignment::m_completeThrough },
    };
    static constexpr VLArchiveField<VLAssignment, qint64> durations[] = {
        { &VLAssignmentDurationKey, &VLAssignment::m_duration, durationOrNone },
        { &VLAssignmentActualDurationKey, &VLAssignment::m_actualDuration, durationOrNone },
        { &VLAssignmentSplitDurationKey, &VLAssignment::m_splitDuration, durationOrNone },
    };
    static constexpr VLArchiveField<VLAssignment, double> workAndCosts[] = {
        { &VLAssignmentWorkKey, &VLAssignment::m_work, workOrNone },
        { &VLAssignmentActualWorkKey, &VLAssignment::m_actualWork, workOrNone },
        { &VLAssignmentOvertimeWorkKey, &VLAssignment::m_overtimeWork, workOrNone },
        { &VLAssignmentActualOvertimeWorkKey, &VLAssignment::m_actualOvertimeWork, workOrNone },
        { &VLAssignmentCostKey, &VLAssignment::m_cost, finiteOrZero },
        { &VLAssignmentActualCostKey, &VLAssignment::m_actualCost, finiteOrZero },
        { &VLAssignmentRemainingCostKey, &VLAssignment::m_remainingCost, finiteOrZero },
        { &VLAssignmentOvertimeCostKey, &VLAssignment::m_overtimeCost, nonNegativeOrZero },
        { &VLAssignmentActualOvertimeCostKey, &VLAssignment::m_actualOvertimeCost, nonNegativeOrZero },
        { &VLAssignmentRemainingOvertimeCostKey, &VLAssignment::m_remainingOvertimeCost, nonNegativeOrZero },
    };
    static constexpr VLArchiveField<VLAssignment, bool> replies[] = {
        { &VLAssignmentOverAllocatedKey, &VLAssignment::m_overAllocated },
        { &VLAssignmentConfirmedKey, &VLAssignment::m_confirmed },
        { &VLAssignmentResponsePendingKey, &VLAssignment::m_responsePending },
        { &VLAssignmentUpdatesNeededKey, &VLAssignment::m_updateNeeded },
    };

    // The percent of work complete, then work and costs.
    static void decodeWorkAndCosts(VLAssignment &assignment, VLArchiveDecoder &coder, VLArchiveWidth width)
    {
        assignment.m_percentWorkComplete
            = std::clamp<qint64>(decodeCount(coder, VLAssignmentPercentWorkCompleteKey, width), 0, 100);
        decodeFields(coder, assignment, workAndCosts, width);
    }

    // How the units accrue and the work spreads; an unknown code reads as the
    // nearest known one.
    static void decodeAccrualAndContour(VLAssignment &assignment, VLArchiveDecoder &coder, VLArchiveWidth width)
    {
        assignment.m_unitAccrual
            = static_cast<VLUnitFormat>(std::clamp<qint64>(decodeCount(coder, VLAssignmentUnitAccrualKey, width),
                qint64(VLUnitFormat::None), qint64(VLUnitFormat::Months)));
        assignment.m_workContour
            = static_cast<VLWorkContour>(std::clamp<qint64>(decodeCount(coder, VLAssignmentWorkContourKey, width),
                qint64(VLWorkContour::Flat), qint64(VLWorkContour::Custom)));
    }
};

void VLAssignment::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLAssignment>(QStringLiteral("VLAssignment"));
}

// ---- Writing ----

void VLAssignment::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLAssignmentSaveVersionKey, VLAssignmentSaveVersion);
    coder.encodeString(VLAssignmentGuidKey, m_guid.value());
    coder.encodeInteger(VLAssignmentUidKey, m_UID);
    if (!iCalIdentifier().isEmpty())
        coder.encodeString(VLAssignmentIcalIdentifierKey, iCalIdentifier());
    if (m_task)
        coder.encodeConditionalObject(
            VLAssignmentTaskGuidKey, std::dynamic_pointer_cast<VLCoding>(m_task->weak_from_this().lock()));
    if (m_resource)
        coder.encodeConditionalObject(
            VLAssignmentResourceGuidKey, std::dynamic_pointer_cast<VLCoding>(m_resource->weak_from_this().lock()));
    // Keys whose absence reads as what they hold (no text, no picture, no
    // tags or values, 0, false) are left out when they hold it.
    if (const QString text = notes(); !text.isNull())
        coder.encodeString(VLAssignmentNotesKey, text);
    if (!image().isNull())
        coder.encodeData(VLAssignmentImageKey, pngData(image()));
    if (!tags().isEmpty())
        coder.encodeVariant(VLAssignmentTagsKey, tags());
    coder.encodeObject(VLAssignmentCalcCalendarKey, m_calcCalendar);
    coder.encodeObject(VLAssignmentTimephasedDataKey, m_timephasedData);
    encodeEntryBaselines(coder, VLAssignmentBaselinesKey, *this);
    if (!m_customColumnValues.isEmpty())
        coder.encodeVariant(VLAssignmentCustomColumnValuesKey, m_customColumnValues);
    encodeStyles(coder, assignmentStyleArchiveKeys());
    coder.encodeInt64(VLAssignmentTaskStartKey, m_taskStart);
    encodeFields(coder, *this, ArchiveFields::dates);
    coder.encodeInt64(VLAssignmentResumeKey, m_resume);
    if (m_delay != 0)
        coder.encodeInt64(VLAssignmentDelayKey, m_delay);
    if (m_levelingDelay != 0)
        coder.encodeInteger(VLAssignmentLevelingDelayKey, m_levelingDelay);
    encodeFields(coder, *this, ArchiveFields::durations);
    coder.encodeInteger(VLAssignmentTaskDurationKey, m_taskDuration);
    coder.encodeInteger(VLAssignmentLevelingDelayFormatKey, qint64(m_levelingDelayFormat));
    coder.encodeInteger(VLAssignmentPercentWorkCompleteKey, m_percentWorkComplete);
    encodeFields(coder, *this, ArchiveFields::workAndCosts);
    coder.encodeInteger(VLAssignmentCostRateTableKey, qint64(m_costRateTable));
    coder.encodeDouble(VLAssignmentPeakUnitsKey, m_calcUnits);
    coder.encodeDouble(VLAssignmentUnitsKey, m_units);
    coder.encodeInteger(VLAssignmentUnitAccrualKey, qint64(m_unitAccrual));
    coder.encodeInteger(VLAssignmentWorkContourKey, qint64(m_workContour));
    if (m_workBudget != 0.0 || std::signbit(m_workBudget))
        coder.encodeDouble(VLAssignmentWorkBudgetKey, m_workBudget);
    if (m_costBudget != 0.0 || std::signbit(m_costBudget))
        coder.encodeDouble(VLAssignmentCostBudgetKey, m_costBudget);
    encodeFields(coder, *this, ArchiveFields::replies);
    if (m_hadCalendarError)
        coder.encodeBool(VLAssignmentHadCalendarErrorKey, true);
    if (m_haveCustomFinish)
        coder.encodeBool(VLAssignmentHaveCustomFinishKey, true);
}

// ---- Reading ----

void VLAssignment::initWithCoder(VLArchiveDecoder &coder)
{
    const qint64 version = coder.decodeInteger(VLAssignmentSaveVersionKey);
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    const bool isTemplate = unarchiver && unarchiver->isTemplate();
    const qint64 offset = unarchiver ? unarchiver->offset() : 0;
    const VLDateTime oldStart = unarchiver ? unarchiver->oldStart() : 0;
    m_project = unarchiver ? unarchiver->plan() : nullptr;
    finishConstruction();
    if (version <= 32) {
        m_UID = m_project ? qint64(m_project->newAssignmentUID()) : 0;
        initPre3AssignmentWithCoder(coder);
        return;
    }
    m_UID = decodeStoredUid(coder, VLAssignmentUidKey, m_project,
        [](VLPlanServices &project) { return project.newAssignmentUID(); },
        [](VLPlanServices &project, quint64 uid) { project.assignmentUidDidLoad(uid); });
    // Every load gives every assignment a new identity.
    m_guid.renew();
    if (!isTemplate)
        setICalIdentifier(coder.decodeString(VLAssignmentIcalIdentifierKey));

    auto task = coder.decodeObject<VLTask>(VLAssignmentTaskGuidKey);
    auto resource = coder.decodeObject<VLResource>(VLAssignmentResourceGuidKey);
    m_task = task.get();
    m_resource = resource.get();
    setNotes(coder.decodeString(VLAssignmentNotesKey));
    setImage(archivedImage(coder.decodeData(VLAssignmentImageKey)));
    m_calcCalendar = coder.decodeObject<VLCalendar>(VLAssignmentCalcCalendarKey);

    if (isTemplate || !coder.containsValueForKey(VLAssignmentBaselinesKey))
        createBaselines();
    else
        m_baselines = VLBaseline::decodeBaselineList(coder, VLAssignmentBaselinesKey, this);

    m_customColumnValues = coder.decodeVariant(VLAssignmentCustomColumnValuesKey).toMap();
    decodeStyles(coder, assignmentStyleArchiveKeys());

    m_taskStart = supportedDate(coder.decodeInt64(VLAssignmentTaskStartKey), VLAssignmentTaskStartKey);
    decodeFields(coder, *this, ArchiveFields::dates, VLArchiveWidth::Full);
    requireSupportedDates(*this, ArchiveFields::dates);
    m_resume = supportedDate(coder.decodeInt64(VLAssignmentResumeKey), VLAssignmentResumeKey);
    m_delay = delayOrNone(coder.decodeInt64(VLAssignmentDelayKey));
    m_levelingDelay = delayOrNone(coder.decodeInteger(VLAssignmentLevelingDelayKey));
    decodeFields(coder, *this, ArchiveFields::durations, VLArchiveWidth::Full);
    m_taskDuration = durationOrNone(coder.decodeInteger(VLAssignmentTaskDurationKey));
    m_levelingDelayFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLAssignmentLevelingDelayFormatKey));
    ArchiveFields::decodeWorkAndCosts(*this, coder, VLArchiveWidth::Full);
    m_costRateTable = quint64(std::clamp<qint64>(coder.decodeInteger(VLAssignmentCostRateTableKey), 0, 4));
    m_calcUnits = nonNegativeOrZero(coder.decodeDouble(VLAssignmentPeakUnitsKey));
    m_units = nonNegativeOrZero(coder.decodeDouble(VLAssignmentUnitsKey));
    ArchiveFields::decodeAccrualAndContour(*this, coder, VLArchiveWidth::Full);
    m_workBudget = finiteOrZero(coder.decodeDouble(VLAssignmentWorkBudgetKey));
    m_costBudget = finiteOrZero(coder.decodeDouble(VLAssignmentCostBudgetKey));
    decodeFields(coder, *this, ArchiveFields::replies, VLArchiveWidth::Full);
    m_hadCalendarError = coder.decodeBool(VLAssignmentHadCalendarErrorKey);
    m_haveCustomFinish = coder.decodeBool(VLAssignmentHaveCustomFinishKey);
    setTags(coder.decodeVariant(VLAssignmentTagsKey).toList());

    if (m_resource && m_resource->resourceType() == VLResourceKind::Cost) {
        m_units = VLCostResourceUnits;
        m_calcUnits = VLCostResourceUnits;
        m_work = m_cost * VLCostResourceUnits;
    }

    m_timephasedData = decodeTimephasedData(coder, VLAssignmentTimephasedDataKey, this);
    if (!m_calcCalendar && m_task)
        buildCalcCalendar();

    // The dates and distribution are kept as saved: they are what the
    // scheduling left, and it places them again where the plan has changed.
    // (Placing material and cost on a summary task at the summary's dates
    // here gave a budget assignment on the project summary task, which keeps
    // dates of its own, a new finish and a distribution made up anew.) A
    // distribution that disagrees with the stored work or duration is made
    // anew from them. The distribution's work is a sum of fractions of
    // minutes (an imported plan's overtime still to do, spread over the
    // intervals left) that need not add up to the stored work to the last
    // bit: less than a minute apart, the two agree.
    if (m_resource && m_task) {
        if (!(std::abs(m_work - m_timephasedData->work()) < 1.0) || m_duration != m_timephasedData->duration())
            m_timephasedData->removeAllItems();
    }

    // A template opened before its stored start moves back as well.
    if (isTemplate && offset != 0 && m_actualStart != nullDate && m_project) {
        const qint64 moved = workingDuration(oldStart, m_actualStart);
        m_actualStart = moveStart(m_project->startDate(), moved, m_duration == 0);
        m_start = m_actualStart;
        m_finish = finishFromStart(m_start, m_duration, m_splitDuration);
        moveTimephasedDataWithStart(*m_timephasedData, { m_start, m_finish, m_actualFinish, m_completeThrough, m_resume });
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

    ArchiveFields::decodeWorkAndCosts(*this, coder, VLArchiveWidth::Narrow);
    // Units were stored as percentages.
    m_units = nonNegativeOrZero(decodeAmount(coder, VLAssignmentUnitsKey, VLArchiveWidth::Narrow)) / 100.0;
    m_calcUnits = m_units;
    ArchiveFields::decodeAccrualAndContour(*this, coder, VLArchiveWidth::Narrow);
    setNotes(coder.decodeString(VLAssignmentNotesKey));
    decodeFields(coder, *this, ArchiveFields::replies, VLArchiveWidth::Narrow);
    m_workBudget = 0.0;
    m_costBudget = 0.0;

    if (coder.containsValueForKey(VLAssignmentStartKey)) {
        decodeFields(coder, *this, ArchiveFields::dates, VLArchiveWidth::Narrow);
        requireSupportedDates(*this, ArchiveFields::dates);
        m_haveCustomFinish = coder.decodeBool(VLAssignmentHaveCustomFinishKey);
        m_delay = delayOrNone(coder.decodeInt32(VLAssignmentDelayKey));
        decodeFields(coder, *this, ArchiveFields::durations, VLArchiveWidth::Narrow);
    } else {
        m_start = m_finish = m_actualStart = m_actualFinish = m_completeThrough = nullDate;
        m_haveCustomFinish = false;
        m_delay = m_duration = m_actualDuration = m_splitDuration = 0;
    }

    m_tags.reset();
    createBaselines();
    if (VLBaseline *first = baselineAtIndex(0)) {
        first->setStart(supportedDate(coder.decodeInt64(VLAssignmentBaseStartKey), VLAssignmentBaseStartKey));
        first->setFinish(supportedDate(coder.decodeInt64(VLAssignmentBaseFinishKey), VLAssignmentBaseFinishKey));
        first->setBaseWork(workOrNone(double(coder.decodeFloat(VLAssignmentBaseWorkKey))));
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
        m_timephasedData = VLMakePooled<VLTimephasedData>(this);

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
    finishConstruction();
}
