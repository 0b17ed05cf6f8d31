// The default field layouts of MPP9, MPP12 and MPP14: where each field of a
// task, resource or assignment lies in a file whose project property stream
// holds no field-map blob for that entity kind. The rows are data; the
// version field maps turn them into items of their own field classes.
#pragma once

#include <QtCore/QtGlobal>

#include <memory>
#include <span>
#include <vector>

class VLMppField;
class VLMppFieldItem;

struct VLMppDefaultFieldRow {
    qint32 fieldType;
    qint32 location; // 0 fixed data, 1 var data
    qint32 block;
    qint32 offset; // 65535 in var data
    qint32 key;
    qint32 dataType; // of fixed-data rows, as the layout states it; -1 in var data
};

class VLMppDefaultFieldLayouts
{
public:
    static std::span<const VLMppDefaultFieldRow> taskLayout9();
    static std::span<const VLMppDefaultFieldRow> resourceLayout9();
    static std::span<const VLMppDefaultFieldRow> assignmentLayout9();
    static std::span<const VLMppDefaultFieldRow> taskLayout12();
    static std::span<const VLMppDefaultFieldRow> resourceLayout12();
    static std::span<const VLMppDefaultFieldRow> assignmentLayout12();
    static std::span<const VLMppDefaultFieldRow> taskLayout14();
    static std::span<const VLMppDefaultFieldRow> resourceLayout14();
    static std::span<const VLMppDefaultFieldRow> assignmentLayout14();

    // One item per row; `makeField` gives the field of a field type (its
    // identifier in the version and its data type).
    static std::vector<std::unique_ptr<VLMppFieldItem>> items(std::span<const VLMppDefaultFieldRow> rows,
                                                             std::shared_ptr<VLMppField> (*makeField)(qint32));
};
