#include "VLMppTaskField.h"

#include "VLMppFieldRanges.h"

namespace {

constexpr VLMppFieldTable<1336> mppTaskFieldTable9(VLMppTaskField::noFieldValue, 918, {VLMppTaskFieldRanges9});

// Rows in the order of the single baseline methods; column 0 is baseline 0.
constexpr VLMppBaselineRow mppTaskBaselineRows[] = {
    {54, 266, 271, 276, 281, 286, 291, 296, 301, 306, 311}, // start
    {55, 267, 272, 277, 282, 287, 292, 297, 302, 307, 312}, // finish
    {41, 270, 275, 280, 285, 290, 295, 300, 305, 310, 315}, // duration
    {487, 491, 500, 509, 518, 527, 536, 545, 554, 563, 572}, // estimated start
    {488, 492, 501, 510, 519, 528, 537, 546, 555, 564, 573}, // estimated finish
    {486, 493, 502, 511, 520, 529, 538, 547, 556, 565, 574}, // estimated duration
    {2, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265}, // duration format
    {16, 269, 274, 279, 284, 289, 294, 299, 304, 309, 314}, // work
    {21, 268, 273, 278, 283, 288, 293, 298, 303, 308, 313}, // cost
    {489, 494, 503, 512, 521, 530, 539, 548, 557, 566, 575}, // fixed cost
    {490, 495, 504, 513, 522, 531, 540, 549, 558, 567, 576}, // fixed cost accrual
};

qint32 mppTaskBaseline(int row, quint64 index)
{
    return mppBaselineFieldType(mppTaskBaselineRows, mppTaskBaselineRows[row][0], index,
                                VLMppTaskField::noFieldValue);
}

} // namespace

qint32 VLMppTaskField::taskFieldId(qint32 identifier)
{
    return mppTaskFieldTable9.fieldType(identifier);
}

qint32 VLMppTaskField::identifierForTaskFieldId(qint32 fieldType)
{
    return mppTaskFieldTable9.identifier(fieldType);
}

std::shared_ptr<VLMppField> VLMppTaskField::fieldWithIdentifier(qint32 identifier)
{
    return mppTaskFieldTable9.field<VLMppTaskField>(identifier, dataTypeForTaskField);
}

qint32 VLMppTaskField::baselineStartId(quint64 index) { return mppTaskBaseline(0, index); }
qint32 VLMppTaskField::baselineFinishId(quint64 index) { return mppTaskBaseline(1, index); }
qint32 VLMppTaskField::baselineDurationId(quint64 index) { return mppTaskBaseline(2, index); }
qint32 VLMppTaskField::baselineEstimatedStartId(quint64 index) { return mppTaskBaseline(3, index); }
qint32 VLMppTaskField::baselineEstimatedFinishId(quint64 index) { return mppTaskBaseline(4, index); }
qint32 VLMppTaskField::baselineEstimatedDurationId(quint64 index) { return mppTaskBaseline(5, index); }
qint32 VLMppTaskField::baselineDurationFormatId(quint64 index) { return mppTaskBaseline(6, index); }
qint32 VLMppTaskField::baselineWorkId(quint64 index) { return mppTaskBaseline(7, index); }
qint32 VLMppTaskField::baselineCostId(quint64 index) { return mppTaskBaseline(8, index); }
qint32 VLMppTaskField::baselineFixedCostId(quint64 index) { return mppTaskBaseline(9, index); }
qint32 VLMppTaskField::baselineFixedCostAccrualId(quint64 index) { return mppTaskBaseline(10, index); }

qint32 VLMppTaskField::baselineFieldId(qint32 fieldType, quint64 index)
{
    return mppBaselineFieldType(mppTaskBaselineRows, fieldType, index, noFieldValue);
}
