#include "VLMppAssignmentField.h"

#include "VLMppFieldRanges.h"

namespace {

constexpr VLMppFieldTable<715> mppAssignmentFieldTable9(VLMppAssignmentField::noFieldValue, 487, {VLMppAssignmentFieldRanges9});

// Rows in the order of the single baseline methods; column 0 is baseline 0.
constexpr VLMppBaselineRow mppAssignmentBaselineRows[] = {
    {18, 222, 226, 230, 234, 238, 242, 246, 250, 254, 258}, // start
    {20, 223, 227, 231, 235, 239, 243, 247, 251, 255, 259}, // finish
    {22, 220, 224, 228, 232, 236, 240, 244, 248, 252, 256}, // work
    {24, 221, 225, 229, 233, 237, 241, 245, 249, 253, 257}, // cost
};

qint32 mppAssignmentBaseline(int row, quint64 index)
{
    return mppBaselineFieldType(mppAssignmentBaselineRows, mppAssignmentBaselineRows[row][0], index,
                                VLMppAssignmentField::noFieldValue);
}

} // namespace

qint32 VLMppAssignmentField::assignmentFieldId(qint32 identifier)
{
    return mppAssignmentFieldTable9.fieldType(identifier);
}

qint32 VLMppAssignmentField::identifierForAssignmentFieldId(qint32 fieldType)
{
    return mppAssignmentFieldTable9.identifier(fieldType);
}

std::shared_ptr<VLMppField> VLMppAssignmentField::fieldWithIdentifier(qint32 identifier)
{
    return mppAssignmentFieldTable9.field<VLMppAssignmentField>(identifier, dataTypeForAssignmentField);
}

std::shared_ptr<VLMppField> VLMppAssignmentField::fieldWithUnmappedIdentifier(qint32 identifier)
{
    return fieldWithIdentifier(identifier);
}

qint32 VLMppAssignmentField::baselineStartId(quint64 index) { return mppAssignmentBaseline(0, index); }
qint32 VLMppAssignmentField::baselineFinishId(quint64 index) { return mppAssignmentBaseline(1, index); }
qint32 VLMppAssignmentField::baselineWorkId(quint64 index) { return mppAssignmentBaseline(2, index); }
qint32 VLMppAssignmentField::baselineCostId(quint64 index) { return mppAssignmentBaseline(3, index); }

qint32 VLMppAssignmentField::baselineFieldId(qint32 fieldType, quint64 index)
{
    return mppBaselineFieldType(mppAssignmentBaselineRows, fieldType, index, noFieldValue);
}
