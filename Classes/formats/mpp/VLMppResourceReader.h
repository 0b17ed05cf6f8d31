// The resource pass of the MPP9, MPP12 and MPP14 readers: one resource of the
// project for every named record of the resource folder ("TBkndRsc"), with
// its texts, type, rates, accrual, maximum units, calendar (from the
// reader's resource calendars), availability, cost rate tables A to E,
// eleven baselines and notes.
#pragma once

#include "VLMppCalendarReader.h"

#include <QtCore/QHash>

class VLMppFieldMap;
class VLMppFixedData;
class VLMppFixedMeta;
class VLMppReader;

class VLMppResourceReader
{
public:
    // Neither the reader nor its project is owned.
    VLMppResourceReader(VLMppReader &reader, VLMppCalendarFormat format);

    // Unique id → record index of every FixedData record long enough for
    // the field map's fixed fields; the first record of a unique id wins,
    // negative ids are left out.
    static QHash<qint32, int> createResourceMap(const VLMppFieldMap &fieldMap, const VLMppFixedMeta &fixedMeta,
                                                const VLMppFixedData &fixedData);

    // The pass. A missing or damaged stream raises ("VLMSOleFileError",
    // "VLBadMagicNumber", "VLEOFException") before a resource is made;
    // records without a name, without var data or with a unique id the
    // project already holds make nothing.
    void processResourceData();

private:
    VLMppReader &m_reader;
    VLMppCalendarFormat m_format;
};
