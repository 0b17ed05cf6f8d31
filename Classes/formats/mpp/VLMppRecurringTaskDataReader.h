// The recurrence definition a recurring task keeps in an MPP file: one
// 72-byte var-data value decoded into the model's recurrence pattern.
#pragma once

#include <QtCore/QtGlobal>

#include <memory>

class VLRecurringTaskData;

class VLMppRecurringTaskDataReader
{
public:
    static constexpr int ValueSize = 72;

    // A new pattern filled from the value; none when the bytes are missing or
    // shorter than a whole value.
    static std::shared_ptr<VLRecurringTaskData> recurringTaskDataWithData(const uchar *data, int size);
};
