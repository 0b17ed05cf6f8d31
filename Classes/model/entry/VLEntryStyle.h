// What an entry needs of the cell, bar and box styles it keeps per view. The
// style classes themselves live with the view configuration; entries only
// store them, copy them and make one take over another's attributes, so they
// see them through this interface.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

class VLEntryStyle
{
public:
    virtual ~VLEntryStyle() = default;

    // An independent style with the same values, document and parent: every
    // entry keeps private copies, so that formatting one row never formats another.
    virtual std::shared_ptr<VLEntryStyle> copyStyle() const = 0;
    // Takes over the other style's attributes (a style of the same class)
    // without registering undo or posting notifications.
    virtual void updateStyles(const VLEntryStyle &other) = 0;
    // The name under which the style manager files the style and entries
    // store it as their custom style; empty for cell, bar and box styles.
    virtual QString key() const { return QString(); }
};

using VLEntryStylePtr = std::shared_ptr<VLEntryStyle>;
// view name → style
using VLEntryViewStyles = QHash<QString, VLEntryStylePtr>;
// view name → table name → column identifier → style
using VLEntryCellStyles = QHash<QString, QHash<QString, QHash<QString, VLEntryStylePtr>>>;
// view name → table name → row height
using VLEntryRowHeights = QHash<QString, QHash<QString, qint64>>;
