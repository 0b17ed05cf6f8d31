// The resource in the keyed archive of the native file: save version 33 and
// the older archives of version 32 and below.
#include "VLResource.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLDrawingExtensions.h"
#include "VLEntryCoding.h"
#include "VLArchiveEncoder.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLKeyedUnarchiver.h"
#include "VLProject.h"
#include "VLResourceBaseline.h"
#include "VLTimephasedData.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <cmath>

namespace
{

struct ArchiveClassRegistration {
    ArchiveClassRegistration() { VLResource::registerArchiveClasses(); }
};
const ArchiveClassRegistration registration;

const QString costRateTableKeys[VLResource::VLCostRateTableCount]
    = { VLResourceCostRateTableAKey, VLResourceCostRateTableBKey, VLResourceCostRateTableCKey,
          VLResourceCostRateTableDKey, VLResourceCostRateTableEKey };

template<class T> QList<std::shared_ptr<T>> decodedList(VLArchiveDecoder &coder, const QString &key)
{
    QList<std::shared_ptr<T>> list;
    for (const auto &object : coder.decodeObjectList(key)) {
        if (auto item = std::dynamic_pointer_cast<T>(object))
            list.append(item);
    }
    return list;
}

const VLEntryStyleArchiveKeys &styleArchiveKeys()
{
    static const VLEntryStyleArchiveKeys keys { VLResourceCustomStyles, VLResourceCellStyles, QString(), QString(),
        VLResourceRowHeights, VLResourceCustomRowHeights };
    return keys;
}

} // namespace

void VLResource::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLResource>(QStringLiteral("VLResource"));
    VLResourceAvailabilityItem::registerArchiveClasses();
    VLResourceCostRateTableItem::registerArchiveClasses();
}

// ---- Writing ----

void VLResource::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInteger(VLResourceSaveVersionKey, VLResourceSaveVersion);
    coder.encodeString(VLResourceGuid, m_guid.value());
    if (!m_iCalIdentifier.isEmpty())
        coder.encodeString(VLResourceIcalIdentifierKey, m_iCalIdentifier);
    coder.encodeString(VLResourceName, m_name);
    coder.encodeString(VLResourceInitials, m_initials);
    coder.encodeString(VLResourceMaterialLabel, m_materialLabel);
    coder.encodeString(VLResourceCode, m_code);
    coder.encodeString(VLResourceEmailAddress, m_emailAddress);
    coder.encodeString(VLResourceGroup, m_group);
    coder.encodeString(VLResourcePhone, m_phone);
    coder.encodeString(VLResourceState, m_state);
    coder.encodeString(VLResourceCountry, m_country);
    coder.encodeString(VLResourceZip, m_zip);
    coder.encodeString(VLResourceCity, m_city);
    coder.encodeString(VLResourceStreet, m_street);
    coder.encodeString(VLResourceNotes, m_notes);
    coder.encodeData(VLResourceImage, pngData(m_image));
    coder.encodeObject(VLResourceCalendar, m_calendar);
    coder.encodeObject(VLResourceTimephasedData, m_timephasedData);
    coder.encodeObjectList(VLResourceBaselines, baselines());
    coder.encodeInteger(VLResourceDurationFormatKey, qint64(m_durationFormat));
    coder.encodeObjectList(VLResourceAvailabilityKey, m_availability);
    for (int index = 0; index < VLCostRateTableCount; ++index)
        coder.encodeObjectList(costRateTableKeys[index], m_costRateTables[size_t(index)]);
    coder.encodeVariant(VLResourceCustomColumnValues, m_customColumnValues);
    encodeStyles(coder, styleArchiveKeys());
    coder.encodeInt32(VLResourceType, qint32(m_type));
    coder.encodeBool(VLResourceIsNull, m_isNull);
    coder.encodeDouble(VLResourceMaxUnits, m_maxUnits);
    coder.encodeDouble(VLResourcePeakUnits, m_peakUnits);
    coder.encodeBool(VLResourceOverAllocated, m_overAllocated);
    coder.encodeInt64(VLResourceStart, m_start);
    coder.encodeInt64(VLResourceFinish, m_finish);
    coder.encodeInt32(VLResourceAccrueAt, qint32(m_accrueAt));
    coder.encodeDouble(VLResourceWork, m_work);
    coder.encodeDouble(VLResourceActualWork, m_actualWork);
    coder.encodeDouble(VLResourceOvertimeWork, m_overtimeWork);
    coder.encodeDouble(VLResourceActualOvertimeWork, m_actualOvertimeWork);
    coder.encodeInteger(VLResourcePercentWorkComplete, m_percentWorkComplete);
    coder.encodeDouble(VLResourceStandardRate, m_standardRate);
    coder.encodeDouble(VLResourceOvertimeRate, m_overtimeRate);
    coder.encodeInt32(VLResourceStandardRateFormat, qint32(m_standardRateFormat));
    coder.encodeInt32(VLResourceOvertimeRateFormat, qint32(m_overtimeRateFormat));
    coder.encodeDouble(VLResourceCost, m_cost);
    coder.encodeDouble(VLResourceActualCost, m_actualCost);
    coder.encodeDouble(VLResourceOvertimeCost, m_overtimeCost);
    coder.encodeDouble(VLResourceActualOvertimeCost, m_actualOvertimeCost);
    coder.encodeDouble(VLResourceCostPerUse, m_costPerUse);
    coder.encodeStringList(VLResourceTags, m_tags);
    coder.encodeBool(VLResourceGeneric, m_generic);
    coder.encodeBool(VLResourceBudget, m_budget);
}

