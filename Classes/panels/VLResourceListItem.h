// A row of the resources library: a group row of one resource type, or a
// resource's row (caption its name, identifier its GUID, the resource as
// represented object, the icon of its type).
#pragma once

#include "VLLibraryListItem.h"

class VLResource;

class VLResourceListItem : public VLLibraryListItem
{
public:
    static std::unique_ptr<VLResourceListItem> separatorItem();
    // The type of a group row: 0 material, 1 work, 2 cost.
    qint32 resourceType = 1;
    VLResource *resource() const { return static_cast<VLResource *>(const_cast<void *>(representedObject)); }
};

// The icon of the resource's type (and budget flag) in the library and
// the resource picker.
QIcon VLResourceLibraryIcon(const VLResource &resource);
