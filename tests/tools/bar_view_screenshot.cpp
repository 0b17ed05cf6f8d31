// The Gantt bar view beside its task table on sample.xml, as the Gantt and
// the tracking Gantt show it, at device pixel ratios 1 and 2:
// `bar_view_screenshot OUTDIR [PLANFILE]`. For the tracking Gantt a baseline
// is saved first and a few tasks are moved and given progress, so that
// bars, baselines and progress differ; critical tasks are marked; a bar's
// row is selected. Runs offscreen.
#include "BarViewTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"

#include <QtWidgets/QApplication>

#include <cstdio>

// The chart with its hover within reach: the ring and the context button
// of a hovered bar.
class HoverBarView : public VLBarView
{
public:
    using VLBarView::setHover;
};

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "bar_view_screenshot OUTDIR [PLANFILE]");
    if (folder.isEmpty())
        return 2;
    const QString plan = screenshotPlanFile(
        argc, argv, QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"), "bar_view_screenshot");
    if (plan.isEmpty())
        return screenshotSkipped;
    for (const QString &view : { VLTaskGanttViewName, VLTaskGanttTrackingViewName }) {
        BarViewTestWindow w;
        w.makeBars = [] { return new HoverBarView; };
        QString failure;
        if (!w.openFile(plan, view, &failure)) {
            std::fprintf(stderr, "bar_view_screenshot: %s\n", qPrintable(failure));
            return 1;
        }
        w.config->setIndicateCriticalTasks(true);
        if (view == VLTaskGanttTrackingViewName) {
            w.project.saveBaseline(0);
            const qint64 moved = w.rowOfTaskNamed(QStringLiteral("Related Task 3a"));
            if (moved >= 0)
                w.project.moveTasksAtRowsByDays({ moved }, 2);
        }
        for (const char *name : { "Second Task", "Related Task 1a", "Related Task 2b" }) {
            // Half done, written into the plan directly: the picture needs
            // no recalculation.
            if (VLTask *task = w.bars->taskAtRow(w.rowOfTaskNamed(QString::fromLatin1(name)))) {
                task->setPercentComplete(50);
                task->setActualDurationValue(task->duration() / 2);
                task->calculateCompleteThrough();
            }
        }
        w.table->reloadData();
        w.window->resize(1280, 560);
        QApplication::processEvents();
        w.table->selectRow(w.rowOfTaskNamed(QStringLiteral("Related Task 2a")), false);
        w.bars->updateSelectionPath();
        // The bar under the pointer shows its ring and context button.
        const qint64 hovered = w.rowOfTaskNamed(QStringLiteral("Related Task 1b"));
        static_cast<HoverBarView *>(w.bars)->setHover(
            w.table->rowInfoForRow(hovered), w.bars->trackingRectForTaskAtRow(hovered));
        QApplication::processEvents();
        for (const qreal ratio : { 1.0, 2.0 }) {
            const QString name = QStringLiteral("%1/%2-x%3.png")
                                     .arg(folder, view == VLTaskGanttViewName ? QStringLiteral("gantt")
                                                                              : QStringLiteral("tracking-gantt"))
                                     .arg(int(ratio));
            if (!saveWidgetPicture(w.window.get(), name, ratio, Qt::magenta)) {
                std::fprintf(stderr, "bar_view_screenshot: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
