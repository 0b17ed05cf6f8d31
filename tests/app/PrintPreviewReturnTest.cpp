// The Gantt chart after File > Print Preview and Done: the window's content
// comes back drawn, its bars where they were, not blank until another view
// is chosen.
#include "DocumentTestSupport.h"
#include "VLBarView.h"
#include "VLContentView.h"
#include "VLDocumentWindowController.h"
#include "VLPrintPreviewViewController.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLTableView.h"
#include "VLTask.h"

#include <QPushButton>

using namespace documenttest;

namespace {

// The window's content as it shows on screen.
QImage contentPicture(QMainWindow *window)
{
    return window->centralWidget()->grab().toImage();
}

// How many pixels inside each task's bar differ from the chart's
// background, the bars mapped into the window's content.
QList<int> inkInBars(VLContentView *view, VLBarView *chart, const QImage &picture, const QColor &background)
{
    QList<int> inks;
    const qreal ratio = picture.devicePixelRatio();
    for (qint64 row = 0; row < chart->tableView()->rowCount(); ++row) {
        const VLTask *task = chart->taskAtRow(row);
        if (!task || task->isNull() || task->hideBar() || chart->barRectsOf(task).barRect.width() < 4)
            continue;
        const QRectF bar = chart->barRectsOf(task).barRect.adjusted(1, 1, -1, -1);
        // Only the bars the chart shows.
        if (!QRectF(chart->rect()).contains(QRectF(chart->mapFromCanvas(bar.topLeft()), bar.size())))
            continue;
        const QPoint topLeft = chart->mapTo(view, chart->mapFromCanvas(bar.topLeft()).toPoint());
        int ink = 0;
        for (int y = 0; y < int(bar.height()); ++y) {
            for (int x = 0; x < int(bar.width()); ++x) {
                const QPoint at((topLeft.x() + x) * ratio, (topLeft.y() + y) * ratio);
                if (picture.rect().contains(at) && picture.pixelColor(at) != background)
                    ++ink;
            }
        }
        inks.append(ink);
    }
    return inks;
}

TEST(PrintPreviewReturn, GanttChartIsDrawnAgainAfterDone)
{
    Shell shell;
    Shell::Opened opened = shell.open(shell.writeFixturePlan());
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    auto *c = dynamic_cast<VLDocumentWindowController *>(opened.document->controller());
    ASSERT_TRUE(c);
    QMainWindow *window = c->window();
    window->resize(1100, 700);
    c->showView(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(50);
    VLContentView *view = c->currentView();
    ASSERT_TRUE(view && view->barView());
    VLBarView *chart = view->barView();
    const QColor background = chart->displayConfig()->effectiveBackgroundColor();

    const QList<int> before = inkInBars(view, chart, contentPicture(window), background);
    ASSERT_FALSE(before.isEmpty());
    for (int ink : before)
        ASSERT_GT(ink, 0) << "a bar is not drawn before the preview";

    ASSERT_TRUE(c->performCommand(QStringLiteral("showPrintPreview")));
    ASSERT_TRUE(c->isPrintPreviewActive());
    QTest::qWait(50);
    QTest::mouseClick(c->printPreview()->buttonDone(), Qt::LeftButton);
    ASSERT_FALSE(c->isContentSwapped());
    QTest::qWait(50);

    ASSERT_EQ(c->currentView(), view);
    ASSERT_EQ(view->barView(), chart);
    const QList<int> after = inkInBars(view, chart, contentPicture(window), background);
    EXPECT_EQ(after, before);
    opened.document->close();
}

} // namespace
