// What an entry reads of a view's display configuration: the view's name, its
// current table and which style the view gives each kind of row. The display
// configurations of the view configuration implement it.
#pragma once

#include <QtCore/QString>

class VLEntryDisplayConfig
{
public:
    virtual ~VLEntryDisplayConfig() = default;

    virtual QString name() const = 0;
    virtual QString currentTableName() const = 0;
    // Whether the view shows a table (sheet formatting applies per table).
    virtual bool hasTables() const = 0;
    // The name of the style the view uses for rows of that style type key
    // ("VLTaskTypeNormal", …); a configuration without its own answers the key.
    virtual QString displayTypeForEntryType(const QString &entryType) const { return entryType; }
};
