// The timephased data model: creation, copying, undo snapshots, the archive
// and the saved per-day values of baselines.
#include "VLTimephasedData.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLBaseUsageDetailValue.h"
#include "VLBlockOnWrite.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLTimephasedDataCalendar.h"
#include "VLTimephasedDataParent.h"

#include <cmath>
#include <new>

// The lists grow on first use: every task and each of its eleven baselines
// holds one of these, and most baselines never receive an item.
VLTimephasedData::VLTimephasedData() = default;

VLTimephasedData::VLTimephasedData(VLTimephasedDataParent *parent)
    : VLTimephasedData()
{
    m_parent = parent;
    if (parent) {
        m_start = parent->start();
        m_finish = parent->finish();
        m_duration = std::max<qint64>(parent->duration(), 0);
    }
    removeAllItems();
}

VLTimephasedData::VLTimephasedData(VLTimephasedDataParent *parent, VLTimephasedData &replaced)
    : VLTimephasedData(parent)
{
    m_data.clear();
    const VLTimephasedDataCalendar cal = ownerCalendar();
    m_start = cal.nextStart(replaced.m_completeThrough);
    m_finish = replaced.m_finish;
    m_workContour = replaced.m_workContour;
    clearUsageDetailValues();
    m_regularWork = replaced.remainingWork() - replaced.remainingOvertimeWork();
    m_overtimeWork = replaced.remainingOvertimeWork();
    m_actualWork = 0.0;
    m_actualOvertimeWork = 0.0;
    m_duration = replaced.remainingDuration();
    m_splitDuration = 0;

    replaced.saveActualsAndSpreadRemainingOvertimeWork(replaced.remainingOvertimeWork());

    for (const VLTimePhasedDataItem &old : std::as_const(replaced.m_data)) {
        if (old.actualWork > 0.0)
            continue;
        const bool isNull = old.duration == 0;
        VLTimePhasedDataItem item;
        item.start = cal.nextStart(old.start, isNull);
        item.finish = cal.calendar() && !cal.elapsed() ? cal.calendar()->finishForDate(old.finish, 0, isNull, false)
                                                       : old.finish;
        item.duration = cal.durationFor(item.start, item.finish);
        if (item.duration <= 0)
            continue;
        item.offset = cal.durationFor(m_start, item.start);
        const double d = double(item.duration);
        item.regularWork = roundIfNeeded(d * rate(old.regularWork, old.duration));
        item.overtimeWork = std::round(d * rate(old.overtimeWork, old.duration));
        m_data.append(item);
    }
    // Nothing taken over: the finish stays the replaced data's and the totals
    // come from the new owner.
    if (!m_data.isEmpty())
        m_finish = m_data.last().finish;
    updateSummaries();
}

VLTimephasedData::~VLTimephasedData() = default;

const VLUsageDayBuffer &VLTimephasedData::storedUsageDays() const
{
    return VLBlockOrDefaults(m_usageDays);
}

VLUsageDayBuffer &VLTimephasedData::writableUsageDays()
{
    return VLBlockForWriting(m_usageDays);
}

QList<VLTimePhasedBaselineCostDataItem> &VLTimephasedData::baselineCostData()
{
    return VLBlockForWriting(m_baselineCostData);
}

const QList<VLTimePhasedBaselineCostDataItem> &VLTimephasedData::baselineCostData() const
{
    return VLBlockOrDefaults(m_baselineCostData);
}

std::shared_ptr<VLTimephasedData> VLTimephasedData::copy() const
{
    auto result = std::make_shared<VLTimephasedData>();
    result->updateValues(this);
    return result;
}

std::shared_ptr<VLTimephasedData> VLTimephasedData::copyWithoutUsageDays() const
{
    auto result = std::make_shared<VLTimephasedData>();
    result->takeDistribution(*this);
    return result;
}

void VLTimephasedData::updateValues(const VLTimephasedData *other)
{
    if (!other || other == this)
        return;
    other->prepareUsageDays();
    takeDistribution(*other);
    if (!other->storedUsageDays().empty()) {
        initUsageDetailValues();
        const qint64 count = storedUsageDays().size();
        other->storedUsageDays().forEachStoredDay([&](qint64 index, const VLUsageDetailValue &day) {
            if (index < count)
                writableUsageDays().day(index) = day;
        });
    }
}

