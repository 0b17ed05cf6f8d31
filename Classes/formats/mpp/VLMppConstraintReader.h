// The constraint pass of the MPP9, MPP12 and MPP14 readers: every live
// record of the constraint table ("TBkndCons") becomes a link between two
// tasks of the project, with its type, lag and lag format. Records count only
// in increasing order of their ids.
#pragma once

#include "VLMppCalendarReader.h"

class VLMppVersionReader;

class VLMppConstraintReader
{
public:
    // Neither the reader nor its project is owned.
    VLMppConstraintReader(VLMppVersionReader &reader, VLMppCalendarFormat version);

    // The constraint pass; runs after the task pass. A missing or damaged
    // stream raises before any link is made.
    void processConstraintData();

private:
    VLMppVersionReader &m_reader;
    VLMppCalendarFormat m_version;
};
