// MPP field maps: the field-map blobs of the project property stream, the
// default layouts of MPP9, MPP12 and MPP14, and field values decoded by data
// type from fixed and var data, on built blobs and on the corpus files.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestBytes.h"

#include "VLError.h"
#include "VLMppAssignmentField.h"
#include "VLMppAssignmentField14.h"
#include "VLMppCustomFieldItem.h"
#include "VLMppDefaultFieldLayouts.h"
#include "VLMppField.h"
#include "VLMppFieldMap12.h"
#include "VLMppFieldMap14.h"
#include "VLMppFieldMap9.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppProps.h"
#include "VLMppReader.h"
#include "VLMppResourceField.h"
#include "VLMppResourceField14.h"
#include "VLMppTaskField.h"
#include "VLMppTaskField14.h"
#include "VLMppUtility.h"
#include "VLMppVarData.h"
#include "VLMppVarMeta.h"
#include "VLOleFile.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTask.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>

namespace {

// The task streams of one corpus file, read as the task pass reads them, and
// its task records by unique id.
struct MppFieldMapCorpusTasks {
    int version = 0;
    std::unique_ptr<VLOleFile> ole;
    std::unique_ptr<VLMppProps> props;
    std::unique_ptr<VLMppFieldMap> map;
    std::unique_ptr<VLMppFixedMeta> fixedMeta;
    std::unique_ptr<VLMppFixedData> fixedData;
    std::unique_ptr<VLMppFixedData> fixed2Data;
    std::shared_ptr<VLMppVarMeta> varMeta;
    std::unique_ptr<VLMppVarData> varData;
    std::map<qint32, int> indexByUniqueId;

    std::unique_ptr<VLOleStream> open(const QByteArray &folder, const char *name) const
    {
        std::unique_ptr<VLOleStream> stream;
        EXPECT_EQ(openOleStream(&stream, ole.get(), folder.constData(), name, "r"), 0) << name;
        return stream;
    }

    // With `blob` false, the property stream loses its task field map first.
    bool load(const QString &file, bool blob = true)
    {
        version = file.contains(QStringLiteral("mpp14")) ? 14 : file.contains(QStringLiteral("mpp12")) ? 12 : 9;
        ole = VLOleFile::open(QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/") + file);
        if (!ole)
            return false;
        const QByteArray top = "/   1" + QByteArray::number(version);
        auto propsStream = open(top, "Props");
        if (version == 9)
            props = std::make_unique<VLMppProps9>(std::move(propsStream));
        else if (version == 12)
            props = std::make_unique<VLMppProps12>(std::move(propsStream));
        else
            props = std::make_unique<VLMppProps14>(std::move(propsStream));
        if (version == 9)
            map = std::make_unique<VLMppFieldMap9>();
        else if (version == 12)
            map = std::make_unique<VLMppFieldMap12>();
        else
            map = std::make_unique<VLMppFieldMap14>();
        if (!blob) {
            std::vector<MppTestPropsItem> kept;
            for (const VLMppPropsItem &item : props->items()) {
                if (item.typeId != VLMppFieldMap::taskFieldMapIds[0] && item.typeId != VLMppFieldMap::taskFieldMapIds[1])
                    kept.push_back({item.typeId, item.data.left(item.size)});
            }
            props = mppTestProps(kept);
        }
        map->createTaskFieldMap(*props);
        const QByteArray folder = top + "/TBkndTask";
        fixedMeta = std::make_unique<VLMppFixedMeta>(open(folder, "FixedMeta"), 47);
        const int largest = map->maxFixedDataOffset(0);
        if (version == 14)
            fixedData = std::make_unique<VLMppFixedData>(*fixedMeta, open(folder, "FixedData"), largest);
        else
            fixedData = std::make_unique<VLMppFixedData>(*fixedMeta, open(folder, "FixedData"), 768, largest);
        if (version == 12) {
            const VLMppFixedMeta fixed2Meta(open(folder, "Fixed2Meta"), 86);
            fixed2Data = std::make_unique<VLMppFixedData>(fixed2Meta, open(folder, "Fixed2Data"));
        } else if (version == 14) {
            const int sizes[] = {92, 93, 94};
            const VLMppFixedMeta fixed2Meta(open(folder, "Fixed2Meta"), sizes, 3);
            fixed2Data = std::make_unique<VLMppFixedData>(fixed2Meta, open(folder, "Fixed2Data"));
        }
        if (version == 9)
            varMeta = std::make_shared<VLMppVarMeta9>(open(folder, "VarMeta"));
        else
            varMeta = std::make_shared<VLMppVarMeta12>(open(folder, "VarMeta"));
        varData = std::make_unique<VLMppVarData>(varMeta, open(folder, "Var2Data"));
        const VLMppFieldItem *uniqueIdItem = map->fieldItemWithID(97);
        for (int i = 3; i < fixedMeta->itemCount() && uniqueIdItem; ++i) {
            int metaSize = 0;
            const uchar *meta = fixedMeta->byteArrayValueAtIndex(i, &metaSize);
            VLMppFixedDataBlock blocks[2] = {};
            blocks[0].bytes = fixedData->byteArrayValueAtIndex(i, &blocks[0].length);
            if (!meta || metaSize < 4 || !blocks[0].bytes || (getInt(meta, 0) & 2) || blocks[0].length == 16)
                continue;
            const qint32 uniqueId = uniqueIdItem->readFixedData(blocks).toInt();
            if (uniqueId > 0)
                indexByUniqueId.emplace(uniqueId, i);
        }
        return true;
    }

    VLMppFieldValue value(qint32 uniqueId, qint32 fieldType) const
    {
        const auto found = indexByUniqueId.find(uniqueId);
        const VLMppFieldItem *item = map->fieldItemWithID(fieldType);
        if (found == indexByUniqueId.end() || !item)
            return {};
        VLMppFixedDataBlock blocks[2] = {};
        blocks[0].bytes = fixedData->byteArrayValueAtIndex(found->second, &blocks[0].length);
        if (fixed2Data)
            blocks[1].bytes = fixed2Data->byteArrayValueAtIndex(found->second, &blocks[1].length);
        return item->readDataWithId(uniqueId, blocks, varData.get());
    }
};

// Corpus files whose tasks hold the values of their MS Project XML twin (the
// MPP9 and MPP12 saves of task-dates and task-costs were made on other days).
const char *const mppFieldMapTwinFiles[] = {
    "assignment-assignments-project2003-mpp9.mpp", "assignment-assignments-project2007-mpp12.mpp",
    "assignment-assignments-project2013-mpp14.mpp", "task-baselines-project2003-mpp9.mpp",
    "task-baselines-project2007-mpp12.mpp", "task-baselines-project2013-mpp14.mpp",
    "task-durations-project2003-mpp9.mpp", "task-durations-project2007-mpp12.mpp",
    "task-durations-project2013-mpp14.mpp", "task-links-project2003-mpp9.mpp",
    "task-links-project2007-mpp12.mpp", "task-links-project2013-mpp14.mpp",
    "task-dates-project2013-mpp14.mpp", "task-costs-project2013-mpp14.mpp",
};

TEST(MppFieldMapCorpus, TaskValuesThroughTheBlobAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    for (const char *name : mppFieldMapTwinFiles) {
        const QString file = QString::fromLatin1(name);
        MppFieldMapCorpusTasks tasks;
        ASSERT_TRUE(tasks.load(file)) << name;
        const QString twin = file.section(QLatin1Char('-'), 0, 1) + QStringLiteral("-project2013-mspdi.xml");
        QFile xml(corpusPath(twin));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << qPrintable(twin);
        TestProject plan;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan, xml.readAll(), &error)) << qPrintable(twin);
        ASSERT_FALSE(tasks.indexByUniqueId.empty()) << name;
        for (const auto &[uniqueId, index] : tasks.indexByUniqueId) {
            const VLTask *task = plan->outline().taskWithUID(quint64(uniqueId));
            ASSERT_TRUE(task) << name << " unique id " << uniqueId;
            const std::string where = std::string(name) + " task " + std::to_string(uniqueId);
            EXPECT_EQ(tasks.value(uniqueId, 97).toInt(), uniqueId) << where;
            EXPECT_EQ(tasks.value(uniqueId, 37).toInt(), task->entryId()) << where;
            EXPECT_EQ(tasks.value(uniqueId, 29).toString(), task->name()) << where;
            EXPECT_EQ(tasks.value(uniqueId, 0).toDate(), task->start()) << where;
            EXPECT_EQ(tasks.value(uniqueId, 968).toDate(), task->finish()) << where;
            // MPP14 keeps the duration of automatically scheduled tasks apart.
            qint64 duration = tasks.value(uniqueId, 43).toInt();
            if (duration == 0 && tasks.version == 14)
                duration = tasks.value(uniqueId, 598).toInt();
            EXPECT_EQ(duration, task->duration()) << where;
            EXPECT_DOUBLE_EQ(tasks.value(uniqueId, 15).toDouble(), task->work()) << where;
        }
    }
}

