// The reader of MPP8 files. Everything lies in the folder "/   1": the
// project property stream ("Props") and, per entity, a stream of fixed-size
// records ("FixFix   0") with the texts and tagged data of the records in a
// companion stream of chained var-data values ("FixDeferFix   0"). No field
// maps are involved: every value sits at a fixed offset of its record.
#pragma once

#include "VLMppReader.h"

#include <QtCore/QHash>
#include <QtCore/QtGlobal>

#include <memory>

class VLCalendar;
class VLOleStream;
class VLResource;
class VLTask;

class VLMpp8Reader : public VLMppReader
{
public:
    using VLMppReader::VLMppReader;

    // The project settings, the calendars, then resources, tasks, links and
    // assignments.
    void read() override;

    // Applies the known items of "/   1/Props" to the project and keeps the
    // project calendar's name; raises VLMSOleFileError when the stream is
    // missing.
    void processPropertyData();
    // Replaces the project's calendars by the file's base calendars, makes
    // its resource calendars (kept in resourceCalendar(), not in the
    // project's list) and chooses the project calendar; raises
    // VLMSOleFileError when a calendar stream is missing.
    void processCalendarData();
    // Fills the weekdays and exceptions of one calendar (a resource
    // calendar's own ones) from the tagged data at `offset` of the var-data
    // stream, then sums it up (base) or merges it onto its base (resource).
    void processCalendar(VLCalendar *calendar, VLOleStream *varDataStream, quint32 offset);

    // The entity passes (VLMpp8Records.cpp). Each reads the 196-, 316/366-,
    // 36- or 204/238-byte records of its folder; a missing stream raises
    // VLMSOleFileError, except the resources' var-data stream, without which
    // there are no resources. Records naming what the project does not hold
    // are passed over.
    void processResourceData();
    void processTaskData();
    void processConstraintData();
    void processAssignmentData();
    // Whether the assignment stream holds 238-byte records: every one of them
    // names a task or a resource the project holds. Reads from the start.
    bool testAssignments(VLOleStream *stream) const;

private:
    // The stream `name` of `folder`; raises VLMSOleFileError naming it with
    // `shownFolder` when the file has none.
    std::unique_ptr<VLOleStream> openFolderStream(const char *folder, const char *name, const char *shownFolder) const;

    // The tasks and resources read, by the unique id the file gives them.
    QHash<qint64, VLTask *> m_tasksByUid;
    QHash<qint64, VLResource *> m_resourcesByUid;
};
