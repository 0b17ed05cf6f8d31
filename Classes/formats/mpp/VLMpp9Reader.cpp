#include "VLMpp9Reader.h"

#include "VLMppProps.h"
#include "VLOleFile.h"

VLMpp9Reader::VLMpp9Reader(VLProject *project, const VLOleFile *file)
    : VLMppVersionReader(project, file, { "/   19", "Props9", &makePropsOf<VLMppProps9>, VLMppCalendarFormat::Mpp9 })
{
}
