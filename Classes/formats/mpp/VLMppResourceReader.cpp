#include "VLMppResourceReader.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLMppFieldMap12.h"
#include "VLMppFieldMap14.h"
#include "VLMppFieldMap9.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLMppResourceAvailabilityReader.h"
#include "VLMppResourceCostRateTableReader.h"
#include "VLMppResourceField.h"
#include "VLMppVarData.h"
#include "VLMppVarMeta.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLMppUtility.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

// Resource field types the pass reads.
enum MppResField : qint32 {
    MppResId = 11,
    MppResName = 12,
    MppResInitials = 13,
    MppResGroup = 14,
    MppResMaxUnits = 15,
    MppResStandardRate = 17,
    MppResOvertimeRate = 18,
    MppResCode = 21,
    MppResBaselineWork = 26,
    MppResBaselineCost = 28,
    MppResCostPerUse = 29,
    MppResAccrual = 30,
    MppResUniqueId = 37,
    MppResNotes = 38,
    MppResEmail = 45,
    MppResBaselineStart = 185,
    MppResBaselineFinish = 186,
    MppResMaterialFlag9 = 196,
    MppResMaterialLabel = 208,
    MppResMaterialFlag14 = 209,
    MppResCalendar = 447,
    MppResCostRateTableA = 474,
    MppResAvailability = 479,
    MppResOvertimeRateFormat = 481,
    MppResStandardRateFormat = 482,
};

constexpr int MppResFixedMetaItemSize = 37;
constexpr int MppResFixed2MetaItemSize12 = 49;
// Later MPP14 saves lengthen the items by a byte; the stored count tells.
constexpr int MppResFixed2MetaItemSizes14[] = { 50, 51 };
// The flags byte of a Fixed2Meta item: cost resource, and the budget flag
// (its bit depends on the application that wrote the file).
constexpr int MppResFlagsByte = 8;
constexpr int MppResCostFlag = 0x10;
constexpr int MppResBudgetFlag = 0x20;
constexpr int MppResBudgetFlag16 = 0x40;
const QString MppResApplication16 = QStringLiteral("Microsoft.Project 16.0");
constexpr int MppResBaselineCount = 11;

} // namespace

VLMppResourceReader::VLMppResourceReader(VLMppReader &reader, VLMppCalendarFormat format)
    : m_reader(reader)
    , m_format(format)
{
}

QHash<qint32, int> VLMppResourceReader::createResourceMap(const VLMppFieldMap &fieldMap,
                                                          const VLMppFixedMeta &fixedMeta,
                                                          const VLMppFixedData &fixedData)
{
    QHash<qint32, int> map;
    const int count = std::min(fixedMeta.itemCount(), fixedData.itemCount());
    if (count <= 0)
        return map;
    const VLMppFieldItem *uniqueIdItem = fieldMap.fieldItemWithID(MppResUniqueId);
    const qint32 shortest = fieldMap.maxFixedDataOffset(0);
    map.reserve(count);
    for (int index = 0; index < count; ++index) {
        int size = 0;
        const uchar *record = fixedData.byteArrayValueAtIndex(index, &size);
        if (!record || size <= shortest)
            continue;
        const VLMppFixedDataBlock blocks[2] = {{record, size}, {}};
        const qint32 uniqueId = uniqueIdItem ? uniqueIdItem->readFixedData(blocks).toInt() : 0;
        if (uniqueId < 0 || map.contains(uniqueId))
            continue;
        map.insert(uniqueId, index);
    }
    return map;
}