// ---- Reading ----

void VLResource::initWithCoder(VLArchiveDecoder &coder)
{
    const qint64 version = coder.decodeInteger(VLResourceSaveVersionKey);
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    m_project = unarchiver ? unarchiver->project() : nullptr;
    const bool isTemplate = unarchiver && unarchiver->isTemplate();
    m_UID = m_project ? qint64(m_project->newResourceUID()) : 0;
    m_assignments.clear();

    if (version <= 32) {
        initPre3ResourceWithCoder(coder, version);
        return;
    }

    if (isTemplate) {
        m_guid.renew();
        m_iCalIdentifier = QString();
    } else {
        m_guid.set(coder.decodeString(VLResourceGuid));
        m_iCalIdentifier = coder.decodeString(VLResourceIcalIdentifierKey);
    }
    m_name = coder.decodeString(VLResourceName);
    m_initials = coder.decodeString(VLResourceInitials);
    m_materialLabel = coder.decodeString(VLResourceMaterialLabel);
    m_code = coder.decodeString(VLResourceCode);
    m_emailAddress = coder.decodeString(VLResourceEmailAddress);
    m_group = coder.decodeString(VLResourceGroup);
    m_phone = coder.decodeString(VLResourcePhone);
    m_state = coder.decodeString(VLResourceState);
    m_country = coder.decodeString(VLResourceCountry);
    m_zip = coder.decodeString(VLResourceZip);
    m_city = coder.decodeString(VLResourceCity);
    m_street = coder.decodeString(VLResourceStreet);
    setNotes(coder.decodeString(VLResourceNotes));
    setImage(QImage::fromData(coder.decodeData(VLResourceImage)));

    // An archive without a format reads 0.
    const qint32 durationFormat = qint32(coder.decodeInteger(VLResourceDurationFormatKey));
    m_durationFormat = durationFormat < 1 ? VLDurationFormat::Days : static_cast<VLDurationFormat>(durationFormat);

    if (auto calendar = coder.decodeObject<VLCalendar>(VLResourceCalendar))
        m_calendar = calendar;
    if (m_calendar)
        m_calendar->setResUID(m_UID);

    m_availability = decodedList<VLResourceAvailabilityItem>(coder, VLResourceAvailabilityKey);
    for (int index = 0; index < VLCostRateTableCount; ++index)
        m_costRateTables[size_t(index)] = decodedList<VLResourceCostRateTableItem>(coder, costRateTableKeys[index]);

    m_customColumnValues = coder.decodeVariant(VLResourceCustomColumnValues).toMap();
    decodeStyles(coder, styleArchiveKeys());

    // An unknown type or accrual from a damaged file would reach every cost
    // and work rule: read it as a work resource, prorated.
    m_type = static_cast<VLResourceKind>(coder.decodeInt32(VLResourceType));
    if (m_type < VLResourceKind::Material || m_type > VLResourceKind::Cost)
        m_type = VLResourceKind::Work;
    m_isNull = coder.decodeBool(VLResourceIsNull);
    m_maxUnits = coder.decodeDouble(VLResourceMaxUnits);
    m_peakUnits = coder.decodeDouble(VLResourcePeakUnits);
    m_overAllocated = coder.decodeBool(VLResourceOverAllocated);
    m_generic = coder.decodeBool(VLResourceGeneric);
    m_budget = coder.decodeBool(VLResourceBudget);
    m_start = coder.decodeInt64(VLResourceStart);
    m_finish = coder.decodeInt64(VLResourceFinish);
    m_accrueAt = static_cast<VLCostAccrual>(coder.decodeInt32(VLResourceAccrueAt));
    if (m_accrueAt < VLCostAccrual::Start || m_accrueAt > VLCostAccrual::End)
        m_accrueAt = VLCostAccrual::Prorated;
    m_work = coder.decodeDouble(VLResourceWork);
    m_actualWork = coder.decodeDouble(VLResourceActualWork);
    m_overtimeWork = coder.decodeDouble(VLResourceOvertimeWork);
    m_actualOvertimeWork = coder.decodeDouble(VLResourceActualOvertimeWork);
    m_percentWorkComplete = coder.decodeInteger(VLResourcePercentWorkComplete);
    m_standardRate = coder.decodeDouble(VLResourceStandardRate);
    m_overtimeRate = coder.decodeDouble(VLResourceOvertimeRate);
    m_standardRateFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceStandardRateFormat));
    m_overtimeRateFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceOvertimeRateFormat));
    m_cost = finiteOrZero(coder.decodeDouble(VLResourceCost));
    m_actualCost = finiteOrZero(coder.decodeDouble(VLResourceActualCost));
    m_overtimeCost = nonNegativeOrZero(coder.decodeDouble(VLResourceOvertimeCost));
    m_actualOvertimeCost = nonNegativeOrZero(coder.decodeDouble(VLResourceActualOvertimeCost));
    m_costPerUse = finiteOrZero(coder.decodeDouble(VLResourceCostPerUse));
    m_tags = coder.decodeStringList(VLResourceTags);

    if (auto data = coder.decodeObject<VLTimephasedData>(VLResourceTimephasedData)) {
        if (m_timephasedData && m_timephasedData->parent() == this)
            m_timephasedData->setParent(nullptr);
        m_timephasedData = data;
    }
    if (!m_timephasedData)
        m_timephasedData = std::make_shared<VLTimephasedData>();
    m_timephasedData->setParent(this);

    if (isTemplate || !coder.containsValueForKey(VLResourceBaselines)) {
        createBaselines();
    } else {
        createBaselines();
        m_baselines = VLBaseline::decodeBaselineList(coder, VLResourceBaselines, this);
    }
    m_registerUndo = true;
    m_notify = true;
}

