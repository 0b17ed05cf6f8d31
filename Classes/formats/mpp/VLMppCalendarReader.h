// The calendar pass of the MPP9, MPP12 and MPP14 readers: rebuilds the
// project's base calendars, the reader's resource calendars and calendar id
// map, and the project calendar from the calendar folder ("TBkndCal") of the
// file, with the project's default week applied to every base calendar.
#pragma once

#include <QtGlobal>

class VLCalendar;
class VLMppReader;

// The file formats whose calendar folders the pass reads.
enum class VLMppCalendarFormat { Mpp9, Mpp12, Mpp14 };

class VLMppCalendarReader
{
public:
    // Neither the reader nor its project is owned.
    VLMppCalendarReader(VLMppReader &reader, VLMppCalendarFormat format);

    // The calendar pass. A missing stream raises "VLMSOleFileError" before
    // the project is changed; a folder without calendars leaves the project's
    // calendars as they are.
    void processCalendarData();

    // Applies a calendar data block of `size` bytes to a calendar: the week
    // days, then the exceptions. `isDefault` for the project's default week
    // (every day record applies and the days come out unedited), false for
    // the calendar's own block (days marked 1 keep what they are; a day is
    // edited when it differs from the standard day). Nothing beyond `size`
    // is read: records that do not fit whole are not read.
    static void processCalendar(VLCalendar *calendar, const uchar *varData, int size, bool isDefault);
    static void processMPP12Calendar(VLCalendar *calendar, const uchar *varData, qint32 length, bool isDefault);
    static void processMPP14Calendar(VLCalendar *calendar, const uchar *varData, qint32 length, bool isDefault)
    {
        processMPP12Calendar(calendar, varData, length, isDefault);
    }

private:
    // The block of the reader's format.
    void processBlock(VLCalendar *calendar, const uchar *data, int size, bool isDefault) const;

    VLMppReader &m_reader;
    VLMppCalendarFormat m_format;
};
