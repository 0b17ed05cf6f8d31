// The reader of MPP8 files. Everything lies in the folder "/   1": the
// project property stream ("Props") and, per entity, a stream of fixed-size
// records ("FixFix   0") with the texts and tagged data of the records in a
// companion stream of chained var-data values ("FixDeferFix   0"). No field
// maps are involved: every value sits at a fixed offset of its record.
#pragma once

#include "VLMppReader.h"

#include <QtCore/QtGlobal>

class VLCalendar;
class VLOleStream;

class VLMpp8Reader : public VLMppReader
{
public:
    using VLMppReader::VLMppReader;

    // The project settings, then the calendars.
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
};
