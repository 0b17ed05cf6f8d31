// The column set of the task and resource views: the project's task (or
// resource) family, its custom columns of that kind and the filters of that
// kind. The Gantt views and the two sheets take it over their base.
#pragma once

#include "VLGridViewDisplayConfig.h"

enum class VLEntryColumnKind { Task, Resource };

template<class Base, VLEntryColumnKind Kind> class VLEntryColumnSet : public Base
{
public:
    using Base::Base;
    using typename Base::ColumnDictionary;
    using typename Base::ColumnList;

    VLFilterType filterType() const override
    {
        return Kind == VLEntryColumnKind::Task ? VLTaskFilterType : VLResourceFilterType;
    }
    VLGridColumn *gridColumns() const override;
    ColumnDictionary customColumns() const override;
    ColumnList sortedCustomColumns() const override;
    QStringList customColumnNames() const override;
};

extern template class VLEntryColumnSet<VLGridViewDisplayConfig, VLEntryColumnKind::Task>;
extern template class VLEntryColumnSet<VLGridViewDisplayConfig, VLEntryColumnKind::Resource>;
