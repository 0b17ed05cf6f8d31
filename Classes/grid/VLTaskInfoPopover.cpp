#include "VLTaskInfoPopover.h"

#include "VLEntryStateInfoData.h"
#include "VLTaskInfoView.h"

VLTaskInfoPopover &VLTaskInfoPopover::sharedPopover()
{
    // Never destroyed: it lives as long as the program's windows.
    static VLTaskInfoPopover *shared = new VLTaskInfoPopover(new VLTaskInfoView);
    return *shared;
}

VLTaskInfoPopover::VLTaskInfoPopover(VLTaskInfoView *view)
    : VLTooltipPopover(view)
    , m_taskInfoView(view)
{
}

void VLTaskInfoPopover::setCurrentInfo(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos, const QPointF &,
    const QRectF &rect, QWidget *view)
{
    if (infos.isEmpty()) {
        hideAndForget();
        return;
    }
    m_taskInfoView->setInfos(infos);
    displayAtRect(rect.toAlignedRect(), view);
}