TEST(MppFieldMapCorpus, DefaultLayoutReadsAsTheBlobWhereTheyAgree)
{
    SKIP_WITHOUT_CORPUS();
    for (const char *name : mppFieldMapTwinFiles) {
        const QString file = QString::fromLatin1(name);
        MppFieldMapCorpusTasks byBlob;
        MppFieldMapCorpusTasks byDefault;
        ASSERT_TRUE(byBlob.load(file)) << name;
        ASSERT_TRUE(byDefault.load(file, false)) << name;
        EXPECT_EQ(byDefault.map->maxFixedDataOffset(0), 0) << name;
        EXPECT_EQ(byDefault.map->maxFixedDataOffset(1), 0) << name;
        ASSERT_EQ(byDefault.indexByUniqueId, byBlob.indexByUniqueId) << name;
        int agreeing = 0;
        for (const auto &[fieldType, item] : byDefault.map->fields()) {
            const VLMppFieldItem *fromBlob = byBlob.map->fieldItemWithID(fieldType);
            const bool samePlace = fromBlob && fromBlob->location() == item->location()
                                   && (item->location() == VLMppFieldItem::InVarData
                                           ? fromBlob->varDataKey() == item->varDataKey()
                                           : fromBlob->fixedDataBlockIndex() == item->fixedDataBlockIndex()
                                                 && fromBlob->fixedDataOffset() == item->fixedDataOffset());
            // The MPP9 and MPP12 saves keep the default layout of their version.
            if (byBlob.version != 14) {
                EXPECT_TRUE(samePlace) << name << " field type " << fieldType;
            }
            if (!samePlace)
                continue;
            ++agreeing;
            for (const auto &[uniqueId, index] : byBlob.indexByUniqueId)
                EXPECT_EQ(byDefault.value(uniqueId, fieldType), byBlob.value(uniqueId, fieldType))
                    << name << " task " << uniqueId << " field type " << fieldType;
        }
        EXPECT_GT(agreeing, 100) << name;
    }
}

// One 28-byte blob entry.
QByteArray mppFieldMapEntry(quint32 firstWord, quint16 offset, quint8 keyByte, quint32 fieldId)
{
    QByteArray entry = mppLE32(firstWord) + mppLE16(offset);
    entry += char(keyByte);
    entry += QByteArray(5, '\0') + mppLE32(fieldId) + QByteArray(12, '\0');
    return entry;
}

quint32 mppFieldMapTaskId(qint32 fieldType)
{
    return 0x0B400000u | quint32(VLMppTaskField::identifierForTaskFieldId(fieldType));
}

struct MppFieldMapPlace {
    qint32 location;
    qint32 block;
    qint32 offset;
    qint32 key;
};

MppFieldMapPlace mppFieldMapPlaceOf(const VLMppFieldMap &map, qint32 fieldType)
{
    const VLMppFieldItem *item = map.fieldItemWithID(fieldType);
    if (!item)
        return {-1, -1, -1, -1};
    return {item->location(), item->fixedDataBlockIndex(), item->fixedDataOffset(), item->varDataKey()};
}

bool operator==(const MppFieldMapPlace &a, const MppFieldMapPlace &b)
{
    return a.location == b.location && a.block == b.block && a.offset == b.offset && a.key == b.key;
}

std::ostream &operator<<(std::ostream &out, const MppFieldMapPlace &place)
{
    return out << "{location " << place.location << ", block " << place.block << ", offset " << place.offset
               << ", key " << place.key << "}";
}

