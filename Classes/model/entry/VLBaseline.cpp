#include "VLBaseline.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLAssignmentBaseline.h"
#include "VLBaseUsageDetailValue.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLEntry.h"
#include "VLEntryCoding.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLResourceBaseline.h"
#include "VLTask.h"
#include "VLTaskBaseline.h"
#include "VLTimephasedData.h"

#include <cmath>

namespace
{

const VLStartupAction baselineArchiveClasses([] { VLBaseline::registerArchiveClasses(); });

double roundedToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

qint64 VLBaseline::workingMinutes(VLCalendar *calendar, VLDateTime from, VLDateTime to, bool elapsed)
{
    if (from == nullDate || to == nullDate || to <= from)
        return 0;
    if (!calendar || elapsed)
        return to - from;
    _VLDateData data;
    initDateData(&data);
    data.start = from;
    data.finish = to;
    calendar->calculateDuration(&data);
    return data.duration;
}

VLBaseline::VLBaseline(VLEntry *entry)
    : m_entry(entry)
{
}

VLTimephasedData *VLBaseline::timephasedData() const
{
    if (!m_timephasedData) {
        // The distribution a new baseline starts with, whatever the baseline
        // holds by now: empty, without dates.
        m_timephasedData = std::make_shared<VLTimephasedData>(nullptr);
        m_timephasedData->setParent(const_cast<VLBaseline *>(this));
    }
    return m_timephasedData.get();
}

VLBaseline::~VLBaseline()
{
    // The distribution may outlive this baseline in an undo record.
    if (m_timephasedData && m_timephasedData->parent() == this)
        m_timephasedData->setParent(nullptr);
}

std::shared_ptr<VLBaseline> VLBaseline::makeEmpty(VLEntry *entry) const
{
    return std::make_shared<VLBaseline>(entry);
}

std::shared_ptr<VLBaseline> VLBaseline::copy() const
{
    std::shared_ptr<VLBaseline> result = makeEmpty(m_entry);
    result->updateValues(*this);
    return result;
}

void VLBaseline::updateValues(const VLBaseline &other)
{
    if (&other == this)
        return;
    m_ID = other.m_ID;
    copyValues(other);
    m_saved = other.m_saved;
}

void VLBaseline::copyValues(const VLBaseline &other)
{
    if (&other == this)
        return;
    m_saved = now();
    m_start = other.m_start;
    m_finish = other.m_finish;
    m_duration = other.m_duration;
    m_durationFormat = other.m_durationFormat;
    m_work = other.m_work;
    m_cost = other.m_cost;
    m_workBudget = other.m_workBudget;
    m_costBudget = other.m_costBudget;
    m_fixedCost = other.m_fixedCost;
    m_fixedCostAccrual = other.m_fixedCostAccrual;
    // Two distributions not yet made are both empty: nothing to copy.
    if (m_timephasedData || other.m_timephasedData)
        timephasedData()->updateValues(other.timephasedData());
}

void VLBaseline::clear()
{
    m_saved = nullDate;
    m_start = nullDate;
    m_finish = nullDate;
    m_duration = 0;
    m_work = 0.0;
    m_cost = 0.0;
    m_durationFormat = VLDurationFormat::EstimatedMinutes;
    // A distribution not made yet is empty already. The day values go with
    // the intervals: a cleared baseline has nothing to spread over days, and
    // an undo record does not keep them, so any left behind would be lost
    // once undo and redo put the baseline back.
    if (!m_timephasedData)
        return;
    m_timephasedData->clear();
    m_timephasedData->clearUsageDetailValues();
}

quint64 VLBaseline::baselineIndex() const
{
    if (!m_entry)
        return m_ID;
    const QList<std::shared_ptr<VLBaseline>> list = m_entry->baselines();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return quint64(i);
    }
    return m_ID;
}

bool VLBaseline::isEmpty() const
{
    return m_start == nullDate || m_finish == nullDate;
}

