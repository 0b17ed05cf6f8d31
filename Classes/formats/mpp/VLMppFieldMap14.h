// The field map of MPP14 files: names blob entries with the version's field
// classes and supplies the default layouts of tasks, resources and assignments.
#pragma once

#include "VLMppFieldMap.h"

class VLMppFieldMap14 : public VLMppFieldMap
{
public:
    // The key of a blob entry is its field identifier.
    bool useTypeAsVarDataKey() const override { return true; }
    std::shared_ptr<VLMppField> fieldForIndentifier(quint32 fieldId) const override;
    // Keys that replace the field identifier for thirty field types of every
    // entity kind; -1 for the others.
    qint32 substituteVarDataKey(const VLMppField &field) const override;
    std::vector<std::unique_ptr<VLMppFieldItem>> defaultTaskData() const override;
    std::vector<std::unique_ptr<VLMppFieldItem>> defaultResourceData() const override;
    std::vector<std::unique_ptr<VLMppFieldItem>> defaultAssignmentData() const override;
};
