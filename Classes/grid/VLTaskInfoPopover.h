// The small dark popover that lists an entry's state indicators while the
// mouse rests over the row's cell in a grid's info column. One instance
// serves every grid. It opens after the mouse has rested one second and
// closes ten seconds after it was last shown or moved, or at once when a
// grid asks with no infos (the delays of the tooltip popover).
#pragma once

#include "VLTooltipPopover.h"

#include <QtCore/QList>
#include <QtCore/QRectF>

#include <memory>

class VLEntryStateInfoData;
class VLTaskInfoView;

class VLTaskInfoPopover : public VLTooltipPopover
{
public:
    // Made on first use, kept until the program ends.
    static VLTaskInfoPopover &sharedPopover();

    // The only entry point. With infos: the popover shows them at the rect
    // of the view, at once when it is shown (the ten seconds start again),
    // else after the mouse has rested a second (every call starts the
    // second again). With none: the timers stop and the popover closes.
    // The mouse position takes no part in the placement.
    void setCurrentInfo(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos, const QPointF &mousePos,
        const QRectF &rect, QWidget *view);

    VLTaskInfoView *taskInfoView() const { return m_taskInfoView; }

private:
    explicit VLTaskInfoPopover(VLTaskInfoView *view);

    VLTaskInfoView *m_taskInfoView;
};