bool VLBaseline::holdsInitialValues() const
{
    const VLBaseline fresh(nullptr);
    // A negative zero is written as such, so it counts as a value.
    const auto sameAmount = [](double value, double initial) {
        return value == initial && std::signbit(value) == std::signbit(initial);
    };
    if (m_saved != fresh.m_saved || m_start != fresh.m_start || m_finish != fresh.m_finish
        || m_duration != fresh.m_duration || m_durationFormat != fresh.m_durationFormat
        || m_fixedCostAccrual != fresh.m_fixedCostAccrual || !sameAmount(m_work, fresh.m_work)
        || !sameAmount(m_cost, fresh.m_cost) || !sameAmount(m_workBudget, fresh.m_workBudget)
        || !sameAmount(m_costBudget, fresh.m_costBudget) || !sameAmount(m_fixedCost, fresh.m_fixedCost))
        return false;
    // Without a start the day values are always empty, and a distribution
    // without intervals, cost items or a contour is what reading makes anew.
    return !m_timephasedData
        || (m_timephasedData->data().isEmpty() && std::as_const(*m_timephasedData).baselineCostData().isEmpty()
            && m_timephasedData->workContour() == VLWorkContour::Flat);
}

// ---- Texts ----

QString VLBaseline::localizedName() const
{
    QString name = VLLocalizedString(VLStandardStringTable, QStringLiteral("Baseline"));
    const quint64 index = baselineIndex();
    if (index != 0)
        name += QString::number(index);
    if (m_saved != nullDate) {
        QString dateText;
        VLPlanServices *project = m_entry ? m_entry->project() : nullptr;
        if (project && project->formatters().sharedLongLongDateFormatter())
            dateText = project->formatters().sharedLongLongDateFormatter()->format(dateFromVLDateTime(m_saved));
        else
            dateText = dateTimeDescription(m_saved);
        name += QStringLiteral(" (%1%2)").arg(
            VLLocalizedString(VLStandardStringTable, QStringLiteral("LastSavedOn")), dateText);
    } else if (m_start != nullDate) {
        name += QStringLiteral(" (%1)").arg(
            VLLocalizedString(VLStandardStringTable, QStringLiteral("LastSavedOnUnknown")));
    }
    return name;
}

QString VLBaseline::description() const
{
    return QStringLiteral("Saved: %1, Start: %2, Finish: %3, Work: %4, Cost: %5, FixedCost: %6")
        .arg(dateTimeDescription(m_saved), dateTimeDescription(m_start), dateTimeDescription(m_finish))
        .arg(m_work, 0, 'f', 6)
        .arg(m_cost, 0, 'f', 6)
        .arg(m_fixedCost, 0, 'f', 6);
}

// ---- Cost over a range ----

double VLBaseline::costFromDate(VLDateTime fromDate, VLDateTime toDate, VLCalendar *calendar) const
{
    if (fromDate == nullDate || toDate == nullDate || isEmpty())
        return 0.0;
    if (fromDate >= toDate || fromDate >= m_finish || m_start >= toDate)
        return 0.0;
    const VLDateTime rangeStart = std::max(fromDate, m_start);
    const bool elapsed = durationEnumerated();
    double total = 0.0;
    const QList<VLTimePhasedBaselineCostDataItem> items
        = m_timephasedData ? std::as_const(*m_timephasedData).baselineCostData() : QList<VLTimePhasedBaselineCostDataItem>();
    if (!items.isEmpty()) {
        for (const VLTimePhasedBaselineCostDataItem &item : items) {
            if (item.finish < rangeStart)
                continue;
            if (item.start > toDate)
                break;
            if (item.duration == 0) {
                total += item.cost;
                continue;
            }
            const double rate = item.cost / double(item.duration);
            if (rate == 0.0)
                continue;
            const qint64 minutes
                = workingMinutes(calendar, std::max(item.start, rangeStart), std::min(item.finish, toDate), elapsed);
            total += rate * double(minutes);
        }
    } else if (m_duration > 0) {
        const double rate = m_cost / double(m_duration);
        total = rate * double(workingMinutes(calendar, rangeStart, std::min(toDate, m_finish), elapsed));
    }
    return roundedToCents(total);
}

// ---- Usage values ----

