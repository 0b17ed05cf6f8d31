// The Gantt chart on sample.xml while the user edits a bar by the mouse, with
// the info popover beside it, at device pixel ratios 1 and 2: a hovered bar
// (ring and context button), a bar being moved, a bar being stretched,
// progress being dragged and a link being drawn to another bar.
// `bar_gesture_screenshot OUTDIR [PLANFILE]`. Runs offscreen.
#include "BarViewTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLDraggingInfoViewController.h"
#include "VLLinkInfoViewController.h"
#include "VLPopover.h"
#include "VLTrackingInfoViewController.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace
{

// The window with every shown info popover drawn over it where it stands.
QImage gestureScreenshotPicture(QWidget *window, qreal ratio)
{
    QImage image = widgetPicture(window, ratio, Qt::magenta);
    QPainter painter(&image);
    for (VLBarEditingInfoViewController *controller :
         std::initializer_list<VLBarEditingInfoViewController *> { VLLinkInfoViewController::sharedController(),
                                                                   VLDraggingInfoViewController::sharedController(),
                                                                   VLTrackingInfoViewController::sharedController() }) {
        QWidget *popover = controller->isShown() ? controller->popover()->popoverWindow() : nullptr;
        if (!popover)
            continue;
        const QPoint at = popover->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
        painter.drawImage(at, widgetPicture(popover, ratio));
    }
    return image;
}

qint64 gestureScreenshotRow(const BarViewTestWindow &w, const char *name)
{
    for (qint64 row = 0; row < w.table->rowCount(); ++row) {
        if (const VLTask *task = w.bars->taskAtRow(row); task && task->name() == QLatin1String(name))
            return row;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "bar_gesture_screenshot OUTDIR [PLANFILE]");
    if (folder.isEmpty())
        return 2;
    const QString plan = screenshotPlanFile(
        argc, argv, QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml"), "bar_gesture_screenshot");
    if (plan.isEmpty())
        return screenshotSkipped;

    struct Shot {
        const char *name;
        const char *task;
        const char *target; // a link's target; none for the other gestures
        double pressAt; // along the bar, or -1 for the duration zone, -2 for the progress zone
        double moveColumns;
    };
    const Shot shots[] = {
        { "hover", "Related Task 2b", nullptr, 0.5, 0 },
        { "move", "Related Task 2a", nullptr, 0.4, 2.5 },
        { "resize", "Related Task 1b", nullptr, -1, 1.5 },
        { "progress", "Related Task 4a", nullptr, -2, 0.5 },
        { "link", "Related Task 3a", "Related Task 5b", 0.6, 0 },
    };
    for (const Shot &shot : shots) {
        BarViewTestWindow w;
        QString failure;
        if (!w.openFile(plan, VLTaskGanttViewName, &failure)) {
            std::fprintf(stderr, "bar_gesture_screenshot: %s\n", qPrintable(failure));
            return 1;
        }
        w.window->resize(1180, 520);
        w.window->activateWindow();
        QApplication::processEvents();
        const qint64 row = gestureScreenshotRow(w, shot.task);
        if (row < 0) {
            std::fprintf(stderr, "bar_gesture_screenshot: no task %s\n", shot.task);
            return 1;
        }
        w.bars->ensureRectsForRow(row);
        VLTask *task = w.bars->taskAtRow(row);
        const QRectF bar = w.bars->barRectsOf(task).barRect;
        QPointF press(bar.x() + bar.width() * shot.pressAt, bar.center().y());
        if (shot.pressAt == -1)
            press = w.bars->barRectsOf(task).durationTrackingRect.center();
        else if (shot.pressAt == -2)
            press = w.bars->barRectsOf(task).progressTrackingRect.center();
        const QPoint from = w.bars->mapFromCanvas(press).toPoint();
        QTest::mouseMove(w.bars, from);
        if (qstrcmp(shot.name, "hover") != 0) {
            QPoint to = from + QPoint(qRound(w.bars->timelineGeometry().columnWidth() * shot.moveColumns), 0);
            if (shot.target) {
                const qint64 targetRow = gestureScreenshotRow(w, shot.target);
                w.bars->ensureRectsForRow(targetRow);
                const QRectF target = w.bars->barRectsOf(w.bars->taskAtRow(targetRow)).barRect;
                to = w.bars->mapFromCanvas(QPointF(target.x() + target.width() * 0.2, target.center().y())).toPoint();
            }
            QTest::mousePress(w.bars, Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(w.bars, from + (to - from) * step / 8);
        }
        QApplication::processEvents();
        for (const qreal ratio : { 1.0, 2.0 }) {
            const QString name = QStringLiteral("%1/%2-x%3.png").arg(folder, QLatin1String(shot.name)).arg(int(ratio));
            if (!gestureScreenshotPicture(w.window.get(), ratio).save(name, "PNG")) {
                std::fprintf(stderr, "bar_gesture_screenshot: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
        // Nothing is committed: the gesture is cancelled.
        QTest::keyClick(w.bars, Qt::Key_Escape);
        QTest::mouseRelease(w.bars, Qt::LeftButton, Qt::NoModifier, from);
        QApplication::processEvents();
    }
    return 0;
}
