// The timeline header over a chart on the tests' own plan (FixturePlan.h) at
// every level of the zoom ladder, from the coarsest to the finest, each at
// scale 1, 1.5 and 2, then the timescale format popover and the custom range
// popover: `timeline_screenshot OUTDIR`. Runs offscreen.
#include "FixturePlan.h"
#include "TimelineTestChart.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLCustomRangePopover.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPopover.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimescaleFormatPopover.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <cstdio>

namespace {

bool timelineScreenshotSave(QWidget *widget, const QString &folder, const QString &name)
{
    bool saved = true;
    for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
        const QString path = QStringLiteral("%1/%2@%3x.png").arg(folder, name).arg(ratio);
        if (!saveWidgetPicture(widget, path, ratio, Qt::magenta)) {
            std::fprintf(stderr, "timeline_screenshot: cannot write %s\n", qPrintable(path));
            saved = false;
        }
    }
    return saved;
}

QWidget *timelineScreenshotPopoverWidget(VLPopover *popover)
{
    return popover->popoverWindow() ? popover->popoverWindow() : popover->contentView();
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "timeline_screenshot OUTDIR");
    if (folder.isEmpty())
        return 2;

    VLPlanDocument document;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error)) {
        std::fprintf(stderr, "timeline_screenshot: the built plan could not be read\n");
        return 1;
    }
    document.presentation().setCurrentViewName(VLTaskGanttViewName);
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(document.presentation().currentConfig());
    if (!config)
        return 1;

    TimelineTestChartView view(QSize(900, 120));
    view.header()->setDocument(&document);
    view.scrollView.show();

    // To the coarsest level, then inwards one step at a time.
    for (int i = 0; i < 20; ++i) {
        const VLTimelineUndoData before = config->getTimelineUndoData();
        config->zoomOut();
        if (config->getTimelineUndoData().timelineUnitType == before.timelineUnitType
            && config->getTimelineUndoData().timelineTileFactor == before.timelineTileFactor)
            break;
    }
    bool saved = true;
    for (int level = 0; level < 20; ++level) {
        const QString name = QStringLiteral("timeline-zoom-%1-unit%2-x%3")
                                 .arg(level, 2, 10, QLatin1Char('0'))
                                 .arg(config->timelineUnitType()[2])
                                 .arg(config->timelineTileFactor());
        saved = timelineScreenshotSave(&view.scrollView, folder, name) && saved;
        const VLTimelineUndoData before = config->getTimelineUndoData();
        config->zoomIn();
        if (config->getTimelineUndoData().timelineUnitType == before.timelineUnitType
            && config->getTimelineUndoData().timelineTileFactor == before.timelineTileFactor)
            break;
    }

    // The day scale with a custom range: shading outside it, and its popover.
    config->formatTimelineForUnitType(4);
    view.header()->toggleCustomTimeRange();
    // Ten days: the visible part beyond them shows shaded.
    config->setTimelineRangeFromDate(config->customTimelineStartDate(),
                                     config->customTimelineStartDate() + 10 * 1440);
    view.scrollView.horizontalScroller()->setValue(0);
    saved = timelineScreenshotSave(&view.scrollView, folder, QStringLiteral("timeline-custom-range")) && saved;
    auto *range = VLCustomTimelineRangeViewController::sharedController();
    saved = timelineScreenshotSave(timelineScreenshotPopoverWidget(range->popover()), folder,
                                   QStringLiteral("popover-custom-range")) && saved;
    range->close();

    view.header()->formatTimescale();
    auto *format = VLFormatTimescaleViewController::sharedController();
    saved = timelineScreenshotSave(timelineScreenshotPopoverWidget(format->popover()), folder,
                                   QStringLiteral("popover-format-timescale")) && saved;
    format->close();
    view.header()->setDocument(nullptr);
    return saved ? 0 : 1;
}