TEST(MppFieldMapBlob, LocationsAndKeysOfEachVersion)
{
    // MPP9 takes the key byte; 0xFFFF means "not in fixed data".
    VLMppFieldMap9 map9;
    const QByteArray blob9 = mppFieldMapEntry(0, 0xFFFF, 0, mppFieldMapTaskId(29))
                             + mppFieldMapEntry(0, 0xFFFF, 5, mppFieldMapTaskId(30))
                             + mppFieldMapEntry(1, 0xFFFF, 5, mppFieldMapTaskId(122))
                             + mppFieldMapEntry(0, 8, 9, mppFieldMapTaskId(97));
    map9.createFieldMap(reinterpret_cast<const uchar *>(blob9.constData()), blob9.size());
    EXPECT_EQ(mppFieldMapPlaceOf(map9, 29), (MppFieldMapPlace{3, 0, 65535, 0}));
    EXPECT_EQ(mppFieldMapPlaceOf(map9, 30), (MppFieldMapPlace{1, 0, 65535, 5}));
    EXPECT_EQ(mppFieldMapPlaceOf(map9, 122), (MppFieldMapPlace{2, 0, 65535, 5}));
    EXPECT_EQ(mppFieldMapPlaceOf(map9, 97), (MppFieldMapPlace{0, 0, 8, 9}));
    EXPECT_EQ(map9.locationForField(VLMppField(0, 18, 1)), 3); // no item
    EXPECT_EQ(map9.fixedDataOffsetForField(VLMppField(0, 18, 1)), -1);
    EXPECT_EQ(map9.varDataKeyForField(VLMppField(0, 30, 1)), 5);
    EXPECT_EQ(map9.fieldFromVarDataKey(5)->fieldType(), 30);
    EXPECT_EQ(map9.fieldFromVarDataKey(9), nullptr); // a fixed-data item's key

    // MPP12 takes the field identifier as key.
    VLMppFieldMap12 map12;
    const QByteArray blob12 = mppFieldMapEntry(0, 0xFFFF, 7, 0x0B400123);
    map12.createFieldMap(reinterpret_cast<const uchar *>(blob12.constData()), blob12.size());
    const qint32 type123 = VLMppTaskField::taskFieldId(0x123);
    EXPECT_EQ(mppFieldMapPlaceOf(map12, type123), (MppFieldMapPlace{1, 0, 65535, 0x123}));

    // MPP14 substitutes the key of task field type 115, even over a first word.
    VLMppFieldMap14 map14;
    const QByteArray blob14 = mppFieldMapEntry(7, 0xFFFF, 0, 0x0B400069);
    map14.createFieldMap(reinterpret_cast<const uchar *>(blob14.constData()), blob14.size());
    EXPECT_EQ(mppFieldMapPlaceOf(map14, 115), (MppFieldMapPlace{1, 0, 65535, 16394}));
    VLMppFieldMap14 fixed14;
    const QByteArray inFixed14 = mppFieldMapEntry(0, 12, 0, 0x0B400069);
    fixed14.createFieldMap(reinterpret_cast<const uchar *>(inFixed14.constData()), inFixed14.size());
    EXPECT_EQ(mppFieldMapPlaceOf(fixed14, 115), (MppFieldMapPlace{0, 0, 12, 16394}));

    // The substitution table, by field type alone.
    const struct {
        qint32 fieldType;
        qint32 key;
    } substitutes[] = {{111, 16414}, {113, 16416}, {131, 16417}, {137, 16423}, {115, 16394}, {123, 16402},
                       {114, 16403}, {160, 16404}, {169, 16413}, {110, -1}, {124, -1}, {138, -1}, {170, -1}};
    for (const auto &c : substitutes) {
        EXPECT_EQ(map14.substituteVarDataKey(VLMppField(0, c.fieldType, 1)), c.key) << c.fieldType;
        EXPECT_EQ(map12.substituteVarDataKey(VLMppField(0, c.fieldType, 1)), -1) << c.fieldType;
    }
}

TEST(MppFieldMapBlob, BlocksRestartWhereOffsetsFall)
{
    struct Case {
        const char *name;
        std::vector<std::pair<quint32, quint16>> entries; // field id, offset
        std::vector<qint32> blocks;                        // of the known fields, in order
        qint32 max0;
        qint32 max1;
    };
    const quint32 unknownPrefix = 0x0D400000;
    const qint32 types[] = {97, 37, 49, 50, 111, 110};
    auto id = [&](int i) { return mppFieldMapTaskId(types[i]); };
    const Case cases[] = {
        {"restart", {{id(0), 0}, {id(1), 4}, {id(2), 8}, {id(3), 120}, {id(4), 0}, {id(5), 8}}, {0, 0, 0, 0, 1, 1}, 120, 8},
        {"equal offsets stay", {{id(0), 0}, {id(1), 10}, {id(2), 10}, {id(3), 4}}, {0, 0, 0, 1}, 10, 4},
        {"unknown prefix starts nothing", {{id(0), 0}, {id(1), 10}, {unknownPrefix, 2}, {id(2), 12}}, {0, 0, 0}, 12, 0},
        // A third block gives items that read nothing and raise no maximum.
        {"third block", {{id(0), 8}, {id(1), 4}, {id(2), 2}, {id(3), 6}}, {0, 1, 2, 2}, 8, 4},
    };
    for (const Case &c : cases) {
        QByteArray blob;
        for (const auto &[fieldId, offset] : c.entries)
            blob += mppFieldMapEntry(0, offset, 0, fieldId);
        VLMppFieldMap12 map;
        map.createFieldMap(reinterpret_cast<const uchar *>(blob.constData()), blob.size());
        std::vector<qint32> blocks;
        for (const auto &[fieldId, offset] : c.entries) {
            if (fieldId != unknownPrefix)
                blocks.push_back(map.fieldItemWithID(VLMppTaskField::taskFieldId(qint32(fieldId & 0xFFFF)))
                                     ->fixedDataBlockIndex());
        }
        EXPECT_EQ(blocks, c.blocks) << c.name;
        EXPECT_EQ(map.maxFixedDataOffset(0), c.max0) << c.name;
        EXPECT_EQ(map.maxFixedDataOffset(1), c.max1) << c.name;
        EXPECT_EQ(map.fields().size(), c.blocks.size()) << c.name;
    }
}

