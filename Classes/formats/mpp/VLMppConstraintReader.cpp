#include "VLMppConstraintReader.h"

#include "VLLink.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppUtility.h"
#include "VLMppVersionReader.h"
#include "VLOleFile.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QHash>

namespace
{

constexpr int MppConstraintMetaItemSize = 10;
constexpr int MppConstraintRecordSize = 20;
// The application name whose MPP14 files keep the lag before its format.
const QString MppConstraintProject14Writer = QStringLiteral("Microsoft.Project 14.0");

} // namespace

VLMppConstraintReader::VLMppConstraintReader(VLMppVersionReader &reader, VLMppCalendarFormat version)
    : m_reader(reader)
    , m_version(version)
{
}

void VLMppConstraintReader::processConstraintData()
{
    const QByteArray folder = QByteArray(m_reader.layout().topFolder) + "/TBkndCons";
    const VLMppFixedMeta fixedMeta(m_reader.oleStreamWithPath(folder.constData(), "FixedMeta"), MppConstraintMetaItemSize);
    const std::unique_ptr<VLMppFixedData> fixedData = VLMppFixedData::withItemSize(
        fixedMeta, m_reader.oleStreamWithPath(folder.constData(), "FixedData"), MppConstraintRecordSize);
    // Other writers of MPP14 files keep the lag at 14 and its format at 18.
    const bool lagFirst
        = m_version == VLMppCalendarFormat::Mpp14 && m_reader.applicationName() != MppConstraintProject14Writer;

    // Each data item lies at its meta item's offset; the first item of an
    // offset is the one found by it.
    const int count = std::min(fixedMeta.itemCount(), fixedData->itemCount());
    QHash<qint32, int> indexByOffset;
    indexByOffset.reserve(count);
    for (int index = 0; index < count; ++index) {
        int metaSize = 0;
        const uchar *meta = fixedMeta.byteArrayValueAtIndex(index, &metaSize);
        int size = 0;
        if (!meta || metaSize < 8 || !fixedData->byteArrayValueAtIndex(index, &size) || size <= 0)
            continue;
        const qint32 offset = getInt(meta, 4);
        if (!indexByOffset.contains(offset))
            indexByOffset.insert(offset, index);
    }

    VLProject *project = m_reader.project();
    QHash<quint64, VLTask *> tasks;
    tasks.reserve(project->tasks().size());
    for (const auto &task : project->tasks())
        if (!tasks.contains(task->uid()))
            tasks.insert(task->uid(), task.get());

    qint64 last = -1;
    for (int index = 0; index < fixedData->itemCount(); ++index) {
        int metaSize = 0;
        const uchar *meta = fixedMeta.byteArrayValueAtIndex(index, &metaSize);
        if (!meta || metaSize < 8 || getShort(meta, 0) != 0)
            continue;
        const int dataIndex = indexByOffset.value(getInt(meta, 4), -1);
        int size = 0;
        const uchar *record = dataIndex >= 0 ? fixedData->byteArrayValueAtIndex(dataIndex, &size) : nullptr;
        // A record cut short by the stream's end holds no whole link.
        if (!record || size < MppConstraintRecordSize)
            continue;
        const qint32 recordId = getInt(record, 0);
        if (recordId <= last)
            continue;
        last = recordId;
        const qint32 predecessorId = getInt(record, 4);
        const qint32 successorId = getInt(record, 8);
        // Unique id 0 is the project's own summary row, which no link reaches.
        if (predecessorId == successorId || predecessorId <= 0 || successorId <= 0)
            continue;
        VLTask *predecessor = tasks.value(quint64(predecessorId));
        VLTask *successor = tasks.value(quint64(successorId));
        if (!predecessor || !successor)
            continue;
        const auto link = project->createLinkWithPredecessor(predecessor, successor);
        link->setType(VLLinkType(getShort(record, 12)));
        if (lagFirst) {
            link->setLag(getInt(record, 14) / 10);
            link->setLagFormat(VLDurationFormat(getShort(record, 18)));
        } else {
            link->setLagFormat(VLDurationFormat(getShort(record, 14)));
            link->setLag(getInt(record, 16) / 10);
        }
    }
}
