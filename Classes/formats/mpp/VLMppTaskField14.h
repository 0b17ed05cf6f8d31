// Task field identifiers of MPP14 files.
#pragma once

#include "VLMppField.h"

class VLMppTaskField14 : public VLMppField
{
public:
    using VLMppField::VLMppField;

    static constexpr qint32 noFieldValue = 610;

    static qint32 taskFieldId(qint32 identifier);
    // The translation the MPP14 field map uses; it answers as taskFieldId.
    static qint32 unmappedTaskFieldId(qint32 identifier);
    static qint32 identifierForTaskFieldId(qint32 fieldType);
    static std::shared_ptr<VLMppField> fieldWithIdentifier(qint32 identifier);
    static std::shared_ptr<VLMppField> fieldWithUnmappedIdentifier(qint32 identifier);
};
