// Assignment field identifiers of MPP9 and MPP12 files, and the baseline field
// types that the readers of every version use.
#pragma once

#include "VLMppField.h"

class VLMppAssignmentField : public VLMppField
{
public:
    using VLMppField::VLMppField;

    // What an identifier without a field translates to.
    static constexpr qint32 noFieldValue = 485;

    static qint32 assignmentFieldId(qint32 identifier);
    // -1 where no identifier gives the field type.
    static qint32 identifierForAssignmentFieldId(qint32 fieldType);
    static std::shared_ptr<VLMppField> fieldWithIdentifier(qint32 identifier);
    static std::shared_ptr<VLMppField> fieldWithUnmappedIdentifier(qint32 identifier);

    // Field types in baseline `index` (0 to 10); noFieldValue past 10.
    static qint32 baselineStartId(quint64 index);
    static qint32 baselineFinishId(quint64 index);
    static qint32 baselineWorkId(quint64 index);
    static qint32 baselineCostId(quint64 index);
    // `fieldType` is the field's type in baseline 0.
    static qint32 baselineFieldId(qint32 fieldType, quint64 index);
};