TEST(MppFieldMapBlob, DamagedBlobsGiveNoValueAndNoCrash)
{
    const QByteArray fixedBytes = mppLE32(4711) + mppLE32(815);
    const VLMppFixedDataBlock blocks[2] = {
        {reinterpret_cast<const uchar *>(fixedBytes.constData()), 8},
        {reinterpret_cast<const uchar *>(fixedBytes.constData()), 8},
    };
    // Unknown ids, a later entry of the same field, an offset past the block,
    // a third block and a part entry at the end.
    const QByteArray blob = mppFieldMapEntry(0, 0, 0, 0x0B40FFFF)      // no field for the identifier
                            + mppFieldMapEntry(0, 0, 0, 0x0A400000)    // no entity
                            + mppFieldMapEntry(0, 0, 0, mppFieldMapTaskId(97))
                            + mppFieldMapEntry(0, 4, 0, mppFieldMapTaskId(97)) // wins
                            + mppFieldMapEntry(0, 6, 0, mppFieldMapTaskId(37)) // runs past the end
                            + mppFieldMapEntry(0, 0x2000, 0, mppFieldMapTaskId(632))
                            + mppFieldMapEntry(0, 0, 0, mppFieldMapTaskId(633))      // block 1
                            + mppFieldMapEntry(0, 0, 0, 0x0B400000 | 0x0000)      // still block 1: 0 is not below 0
                            + mppFieldMapEntry(0, 4, 0, mppFieldMapTaskId(125)).left(16); // read: 16 bytes suffice
    for (int cut : {0, 3, 15, 27}) {
        const QByteArray damaged = blob + mppFieldMapEntry(0, 0, 0, mppFieldMapTaskId(1)).left(cut);
        VLMppFieldMap12 map;
        map.createFieldMap(reinterpret_cast<const uchar *>(damaged.constData()), damaged.size());
        EXPECT_EQ(map.fieldItemWithID(1), nullptr) << cut; // the part entry is skipped
        EXPECT_EQ(map.fieldItemWithID(VLMppTaskField::noFieldValue), nullptr) << cut;
        EXPECT_EQ(map.fieldItemWithID(97)->readFixedData(blocks), VLMppFieldValue::integer(815)) << cut;
        EXPECT_TRUE(map.fieldItemWithID(37)->readFixedData(blocks).isNone()) << cut;
        EXPECT_TRUE(map.fieldItemWithID(632)->readFixedData(blocks).isNone()) << cut;
        EXPECT_EQ(map.fieldItemWithID(633)->fixedDataBlockIndex(), 1) << cut;
        EXPECT_EQ(map.fieldItemWithID(633)->readFixedData(blocks), VLMppFieldValue::integer(4711)) << cut;
        EXPECT_EQ(map.fieldItemWithID(125)->fixedDataBlockIndex(), 1) << cut;
        EXPECT_EQ(map.maxFixedDataOffset(0), 0x2000) << cut;
    }
    // A block index above 1 never reads, whatever the block holds.
    const VLMppFieldItem third(std::make_shared<VLMppField>(0, 97, 18), 0, 2, 0, 0);
    EXPECT_TRUE(third.readFixedData(blocks).isNone());
    // Nothing to read from: no blob bytes, a negative length, no blocks.
    VLMppFieldMap12 empty;
    empty.createFieldMap(nullptr, 280);
    empty.createFieldMap(reinterpret_cast<const uchar *>(blob.constData()), -28);
    EXPECT_TRUE(empty.fields().empty());
    const VLMppFixedDataBlock none[2] = {};
    EXPECT_TRUE(VLMppFieldItem(std::make_shared<VLMppField>(0, 97, 18), 0, 0, 0, 0).readFixedData(none).isNone());
}

TEST(MppFieldMapBlob, PropertyStreamPicksTheBlobOrTheDefaultLayout)
{
    const QByteArray first = mppFieldMapEntry(0, 0, 0, mppFieldMapTaskId(97));
    const QByteArray second = mppFieldMapEntry(0, 0xFFFF, 0, mppFieldMapTaskId(29));
    const qint32 taskIds[] = {VLMppFieldMap::taskFieldMapIds[0], VLMppFieldMap::taskFieldMapIds[1]};
    struct Case {
        const char *name;
        std::vector<MppTestPropsItem> items;
        std::vector<qint32> present;
        std::size_t count;
    };
    const Case cases[] = {
        {"second id only", {{taskIds[1], second}}, {29}, 1},
        {"both ids", {{taskIds[1], second}, {taskIds[0], first}}, {97}, 1},
        {"blob without a whole entry", {{taskIds[0], QByteArray(10, '\0')}}, {}, 0},
        {"resource blob only", {{VLMppFieldMap::resourceFieldMapIds[0], first}}, {97, 29, 620}, 189},
    };
    for (const Case &c : cases) {
        VLMppFieldMap9 map;
        map.createTaskFieldMap(*mppTestProps(c.items));
        EXPECT_EQ(map.fields().size(), c.count) << c.name;
        for (qint32 fieldType : c.present)
            EXPECT_TRUE(map.fieldItemWithID(fieldType)) << c.name << " " << fieldType;
    }
    // The default layouts leave the maxima at 0; clear empties a map.
    VLMppFieldMap14 map;
    map.createAssignmentFieldMap(*mppTestProps({}));
    EXPECT_EQ(map.fields().size(), 332u);
    EXPECT_EQ(map.maxFixedDataOffset(0), 0);
    EXPECT_EQ(map.maxFixedDataOffset(1), 0);
    map.clear();
    EXPECT_TRUE(map.fields().empty());
    map.createResourceFieldMap(*mppTestProps({{VLMppFieldMap::resourceFieldMapIds[1], first}}));
    EXPECT_EQ(map.fields().size(), 1u);
}

const QByteArray mppFieldMapMonday8am = mppMonday8am();
const VLDateTime mppFieldMapMonday8amValue = 11265LL * 1440 + 480 - VLMppDateOriginOffsetMinutes;

VLMppFieldItem mppFieldMapItem(qint32 dataType, qint32 location, qint32 offset, qint32 key)
{
    return VLMppFieldItem(std::make_shared<VLMppField>(0, 1, dataType), location, 0, offset, key);
}

