// The library page of graphics: a page with the frame, tab and list of its
// sister libraries, and no content of its own yet. Nothing fills its list,
// it takes no drags and follows no notification, and the document window
// does not show it; it keeps the libraries' conventions so that graphics
// can be listed here later.
#pragma once

#include "VLLibrariesListController.h"
#include "VLLibraryListItem.h"

// A row of the graphics list: the library row, and whether the graphic is
// the user's own.
class VLGraphicListitem : public VLLibraryListItem
{
public:
    static std::unique_ptr<VLGraphicListitem> separatorItem();
    bool isCustomItem = false;
};

class VLGraphicsListController : public VLLibrariesListController
{
public:
    using VLLibrariesListController::VLLibrariesListController;

protected:
    void initView() override;
};
