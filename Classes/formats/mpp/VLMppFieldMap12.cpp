#include "VLMppFieldMap12.h"

#include "VLMppDefaultFieldLayouts.h"
#include "VLMppFieldMap9.h"

// MPP12 names its fields with the version-9 classes.
std::shared_ptr<VLMppField> VLMppFieldMap12::fieldForIndentifier(quint32 fieldId) const
{
    return VLMppFieldMap9::version9Field(fieldId);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap12::defaultTaskData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::taskLayout12(), VLMppFieldMap9::version9TaskField);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap12::defaultResourceData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::resourceLayout12(),
                                           VLMppFieldMap9::version9ResourceField);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap12::defaultAssignmentData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::assignmentLayout12(),
                                           VLMppFieldMap9::version9AssignmentField);
}
