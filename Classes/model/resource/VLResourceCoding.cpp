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
#include "VLPlanServices.h"
#include "VLResourceBaseline.h"
#include "VLTimephasedData.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <cmath>

namespace
{

const VLStartupAction resourceCodingArchiveClasses([] { VLResource::registerArchiveClasses(); });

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

const VLEntryStyleArchiveKeys &resourceStyleArchiveKeys()
{
    static const VLEntryStyleArchiveKeys keys { VLResourceCustomStyles, VLResourceCellStyles, QString(), QString(),
        VLResourceRowHeights, VLResourceCustomRowHeights };
    return keys;
}

// An unknown type or accrual from a damaged file would reach every cost and
// work rule: they read as a work resource, prorated.
VLResourceKind decodedType(VLArchiveDecoder &coder)
{
    const auto type = static_cast<VLResourceKind>(coder.decodeInt32(VLResourceType));
    return type < VLResourceKind::Material || type > VLResourceKind::Cost ? VLResourceKind::Work : type;
}

VLCostAccrual decodedAccrual(VLArchiveDecoder &coder)
{
    const auto accrual = static_cast<VLCostAccrual>(coder.decodeInt32(VLResourceAccrueAt));
    return accrual < VLCostAccrual::Start || accrual > VLCostAccrual::End ? VLCostAccrual::Prorated : accrual;
}

} // namespace

// The runs of fields that the record writes one after another and that every
// version keeps under the same keys; writing and reading go through each
// table in its order.
struct VLResource::ArchiveFields {
    static constexpr VLArchiveField<VLResource, QString> labels[] = {
        { &VLResourceInitials, &VLResource::m_initials },
        { &VLResourceMaterialLabel, &VLResource::m_materialLabel },
        { &VLResourceCode, &VLResource::m_code },
        { &VLResourceEmailAddress, &VLResource::m_emailAddress },
        { &VLResourceGroup, &VLResource::m_group },
    };
    static constexpr VLArchiveDateField<VLResource> dates[] = {
        { &VLResourceStart, &VLResource::m_start },
        { &VLResourceFinish, &VLResource::m_finish },
    };
    static constexpr VLArchiveField<VLResource, double> work[] = {
        { &VLResourceWork, &VLResource::m_work, workOrNone },
        { &VLResourceActualWork, &VLResource::m_actualWork, workOrNone },
        { &VLResourceOvertimeWork, &VLResource::m_overtimeWork, workOrNone },
        { &VLResourceActualOvertimeWork, &VLResource::m_actualOvertimeWork, workOrNone },
    };
    static constexpr VLArchiveField<VLResource, double> rates[] = {
        { &VLResourceStandardRate, &VLResource::m_standardRate },
        { &VLResourceOvertimeRate, &VLResource::m_overtimeRate },
    };
    static constexpr VLArchiveField<VLResource, double> costs[] = {
        { &VLResourceCost, &VLResource::m_cost, finiteOrZero },
        { &VLResourceActualCost, &VLResource::m_actualCost, finiteOrZero },
        { &VLResourceOvertimeCost, &VLResource::m_overtimeCost, nonNegativeOrZero },
        { &VLResourceActualOvertimeCost, &VLResource::m_actualOvertimeCost, nonNegativeOrZero },
        { &VLResourceCostPerUse, &VLResource::m_costPerUse, finiteOrZero },
    };

    // Dates, work, rates and costs: every version stores them alike but for
    // the width of the numbers.
    static void decodeWorkAndCosts(VLResource &resource, VLArchiveDecoder &coder, VLArchiveWidth width)
    {
        decodeFields(coder, resource, dates, width);
        resource.m_accrueAt = decodedAccrual(coder);
        decodeFields(coder, resource, work, width);
        resource.m_percentWorkComplete = decodeCount(coder, VLResourcePercentWorkComplete, width);
        decodeFields(coder, resource, rates, width);
        resource.m_standardRateFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceStandardRateFormat));
        resource.m_overtimeRateFormat = static_cast<VLUnitFormat>(coder.decodeInt32(VLResourceOvertimeRateFormat));
        decodeFields(coder, resource, costs, width);
    }
};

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
    coder.encodeInteger(VLResourceUidKey, m_UID);
    if (!iCalIdentifier().isEmpty())
        coder.encodeString(VLResourceIcalIdentifierKey, iCalIdentifier());
    coder.encodeString(VLResourceName, m_name);
    encodeFields(coder, *this, ArchiveFields::labels);
    coder.encodeString(VLResourcePhone, m_phone);
    coder.encodeString(VLResourceState, m_state);
    coder.encodeString(VLResourceCountry, m_country);
    coder.encodeString(VLResourceZip, m_zip);
    coder.encodeString(VLResourceCity, m_city);
    coder.encodeString(VLResourceStreet, m_street);
    coder.encodeString(VLResourceNotes, notes());
    coder.encodeData(VLResourceImage, pngData(image()));
    coder.encodeObject(VLResourceCalendar, m_calendar);
    coder.encodeObject(VLResourceTimephasedData, m_timephasedData);
    encodeEntryBaselines(coder, VLResourceBaselines, *this);
    coder.encodeInteger(VLResourceDurationFormatKey, qint64(m_durationFormat));
    coder.encodeObjectList(VLResourceAvailabilityKey, m_availability);
    for (int index = 0; index < VLCostRateTableCount; ++index)
        coder.encodeObjectList(costRateTableKeys[index], m_costRateTables[size_t(index)]);
    coder.encodeVariant(VLResourceCustomColumnValues, m_customColumnValues);
    encodeStyles(coder, resourceStyleArchiveKeys());
    coder.encodeInt32(VLResourceType, qint32(m_type));
    coder.encodeBool(VLResourceIsNull, m_isNull);
    coder.encodeDouble(VLResourceMaxUnits, m_maxUnits);
    coder.encodeDouble(VLResourcePeakUnits, m_peakUnits);
    coder.encodeBool(VLResourceOverAllocated, m_overAllocated);
    encodeFields(coder, *this, ArchiveFields::dates);
    coder.encodeInt32(VLResourceAccrueAt, qint32(m_accrueAt));
    encodeFields(coder, *this, ArchiveFields::work);
    coder.encodeInteger(VLResourcePercentWorkComplete, m_percentWorkComplete);
    encodeFields(coder, *this, ArchiveFields::rates);
    coder.encodeInt32(VLResourceStandardRateFormat, qint32(m_standardRateFormat));
    coder.encodeInt32(VLResourceOvertimeRateFormat, qint32(m_overtimeRateFormat));
    encodeFields(coder, *this, ArchiveFields::costs);
    coder.encodeStringList(VLResourceTags, m_tags);
    coder.encodeBool(VLResourceGeneric, m_generic);
    coder.encodeBool(VLResourceBudget, m_budget);
}

