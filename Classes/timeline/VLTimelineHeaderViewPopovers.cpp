// The timeline header's two popovers: the timescale format and the custom
// range.

#include "VLTimelineHeaderView.h"

#include "VLCustomRangePopover.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimescaleFormatPopover.h"

void VLTimelineHeaderView::formatTimescale()
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config)
        return;
    hideTooltip();
    VLFormatTimescaleViewController::sharedController()->showRelativeToRect(rect(), this, config);
}

void VLTimelineHeaderView::toggleCustomTimeRange(QWidget *sender)
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config)
        return;
    hideTooltip();
    if (isDate(config->customTimelineStartDate())) {
        config->setTimelineRangeFromDate(nullDate, nullDate);
        return;
    }
    VLCustomTimelineRangeViewController::applyProjectRange(*config);
    QWidget *view = sender && sender->parentWidget() ? sender->parentWidget() : this;
    const QRect at = sender && sender->parentWidget() ? sender->geometry() : rect();
    VLCustomTimelineRangeViewController::sharedController()->showRelativeToRect(at, view, config);
}
