// The task pass of the MPP9, MPP12 and MPP14 readers: reads every record of
// the task folder ("TBkndTask"), admits the records that make tasks, fills
// each task from its fields through the version's field map, and adds the
// tasks to the project in the order of their IDs, each below the summary
// task its parent unique id names.
#pragma once

#include "VLMppCalendarReader.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <vector>

class VLMppFieldMap;
class VLMppFixedData;
class VLMppFixedMeta;
class VLMppVersionReader;
class VLTask;

class VLMppTaskReader
{
public:
    // Neither the reader nor its project is owned; the version is that of the
    // reader's layout.
    VLMppTaskReader(VLMppVersionReader &reader, VLMppCalendarFormat version);

    // The task pass. A missing or damaged stream raises (VLMSOleFileError,
    // VLBadMagicNumber, VLEOFException) before any task reaches the project.
    void processTaskData();

    // Unique id → index of the record's FixedData item, in item order;
    // deletedRecord for records marked deleted (they hide later records of
    // the same unique id).
    static constexpr qint64 deletedRecord = 0x7FFFFFFFFFFFFFFF;
    struct TaskMap {
        QList<qint64> uniqueIds;
        QHash<qint64, qint64> indexes;
    };
    static TaskMap createTaskMap(const VLMppFieldMap &fieldMap, const VLMppFixedMeta &fixedMeta,
        const VLMppFixedData &fixedData);

private:
    VLMppVersionReader &m_reader;
    VLMppCalendarFormat m_version;
};
