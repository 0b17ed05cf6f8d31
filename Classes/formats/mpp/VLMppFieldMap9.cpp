#include "VLMppFieldMap9.h"

#include "VLMppAssignmentField.h"
#include "VLMppDefaultFieldLayouts.h"
#include "VLMppResourceField.h"
#include "VLMppTaskField.h"

std::shared_ptr<VLMppField> VLMppFieldMap9::version9Field(quint32 fieldId)
{
    const qint32 identifier = qint32(fieldId & 0xFFFF);
    switch (fieldId >> 16) {
    case 0x0B40:
        return VLMppTaskField::fieldWithIdentifier(identifier);
    case 0x0C40:
        return VLMppResourceField::fieldWithIdentifier(identifier);
    case 0x0F40:
        return VLMppAssignmentField::fieldWithIdentifier(identifier);
    default:
        return nullptr;
    }
}

std::shared_ptr<VLMppField> VLMppFieldMap9::version9TaskField(qint32 fieldType)
{
    return std::make_shared<VLMppTaskField>(VLMppTaskField::identifierForTaskFieldId(fieldType), fieldType,
                                            VLMppField::dataTypeForTaskField(fieldType));
}

std::shared_ptr<VLMppField> VLMppFieldMap9::version9ResourceField(qint32 fieldType)
{
    return std::make_shared<VLMppResourceField>(VLMppResourceField::identifierForResourceFieldId(fieldType),
                                                fieldType, VLMppField::dataTypeForResourceField(fieldType));
}

std::shared_ptr<VLMppField> VLMppFieldMap9::version9AssignmentField(qint32 fieldType)
{
    return std::make_shared<VLMppAssignmentField>(VLMppAssignmentField::identifierForAssignmentFieldId(fieldType),
                                                  fieldType, VLMppField::dataTypeForAssignmentField(fieldType));
}

std::shared_ptr<VLMppField> VLMppFieldMap9::fieldForIndentifier(quint32 fieldId) const
{
    return version9Field(fieldId);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap9::defaultTaskData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::taskLayout9(), version9TaskField);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap9::defaultResourceData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::resourceLayout9(), version9ResourceField);
}

std::vector<std::unique_ptr<VLMppFieldItem>> VLMppFieldMap9::defaultAssignmentData() const
{
    return VLMppDefaultFieldLayouts::items(VLMppDefaultFieldLayouts::assignmentLayout9(), version9AssignmentField);
}
