// What an entry reads of a view's display configuration: the view's name, its
// current table and which style the view gives each kind of row. Every
// display configuration (VLContentViewDisplayConfig) is one. Names come as
// values: a window that stands in for a view may make them up as asked.
#pragma once

#include <QtCore/QString>

class VLEntryDisplayConfig
{
public:
    virtual ~VLEntryDisplayConfig() = default;

    // The view's name: the key of the entries' styles for the view.
    virtual QString name() const = 0;
    virtual QString currentTableName() const = 0;
    // Whether the view shows a table (sheet formatting applies per table).
    virtual bool hasTables() const = 0;
    // The name of the style the view uses for rows of that style type key
    // ("VLTaskTypeNormal", …); a configuration without its own answers the key.
    virtual QString displayTypeForEntryType(const QString &entryType) const { return entryType; }
};