TEST(MppFieldValues, FixedDataByDataType)
{
    const QByteArray guid = QByteArray::fromHex("000102030405060708090A0B0C0D0E0F");
    const struct {
        qint32 dataType;
        QByteArray bytes;
        VLMppFieldValue expected;
    } cases[] = {
        {1, mppLE32(5), {}},
        {2, mppFieldMapMonday8am, VLMppFieldValue::date(mppFieldMapMonday8amValue)},
        {2, mppLE16(4800) + mppLE16(0), VLMppFieldValue::date(nullDate)},
        {2, mppLE16(4800) + mppLE16(0xFFFF), VLMppFieldValue::date(nullDate)},
        {3, mppDouble(12345), VLMppFieldValue::real(123.45)},
        {4, mppLE16(0), VLMppFieldValue::boolean(false)},
        {4, mppLE16(7), VLMppFieldValue::boolean(true)},
        {5, mppDouble(1), {}},
        {6, mppLE32(quint32(-15)), VLMppFieldValue::integer(-1)},
        {6, mppLE32(4800), VLMppFieldValue::integer(480)},
        {7, mppDouble(25000), VLMppFieldValue::real(2.5)},
        {8, mppLE16(0xFFFE), VLMppFieldValue::integer(65534)},
        {9, mppLE16(0xFFFE), VLMppFieldValue::integer(65534)},
        {10, mppLE16(3), VLMppFieldValue::integer(3)},
        {11, mppDouble(3.5), VLMppFieldValue::real(3.5)},
        {12, mppLE16(3), VLMppFieldValue::integer(400)},
        {13, mppLE32(5), {}},
        {14, mppLE16(2), VLMppFieldValue::integer(2)},
        {15, mppLE16(2), VLMppFieldValue::integer(2)},
        {16, mppLE16(2), VLMppFieldValue::integer(2)},
        {17, mppDouble(8000), VLMppFieldValue::real(8.0)},
        {18, mppLE32(quint32(-7)), VLMppFieldValue::integer(-7)},
        {19, mppLE32(5), {}},
        {20, mppLE16(4), VLMppFieldValue::integer(4)},
        {21, mppLE32(5), {}},
        {22, mppLE16(25), VLMppFieldValue::integer(2)},
        {23, QByteArray(1, char(0xAB)), VLMppFieldValue::integer(171)},
        {24, mppLE16(9), VLMppFieldValue::integer(9)},
        {25, guid, VLMppFieldValue::text(QStringLiteral("00010203-0405-0607-0809-0A0B0C0D0E0F"))},
        {26, mppLE16(0xFFFF), VLMppFieldValue::integer(65535)},
        {0, mppLE32(5), {}},
        {27, mppLE32(5), {}},
        {-1, mppLE32(5), {}},
    };
    for (const auto &c : cases) {
        // The value at offset 2 of block 1, whole and then one byte short.
        const QByteArray whole = QByteArray(2, 'x') + c.bytes;
        const QByteArray cut = whole.left(whole.size() - 1);
        const VLMppFieldItem item(std::make_shared<VLMppField>(0, 1, c.dataType), 0, 1, 2, 0);
        const VLMppFixedDataBlock blocks[2] = {{}, {reinterpret_cast<const uchar *>(whole.constData()), qint32(whole.size())}};
        const VLMppFixedDataBlock cutBlocks[2] = {{}, {reinterpret_cast<const uchar *>(cut.constData()), qint32(cut.size())}};
        EXPECT_EQ(item.readFixedData(blocks), c.expected) << "data type " << c.dataType;
        EXPECT_EQ(item.readDataWithId(1, blocks, nullptr), c.expected) << "data type " << c.dataType;
        EXPECT_TRUE(item.readFixedData(cutBlocks).isNone()) << "data type " << c.dataType;
    }
}

// Var data of the entity with unique id 1: one value per key.
struct MppFieldMapVarData {
    std::unique_ptr<VLMppVarData> data;

    explicit MppFieldMapVarData(const std::vector<std::pair<quint16, QByteArray>> &values)
    {
        QByteArray meta = mppLE32(VLMppMetaMagic) + mppLE32(1) + mppLE32(quint32(values.size()))
                          + mppLE32(2) + mppLE32(3) + mppLE32(4096);
        QByteArray var2;
        for (const auto &[key, bytes] : values) {
            meta += mppLE32(1) + mppLE32(quint32(var2.size())) + mppLE16(key) + mppLE16(0);
            var2 += mppLE32(quint32(bytes.size())) + bytes;
        }
        data = std::make_unique<VLMppVarData>(std::make_shared<VLMppVarMeta12>(VLOleStream::fromBytes(meta)),
                                              VLOleStream::fromBytes(var2));
    }
};

TEST(MppFieldValues, VarDataByDataType)
{
    QByteArray longText = mppText(QStringLiteral("12 days"));
    longText += QByteArray(512 - longText.size(), 'z');
    const QByteArray guid = QByteArray::fromHex("000102030405060708090A0B0C0D0E0F");
    const struct {
        qint32 dataType;
        QByteArray bytes; // null: no value under the key
        VLMppFieldValue expected;
    } cases[] = {
        {1, mppText(QStringLiteral("Name")), VLMppFieldValue::text(QStringLiteral("Name"))},
        {1, mppLE16(0x0812) + mppText(QStringLiteral("x")), VLMppFieldValue::text(QString(QChar(0x0812)) + QStringLiteral("x"))},
        {1, QByteArray(), VLMppFieldValue::text(QString())},
        {2, mppFieldMapMonday8am + QByteArray(507, '\0'), VLMppFieldValue::date(mppFieldMapMonday8amValue)},
        {2, longText, VLMppFieldValue::text(QStringLiteral("12 days"))},
        {2, mppLE16(4800), VLMppFieldValue::date(nullDate)},
        {2, QByteArray(), VLMppFieldValue::date(nullDate)},
        {3, mppDouble(12345), VLMppFieldValue::real(123.45)},
        {3, QByteArray(), VLMppFieldValue::real(0.0)},
        {4, mppLE16(1), VLMppFieldValue::boolean(true)},
        {4, QByteArray(), VLMppFieldValue::boolean(false)},
        {5, mppDouble(2.5), VLMppFieldValue::real(2.5)},
        {5, QByteArray(), VLMppFieldValue::real(0.0)},
        {6, mppLE32(4800) + QByteArray(507, '\0'), VLMppFieldValue::integer(480)},
        {6, longText, VLMppFieldValue::text(QStringLiteral("12 days"))},
        {6, mppLE16(4800) + QByteArray(1, '\0'), {}},
        {6, QByteArray(), {}},
        {7, mppDouble(1), {}},
        {8, mppLE16(1), {}},
        {9, mppLE16(42), VLMppFieldValue::integer(42)},
        {9, QByteArray(), VLMppFieldValue::integer(0)},
        {11, mppDouble(1), {}},
        {12, mppLE16(1), {}},
        {16, mppLE16(42), VLMppFieldValue::integer(42)},
        {17, mppDouble(8000), VLMppFieldValue::real(8.0)},
        {17, QByteArray(), VLMppFieldValue::real(0.0)},
        {18, mppLE32(quint32(-7)), VLMppFieldValue::integer(-7)},
        {18, QByteArray(), VLMppFieldValue::integer(0)},
        {19, QByteArray("abc\0", 4), VLMppFieldValue::text(QStringLiteral("abc"))},
        {19, QByteArray(), VLMppFieldValue::text(QString())},
        {20, mppLE16(42), VLMppFieldValue::integer(42)},
        {21, mppLE32(1), {}},
        {22, mppLE16(25), VLMppFieldValue::integer(2)},
        {22, QByteArray(), VLMppFieldValue::integer(0)},
        {23, QByteArray(1, char(0xAB)), VLMppFieldValue::integer(171)},
        {23, QByteArray(), VLMppFieldValue::integer(0)},
        {24, mppLE16(42), VLMppFieldValue::integer(42)},
        {25, guid + QByteArray(4, 'x'), VLMppFieldValue::text(QStringLiteral("00010203-0405-0607-0809-0A0B0C0D0E0F"))},
        {25, guid.left(15), {}},
        {25, QByteArray(), {}},
        {26, mppLE16(5), VLMppFieldValue::integer(4)},
        {26, QByteArray(), VLMppFieldValue::integer(-1)},
        {0, mppLE32(1), {}},
        {27, mppLE32(1), {}},
    };
    std::vector<std::pair<quint16, QByteArray>> values;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!cases[i].bytes.isNull())
            values.emplace_back(quint16(100 + i), cases[i].bytes);
    }
    const MppFieldMapVarData var(values);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        const VLMppFieldItem item = mppFieldMapItem(c.dataType, VLMppFieldItem::InVarData, 65535, qint32(100 + i));
        EXPECT_EQ(item.readVarData(var.data.get(), 1), c.expected) << "case " << i << " data type " << c.dataType;
        EXPECT_EQ(item.readDataWithId(1, nullptr, var.data.get()), c.expected) << "case " << i;
        // Locations outside fixed and var data read nothing.
        for (qint32 location : {2, 3, -1})
            EXPECT_TRUE(mppFieldMapItem(c.dataType, location, 0, qint32(100 + i))
                            .readDataWithId(1, nullptr, var.data.get())
                            .isNone());
    }
    // The item of a field map hands its key to the var data's raw lookup.
    int size = 77;
    const VLMppFieldItem item = mppFieldMapItem(25, VLMppFieldItem::InVarData, 65535, 137);
    EXPECT_TRUE(var.data->byteArrayValueWithId(1, &item, &size));
    EXPECT_EQ(size, 20);
    size = 77;
    EXPECT_FALSE(var.data->byteArrayValueWithId(1, static_cast<const VLMppFieldItem *>(nullptr), &size));
    EXPECT_EQ(size, 77);
}

