#include "VLMppAssignmentField14.h"

#include "VLMppFieldRanges.h"

namespace {

// What changed against the version-9 table.
constexpr VLMppFieldRange mppAssignmentFieldChanges14[] = {
    {25, 25, 29, 29},
};
constexpr VLMppFieldTable<715> mppAssignmentFieldTable14(VLMppAssignmentField14::noFieldValue, 487,
                                                         {VLMppAssignmentFieldRanges9, mppAssignmentFieldChanges14});

} // namespace

qint32 VLMppAssignmentField14::assignmentFieldId(qint32 identifier)
{
    return mppAssignmentFieldTable14.fieldType(identifier);
}

qint32 VLMppAssignmentField14::identifierForAssignmentFieldId(qint32 fieldType)
{
    return mppAssignmentFieldTable14.identifier(fieldType);
}

std::shared_ptr<VLMppField> VLMppAssignmentField14::fieldWithIdentifier(qint32 identifier)
{
    return mppAssignmentFieldTable14.field<VLMppAssignmentField14>(identifier, dataTypeForAssignmentField);
}

std::shared_ptr<VLMppField> VLMppAssignmentField14::fieldWithUnmappedIdentifier(qint32 identifier)
{
    return fieldWithIdentifier(identifier);
}
