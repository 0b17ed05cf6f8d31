// The reader of MPP9 files: the passes of VLMppVersionReader over the
// top folder "/   19" and the root property stream "Props9".
#pragma once

#include "VLMppVersionReader.h"

class VLMpp9Reader : public VLMppVersionReader
{
public:
    VLMpp9Reader(VLProject *project, const VLOleFile *file);
};