TEST(MppFieldValues, ValueListReferences)
{
    VLMppReader reader(nullptr, nullptr);
    auto entry = [&](qint32 uniqueId, QByteArray value) {
        auto item = std::make_unique<VLMppCustomFieldItem>(uniqueId);
        item->setValue(std::move(value));
        reader.customFields()[uniqueId] = std::move(item);
    };
    entry(70, mppText(QStringLiteral("Red")));
    entry(71, mppFieldMapMonday8am);
    entry(72, mppDouble(42.5));
    entry(73, mppLE16(1)); // too short for a date or a number
    entry(74, QByteArray());      // no value bytes
    auto reference = [](qint32 uniqueId) { return mppLE16(0x0712) + mppLE32(quint32(uniqueId)); };
    const struct {
        qint32 dataType;
        QByteArray bytes;
        VLMppFieldValue expected;
    } cases[] = {
        {1, reference(70), VLMppFieldValue::text(QStringLiteral("Red"))},
        {2, reference(71), VLMppFieldValue::date(mppFieldMapMonday8amValue)},
        {5, reference(72), VLMppFieldValue::real(42.5)},
        {1, mppLE16(0x07FF) + mppLE32(70), VLMppFieldValue::text(QStringLiteral("Red"))},
        {1, reference(99), {}},
        {2, reference(99), VLMppFieldValue::date(nullDate)},
        {5, reference(99), {}},
        {2, reference(73), VLMppFieldValue::date(nullDate)},
        {5, reference(73), {}},
        {1, reference(74), {}},
        {1, reference(70).left(5), {}}, // too short to hold the unique id
        {2, reference(71).left(4), VLMppFieldValue::date(nullDate)},
    };
    std::vector<std::pair<quint16, QByteArray>> values;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        values.emplace_back(quint16(200 + i), cases[i].bytes);
    const MppFieldMapVarData var(values);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const VLMppFieldItem item =
            mppFieldMapItem(cases[i].dataType, VLMppFieldItem::InVarData, 65535, qint32(200 + i));
        EXPECT_EQ(item.readVarData(var.data.get(), 1), cases[i].expected) << "case " << i;
    }
}

TEST(MppFieldValues, ConversionsForTheReaders)
{
    EXPECT_EQ(VLMppFieldValue().toInt(), 0);
    EXPECT_EQ(VLMppFieldValue().toDate(), nullDate);
    EXPECT_TRUE(VLMppFieldValue().toString().isNull());
    EXPECT_EQ(VLMppFieldValue::real(2.9).toInt(), 2);
    EXPECT_EQ(VLMppFieldValue::integer(-3).toDouble(), -3.0);
    EXPECT_EQ(VLMppFieldValue::text(QStringLiteral("  -12 days")).toInt(), -12);
    EXPECT_EQ(VLMppFieldValue::text(QStringLiteral("+7")).toInt(), 7);
    EXPECT_EQ(VLMppFieldValue::text(QStringLiteral("days")).toInt(), 0);
    EXPECT_EQ(VLMppFieldValue::date(1234).toDate(), 1234);
    EXPECT_TRUE(VLMppFieldValue::boolean(true).toBool());
    EXPECT_EQ(VLMppFieldValue::integer(5).toString(), QStringLiteral("5"));
}

// One default layout with what its version states about it.
struct MppFieldMapLayoutCase {
    const char *name;
    std::span<const VLMppDefaultFieldRow> rows;
    std::vector<std::unique_ptr<VLMppFieldItem>> (VLMppFieldMap::*items)() const;
    const VLMppFieldMap *map;
    qint32 (*dataType)(qint32);
    qint32 (*identifier)(qint32);
    std::size_t fixedCount;
    std::size_t varCount;
    std::map<qint32, qint32> keyExceptions; // field type → key where it is not the identifier
};

