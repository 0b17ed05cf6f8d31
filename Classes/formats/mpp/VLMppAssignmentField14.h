// Assignment field identifiers of MPP14 files.
#pragma once

#include "VLMppField.h"

class VLMppAssignmentField14 : public VLMppField
{
public:
    using VLMppField::VLMppField;

    static constexpr qint32 noFieldValue = 485;

    static qint32 assignmentFieldId(qint32 identifier);
    static qint32 identifierForAssignmentFieldId(qint32 fieldType);
    static std::shared_ptr<VLMppField> fieldWithIdentifier(qint32 identifier);
    static std::shared_ptr<VLMppField> fieldWithUnmappedIdentifier(qint32 identifier);
};