void VLMppResourceReader::processResourceData()
{
    const bool mpp9 = m_format == VLMppCalendarFormat::Mpp9;
    const bool mpp14 = m_format == VLMppCalendarFormat::Mpp14;
    const char *folder = mpp9 ? "/   19/TBkndRsc" : (mpp14 ? "/   114/TBkndRsc" : "/   112/TBkndRsc");

    // Every stream is open and read before the first resource is made; they
    // go with the pass, also when a step raises.
    const VLMppFixedMeta fixedMeta(m_reader.oleStreamWithPath(folder, "FixedMeta"), MppResFixedMetaItemSize);
    const VLMppFixedData fixedData(fixedMeta, m_reader.encryptableOleStreamWithPath(folder, "FixedData"));
    std::shared_ptr<const VLMppVarMeta> varMeta;
    if (mpp9)
        varMeta = std::make_shared<VLMppVarMeta9>(m_reader.oleStreamWithPath(folder, "VarMeta"));
    else
        varMeta = std::make_shared<VLMppVarMeta12>(m_reader.oleStreamWithPath(folder, "VarMeta"));
    const VLMppVarData varData(varMeta, m_reader.encryptableOleStreamWithPath(folder, "Var2Data"));
    std::unique_ptr<VLMppFixedMeta> fixed2Meta;
    std::unique_ptr<VLMppFixedData> fixed2Data;
    if (!mpp9) {
        if (mpp14)
            fixed2Meta = std::make_unique<VLMppFixedMeta>(m_reader.oleStreamWithPath(folder, "Fixed2Meta"),
                MppResFixed2MetaItemSizes14, int(std::size(MppResFixed2MetaItemSizes14)));
        else
            fixed2Meta = std::make_unique<VLMppFixedMeta>(
                m_reader.oleStreamWithPath(folder, "Fixed2Meta"), MppResFixed2MetaItemSize12);
        fixed2Data
            = std::make_unique<VLMppFixedData>(*fixed2Meta, m_reader.encryptableOleStreamWithPath(folder, "Fixed2Data"));
        // The folder's own property stream must be there and whole; nothing
        // of it is used.
        if (mpp14)
            VLMppProps14(m_reader.oleStreamWithPath(folder, "Props"));
        else
            VLMppProps12(m_reader.oleStreamWithPath(folder, "Props"));
    }

    const std::unique_ptr<VLMppFieldMap> fieldMap = VLMppFieldMap::mapForFormat(m_format);
    if (const VLMppProps *props = m_reader.projectProps())
        fieldMap->createResourceFieldMap(*props);
    const QHash<qint32, int> resourceMap = createResourceMap(*fieldMap, fixedMeta, fixedData);

    QList<qint32> uniqueIds = varMeta->uniqueIdentifierArray();
    std::sort(uniqueIds.begin(), uniqueIds.end());

    VLProject *project = m_reader.project();
    // Unique ids the project holds, looked up for every record.
    QSet<quint64> taken;
    taken.reserve(project->resources().size() + resourceMap.size());
    for (const auto &resource : project->resources())
        taken.insert(resource->uid());

    const QString application = m_reader.applicationName();
    const int budgetFlag = application == MppResApplication16 ? MppResBudgetFlag16 : MppResBudgetFlag;
    const qint32 materialFlagField = mpp14 ? MppResMaterialFlag14 : MppResMaterialFlag9;

    for (const qint32 u : std::as_const(uniqueIds)) {
        if (taken.contains(quint64(qint64(u))))
            continue;
        const auto mapped = resourceMap.constFind(u);
        if (mapped == resourceMap.constEnd())
            continue;
        const int r = *mapped;

        VLMppFixedDataBlock blocks[2];
        blocks[0].bytes = fixedData.byteArrayValueAtIndex(r, &blocks[0].length);
        int flags = 0;
        if (fixed2Data && fixed2Data->isValidOffset(r))
            blocks[1].bytes = fixed2Data->byteArrayValueAtIndex(r, &blocks[1].length);
        if (!blocks[1].bytes)
            blocks[1] = {};
        if (fixed2Meta) {
            int metaSize = 0;
            const uchar *meta = fixed2Meta->byteArrayValueAtIndex(r, &metaSize);
            // Without its meta item a record has no flags.
            if (meta && metaSize > MppResFlagsByte)
                flags = meta[MppResFlagsByte];
        }

        auto value = [&](qint32 fieldType) {
            const VLMppFieldItem *item = fieldMap->fieldItemWithID(fieldType);
            return item ? item->readDataWithId(u, blocks, &varData) : VLMppFieldValue();
        };

        const QString name = value(MppResName).toString();
        const qint64 materialFlag = value(materialFlagField).toLongLong();
        if (name.isEmpty())
            continue;

        const std::shared_ptr<VLCalendar> calendar
            = m_reader.resourceCalendar().value(qint64(value(MppResCalendar).toLongLong()));
        const auto resource = std::make_shared<VLResource>(project, calendar);
        resource->setUid(quint64(qint64(u)));
        resource->setEntryId(qint64(value(MppResId).toInt()));
        resource->setName(name);
        resource->setInitials(value(MppResInitials).toString());
        resource->setGroup(value(MppResGroup).toString());
        resource->setCode(value(MppResCode).toString());
        resource->setEmailAddress(value(MppResEmail).toString());
        resource->setMaterialLabel(value(MppResMaterialLabel).toString());
        if (const auto accrual = mppCostAccrual(value(MppResAccrual).toLongLong()))
            resource->setAccrueAt(*accrual);

        if (materialFlag == 0)
            resource->setType(VLResourceKind::Work);
        else if (!mpp9 && (flags & MppResCostFlag))
            resource->setType(VLResourceKind::Cost);
        else
            resource->setType(VLResourceKind::Material);
        if (mpp14)
            resource->setBudget((flags & budgetFlag) != 0);

        resource->setMaxUnits(value(MppResMaxUnits).toDouble());
        resource->setCostPerUse(value(MppResCostPerUse).toDouble());
        resource->setStandardRateFormat(VLUnitFormat(value(MppResStandardRateFormat).toInt()));
        resource->setStandardRate(mppRatePerMinute(value(MppResStandardRate).toDouble(), resource->standardRateFormat()));
        resource->setOvertimeRateFormat(VLUnitFormat(value(MppResOvertimeRateFormat).toInt()));
        resource->setOvertimeRate(mppRatePerMinute(value(MppResOvertimeRate).toDouble(), resource->overtimeRateFormat()));
        resource->updateCostRateTable();

        // Availability and cost rate tables: the raw var-data value of the
        // field's key; a field the map does not name leaves what the
        // resource was made with.
        if (const VLMppFieldItem *item = fieldMap->fieldItemWithID(MppResAvailability)) {
            int size = 0;
            const uchar *bytes = varData.byteArrayValueWithId(u, item, &size);
            resource->addAvailabilityItems(
                VLMppResourceAvailabilityReader::resourceAvailabilityWithData(bytes, bytes ? size : 0));
        }
        for (quint64 table = 0; table < 5; ++table) {
            const VLMppFieldItem *item = fieldMap->fieldItemWithID(MppResCostRateTableA + qint32(table));
            if (!item)
                continue;
            int size = 0;
            const uchar *bytes = varData.byteArrayValueWithId(u, item, &size);
            resource->addCostRateItems(
                VLMppResourceCostRateTableReader::costRateTableWithData(bytes, bytes ? size : 0), table);
        }

        for (quint64 index = 0; index < MppResBaselineCount; ++index) {
            VLBaseline *baseline = resource->baselineAtIndex(index);
            if (!baseline)
                continue;
            baseline->setStart(value(VLMppResourceField::baselineFieldId(MppResBaselineStart, index)).toDate());
            baseline->setFinish(value(VLMppResourceField::baselineFieldId(MppResBaselineFinish, index)).toDate());
            baseline->setWork(value(VLMppResourceField::baselineFieldId(MppResBaselineWork, index)).toDouble());
            baseline->setCost(value(VLMppResourceField::baselineFieldId(MppResBaselineCost, index)).toDouble());
            baseline->initUsageDetailValues();
            baseline->updateUsageDetailValues();
        }

        resource->setNotes(plainTextOfRtfNotes(value(MppResNotes).toString()));
        resource->setIsNull(false);

        project->addResource(resource);
        taken.insert(quint64(qint64(u)));
        // The counter hands out the next unique id: past every one read.
        if (quint64(qint64(u)) >= VLPlanLoading(*project).lastResourceUID())
            VLPlanLoading(*project).setLastResourceUID(quint64(qint64(u)) + 1);
    }
}