TEST(MppFieldMapLayouts, DefaultLayoutsAgreeWithTheFieldTables)
{
    const VLMppFieldMap9 map9;
    const VLMppFieldMap12 map12;
    const VLMppFieldMap14 map14;
    using L = VLMppDefaultFieldLayouts;
    using M = VLMppFieldMap;
    const MppFieldMapLayoutCase cases[] = {
        {"task9", L::taskLayout9(), &M::defaultTaskData, &map9, VLMppField::dataTypeForTaskField,
         VLMppTaskField::identifierForTaskFieldId, 53, 136, {}},
        {"resource9", L::resourceLayout9(), &M::defaultResourceData, &map9, VLMppField::dataTypeForResourceField,
         VLMppResourceField::identifierForResourceFieldId, 28, 159, {}},
        {"assignment9", L::assignmentLayout9(), &M::defaultAssignmentData, &map9,
         VLMppField::dataTypeForAssignmentField, VLMppAssignmentField::identifierForAssignmentFieldId, 22, 148, {}},
        {"task12", L::taskLayout12(), &M::defaultTaskData, &map12, VLMppField::dataTypeForTaskField,
         VLMppTaskField::identifierForTaskFieldId, 56, 542, {{105, 15}}},
        {"resource12", L::resourceLayout12(), &M::defaultResourceData, &map12, VLMppField::dataTypeForResourceField,
         VLMppResourceField::identifierForResourceFieldId, 30, 327, {{38, 20}, {11, 27}, {37, 0}}},
        {"assignment12", L::assignmentLayout12(), &M::defaultAssignmentData, &map12,
         VLMppField::dataTypeForAssignmentField, VLMppAssignmentField::identifierForAssignmentFieldId, 25, 307, {}},
        {"task14", L::taskLayout14(), &M::defaultTaskData, &map14, VLMppField::dataTypeForTaskField,
         VLMppTaskField14::identifierForTaskFieldId, 50, 586, {{105, 15}, {598, 29}, {599, 36}, {600, 35}}},
        {"resource14", L::resourceLayout14(), &M::defaultResourceData, &map14, VLMppField::dataTypeForResourceField,
         VLMppResourceField14::identifierForResourceFieldId, 30, 326, {{38, 20}, {11, 27}, {37, 0}}},
        {"assignment14", L::assignmentLayout14(), &M::defaultAssignmentData, &map14,
         VLMppField::dataTypeForAssignmentField, VLMppAssignmentField14::identifierForAssignmentFieldId, 21, 311, {}},
    };
    for (const MppFieldMapLayoutCase &c : cases) {
        const bool version9 = std::string(c.name).ends_with('9');
        std::size_t fixedCount = 0;
        std::map<std::pair<qint32, qint32>, const VLMppDefaultFieldRow *> byOffset; // (block, offset)
        for (const VLMppDefaultFieldRow &row : c.rows) {
            const std::string where = std::string(c.name) + " field type " + std::to_string(row.fieldType);
            if (row.location == 0) {
                ++fixedCount;
                EXPECT_EQ(row.dataType, c.dataType(row.fieldType)) << where;
                byOffset[{row.block, row.offset}] = &row;
            } else {
                EXPECT_EQ(row.location, 1) << where;
                EXPECT_EQ(row.offset, 65535) << where;
            }
            const auto exception = c.keyExceptions.find(row.fieldType);
            if (version9) {
                EXPECT_TRUE(row.location == 1 || (row.key == 0 && row.block == 0)) << where;
            } else if (exception != c.keyExceptions.end()) {
                EXPECT_EQ(row.key, exception->second) << where;
            } else {
                EXPECT_EQ(row.key, c.identifier(row.fieldType)) << where;
            }
        }
        EXPECT_EQ(fixedCount, c.fixedCount) << c.name;
        EXPECT_EQ(c.rows.size() - fixedCount, c.varCount) << c.name;
        // Fixed-data fields do not overlap, but for the 8 bytes of assignment
        // field type 27, which the fields at 30 and 34 share.
        const bool assignments = std::string(c.name).starts_with("assignment");
        const VLMppDefaultFieldRow *previous = nullptr;
        for (const auto &[place, row] : byOffset) {
            if (previous && previous->block == row->block && !(assignments && previous->fieldType == 27)) {
                EXPECT_LE(previous->offset + VLMppFieldItem::fixedDataWidth(previous->dataType), row->offset)
                    << c.name << " field types " << previous->fieldType << " and " << row->fieldType;
            }
            previous = row;
        }
        // The items the map makes: one per field type, fields of the version's classes.
        const auto items = (c.map->*c.items)();
        ASSERT_EQ(items.size(), c.rows.size()) << c.name;
        std::set<qint32> fieldTypes;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const VLMppDefaultFieldRow &row = c.rows[i];
            const VLMppFieldItem &item = *items[i];
            fieldTypes.insert(item.field().fieldType());
            EXPECT_EQ(item.field().fieldType(), row.fieldType) << c.name;
            EXPECT_EQ(item.field().fieldId(), c.identifier(row.fieldType)) << c.name << " " << row.fieldType;
            EXPECT_EQ(item.field().dataType(), c.dataType(row.fieldType)) << c.name << " " << row.fieldType;
            EXPECT_EQ(item.location(), row.location);
            EXPECT_EQ(item.fixedDataBlockIndex(), row.block);
            EXPECT_EQ(item.fixedDataOffset(), row.offset);
            EXPECT_EQ(item.varDataKey(), row.key);
        }
        EXPECT_EQ(fieldTypes.size(), items.size()) << c.name;
    }
}