qint64 VLBaseline::ownerDurationFromStartToFinish() const
{
    const VLDurationFormat format = m_entry ? m_entry->durationFormat() : m_durationFormat;
    return workingMinutes(calcCalendar(), m_start, m_finish, isEnumeratedDurationFormat(format));
}

void VLBaseline::clearUsageDetailValues()
{
    if (m_timephasedData)
        m_timephasedData->clearUsageDetailValues();
}

void VLBaseline::initUsageDetailValues()
{
    timephasedData();
    m_timephasedData->setStart(m_start);
    m_timephasedData->setFinish(m_finish);
    if (m_start == nullDate || m_finish == nullDate) {
        m_timephasedData->clearUsageDetailValues();
        return;
    }
    if (m_duration == 0)
        m_duration = ownerDurationFromStartToFinish();
    m_timephasedData->initUsageDetailValues();
}

void VLBaseline::updateUsageDetailValues()
{
    initUsageDetailValues();
    VLTimephasedData *data = m_timephasedData.get();
    const qint64 count = qint64(data->usageDetailValuesCount());
    if (count == 0)
        return;
    // Each day holds its share of the baseline's working time: the work in
    // proportion, the cost as the cost over that day.
    VLCalendar *calendar = calcCalendar();
    const bool elapsed = durationEnumerated();
    const VLDateTime firstDay = stripTime(m_start);
    for (qint64 i = 0; i < count; ++i) {
        const VLDateTime dayStart = firstDay + i * VLMinutesPerDay;
        const VLDateTime from = std::max(dayStart, m_start);
        const VLDateTime to = std::min(dayStart + VLMinutesPerDay, m_finish);
        VLUsageDetailValue day;
        day.duration = workingMinutes(calendar, from, to, elapsed);
        day.work = m_duration > 0 ? m_work * double(day.duration) / double(m_duration) : 0.0;
        day.cost = costFromDate(from, to, calendar);
        // Days without anything stay unwritten: they read as zero records.
        if (day.work != 0.0 || day.duration != 0 || day.cost != 0.0)
            data->usageDetailDay(i) = day;
    }
}

// ---- Answers to the distribution ----

bool VLBaseline::durationEnumerated() const
{
    return isEnumeratedDurationFormat(m_durationFormat);
}

qint64 VLBaseline::actualDuration() const
{
    return m_entry ? m_entry->actualDuration() : 0;
}

qint64 VLBaseline::remainingDuration() const
{
    return m_entry ? m_entry->remainingDuration() : 0;
}

double VLBaseline::work() const
{
    return m_entry ? m_entry->work() : 0.0;
}

double VLBaseline::remainingWork() const
{
    return m_entry ? m_entry->remainingWork() : 0.0;
}

double VLBaseline::units() const
{
    return m_entry ? m_entry->units() : 1.0;
}

double VLBaseline::calcUnits() const
{
    return m_entry ? m_entry->calcUnits() : 1.0;
}

VLCalendar *VLBaseline::calcCalendar() const
{
    return m_entry ? m_entry->calcCalendar() : nullptr;
}

VLTaskKind VLBaseline::taskType() const
{
    return VLTaskKind::FixedUnits;
}

VLResourceKind VLBaseline::resourceType() const
{
    return VLResourceKind::Work;
}

void VLBaseline::setActualDuration(qint64 duration)
{
    if (m_entry)
        m_entry->setActualDuration(duration);
}

void VLBaseline::setWork(double work)
{
    if (m_entry)
        m_entry->setWork(work);
}

void VLBaseline::setPeakUnits(double units)
{
    if (m_entry)
        m_entry->setPeakUnits(units);
}

void VLBaseline::setUnits(double units)
{
    if (m_entry)
        m_entry->setUnits(units);
}

VLCodingPtr VLBaseline::timephasedParentArchiveObject() const
{
    return std::const_pointer_cast<VLBaseline>(weak_from_this().lock());
}

void VLBaseline::calculateCosts(VLUsageDetailValue *value, VLDateTime fromDate, VLDateTime toDate)
{
    if (!value)
        return;
    value->cost = costFromDate(fromDate, toDate, calcCalendar());
    value->actualCost = 0.0;
}

