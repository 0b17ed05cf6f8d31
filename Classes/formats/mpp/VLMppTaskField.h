// Task field identifiers of MPP9 and MPP12 files, and the baseline field
// types that the readers of every version use.
#pragma once

#include "VLMppField.h"

class VLMppTaskField : public VLMppField
{
public:
    using VLMppField::VLMppField;

    // What an identifier without a field translates to.
    static constexpr qint32 noFieldValue = 610;

    static qint32 taskFieldId(qint32 identifier);
    // -1 where no identifier gives the field type.
    static qint32 identifierForTaskFieldId(qint32 fieldType);
    static std::shared_ptr<VLMppField> fieldWithIdentifier(qint32 identifier);

    // Field types in baseline `index` (0 to 10); noFieldValue past 10.
    static qint32 baselineStartId(quint64 index);
    static qint32 baselineFinishId(quint64 index);
    static qint32 baselineDurationId(quint64 index);
    static qint32 baselineEstimatedStartId(quint64 index);
    static qint32 baselineEstimatedFinishId(quint64 index);
    static qint32 baselineEstimatedDurationId(quint64 index);
    static qint32 baselineDurationFormatId(quint64 index);
    static qint32 baselineWorkId(quint64 index);
    static qint32 baselineCostId(quint64 index);
    static qint32 baselineFixedCostId(quint64 index);
    static qint32 baselineFixedCostAccrualId(quint64 index);
    // `fieldType` is the field's type in baseline 0.
    static qint32 baselineFieldId(qint32 fieldType, quint64 index);
};