void VLResource::initPre3ResourceWithCoder(VLArchiveDecoder &coder, qint64 version)
{
    m_guid.set(coder.decodeString(VLResourceGuid));
    m_name = coder.decodeString(VLResourceName);
    m_type = static_cast<VLResourceKind>(coder.decodeInt32(VLResourceType));
    if (m_type < VLResourceKind::Material || m_type > VLResourceKind::Cost)
        m_type = VLResourceKind::Work;
    m_isNull = coder.decodeBool(VLResourceIsNull);
    m_initials = coder.decodeString(VLResourceInitials);
    m_materialLabel = coder.decodeString(VLResourceMaterialLabel);
    m_code = coder.decodeString(VLResourceCode);
    m_emailAddress = coder.decodeString(VLResourceEmailAddress);
    m_group = coder.decodeString(VLResourceGroup);

    m_maxUnits = coder.decodeFloat(VLResourceMaxUnits);
    m_peakUnits = coder.decodeFloat(VLResourcePeakUnits);
    if (version <= 29) {
        // Stored as percentages then.
        m_maxUnits /= 100.0;
        m_peakUnits /= 100.0;
    }
    m_budget = false;
    m_overAllocated = coder.decodeBool(VLResourceOverAllocated);
    m_start = coder.decodeInt64(VLResourceStart);
    m_finish = coder.decodeInt64(VLResourceFinish);
    m_accrueAt = static_cast<VLCostAccrual>(coder.decodeInt32(VLResourceAccrueAt));
    if (m_accrueAt < VLCostAccrual::Start || m_accrueAt > VLCostAccrual::End)
        m_accrueAt = VLCostAccrual::Prorated;

    m_work = coder.decodeFloat(VLResourceWork);
    m_actualWork = coder.decodeFloat(VLResourceActualWork);
    m_overtimeWork = coder.decodeFloat(VLResourceOvertimeWork);
    m_actualOvertimeWork = coder.decodeFloat(VLResourceActualOvertimeWork);
    m_percentWorkComplete = coder.decodeInt32(VLResourcePercentWorkComplete);
    m_standardRate = coder.decodeFloat(VLResourceStandardRate);
    m_overtimeRate = coder.decodeFloat(VLResourceOvertimeRate);
    m_standardRateFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceStandardRateFormat));
    m_overtimeRateFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceOvertimeRateFormat));
    m_cost = finiteOrZero(coder.decodeFloat(VLResourceCost));
    m_actualCost = finiteOrZero(coder.decodeFloat(VLResourceActualCost));
    m_overtimeCost = nonNegativeOrZero(coder.decodeFloat(VLResourceOvertimeCost));
    m_actualOvertimeCost = nonNegativeOrZero(coder.decodeFloat(VLResourceActualOvertimeCost));
    m_costPerUse = finiteOrZero(coder.decodeFloat(VLResourceCostPerUse));

    setNotes(coder.decodeString(VLResourceNotes));
    m_tags.clear();

    if (version > 30) {
        if (auto calendar = coder.decodeObject<VLCalendar>(VLResourceCalendar))
            m_calendar = calendar;
    } else if (m_project) {
        VLCalendar *base = m_project->calendarAtIndex(coder.decodeInt32(VLResourceCalendar));
        if (!base)
            base = m_project->projectCalendar();
        m_calendar = VLCalendar::withBaseCalendar(base, QStringLiteral("ResourceCal%1").arg(m_UID));
    }
    if (m_calendar)
        m_calendar->setResUID(m_UID);

    bool missingTable = false;
    for (int index = 0; index < VLCostRateTableCount; ++index) {
        VLResourceCostRateTable table = decodedList<VLResourceCostRateTableItem>(coder, costRateTableKeys[index]);
        if (!coder.containsValueForKey(costRateTableKeys[index])) {
            table = { VLResourceCostRateTableItem::costRateTableItem() };
            missingTable = true;
        } else {
            std::stable_sort(table.begin(), table.end(),
                [](const VLResourceCostRateTableItemPtr &a, const VLResourceCostRateTableItemPtr &b) {
                    return a->compare(*b) < 0;
                });
        }
        m_costRateTables[size_t(index)] = table;
    }
    if (missingTable)
        updateCostRateTable();

    if (m_timephasedData && m_timephasedData->parent() == this)
        m_timephasedData->setParent(nullptr);
    m_timephasedData = std::make_shared<VLTimephasedData>(this);
    createBaselines();
    VLBaseline *first = baselineAtIndex(0);
    first->setStart(m_start);
    first->setFinish(m_finish);
    first->setBaseWork(coder.decodeFloat(VLResourceBaseWorkKey));
    first->setCost(coder.decodeFloat(VLResourceBaseCostKey));

    m_availability.clear();
    m_assignments.clear();
    m_durationFormat = VLDurationFormat::Days;
    m_registerUndo = true;
    m_notify = true;
}
