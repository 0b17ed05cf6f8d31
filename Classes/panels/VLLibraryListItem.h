// A row of a library page's list: a group row with the rows of one kind
// below it, a separator, or an ordinary row that shows a model object
// (a style, a resource, a column). Each library page makes its own item
// class from this one; the page keeps the top-level rows and the model
// keeps the objects alive.
#pragma once

#include "VLTreeItem.h"

#include <QtGui/QIcon>
#include <QtCore/QString>

class VLLibraryListItem : public VLTreeItem<VLLibraryListItem>
{
public:
    virtual ~VLLibraryListItem() = default;
    static std::unique_ptr<VLLibraryListItem> separatorItem();

    QString caption;
    QIcon image;
    // A key of the row: a style key, a group's name.
    QString identifier;
    // The model object behind the row (for a group row, whatever stands for
    // its kind); not owned, its page knows its type.
    const void *representedObject = nullptr;
    // A group row's state as last shown or chosen; kept in the settings
    // under userDefaultsKey.
    bool expanded = false;
    bool isGroupItem = false;
    QString userDefaultsKey;
    bool isSeparatorItem() const { return m_isSeparator; }

protected:
    // For the separator rows of the pages' own item classes.
    void setSeparatorItem(bool separator) { m_isSeparator = separator; }

private:
    bool m_isSeparator = false;
};

using VLLibraryListItems = std::vector<std::unique_ptr<VLLibraryListItem>>;
