#include "VLMppResourceField.h"

#include "VLMppFieldRanges.h"

namespace {

constexpr VLMppFieldTable<809> mppResourceFieldTable9(VLMppResourceField::noFieldValue, 531, {VLMppResourceFieldRanges9});

// Rows in the order of the single baseline methods; column 0 is baseline 0.
constexpr VLMppBaselineRow mppResourceBaselineRows[] = {
    {185, 406, 410, 414, 418, 422, 426, 430, 434, 438, 442}, // start
    {186, 405, 409, 413, 417, 421, 425, 429, 433, 437, 441}, // finish
    {26, 213, 215, 217, 219, 221, 223, 225, 227, 229, 231}, // work
    {28, 214, 216, 218, 220, 222, 224, 226, 228, 230, 232}, // cost
};

qint32 mppResourceBaseline(int row, quint64 index)
{
    return mppBaselineFieldType(mppResourceBaselineRows, mppResourceBaselineRows[row][0], index,
                                VLMppResourceField::noFieldValue);
}

} // namespace

qint32 VLMppResourceField::resourceFieldId(qint32 identifier)
{
    return mppResourceFieldTable9.fieldType(identifier);
}

qint32 VLMppResourceField::identifierForResourceFieldId(qint32 fieldType)
{
    return mppResourceFieldTable9.identifier(fieldType);
}

std::shared_ptr<VLMppField> VLMppResourceField::fieldWithIdentifier(qint32 identifier)
{
    return mppResourceFieldTable9.field<VLMppResourceField>(identifier, dataTypeForResourceField);
}

std::shared_ptr<VLMppField> VLMppResourceField::fieldWithUnmappedIdentifier(qint32 identifier)
{
    return fieldWithIdentifier(identifier);
}

qint32 VLMppResourceField::baselineStartId(quint64 index) { return mppResourceBaseline(0, index); }
qint32 VLMppResourceField::baselineFinishId(quint64 index) { return mppResourceBaseline(1, index); }
qint32 VLMppResourceField::baselineWorkId(quint64 index) { return mppResourceBaseline(2, index); }
qint32 VLMppResourceField::baselineCostId(quint64 index) { return mppResourceBaseline(3, index); }

qint32 VLMppResourceField::baselineFieldId(qint32 fieldType, quint64 index)
{
    return mppBaselineFieldType(mppResourceBaselineRows, fieldType, index, noFieldValue);
}
