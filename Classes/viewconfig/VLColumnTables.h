// The standard columns and tables of the column families as plain data: one
// record per column (identifier, cell class, read-only flag, widths,
// alignments, filter data type) and one per table (name and ordered column
// identifiers). The families (VLGridColumn.h) build their descriptions from
// these records; nothing else reads them.
#pragma once

#include <QtCore/QtGlobal>

#include <span>

struct VLColumnSpec {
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

struct VLTableSpec {
    const char *name;
    std::span<const char *const> columns;
};

namespace VLColumnTables {
std::span<const VLColumnSpec> taskColumns();
std::span<const VLColumnSpec> resourceColumns();
std::span<const VLColumnSpec> assignmentColumns();
std::span<const VLColumnSpec> usageDetailColumns();
std::span<const VLColumnSpec> resourceAssignmentColumns();

std::span<const VLTableSpec> taskTables();
std::span<const VLTableSpec> resourceTables();
std::span<const VLTableSpec> taskUsageTables();
std::span<const VLTableSpec> resourceUsageTables();
std::span<const VLTableSpec> resourceAssignmentTables();
} // namespace VLColumnTables