void VLBaseline::addUsageDetailValue(const VLUsageDetailValue &value, VLDateTime date, VLResourceKind)
{
    auto *assignment = dynamic_cast<VLAssignment *>(m_entry);
    if (!assignment || !assignment->resource())
        return;
    // The resource's baseline of this index sums its assignments' baseline usage.
    VLBaseline *resourceBaseline = assignment->resource()->baselineAtIndex(baselineIndex());
    VLTimephasedData *data = resourceBaseline ? resourceBaseline->timephasedData() : nullptr;
    if (!data || data->start() == nullDate || date == nullDate)
        return;
    const qint64 index = (stripTime(date) - stripTime(data->start())) / VLMinutesPerDay;
    if (index < 0 || index >= qint64(data->usageDetailValuesCount()))
        return;
    VLUsageDetailValue &day = data->usageDetailDay(index);
    day.duration += value.duration;
    day.work += value.work;
    day.overtimeWork += value.overtimeWork;
    day.actualWork += value.actualWork;
    day.actualOvertimeWork += value.actualOvertimeWork;
    day.cost += value.cost;
    day.actualCost += value.actualCost;
}

// ---- Keyed archive ----

QStringList VLBaseline::archiveClassHierarchy() const
{
    QStringList chain { archiveClassName() };
    if (chain.first() != QLatin1String("VLBaseline"))
        chain << QStringLiteral("VLBaseline");
    chain << QStringLiteral("NSObject");
    return chain;
}

void VLBaseline::encodeWithCoder(VLArchiveEncoder &coder) const
{
    // Only a back reference: the owner is archived by whoever archives its
    // baselines. The pointer shares this baseline's lifetime, which covers the
    // encoding.
    VLCodingPtr owner;
    if (auto *coding = dynamic_cast<VLCoding *>(m_entry)) {
        if (auto self = weak_from_this().lock())
            owner = VLCodingPtr(self, coding);
    }
    coder.encodeConditionalObject(VLBaselineEntryKey, owner);
    coder.encodeVariant(VLBaselineIDKey, QVariant::fromValue<qulonglong>(m_ID));
    coder.encodeInt64(VLBaselineSavedKey, m_saved);
    coder.encodeInt64(VLBaselineStartKey, m_start);
    coder.encodeInt64(VLBaselineFinishKey, m_finish);
    coder.encodeInteger(VLBaselineDurationKey, m_duration);
    coder.encodeInteger(VLBaselineDurationFormatKey, qint64(m_durationFormat));
    coder.encodeDouble(VLBaselineWorkKey, m_work);
    coder.encodeDouble(VLBaselineCostKey, m_cost);
    coder.encodeDouble(VLBaselineWorkBudgetKey, m_workBudget);
    coder.encodeDouble(VLBaselineCostBudgetKey, m_costBudget);
    coder.encodeDouble(VLBaselineFixedCostKey, m_fixedCost);
    coder.encodeInt32(VLBaselineFixedCostAccrualKey, qint32(m_fixedCostAccrual));
    timephasedData();
    coder.encodeObject(VLBaselineTimephasedDataKey, m_timephasedData);
    std::vector<std::shared_ptr<VLBaseUsageDetailValue>> values;
    if (m_timephasedData) {
        values.reserve(size_t(m_timephasedData->usageDetailValuesCount()));
        m_timephasedData->saveBaseUsageValues(&values);
    }
    coder.encodeObjectList(VLBaselineUsageDetailValuesKey, values);
}