TEST(MppFieldMapLayouts, PlacesOfTheDefaultLayouts)
{
    const std::unique_ptr<VLMppProps> noBlobs = mppTestProps({});
    VLMppFieldMap9 task9;
    VLMppFieldMap12 task12;
    VLMppFieldMap14 task14;
    VLMppFieldMap12 resource12;
    VLMppFieldMap12 assignment12;
    VLMppFieldMap14 assignment14;
    task9.createTaskFieldMap(*noBlobs);
    task12.createTaskFieldMap(*noBlobs);
    task14.createTaskFieldMap(*noBlobs);
    resource12.createResourceFieldMap(*noBlobs);
    assignment12.createAssignmentFieldMap(*noBlobs);
    assignment14.createAssignmentFieldMap(*noBlobs);
    const struct {
        const char *name;
        const VLMppFieldMap &map;
        qint32 fieldType;
        MppFieldMapPlace place;
    } cases[] = {
        {"task9", task9, 97, {0, 0, 0, 0}},
        {"task9", task9, 29, {1, 0, 65535, 11}},
        {"task9", task9, 18, {-1, -1, -1, -1}},
        {"task12", task12, 478, {0, 1, 0, 1143}},
        {"task12", task12, 914, {0, 1, 46, 1250}},
        {"task12", task12, 97, {0, 0, 0, 86}},
        {"task12", task12, 105, {1, 0, 65535, 15}},
        {"resource12", resource12, 38, {1, 0, 65535, 20}},
        {"task14", task14, 0, {0, 1, 50, VLMppTaskField14::identifierForTaskFieldId(0)}},
        {"task14", task14, 2, {1, 0, 65535, 179}},
        {"task14", task14, 115, {1, 0, 65535, 105}},
        {"assignment12", assignment12, 14, {0, 0, 24, VLMppAssignmentField::identifierForAssignmentFieldId(14)}},
        {"assignment14", assignment14, 29, {0, 0, 24, VLMppAssignmentField14::identifierForAssignmentFieldId(29)}},
        {"assignment14", assignment14, 14, {-1, -1, -1, -1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mppFieldMapPlaceOf(c.map, c.fieldType), c.place) << c.name << " field type " << c.fieldType;

    // Every MPP9 field keeps its place in MPP12; only the keys differ.
    for (const auto &[layout9, layout12] :
         {std::pair(VLMppDefaultFieldLayouts::taskLayout9(), VLMppDefaultFieldLayouts::taskLayout12()),
          std::pair(VLMppDefaultFieldLayouts::resourceLayout9(), VLMppDefaultFieldLayouts::resourceLayout12()),
          std::pair(VLMppDefaultFieldLayouts::assignmentLayout9(), VLMppDefaultFieldLayouts::assignmentLayout12())}) {
        std::map<qint32, const VLMppDefaultFieldRow *> rows12;
        for (const VLMppDefaultFieldRow &row : layout12)
            rows12[row.fieldType] = &row;
        for (const VLMppDefaultFieldRow &row : layout9) {
            ASSERT_TRUE(rows12.count(row.fieldType)) << row.fieldType;
            EXPECT_EQ(rows12[row.fieldType]->location, row.location) << row.fieldType;
            if (row.location == 0) {
                EXPECT_EQ(rows12[row.fieldType]->block, 0) << row.fieldType;
            }
            EXPECT_EQ(rows12[row.fieldType]->offset, row.offset) << row.fieldType;
        }
    }

    // A task without a Fixed2Data item reads nothing in block 1.
    QByteArray fixed(300, '\x01');
    const VLMppFixedDataBlock onlyBlock0[2] = {{reinterpret_cast<const uchar *>(fixed.constData()), 300}, {}};
    const VLMppFixedDataBlock bothBlocks[2] = {onlyBlock0[0], onlyBlock0[0]};
    for (const auto &[fieldType, item] : task12.fields()) {
        if (item->location() == VLMppFieldItem::InFixedData && item->fixedDataBlockIndex() == 1) {
            EXPECT_TRUE(item->readDataWithId(1, onlyBlock0, nullptr).isNone()) << fieldType;
            EXPECT_FALSE(item->readDataWithId(1, bothBlocks, nullptr).isNone()) << fieldType;
        }
    }
}

// The MPP9 and MPP12 saves of the corpus carry blobs that place every field
// of the default layouts where the layouts do, for all three entity kinds:
// among them the unique id of a resource at offset 0 and its ID at 4.
TEST(MppFieldMapCorpus, BlobsOfMpp9AndMpp12FilesHoldTheDefaultLayouts)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList files = QDir(QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp"))
                                  .entryList({QStringLiteral("*-mpp9.mpp"), QStringLiteral("*-mpp12.mpp")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const bool version12 = file.endsWith(QStringLiteral("mpp12.mpp"));
        const auto ole = VLOleFile::open(QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/") + file);
        ASSERT_TRUE(ole) << qPrintable(file);
        std::unique_ptr<VLOleStream> stream;
        ASSERT_EQ(openOleStream(&stream, ole.get(), version12 ? "/   112" : "/   19", "Props", "r"), 0);
        const VLMppProps12 props(std::move(stream));
        const std::unique_ptr<VLMppProps> noBlobs = mppTestProps({});
        using Create = void (VLMppFieldMap::*)(const VLMppProps &);
        for (Create create : {&VLMppFieldMap::createTaskFieldMap, &VLMppFieldMap::createResourceFieldMap,
                              &VLMppFieldMap::createAssignmentFieldMap}) {
            std::unique_ptr<VLMppFieldMap> fromBlob;
            std::unique_ptr<VLMppFieldMap> byDefault;
            if (version12) {
                fromBlob = std::make_unique<VLMppFieldMap12>();
                byDefault = std::make_unique<VLMppFieldMap12>();
            } else {
                fromBlob = std::make_unique<VLMppFieldMap9>();
                byDefault = std::make_unique<VLMppFieldMap9>();
            }
            (fromBlob.get()->*create)(props);
            (byDefault.get()->*create)(*noBlobs);
            EXPECT_GT(fromBlob->maxFixedDataOffset(0), 0) << qPrintable(file);
            for (const auto &[fieldType, item] : byDefault->fields()) {
                const MppFieldMapPlace place = mppFieldMapPlaceOf(*fromBlob, fieldType);
                EXPECT_EQ(place.location, item->location()) << qPrintable(file) << " field type " << fieldType;
                if (item->location() == VLMppFieldItem::InFixedData) {
                    EXPECT_EQ(place.block, item->fixedDataBlockIndex()) << qPrintable(file) << " " << fieldType;
                    EXPECT_EQ(place.offset, item->fixedDataOffset()) << qPrintable(file) << " " << fieldType;
                } else {
                    EXPECT_EQ(place.key, item->varDataKey()) << qPrintable(file) << " " << fieldType;
                }
            }
        }
    }
}

// Blobs and records of random bytes: every entry is read or skipped, and
// every item reads within its block or gives nothing.
TEST(MppFieldMapBlob, RandomBlobsAndRecordsReadSafely)
{
    QRandomGenerator random(20141103);
    auto randomBytes = [&](int size) {
        QByteArray bytes(size, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    };
    const MppFieldMapVarData var({{11, randomBytes(3)}, {29, randomBytes(40)}, {105, randomBytes(512)}});
    for (int round = 0; round < 200; ++round) {
        // Entries with known prefixes and small offsets, so that items arise.
        QByteArray blob = randomBytes(int(random.bounded(30 * 28)));
        for (int at = 0; at + 16 <= blob.size(); at += 28) {
            const quint32 prefixes[] = {0x0B40, 0x0C40, 0x0F40, 0x0D40};
            const quint32 id = (prefixes[random.bounded(4)] << 16) | random.bounded(1400);
            qToLittleEndian(id, blob.data() + at + 12);
            if (random.bounded(2))
                qToLittleEndian(quint16(random.bounded(300)), blob.data() + at + 4);
        }
        const QByteArray block0 = randomBytes(int(random.bounded(300)));
        const QByteArray block1 = randomBytes(int(random.bounded(100)));
        const VLMppFixedDataBlock blocks[2] = {
            {reinterpret_cast<const uchar *>(block0.constData()), qint32(block0.size())},
            {reinterpret_cast<const uchar *>(block1.constData()), qint32(block1.size())},
        };
        VLMppFieldMap9 map9;
        VLMppFieldMap12 map12;
        VLMppFieldMap14 map14;
        for (VLMppFieldMap *map : std::initializer_list<VLMppFieldMap *>{&map9, &map12, &map14}) {
            map->createFieldMap(reinterpret_cast<const uchar *>(blob.constData()), blob.size());
            EXPECT_LE(map->fields().size(), std::size_t(blob.size() / 28 + 1));
            for (const auto &[fieldType, item] : map->fields()) {
                const VLMppFieldValue value = item->readDataWithId(1, blocks, var.data.get());
                if (item->location() == VLMppFieldItem::InFixedData && !value.isNone()) {
                    const qint32 length = blocks[item->fixedDataBlockIndex()].length;
                    EXPECT_LE(item->fixedDataOffset() + VLMppFieldItem::fixedDataWidth(item->field().dataType()), length);
                }
            }
        }
    }
}

} // namespace
