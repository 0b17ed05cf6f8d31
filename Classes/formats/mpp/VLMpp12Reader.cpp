#include "VLMpp12Reader.h"

#include "VLMppProps.h"
#include "VLOleFile.h"

VLMpp12Reader::VLMpp12Reader(VLProject *project, const VLOleFile *file)
    : VLMppVersionReader(project, file, { "/   112", "Props12", &makePropsOf<VLMppProps12>, VLMppCalendarFormat::Mpp12 })
{
}
