#include "VLMpp14Reader.h"

#include "VLMppProps.h"
#include "VLOleFile.h"

VLMpp14Reader::VLMpp14Reader(VLProject *project, const VLOleFile *file)
    : VLMppVersionReader(project, file, { "/   114", "Props14", &makePropsOf<VLMppProps14>, VLMppCalendarFormat::Mpp14 })
{
}
