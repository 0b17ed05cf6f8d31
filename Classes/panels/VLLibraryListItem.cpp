#include "VLLibraryListItem.h"

std::unique_ptr<VLLibraryListItem> VLLibraryListItem::separatorItem()
{
    auto item = std::make_unique<VLLibraryListItem>();
    item->m_isSeparator = true;
    return item;
}
