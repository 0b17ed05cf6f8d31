// MPP field maps: the field-map blobs of the project property stream, the
// default layouts of MPP9, MPP12 and MPP14, and field values decoded by data
// type from fixed and var data, on built blobs and on the corpus files.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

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
#include "VLTask.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray mppFieldMapLE16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray mppFieldMapLE32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray mppFieldMapDouble(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray mppFieldMapText(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes += mppFieldMapLE16(c.unicode());
    return bytes + mppFieldMapLE16(0);
}

// A property stream of the layout of MPP9 to MPP14: a 16-byte header whose
// count sits at offset 12, then per item a 12-byte head (size at 0, type id
// at 4) and the data, padded to an even length.
std::unique_ptr<VLMppProps> mppFieldMapProps(const std::vector<std::pair<qint32, QByteArray>> &items)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(quint32(items.size()), bytes.data() + 12);
    for (const auto &[typeId, data] : items) {
        QByteArray head(12, '\0');
        qToLittleEndian(quint32(data.size()), head.data());
        qToLittleEndian(quint32(typeId), head.data() + 4);
        bytes += head + data;
        if (data.size() % 2 != 0)
            bytes += '\0';
    }
    return std::make_unique<VLMppProps14>(VLOleStream::fromBytes(bytes));
}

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
            std::vector<std::pair<qint32, QByteArray>> kept;
            for (const VLMppPropsItem &item : props->items()) {
                if (item.typeId != VLMppFieldMap::taskFieldMapIds[0] && item.typeId != VLMppFieldMap::taskFieldMapIds[1])
                    kept.emplace_back(item.typeId, item.data.left(item.size));
            }
            props = mppFieldMapProps(kept);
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
        ASSERT_TRUE(plan->loadXMLFile(xml.readAll(), &error)) << qPrintable(twin);
        ASSERT_FALSE(tasks.indexByUniqueId.empty()) << name;
        for (const auto &[uniqueId, index] : tasks.indexByUniqueId) {
            const VLTask *task = plan->taskWithUID(quint64(uniqueId));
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
            if (byBlob.version != 14)
                EXPECT_TRUE(samePlace) << name << " field type " << fieldType;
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

} // namespace
