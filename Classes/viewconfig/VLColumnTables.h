// The standard columns and tables of the column families as plain data: one
// record per column (identifier, cell class, read-only flag, widths,
// alignments, filter data type) and one per table (name and ordered column
// identifiers). The families (VLGridColumn.h) build their descriptions from
// these records; nothing else reads them.
#pragma once

#include <QtCore/QtGlobal>

#include <span>

struct VLColumnRecord {
    const char *identifier;
    const char *cellClass;
    bool readOnly;
    qint64 standardWidth;
    qint64 minimumWidth;
    qint64 width;
    quint64 headerAlignment;
    quint64 dataAlignment;
    qint32 filterDataType;
};

struct VLTableRecord {
    const char *name;
    std::span<const char *const> columns;
};

namespace VLColumnTables {
std::span<const VLColumnRecord> taskColumns();
std::span<const VLColumnRecord> resourceColumns();
std::span<const VLColumnRecord> assignmentColumns();
std::span<const VLColumnRecord> usageDetailColumns();
std::span<const VLColumnRecord> resourceAssignmentColumns();

std::span<const VLTableRecord> taskTables();
std::span<const VLTableRecord> resourceTables();
std::span<const VLTableRecord> taskUsageTables();
std::span<const VLTableRecord> resourceUsageTables();
std::span<const VLTableRecord> resourceAssignmentTables();
} // namespace VLColumnTables