void VLTimephasedData::takeDistribution(const VLTimephasedData &other)
{
    clearUsageDetailValues();
    m_workContour = other.m_workContour;
    m_start = other.m_start;
    m_finish = other.m_finish;
    m_data = other.m_data;
    m_completeThrough = other.m_completeThrough;
    m_resume = other.m_resume;
    m_regularWork = other.m_regularWork;
    m_overtimeWork = other.m_overtimeWork;
    m_actualWork = other.m_actualWork;
    m_actualOvertimeWork = other.m_actualOvertimeWork;
    m_duration = other.m_duration;
    m_actualDuration = other.m_actualDuration;
    m_splitDuration = other.m_splitDuration;
}

QVariantMap VLTimephasedData::undoDictionary() const
{
    return { { VLTimephasedDataUndoKey, QVariant::fromValue(m_data) } };
}

void VLTimephasedData::setUndoDictionary(const QVariantMap &dictionary)
{
    const auto found = dictionary.constFind(VLTimephasedDataUndoKey);
    if (found == dictionary.constEnd() || !found->canConvert<VLTimePhasedDataItemList>())
        return;
    m_data = found->value<VLTimePhasedDataItemList>();
    updateSummaries();
}

void VLTimephasedData::saveBaseUsageValues(std::vector<std::shared_ptr<VLBaseUsageDetailValue>> *values) const
{
    if (!values)
        return;
    values->clear();
    prepareUsageDays();
    values->reserve(size_t(storedUsageDays().size()));
    for (qint64 i = 0; i < storedUsageDays().size(); ++i) {
        const VLUsageDetailValue day = storedUsageDays().value(i);
        auto saved = std::make_shared<VLBaseUsageDetailValue>();
        saved->_duration = day.duration;
        saved->_baseWork = day.work;
        saved->_baseCost = day.cost;
        values->push_back(saved);
    }
}

void VLTimephasedData::loadBaseUsageValues(const std::vector<std::shared_ptr<VLBaseUsageDetailValue>> *values)
{
    if (!values)
        return;
    initUsageDetailValues();
    const qint64 count = std::min(qint64(values->size()), storedUsageDays().size());
    for (qint64 i = 0; i < count; ++i) {
        const VLBaseUsageDetailValue *saved = (*values)[size_t(i)].get();
        // A day saved without values stays a day never written.
        if (!saved || (saved->_duration == 0 && saved->_baseWork == 0.0 && saved->_baseCost == 0.0))
            continue;
        VLUsageDetailValue &day = writableUsageDays().day(i);
        day.duration = saved->_duration;
        day.work = saved->_baseWork;
        day.cost = saved->_baseCost;
    }
}

void VLTimephasedData::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeConditionalObject(
        VLTimephasedDataEntryKey, m_parent ? m_parent->timephasedParentArchiveObject() : VLCodingPtr());
    coder.encodeInt64(VLTimephasedDataStartKey, m_start);
    coder.encodeInt64(VLTimephasedDataFinishKey, m_finish);
    std::vector<VLCodingPtr> items;
    items.reserve(size_t(m_data.size()));
    for (const VLTimePhasedDataItem &item : m_data)
        items.push_back(std::make_shared<VLTimePhasedDataItem>(item));
    coder.encodeObjectList(VLTimephasedDataDataArrayKey, items);
    std::vector<VLCodingPtr> costs;
    const QList<VLTimePhasedBaselineCostDataItem> &baselineCosts = std::as_const(*this).baselineCostData();
    costs.reserve(size_t(baselineCosts.size()));
    for (const VLTimePhasedBaselineCostDataItem &item : baselineCosts)
        costs.push_back(std::make_shared<VLTimePhasedBaselineCostDataItem>(item));
    coder.encodeObjectList(VLTimephasedDataBaselineCostDataArrayKey, costs);
    coder.encodeInt(VLTimephasedDataWorkContourKey, qint32(m_workContour));
}

