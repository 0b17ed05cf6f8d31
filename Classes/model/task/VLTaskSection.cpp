#include "VLTaskSection.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLCommons.h"
#include "VLEntryCoding.h"
#include "VLRecordPool.h"
#include "VLTask.h"

#include <QtCore/QDateTime>

std::shared_ptr<VLTaskSection> VLTaskSection::copy() const
{
    auto section = VLMakePooled<VLTaskSection>(m_task);
    section->m_offset = m_offset;
    section->m_duration = m_duration;
    section->m_actualDuration = m_actualDuration;
    section->m_start = m_start;
    section->m_finish = m_finish;
    section->m_completeThrough = m_completeThrough;
    section->m_isSplit = m_isSplit;
    section->m_tooltipTag = m_tooltipTag;
    return section;
}

int VLTaskSection::compare(const VLTaskSection &other) const
{
    return compareIntegers(m_offset, other.m_offset);
}

int VLTaskSection::compareStart(const VLTaskSection &other) const
{
    return compareIntegers(m_start, other.m_start);
}

bool VLTaskSection::intersectsWithSection(const VLTaskSection &other) const
{
    return other.m_finish >= m_start && m_finish >= other.m_start;
}

QString VLTaskSection::description() const
{
    const auto dateText = [](VLDateTime date) {
        return date == nullDate ? QStringLiteral("(null)") : dateFromVLDateTime(date).toString(Qt::ISODate);
    };
    return QStringLiteral("Offset: %1").arg(m_offset) + QStringLiteral(" Duration: %1").arg(m_duration)
        + QStringLiteral(" ActualDuration: %1").arg(m_actualDuration)
        + QStringLiteral(" Start: %1").arg(dateText(m_start)) + QStringLiteral(" Finish: %1").arg(dateText(m_finish))
        + QStringLiteral(" Complete Through: %1").arg(dateText(m_completeThrough))
        + QStringLiteral(" IsSplit: %1").arg(m_isSplit ? QStringLiteral("YES") : QStringLiteral("NO"));
}

QVariantMap VLTaskSection::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    if (m_task)
        dictionary.insert(VLTaskSectionTaskKey, m_task->guid());
    dictionary.insert(VLTaskSectionOffsetKey, m_offset);
    dictionary.insert(VLTaskSectionDurationKey, m_duration);
    dictionary.insert(VLTaskSectionActualDurationKey, m_actualDuration);
    dictionary.insert(VLTaskSectionStartKey, m_start);
    dictionary.insert(VLTaskSectionFinishKey, m_finish);
    dictionary.insert(VLTaskSectionCompleteThroughKey, m_completeThrough);
    dictionary.insert(VLTaskSectionSplitKey, m_isSplit);
    return dictionary;
}

void VLTaskSection::loadDictionaryRepresentation(const QVariantMap &dictionary)
{
    const auto load = [&dictionary](const QString &key, qint64 *field) {
        if (dictionary.contains(key))
            *field = dictionary.value(key).toLongLong();
    };
    load(VLTaskSectionOffsetKey, &m_offset);
    load(VLTaskSectionDurationKey, &m_duration);
    load(VLTaskSectionActualDurationKey, &m_actualDuration);
    load(VLTaskSectionStartKey, &m_start);
    load(VLTaskSectionFinishKey, &m_finish);
    load(VLTaskSectionCompleteThroughKey, &m_completeThrough);
    m_offset = std::max<qint64>(m_offset, 0);
    m_duration = std::max<qint64>(m_duration, 0);
    m_actualDuration = std::max<qint64>(m_actualDuration, 0);
    if (dictionary.contains(VLTaskSectionSplitKey))
        m_isSplit = dictionary.value(VLTaskSectionSplitKey).toBool();
}

void VLTaskSection::encodeWithCoder(VLArchiveEncoder &coder) const
{
    if (m_task)
        coder.encodeConditionalObject(
            VLTaskSectionTaskKey, std::dynamic_pointer_cast<VLCoding>(m_task->weak_from_this().lock()));
    coder.encodeInteger(VLTaskSectionOffsetKey, m_offset);
    coder.encodeInteger(VLTaskSectionDurationKey, m_duration);
    coder.encodeInteger(VLTaskSectionActualDurationKey, m_actualDuration);
    coder.encodeInt64(VLTaskSectionStartKey, m_start);
    coder.encodeInt64(VLTaskSectionFinishKey, m_finish);
    coder.encodeInt64(VLTaskSectionCompleteThroughKey, m_completeThrough);
    coder.encodeBool(VLTaskSectionSplitKey, m_isSplit);
}

void VLTaskSection::initWithCoder(VLArchiveDecoder &coder)
{
    m_task = coder.decodeObject<VLTask>(VLTaskSectionTaskKey).get();
    // Read as 32-bit integers, as the file format has them; a negative value
    // from a damaged file counts as 0.
    m_offset = std::max<qint64>(coder.decodeInt32(VLTaskSectionOffsetKey), 0);
    m_duration = std::max<qint64>(coder.decodeInt32(VLTaskSectionDurationKey), 0);
    m_actualDuration = std::max<qint64>(coder.decodeInt32(VLTaskSectionActualDurationKey), 0);
    m_start = supportedDate(coder.decodeInt64(VLTaskSectionStartKey), VLTaskSectionStartKey);
    m_finish = supportedDate(coder.decodeInt64(VLTaskSectionFinishKey), VLTaskSectionFinishKey);
    m_completeThrough
        = supportedDate(coder.decodeInt64(VLTaskSectionCompleteThroughKey), VLTaskSectionCompleteThroughKey);
    m_isSplit = coder.decodeBool(VLTaskSectionSplitKey);
    m_tooltipTag = 0;
}

void VLTaskSection::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLTaskSection>(QStringLiteral("VLTaskSection"));
}