// ---- Reading ----

void VLResource::initWithCoder(VLArchiveDecoder &coder)
{
    const qint64 version = coder.decodeInteger(VLResourceSaveVersionKey);
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    m_project = unarchiver ? unarchiver->plan() : nullptr;
    const bool isTemplate = unarchiver && unarchiver->isTemplate();
    m_assignments.clear();

    if (version <= 32) {
        m_UID = m_project ? qint64(m_project->newResourceUID()) : 0;
        initPre3ResourceWithCoder(coder, version);
        return;
    }

    m_UID = decodeStoredUid(coder, VLResourceUidKey, m_project,
        [](VLPlanServices &project) { return project.newResourceUID(); },
        [](VLPlanServices &project, quint64 uid) { project.resourceUidDidLoad(uid); });
    if (isTemplate) {
        m_guid.renew();
        setICalIdentifier(QString());
    } else {
        m_guid.set(coder.decodeString(VLResourceGuid));
        setICalIdentifier(coder.decodeString(VLResourceIcalIdentifierKey));
    }
    m_name = coder.decodeString(VLResourceName);
    decodeFields(coder, *this, ArchiveFields::labels, VLArchiveWidth::Full);
    m_phone = coder.decodeString(VLResourcePhone);
    m_state = coder.decodeString(VLResourceState);
    m_country = coder.decodeString(VLResourceCountry);
    m_zip = coder.decodeString(VLResourceZip);
    m_city = coder.decodeString(VLResourceCity);
    m_street = coder.decodeString(VLResourceStreet);
    setNotes(coder.decodeString(VLResourceNotes));
    setImage(archivedImage(coder.decodeData(VLResourceImage)));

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
    decodeStyles(coder, resourceStyleArchiveKeys());

    m_type = decodedType(coder);
    m_isNull = coder.decodeBool(VLResourceIsNull);
    m_maxUnits = coder.decodeDouble(VLResourceMaxUnits);
    m_peakUnits = coder.decodeDouble(VLResourcePeakUnits);
    m_overAllocated = coder.decodeBool(VLResourceOverAllocated);
    m_generic = coder.decodeBool(VLResourceGeneric);
    m_budget = coder.decodeBool(VLResourceBudget);
    ArchiveFields::decodeWorkAndCosts(*this, coder, VLArchiveWidth::Full);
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
    finishConstruction();
}

void VLResource::initPre3ResourceWithCoder(VLArchiveDecoder &coder, qint64 version)
{
    m_guid.set(coder.decodeString(VLResourceGuid));
    m_name = coder.decodeString(VLResourceName);
    m_type = decodedType(coder);
    m_isNull = coder.decodeBool(VLResourceIsNull);
    decodeFields(coder, *this, ArchiveFields::labels, VLArchiveWidth::Narrow);

    m_maxUnits = coder.decodeFloat(VLResourceMaxUnits);
    m_peakUnits = coder.decodeFloat(VLResourcePeakUnits);
    if (version <= 29) {
        // Stored as percentages then.
        m_maxUnits /= 100.0;
        m_peakUnits /= 100.0;
    }
    m_budget = false;
    m_overAllocated = coder.decodeBool(VLResourceOverAllocated);
    ArchiveFields::decodeWorkAndCosts(*this, coder, VLArchiveWidth::Narrow);

    setNotes(coder.decodeString(VLResourceNotes));
    m_tags.clear();

    if (version > 30) {
        if (auto calendar = coder.decodeObject<VLCalendar>(VLResourceCalendar))
            m_calendar = calendar;
    } else if (m_project) {
        VLCalendar *base = m_project->calendarList().calendarAtIndex(coder.decodeInt32(VLResourceCalendar));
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
    finishConstruction();
}
