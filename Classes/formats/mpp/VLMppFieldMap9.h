// The field map of MPP9 files: names blob entries with the version's field
// classes and supplies the default layouts of tasks, resources and assignments.
#pragma once

#include "VLMppFieldMap.h"

class VLMppFieldMap9 : public VLMppFieldMap
{
public:
    // The key of a blob entry is its key byte.
    bool useTypeAsVarDataKey() const override { return false; }
    std::shared_ptr<VLMppField> fieldForIndentifier(quint32 fieldId) const override;
    std::vector<std::unique_ptr<VLMppFieldItem>> defaultTaskData() const override;
    std::vector<std::unique_ptr<VLMppFieldItem>> defaultResourceData() const override;
    std::vector<std::unique_ptr<VLMppFieldItem>> defaultAssignmentData() const override;

    // What MPP9 and MPP12 share: the field of a prefixed blob identifier
    // (0x0B40 task, 0x0C40 resource, 0x0F40 assignment) in the version-9
    // classes, and the field of a field type made for a default layout.
    static std::shared_ptr<VLMppField> version9Field(quint32 fieldId);
    static std::shared_ptr<VLMppField> version9TaskField(qint32 fieldType);
    static std::shared_ptr<VLMppField> version9ResourceField(qint32 fieldType);
    static std::shared_ptr<VLMppField> version9AssignmentField(qint32 fieldType);
};
