#include "VLGraphicsListController.h"

#include "VLLocalizedString.h"
#include "VLPanelImages.h"
#include "VLTabBarItem.h"

std::unique_ptr<VLGraphicListitem> VLGraphicListitem::separatorItem()
{
    auto item = std::make_unique<VLGraphicListitem>();
    item->setSeparatorItem(true);
    return item;
}

void VLGraphicsListController::initView()
{
    VLLibrariesListController::initView();
    childView()->setTabBarItem(VLTabBarItem(VLPanelImageNamed(QStringLiteral("Library_GraphicsList")),
        VLLocalizedString(QStringLiteral("VLLibrariesStrings"), QStringLiteral("ShowTheGraphicsList"))));
    reloadOutline();
}