void VLTimephasedData::initWithCoder(VLArchiveDecoder &coder)
{
    const VLCodingPtr owner = coder.decodeObject(VLTimephasedDataEntryKey);
    if (auto *parent = dynamic_cast<VLTimephasedDataParent *>(owner.get()))
        m_parent = parent;
    m_start = coder.decodeInt64(VLTimephasedDataStartKey);
    m_finish = coder.decodeInt64(VLTimephasedDataFinishKey);
    m_data.clear();
    for (const auto &item : coder.decodeObjectList<VLTimePhasedDataItem>(VLTimephasedDataDataArrayKey)) {
        if (item)
            m_data.append(*item);
    }
    m_baselineCostData.reset();
    for (const auto &item :
        coder.decodeObjectList<VLTimePhasedBaselineCostDataItem>(VLTimephasedDataBaselineCostDataArrayKey)) {
        if (item)
            baselineCostData().append(*item);
    }
    m_workContour = static_cast<VLWorkContour>(coder.decodeInt(VLTimephasedDataWorkContourKey));
    // 0 is what a missing key reads as.
    if (m_start == 0 && m_parent)
        m_start = m_parent->start();
    if (m_finish == 0 && m_parent)
        m_finish = m_parent->finish();
    clearUsageDetailValues();
    // An empty list: a task's or an assignment's distribution is made anew
    // from its owner. A baseline's stays empty, as it was saved: it has no
    // distribution of its own, and one made here would be written to every
    // file the plan is exported to from then on.
    if (!m_data.isEmpty())
        updateSummaries();
    else if (!m_parent || m_parent->timephasedOwnerKind() != VLTimephasedOwnerKind::Baseline)
        removeAllItems();
}

void VLTimephasedData::registerArchiveClasses()
{
    VLArchiveClassRegistry &registry = VLArchiveClassRegistry::shared();
    registry.registerClass<VLTimephasedData>(QStringLiteral("VLTimephasedData"));
    registry.registerClass<VLTimePhasedDataItem>(QStringLiteral("VLTimePhasedDataItem"));
    registry.registerClass<VLTimePhasedBaselineCostDataItem>(QStringLiteral("VLTimePhasedBaselineCostDataItem"));
    registry.registerClass<VLBaseUsageDetailValue>(QStringLiteral("VLBaseUsageDetailValue"));
}

void VLTimephasedData::prepareUsageDays() const
{
    if (m_parent)
        m_parent->prepareUsageDetailValues();
}

void VLTimephasedData::clearUsageDetailValues()
{
    if (m_usageDays)
        m_usageDays->clear();
    m_peakUnits = 0.0;
}

void VLTimephasedData::initUsageDetailValues()
{
    clearUsageDetailValues();
    const qint64 count = usageDetailDayCount(m_start, m_finish);
    // The days take memory as they are written (VLUsageDayBuffer::day).
    if (m_usageDays || count > 0)
        writableUsageDays().reset(count);
}

bool VLTimephasedData::checkEmptyData()
{
    if (!m_data.isEmpty())
        return false;
    removeAllItems();
    return true;
}

QString VLTimephasedData::description() const
{
    QString text = QStringLiteral("VLTimephasedData: %1 - %2, contour %3\n")
                       .arg(dateTimeDescription(m_start), dateTimeDescription(m_finish))
                       .arg(qint32(m_workContour));
    for (const VLTimePhasedDataItem &item : m_data)
        text += item.description() + QLatin1Char('\n');
    return text;
}

// ---------------------------------------------------------------------------
// Helpers shared by the operations

VLTimephasedDataCalendar VLTimephasedData::ownerCalendar() const
{
    return VLTimephasedDataCalendar(m_parent ? m_parent->calcCalendar() : nullptr, isElapsed());
}

VLTimephasedDataCalendar VLTimephasedData::calendarContext(VLCalendar *calendar) const
{
    return VLTimephasedDataCalendar(calendar, isElapsed());
}

bool VLTimephasedData::isElapsed() const
{
    return m_parent && m_parent->durationEnumerated();
}

bool VLTimephasedData::ownerIsTaskOrBaseline() const
{
    if (!m_parent)
        return false;
    const VLTimephasedOwnerKind kind = m_parent->timephasedOwnerKind();
    return kind == VLTimephasedOwnerKind::Task || kind == VLTimephasedOwnerKind::Baseline;
}

bool VLTimephasedData::ownerIsTaskWithoutWork() const
{
    return m_parent && m_parent->timephasedOwnerKind() == VLTimephasedOwnerKind::Task && m_parent->work() == 0.0;
}

double VLTimephasedData::ownerUnits() const
{
    return m_parent ? m_parent->units() : 0.0;
}

double VLTimephasedData::roundIfNeeded(double value) const
{
    return (m_parent && m_parent->shouldRoundWork()) ? std::round(value) : value;
}

void VLTimephasedData::setLastFinish()
{
    if (!m_data.isEmpty())
        m_finish = m_data.last().finish;
}