void VLBaseline::initWithCoder(VLArchiveDecoder &coder)
{
    if (auto *entry = dynamic_cast<VLEntry *>(coder.decodeObject(VLBaselineEntryKey).get()))
        m_entry = entry;
    const QVariant id = coder.decodeVariant(VLBaselineIDKey);
    bool ok = false;
    const qulonglong index = id.toULongLong(&ok);
    m_ID = ok ? quint64(index) : 0;
    // A missing key reads as 0, which is a real date: only the key's absence
    // means no date.
    const auto dateForKey = [&coder](const QString &key) {
        return coder.containsValueForKey(key) ? VLDateTime(coder.decodeInt64(key)) : nullDate;
    };
    m_saved = dateForKey(VLBaselineSavedKey);
    m_start = supportedDate(dateForKey(VLBaselineStartKey), VLBaselineStartKey);
    m_finish = supportedDate(dateForKey(VLBaselineFinishKey), VLBaselineFinishKey);
    m_duration = durationOrNone(coder.decodeInteger(VLBaselineDurationKey));
    m_durationFormat = static_cast<VLDurationFormat>(coder.decodeInteger(VLBaselineDurationFormatKey));
    m_work = workOrNone(coder.decodeDouble(VLBaselineWorkKey));
    m_cost = finiteOrZero(coder.decodeDouble(VLBaselineCostKey));
    m_workBudget = finiteOrZero(coder.decodeDouble(VLBaselineWorkBudgetKey));
    m_costBudget = finiteOrZero(coder.decodeDouble(VLBaselineCostBudgetKey));
    m_fixedCost = finiteOrZero(coder.decodeDouble(VLBaselineFixedCostKey));
    m_fixedCostAccrual = static_cast<VLCostAccrual>(coder.decodeInt32(VLBaselineFixedCostAccrualKey));

    std::shared_ptr<VLTimephasedData> data = coder.decodeObject<VLTimephasedData>(VLBaselineTimephasedDataKey);
    if (data) {
        if (m_timephasedData && m_timephasedData->parent() == this)
            m_timephasedData->setParent(nullptr);
        m_timephasedData = data;
    }
    timephasedData();
    m_timephasedData->setParent(this);
    m_timephasedData->setStart(m_start);
    m_timephasedData->setFinish(m_finish);
    const auto values = coder.decodeObjectList<VLBaseUsageDetailValue>(VLBaselineUsageDetailValuesKey);
    m_timephasedData->loadBaseUsageValues(&values);
}

QList<std::shared_ptr<VLBaseline>> VLBaseline::decodeBaselineList(
    VLArchiveDecoder &coder, const QString &key, VLEntry *entry)
{
    const auto decoded = coder.decodeObjectList<VLBaseline>(key);
    if (qsizetype(decoded.size()) != VLBaselineCount)
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("%1 baselines under \"%2\" instead of %3")
                                                 .arg(decoded.size())
                                                 .arg(key)
                                                 .arg(VLBaselineCount));
    QList<std::shared_ptr<VLBaseline>> list;
    list.reserve(VLBaselineCount);
    for (size_t i = 0; i < decoded.size(); ++i) {
        const std::shared_ptr<VLBaseline> &baseline = decoded[i];
        if (!baseline)
            VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("baseline %1 under \"%2\" is missing").arg(i).arg(key));
        // One object listed twice would make two indices share one baseline.
        for (const auto &earlier : std::as_const(list)) {
            if (earlier == baseline)
                VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("baseline listed twice under \"%1\"").arg(key));
        }
        baseline->setEntry(entry);
        baseline->setBaselineId(quint64(i));
        list.append(baseline);
    }
    return list;
}

void VLBaseline::encodeBaselineList(
    VLArchiveEncoder &coder, const QString &key, const QList<std::shared_ptr<VLBaseline>> &baselines)
{
    const bool allInitial = std::all_of(baselines.cbegin(), baselines.cend(),
        [](const std::shared_ptr<VLBaseline> &baseline) { return !baseline || baseline->holdsInitialValues(); });
    if (baselines.size() == VLBaselineCount && allInitial)
        return;
    coder.encodeObjectList(key, baselines);
}

void VLBaseline::registerArchiveClasses()
{
    VLArchiveClassRegistry &registry = VLArchiveClassRegistry::shared();
    registry.registerClass<VLBaseline>(QStringLiteral("VLBaseline"));
    registry.registerClass<VLTaskBaseline>(QStringLiteral("VLTaskBaseline"));
    registry.registerClass<VLResourceBaseline>(QStringLiteral("VLResourceBaseline"));
    registry.registerClass<VLAssignmentBaseline>(QStringLiteral("VLAssignmentBaseline"));
    // A baseline's archive carries its distribution and saved day values.
    VLTimephasedData::registerArchiveClasses();
}
