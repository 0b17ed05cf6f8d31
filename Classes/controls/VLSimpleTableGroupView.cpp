#include "VLSimpleTableGroupView.h"

#include <QStyle>
#include <QStyleOptionViewItem>

void VLSimpleTableGroupView::keepLightBackgroundStyle(QStyleOptionViewItem &option)
{
    option.state &= ~QStyle::State_Selected;
}
