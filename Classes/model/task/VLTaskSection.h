// One stretch of a task's bar: a period of work or a split (a period inside
// the task in which no work is done). Offsets and durations are working
// minutes from the task's start on its calculation calendar (plain minutes
// for an elapsed duration); the dates follow from them. The task derives its
// sections from its timephased data and rebuilds them at every change.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>

class VLTask;

inline const QString VLTaskSectionTaskKey = QStringLiteral("VLTaskSectionTask");
inline const QString VLTaskSectionOffsetKey = QStringLiteral("VLTaskSectionOffset");
inline const QString VLTaskSectionDurationKey = QStringLiteral("VLTaskSectionDuration");
inline const QString VLTaskSectionActualDurationKey = QStringLiteral("VLTaskSectionActualDuration");
inline const QString VLTaskSectionStartKey = QStringLiteral("VLTaskSectionStart");
inline const QString VLTaskSectionFinishKey = QStringLiteral("VLTaskSectionFinish");
inline const QString VLTaskSectionCompleteThroughKey = QStringLiteral("VLTaskSectionCompleteThrough");
inline const QString VLTaskSectionSplitKey = QStringLiteral("VLTaskSectionSplit");

class VLTaskSection : public VLCoding
{
public:
    VLTaskSection() = default;
    explicit VLTaskSection(VLTask *task)
        : m_task(task)
    {
    }

    // Every field, the tooltip tag and task included.
    std::shared_ptr<VLTaskSection> copy() const;

    // Offsets and durations never go below 0.
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 offset) { m_offset = std::max<qint64>(offset, 0); }
    qint64 duration() const { return m_duration; }
    void setDuration(qint64 duration) { m_duration = std::max<qint64>(duration, 0); }
    qint64 actualDuration() const { return m_actualDuration; }
    void setActualDuration(qint64 duration) { m_actualDuration = std::max<qint64>(duration, 0); }
    VLDateTime start() const { return m_start; }
    void setStart(VLDateTime start) { m_start = start; }
    VLDateTime finish() const { return m_finish; }
    void setFinish(VLDateTime finish) { m_finish = finish; }
    VLDateTime completeThrough() const { return m_completeThrough; }
    void setCompleteThrough(VLDateTime date) { m_completeThrough = date; }
    bool isSplit() const { return m_isSplit; }
    void setIsSplit(bool isSplit) { m_isSplit = isSplit; }
    qint64 tooltipTag() const { return m_tooltipTag; }
    void setTooltipTag(qint64 tag) { m_tooltipTag = tag; }
    VLTask *task() const { return m_task; }
    void setTask(VLTask *task) { m_task = task; }

    // Offset and duration as a (location, length) pair.
    std::pair<qint64, qint64> range() const { return { m_offset, m_duration }; }
    // -1, 0 or 1 by offset, and by start date.
    int compare(const VLTaskSection &other) const;
    int compareStart(const VLTaskSection &other) const;
    // Touching sections intersect.
    bool intersectsWithSection(const VLTaskSection &other) const;

    QString description() const;

    // The archive keys with the task's GUID as "VLTaskSectionTask"; the loader
    // ignores the task and missing keys.
    QVariantMap dictionaryRepresentation() const;
    void loadDictionaryRepresentation(const QVariantMap &dictionary);

    QString archiveClassName() const override { return QStringLiteral("VLTaskSection"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

private:
    qint64 m_offset = 0;
    qint64 m_duration = 0;
    qint64 m_actualDuration = 0;
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    VLDateTime m_completeThrough = nullDate;
    bool m_isSplit = false;
    qint64 m_tooltipTag = 0;
    VLTask *m_task = nullptr; // not owned
};
