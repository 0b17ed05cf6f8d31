// The reader of MPP14 files: the passes of VLMppVersionReader over the
// top folder "/   114" and the root property stream "Props14".
#pragma once

#include "VLMppVersionReader.h"

class VLMpp14Reader : public VLMppVersionReader
{
public:
    VLMpp14Reader(VLProject *project, const VLOleFile *file);
};
