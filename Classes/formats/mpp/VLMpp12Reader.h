// The reader of MPP12 files: the passes of VLMppVersionReader over the
// top folder "/   112" and the root property stream "Props12".
#pragma once

#include "VLMppVersionReader.h"

class VLMpp12Reader : public VLMppVersionReader
{
public:
    VLMpp12Reader(VLProject *project, const VLOleFile *file);
};
