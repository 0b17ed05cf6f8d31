// Gantt bars and network boxes as drawing records: a plan is built or read,
// recalculated and laid out as the Gantt chart does; the records must put
// every bar, split, progress, baseline, milestone, deadline and link where
// the dates say, and painting them must put the bar colours there.
#include "ContrastRatio.h"
#include "CoreTestSupport.h"
#include "DrawingTestSupport.h"
#include "FixturePlan.h"
#include "VLBarLayout.h"
#include "VLBarStyle.h"
#include "VLBaseline.h"
#include "VLBoxStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLError.h"
#include "VLICUDateFormat.h"
#include "VLLink.h"
#include "VLProjectFiles.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTaskColumns.h"
#include "VLTaskDrawing.h"
#include "VLTaskSection.h"
#include "VLPresentation.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A quarter of a point per minute: a working day of 8 hours is 120 points.
constexpr double kPointsPerMinute = 0.25;

QImage rendered(const QList<VLDrawing> &drawings, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    VLDrawingPainter::paint(painter, drawings);
    return image;
}

QColor pixel(const QImage &image, const QPointF &at)
{
    return image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

// A plan laid out in the Gantt chart from the project's start.
struct LaidOutPlan {
    TestProject fixture;
    std::unique_ptr<VLLinearTimeAxis> axis;
    std::unique_ptr<VLBarLayout> layout;

    // From a day before the first task, at the scale given or at one that
    // shows the whole plan in the view's width.
    void layOut(double pointsPerMinute = kPointsPerMinute, bool fitPlan = false, double scale = 1.0)
    {
        fixture->recalcProjectWithRootTask(nullptr, true);
        VLDateTime first = fixture->startDate();
        VLDateTime last = first;
        for (const VLTaskPtr &task : fixture->tasks()) {
            if (task->start() != nullDate && task->finish() != nullDate) {
                first = std::min(first, task->start());
                last = std::max(last, task->finish());
            }
        }
        const VLDateTime begin = stripTime(first) - 1440;
        if (fitPlan)
            pointsPerMinute = (width() - 200) / double(std::max<qint64>(last - begin, 1));
        axis = std::make_unique<VLLinearTimeAxis>(begin, pointsPerMinute);
        layout = std::make_unique<VLBarLayout>(*fixture.project, VLTaskGanttViewName, *axis, scale);
        QList<VLTask *> rows;
        // The rows the chart shows: no project summary, nothing under a collapsed summary.
        const auto shown = [this](const VLTask *task) {
            for (const VLTask *up = task->summaryTask(); up && up != fixture->projectTask(); up = up->summaryTask()) {
                if (!up->isExpanded())
                    return false;
            }
            return task != fixture->projectTask();
        };
        for (const VLTaskPtr &task : fixture->tasks()) {
            if (shown(task.get()))
                rows.append(task.get());
        }
        layout->updateBarRects(rows, width());
        layout->updateLinkRects();
    }
    double width() const { return 3000; }
    double x(VLDateTime date) const { return axis->posForDate(date); }
    const VLTaskBarRects &at(const VLTask *task) const { return layout->rectsOf(task); }
    const VLTaskBarRects &at(const VLTaskPtr &task) const { return layout->rectsOf(task.get()); }
    QList<VLDrawing> drawings() const
    {
        VLBarDrawOptions options;
        options.scaleFactor = layout->scaleFactor();
        return layout->drawings(options);
    }
};

// ---- Geometry rules of bars and end shapes ----

TEST(TaskDrawingGeometry, barShapesCutTheBarIntoBands)
{
    const QRectF bar(10, 20, 100, 15);
    const struct {
        const char *name;
        qint64 shape;
        double scale;
        QRectF expected;
    } cases[] = {
        { "whole bar", 1, 1, bar },
        { "unknown shape keeps the bar", 42, 1, bar },
        { "top half", 2, 1, QRectF(10, 20, 100, 7) },
        { "centred band", 3, 1, QRectF(10, 25, 100, 5) },
        { "centred band doubled", 3, 2, QRectF(10, 23, 100, 9) },
        { "bottom half", 4, 1, QRectF(10, 28, 100, 7) },
        { "thin top", 5, 1, QRectF(10, 20, 100, 3) },
        { "thin middle", 6, 1, QRectF(10, 26, 100, 3) },
        { "thin middle doubled", 6, 2, QRectF(10, 25, 100, 5) },
        { "thin bottom", 7, 1, QRectF(10, 32, 100, 3) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLTaskDrawing::barRectForBarShape(c.shape, bar, c.scale), c.expected) << c.name;
    EXPECT_EQ(VLTaskDrawing::barRectForBarShape(2, QRectF(0, 0, 10, 1), 1).height(), 1) << "never flat";
}

TEST(TaskDrawingGeometry, lineEndingShapesSitInTheirFrame)
{
    const QRectF frame(100, 50, 9, 9);
    const struct {
        const char *name;
        qint64 shape;
        int side;
        QRectF bounds;
        int figures;
    } cases[] = {
        { "diamond", 3, 0, QRectF(100, 50, 8, 9), 1 },
        { "triangle right", 7, 0, QRectF(100, 50, 9, 9), 1 },
        { "half disc at the start is centred", 9, 0, QRectF(104, 50, 4, 8), 1 },
        { "half disc at the end sits on the left edge", 9, 1, QRectF(100, 50, 4, 8), 1 },
        { "arrow down on the bottom edge", 12, 0, QRectF(100, 50, 8, 9), 1 },
        { "circle with a diamond", 4, 0, QRectF(103, 53, 3, 3), 2 },
        { "unknown shape", 99, 0, QRectF(), 0 },
    };
    for (const auto &c : cases) {
        VLDrawing drawing;
        VLTaskDrawing::drawLineEndingShape(drawing, c.shape, frame, VLFigureLook { true, Qt::red, true, Qt::black, 0.5 },
            false, QColor(), QColor(), c.side, 1.0);
        ASSERT_EQ(drawing.figures.size(), c.figures) << c.name;
        if (c.figures == 0)
            continue;
        const VLDrawnFigure &outline = drawing.figures.last();
        EXPECT_EQ(outline.bounds(), c.bounds) << c.name;
        EXPECT_TRUE(outline.antialiased) << c.name;
        EXPECT_EQ(outline.underColor, QColor(Qt::white)) << c.name << ": a translucent fill hides what lies below";
    }
}

// ---- Bar texts and mouse areas ----

TEST(TaskDrawingTexts, formatsExpandToFieldTextsAndLiterals)
{
    LaidOutPlan plan;
    VLTask *task = plan.fixture.addTask(QStringLiteral("Design"));
    const QString duration = task->stringValueForColumn(VLTaskDurationString, QVariantMap());
    ASSERT_FALSE(duration.isEmpty());
    const struct {
        const char *format;
        QString expected;
    } cases[] = {
        { "%VLTaskNameForDisclosure;%VLTaskDurationString", QStringLiteral("Design ") + duration + QLatin1Char(' ') },
        { " %VLTaskNameForDisclosure ; ; Plain text ", QStringLiteral("Design Plain text ") },
        { "%VLNoSuchColumn", QString("") },
        { "%%", QStringLiteral("% ") },
        { "%%VLTaskNameForDisclosure", QStringLiteral("%VLTaskNameForDisclosure ") },
        { "%", QString("") },
        { "", QString("") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLTaskDrawing::barTextStringWithFormat(*task, QLatin1String(c.format)), c.expected) << c.format;
}

TEST(TaskDrawingTexts, sideTextsKeepClearOfTheBarAndItsEndShapes)
{
    LaidOutPlan plan;
    VLTask *task = plan.fixture.addTask(QStringLiteral("Design"), nullptr, 960);
    plan.layOut();
    const QRectF bar = plan.at(task).barRect;
    ASSERT_GT(bar.width(), 100);
    for (const double scale : { 1.0, 2.0 }) {
        for (const qint64 shape : { 0, 3 }) {
            VLBarStyle style;
            style.setLeftTextFormat(QStringLiteral("%VLTaskNameForDisclosure"));
            style.setRightTextFormat(QStringLiteral("%VLTaskNameForDisclosure"));
            style.setStartLineEndingShapeStyle(shape);
            style.setEndLineEndingShapeStyle(shape);
            VLTaskDrawing::updateBarTextStringsAndRectsWithBarStyle(*task, plan.layout->positions().place(task), style, scale);
            const VLTaskBarRects &state = plan.at(task);
            const double away = 8 * scale + (shape ? std::ceil(bar.height() / 2) : 0);
            EXPECT_DOUBLE_EQ(state.leftTextRect.right(), bar.x() - away) << scale << " " << shape;
            EXPECT_DOUBLE_EQ(state.rightTextRect.x(), bar.right() + away) << scale << " " << shape;
            EXPECT_EQ(state.leftText, QStringLiteral("Design "));
            // What the bar draws reaches over both texts and a point beyond.
            EXPECT_LE(state.displayRect.x(), state.leftTextRect.x() - 1);
            EXPECT_GE(state.displayRect.right(), state.rightTextRect.right() + 1);
            EXPECT_TRUE(state.trackingRect.contains(bar));
            EXPECT_EQ(state.trackingRect.width() - bar.width(), shape ? 2 * std::ceil(bar.height() / 2) : 0)
                << "diamonds stick out at both ends";
        }
    }
}

TEST(TaskDrawingTexts, mouseAreasFollowProgressAndKind)
{
    const struct {
        const char *name;
        double percent;
        bool summary;
        bool progressArea, moveArea, durationArea;
        int progressWidth; // -1: 3 points, 0: the progress bar's, 1: the whole bar's
    } cases[] = {
        { "not started", 0, false, true, true, true, -1 },
        { "half done", 0.5, false, true, true, true, 0 },
        { "complete", 1, false, true, false, false, 1 },
        { "summary", 0, true, false, true, false, 0 },
    };
    for (const auto &c : cases) {
        LaidOutPlan plan;
        VLTask *summary = plan.fixture.addTask(QStringLiteral("Phase"));
        VLTask *task = plan.fixture.addTask(QStringLiteral("Work"), summary, 960);
        task->setValue(c.percent, VLTaskPercentComplete, VLChange::None, {});
        plan.layOut();
        const VLTaskBarRects &state = plan.at(c.summary ? summary : task);
        const QRectF bar = state.barRect;
        EXPECT_EQ(!state.progressTrackingRect.isNull(), c.progressArea) << c.name;
        EXPECT_EQ(!state.moveAndLinkTrackingRect.isNull(), c.moveArea) << c.name;
        EXPECT_EQ(!state.durationTrackingRect.isNull(), c.durationArea) << c.name;
        if (c.progressWidth < 0) {
            EXPECT_EQ(state.progressTrackingRect, QRectF(bar.x(), bar.y(), 3, bar.height())) << c.name;
        } else if (c.progressWidth == 1) {
            EXPECT_EQ(state.progressTrackingRect, bar) << c.name;
        } else if (c.progressArea) {
            EXPECT_EQ(state.progressTrackingRect, state.progressRect) << c.name;
        }
        if (c.durationArea) {
            EXPECT_EQ(state.durationTrackingRect, QRectF(bar.right() - 3, bar.y(), 6, bar.height())) << c.name;
        }
    }
}

// ---- A plan in the Gantt chart ----

// A (two days) → B (one day, 40 % done); C split after its first day; M a
// milestone with a deadline two days after it. The baseline was saved
// while A took one day.
struct GanttPlan : LaidOutPlan {
    VLTask *a, *b, *c, *m;
    GanttPlan()
    {
        a = fixture.addTask(QStringLiteral("A"), nullptr, 480);
        b = fixture.addTask(QStringLiteral("B"), nullptr, 480);
        c = fixture.addTask(QStringLiteral("C"), nullptr, 1440);
        m = fixture.addTask(QStringLiteral("M"), nullptr, 0);
        m->setValue(true, VLTaskMilestone, VLChange::None, {});
        fixture->linkTask(a, b, VLLinkType::FinishToStart);
        fixture->saveBaseline(0);
        a->setValue(qint64(960), VLTaskDuration, VLChange::None, {});
        b->setValue(0.4, VLTaskPercentComplete, VLChange::None, {});
        c->addSplitFromDate(c->start() + 480, c->start() + 1440);
        m->setValue(dateFromVLDateTime(m->start() + 2 * 1440), VLTaskDeadline, VLChange::None, {});
        layOut();
    }
};

TEST(TaskDrawingGantt, barsProgressBaselinesAndSplitsFollowTheDates)
{
    GanttPlan plan;
    ASSERT_EQ(plan.a->duration(), 960);
    ASSERT_TRUE(plan.m->milestone());
    const QList<VLDrawing> drawings = plan.drawings();

    // Each bar spans its dates, drawn half a point in.
    for (VLTask *task : { plan.a, plan.b }) {
        const auto bars = figuresOf(drawings, VLDrawnPart::TaskBar, task);
        ASSERT_EQ(bars.size(), 1) << qPrintable(task->name());
        EXPECT_DOUBLE_EQ(bars.first().bounds().x(), plan.x(task->start()) + 0.5) << qPrintable(task->name());
        EXPECT_DOUBLE_EQ(bars.first().bounds().right(), plan.x(task->finish()) + 0.5) << qPrintable(task->name());
    }
    EXPECT_GT(plan.at(plan.b).barRect.x(), plan.at(plan.a).barRect.right() - 1) << "B follows A";

    // Progress ends where the work done ends.
    const auto progress = figuresOf(drawings, VLDrawnPart::Progress, plan.b);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_DOUBLE_EQ(progress.first().bounds().right(), plan.x(plan.b->completeThrough()) + 0.5);
    EXPECT_TRUE(figuresOf(drawings, VLDrawnPart::Progress, plan.a).isEmpty()) << "A has not started";

    // The baseline keeps A's former single day.
    const auto baseline = figuresOf(drawings, VLDrawnPart::Baseline, plan.a);
    ASSERT_EQ(baseline.size(), 1);
    const VLBaseline *saved = plan.a->existingCurrentBaseline();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->duration(), 480);
    EXPECT_DOUBLE_EQ(baseline.first().bounds().x(), plan.x(saved->start()) + 0.5);
    EXPECT_DOUBLE_EQ(baseline.first().bounds().right(), plan.x(saved->finish()) + 0.5);
    EXPECT_LT(baseline.first().bounds().right(), plan.x(plan.a->finish()));

    // The split bar: two stretches of work and one dashed line under all of it.
    const auto stretches = figuresOf(drawings, VLDrawnPart::TaskBar, plan.c);
    ASSERT_EQ(stretches.size(), 2);
    EXPECT_LT(stretches.at(0).bounds().right(), stretches.at(1).bounds().x());
    const auto connectors = figuresOf(drawings, VLDrawnPart::SectionConnector, plan.c);
    ASSERT_EQ(connectors.size(), 1);
    EXPECT_EQ(connectors.first().dashPattern, QList<qreal>({ 2, 2 }));
    EXPECT_NEAR(connectors.first().bounds().x(), stretches.at(0).bounds().x(), 1);
    EXPECT_NEAR(connectors.first().bounds().right(), stretches.at(1).bounds().right(), 1);

    // The milestone is its end shape at its date, with the deadline's arrow two days on.
    EXPECT_TRUE(figuresOf(drawings, VLDrawnPart::TaskBar, plan.m).isEmpty());
    EXPECT_EQ(plan.at(plan.m).barRect.width(), 1);
    const auto diamond = figuresOf(drawings, VLDrawnPart::EndShape, plan.m);
    ASSERT_EQ(diamond.size(), 1);
    EXPECT_NEAR(diamond.first().bounds().center().x(), plan.x(plan.m->start()) - 2, 3);
    const auto deadline = figuresOf(drawings, VLDrawnPart::Deadline, plan.m);
    ASSERT_EQ(deadline.size(), 1);
    EXPECT_NEAR(deadline.first().bounds().center().x(), plan.x(plan.m->deadline()), 1);
    EXPECT_EQ(deadline.first().fillColor, QColor(255, 227, 125));
    EXPECT_EQ(deadline.first().strokeColor, QColor(Qt::black));
}

TEST(TaskDrawingGantt, aLinkRunsFromThePredecessorsFinishToTheSuccessorsStart)
{
    GanttPlan plan;
    ASSERT_EQ(plan.layout->links().size(), 1);
    const QList<VLDrawing> drawings = plan.drawings();
    const auto lines = figuresOf(drawings, VLDrawnPart::LinkLine);
    const auto heads = figuresOf(drawings, VLDrawnPart::LinkArrow);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(heads.size(), 1);
    const QRectF from = plan.at(plan.a).barRect;
    const QRectF to = plan.at(plan.b).barRect;
    const QPainterPath &line = lines.first().path;
    EXPECT_EQ(line.pointAtPercent(0), QPointF(from.right(), from.center().y()));
    EXPECT_EQ(line.pointAtPercent(1), QPointF(to.x() - 1, to.center().y()));
    EXPECT_EQ(heads.first().bounds().right(), to.x() - 1) << "the arrow's tip touches the successor";
    const QRectF frame = plan.layout->positions().of(plan.layout->links().first()).frame;
    EXPECT_EQ(frame, from.united(to).adjusted(-20, 0, 20, 0));

    // A hidden bar takes its links with it.
    plan.b->setHideBar(true);
    EXPECT_TRUE(plan.layout->updateLinkRects().isEmpty());
}

TEST(TaskDrawingGantt, paintingPutsTheBarColoursIntoTheirRectangles)
{
    GanttPlan plan;
    const QList<VLDrawing> drawings = plan.drawings();
    const QImage image = rendered(drawings, QSize(int(plan.width()), 200));
    const auto expectInside = [&](const VLDrawnFigure &figure, const QPointF &at, const char *what) {
        ASSERT_TRUE(figure.fillColor.isValid()) << what;
        // The image holds 8 bits a channel: compare at that depth.
        EXPECT_EQ(pixel(image, at).rgba(), figure.fillColor.rgba()) << what << " at " << at.x() << "," << at.y();
    };
    const VLDrawnFigure aBar = figuresOf(drawings, VLDrawnPart::TaskBar, plan.a).first();
    expectInside(aBar, QPointF(aBar.bounds().center().x(), aBar.bounds().y() + 2), "A's bar");
    const VLDrawnFigure bProgress = figuresOf(drawings, VLDrawnPart::Progress, plan.b).first();
    expectInside(bProgress, bProgress.bounds().center(), "B's progress");
    const VLDrawnFigure bBar = figuresOf(drawings, VLDrawnPart::TaskBar, plan.b).first();
    expectInside(bBar, QPointF((bProgress.bounds().right() + bBar.bounds().right()) / 2, bBar.bounds().y() + 2),
        "B's remaining bar");
    for (const VLDrawnFigure &stretch : figuresOf(drawings, VLDrawnPart::TaskBar, plan.c))
        expectInside(stretch, QPointF(stretch.bounds().center().x(), stretch.bounds().y() + 2), "C's stretch");
    const VLDrawnFigure split = figuresOf(drawings, VLDrawnPart::TaskBar, plan.c).first();
    EXPECT_EQ(pixel(image, QPointF(split.bounds().right() + 10, split.bounds().y() + 2)), QColor(Qt::white))
        << "the split gap stays empty";
    const VLDrawnFigure baseline = figuresOf(drawings, VLDrawnPart::Baseline, plan.a).first();
    expectInside(baseline, baseline.bounds().center(), "A's baseline");
    const VLDrawnFigure diamond = figuresOf(drawings, VLDrawnPart::EndShape, plan.m).first();
    expectInside(diamond, diamond.bounds().center(), "the milestone");
    const VLDrawnFigure deadline = figuresOf(drawings, VLDrawnPart::Deadline, plan.m).first();
    expectInside(deadline, deadline.bounds().center() + QPointF(0, 2), "the deadline");
}

TEST(TaskDrawingGantt, aSplitBarNarrowsUnderInnerEndShapes)
{
    GanttPlan plan;
    VLBarStyle style;
    style.setStartLineEndingShapeStyle(7);
    VLTaskDrawing::updateBarTextStringsAndRectsWithBarStyle(*plan.c, plan.layout->positions().place(plan.c), style, 1.0);
    const VLDrawing plain = VLTaskDrawing::drawInView(*plan.c, plan.at(plan.c), plan.layout->barStyleForTask(*plan.c), VLBarDrawOptions());
    const VLDrawing narrowed = VLTaskDrawing::drawInView(*plan.c, plan.at(plan.c), &style, VLBarDrawOptions());
    const double hl = std::ceil(plan.at(plan.c).barRect.height() / 2);
    const auto first = [](const VLDrawing &drawing) { return drawing.figuresOf(VLDrawnPart::TaskBar).first().bounds(); };
    EXPECT_DOUBLE_EQ(first(narrowed).x(), first(plain).x() + hl - 1);
    EXPECT_DOUBLE_EQ(first(narrowed).right(), first(plain).right());
}

TEST(TaskDrawingGantt, aCollapsedSummaryRollsItsChildrenUpIntoItsRow)
{
    LaidOutPlan plan;
    VLTask *phase = plan.fixture.addTask(QStringLiteral("Phase"));
    VLTask *child = plan.fixture.addTask(QStringLiteral("Step"), phase, 960);
    phase->setDrawRollup(true);
    child->setDrawRollup(true);
    phase->setIsExpanded(false);
    plan.layOut();
    ASSERT_FALSE(phase->rollupTasks().isEmpty());
    EXPECT_EQ(plan.at(child).rowRect, plan.at(phase).rowRect);
    const QList<VLDrawing> drawings = plan.drawings();
    const auto rolledUp = figuresOf(drawings, VLDrawnPart::TaskBar, child);
    ASSERT_FALSE(rolledUp.isEmpty());
    EXPECT_TRUE(plan.at(phase).rowRect.contains(rolledUp.first().bounds()));

    // A summary whose own bar is hidden still shows what it rolls up.
    phase->setHideBar(true);
    plan.layOut();
    const QList<VLDrawing> hidden = plan.drawings();
    EXPECT_TRUE(figuresOf(hidden, VLDrawnPart::TaskBar, phase).isEmpty());
    EXPECT_FALSE(figuresOf(hidden, VLDrawnPart::TaskBar, child).isEmpty());
}

// ---- Styles the rows draw with ----

TEST(TaskDrawingStyles, rowsDrawWithTheDocumentsStylesUnlessTheyHaveTheirOwn)
{
    GanttPlan plan;
    VLStyleManager *styles = VLPresentation::of(*plan.fixture).styleManager();
    EXPECT_EQ(plan.layout->barStyleForTask(*plan.a), styles->styleWithName(VLTaskTypeNormalKey)->barStyle().get());
    EXPECT_EQ(plan.layout->barStyleForTask(*plan.m), styles->styleWithName(VLTaskTypeMilestoneKey)->barStyle().get());

    const auto custom = styles->addNewCustomStyle();
    plan.b->setCustomStyleName(custom->key(), VLTaskGanttViewName, VLChange::None);
    EXPECT_EQ(plan.layout->barStyleForTask(*plan.b), custom->barStyle().get());

    auto own = VLBarStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey);
    plan.b->setBarStyle(own, VLTaskGanttViewName, VLChange::None);
    const VLBarStyle *ownCopy = plan.layout->barStyleForTask(*plan.b);
    ASSERT_NE(ownCopy, nullptr);
    EXPECT_TRUE(ownCopy->isEqual(*own));
    EXPECT_EQ(plan.layout->barStyleForTask(*plan.a), styles->styleWithName(VLTaskTypeNormalKey)->barStyle().get())
        << "another view's or row's style stays";
}

// ---- An imported plan ----

TEST(TaskDrawingGantt, everyBarOfAnImportedPlanShowsItsColour)
{
    LaidOutPlan plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan.fixture, fixturePlanXML(), &error))
        << qPrintable(error.failureReason());
    plan.layOut(kPointsPerMinute, true);
    ASSERT_FALSE(plan.layout->links().isEmpty());

    QList<VLDrawing> bars;
    for (const VLDrawing &drawing : plan.drawings()) {
        if (drawing.figuresOf(VLDrawnPart::LinkLine).isEmpty())
            bars.append(drawing);
    }
    double bottom = 0;
    for (const VLTaskPtr &task : plan.fixture->tasks())
        bottom = std::max(bottom, plan.at(task).rowRect.bottom());
    const QImage image = rendered(bars, QSize(int(plan.width()), int(bottom) + 20));
    int checked = 0;
    for (const VLDrawing &drawing : std::as_const(bars)) {
        const auto progress = drawing.figuresOf(VLDrawnPart::Progress);
        const double done = progress.isEmpty() ? -1 : progress.last().bounds().right();
        for (const VLDrawnFigure &bar : drawing.figuresOf(VLDrawnPart::TaskBar)) {
            const QRectF r = bar.bounds();
            const double from = std::max(r.x(), done);
            if (r.right() - from < 6 || r.height() < 3)
                continue; // nothing of the bar left to see beside its progress
            const QPointF at((from + r.right()) / 2, r.y() + r.height() / 2);
            EXPECT_EQ(pixel(image, at), bar.fillColor) << qPrintable(bar.task->name());
            ++checked;
        }
    }
    EXPECT_GE(checked, 3);

    // Every link leaves its predecessor's bar and ends at its successor's.
    for (const VLLink *link : plan.layout->links()) {
        const VLDrawing drawing = linkDrawing(*link, plan.layout->positions(), 1.0, Qt::black);
        ASSERT_FALSE(drawing.figures.isEmpty());
        const QPointF start = drawing.figures.first().path.pointAtPercent(0);
        const QRectF from = plan.at(link->predecessor()).barRect;
        EXPECT_DOUBLE_EQ(start.y(), from.center().y());
        EXPECT_TRUE(std::abs(start.x() - from.right()) < 0.01 || std::abs(start.x() - (from.x() - 1)) < 0.01);
    }
}

// ---- Network boxes ----

struct BoxPlan : LaidOutPlan {
    VLTask *task;
    VLBoxStyle style;
    QRectF frame { 40, 30, 220, 60 };
    BoxPlan()
    {
        task = fixture.addTask(QStringLiteral("Design"), nullptr, 960);
        style.setFillColor(QColor(200, 230, 255));
        style.setStrokeColor(QColor(0, 80, 160));
        style.setFillColor(QColor(200, 230, 255));
    }
    VLDrawing box(bool selected = false, bool printing = false, double scale = 1.0)
    {
        return VLTaskDrawing::drawBoxWithFrame(*task, frame, style, scale, selected, printing);
    }
};

TEST(TaskNetworkBox, progressMarksTellHowFarTheTaskGot)
{
    const struct {
        double percent;
        int marks; // lines across the inner rectangle
    } cases[] = { { 0, 0 }, { 0.4, 1 }, { 1, 2 } };
    for (const auto &c : cases) {
        BoxPlan plan;
        plan.task->setValue(c.percent, VLTaskPercentComplete, VLChange::None, {});
        plan.fixture->recalcProjectWithRootTask(nullptr, true);
        const VLDrawing box = plan.box();
        const auto marks = box.figuresOf(VLDrawnPart::BoxProgressMark);
        int lines = 0;
        for (const VLDrawnFigure &mark : marks) {
            for (int i = 0; i < mark.path.elementCount(); ++i)
                lines += mark.path.elementAt(i).isMoveTo() ? 1 : 0;
            EXPECT_NEAR(mark.strokeColor.alpha(), 128, 1) << "half the outline's opacity";
        }
        EXPECT_EQ(lines, c.marks) << c.percent;
        EXPECT_EQ(box.figuresOf(VLDrawnPart::BoxSeparator).size(), 3);
    }
}

TEST(TaskNetworkBox, outlineFillAndLineWidthFollowScreenOrPaper)
{
    const struct {
        const char *name;
        bool selected, printing;
        double scale;
        double lineWidth;
        bool blended;
    } cases[] = {
        { "screen", false, false, 1, 1.7, false },
        { "selected on screen", true, false, 1, 1.7, true },
        { "selected on paper", true, true, 1, 1.0, false },
        { "small on paper", false, true, 0.5, 0.5, false },
        { "large on paper", false, true, 2, 1.0, false },
    };
    for (const auto &c : cases) {
        BoxPlan plan;
        const VLDrawnFigure outline = plan.box(c.selected, c.printing, c.scale).figuresOf(VLDrawnPart::BoxOutline).first();
        EXPECT_DOUBLE_EQ(outline.lineWidth, c.lineWidth) << c.name;
        EXPECT_EQ(outline.fillColor != plan.style.fillColor(), c.blended) << c.name;
        EXPECT_EQ(outline.strokeColor, plan.style.strokeColor()) << c.name;
    }
}

TEST(TaskNetworkBox, textHoldsTitleDatesDurationAndResources)
{
    for (const bool withTime : { true, false }) {
        BoxPlan plan;
        plan.style.setDatesHaveTime(withTime);
        const VLTaskBoxText box = VLTaskDrawing::updateBoxStringWithBoxStyle(*plan.task, plan.style);
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        EXPECT_EQ(box.titleRange, std::make_pair(qint64(0), qint64(lines.at(0).size() + 1)));
        EXPECT_EQ(box.titleRange.second + box.propsRange.second, box.text.size());
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines.at(0), QStringLiteral("(%1) Design").arg(plan.task->taskId()));
        const VLICUDateFormat *format =
            withTime ? plan.fixture->formatters().sharedLongDateFormatter() : plan.fixture->formatters().sharedShortDateFormatter();
        const QString start = format->format(dateFromVLDateTime(plan.task->start()));
        EXPECT_EQ(lines.at(1),
            QStringLiteral("Start: %1 / %2")
                .arg(start, VLTask::durationStringValue(plan.task->duration(), plan.task->durationFormat(), plan.fixture.project.get())));
        EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Finish: ")));
        EXPECT_EQ(lines.at(3), QStringLiteral("Res: "));
    }
}

TEST(TaskNetworkBox, paintingFillsTheBoxAndFindsTextInIt)
{
    for (const qint32 shape : { VLBoxShapeParallelogram, VLBoxShapeRectangle, VLBoxShapeHexagon }) {
        BoxPlan plan;
        plan.style.setBoxShapeType(shape);
        const VLDrawing box = plan.box();
        const QImage image = rendered({ box }, QSize(300, 120));
        const QRectF inner = box.figuresOf(VLDrawnPart::BoxSeparator).first().clip;
        ASSERT_FALSE(inner.isNull());
        // The last line holds only the short resources label.
        EXPECT_EQ(pixel(image, QPointF(inner.right() - 3, inner.bottom() - inner.height() / 8)), plan.style.fillColor())
            << shape;
        EXPECT_EQ(pixel(image, QPointF(5, 5)), QColor(Qt::white)) << shape;

        const auto titles = box.texts;
        ASSERT_EQ(titles.size(), 4);
        EXPECT_EQ(titles.first().part, VLDrawnPart::BoxTitle);
        EXPECT_EQ(titles.last().part, VLDrawnPart::BoxProperties);
        // "Design" in the title line lies in the first quarter of the box.
        const VLTaskBoxText text = VLTaskDrawing::updateBoxStringWithBoxStyle(*plan.task, plan.style);
        const qint64 at = text.text.indexOf(QStringLiteral("Design"));
        const QList<QRectF> found =
            VLTaskDrawing::boxStringRectsForCharacterRange(text, { at, 6 }, plan.frame, plan.style, 1.0);
        ASSERT_EQ(found.size(), 1) << shape;
        EXPECT_GT(found.first().width(), 10);
        EXPECT_GE(found.first().x(), inner.x());
        EXPECT_LT(found.first().bottom(), inner.y() + inner.height() / 4 + 2);
        EXPECT_TRUE(
            VLTaskDrawing::boxStringRectsForCharacterRange(text, { at, 0 }, plan.frame, plan.style, 1.0).isEmpty());
    }
}

// Each of the four text lines sits in its own field between the separators,
// at every zoom; a selected box keeps its text readable on the grey fill.
TEST(TaskNetworkBox, aLineLongerThanItsFieldEndsInAnEllipsis)
{
    for (const double scale : { 1.0, 2.0 }) {
        SCOPED_TRACE(scale);
        BoxPlan plan;
        const QString name = QStringLiteral("Review the supplier contracts of every region before the audit");
        plan.task->setName(name);
        plan.frame = QRectF(40, 30, 160 * scale, 60 * scale);
        const VLDrawing box = plan.box(false, false, scale);
        ASSERT_EQ(box.texts.size(), 4);
        const VLDrawnText title = box.texts.first();
        EXPECT_TRUE(title.text.endsWith(QChar(0x2026))) << qPrintable(title.text);
        EXPECT_TRUE(name.startsWith(title.text.chopped(1).section(QStringLiteral(") "), 1))) << qPrintable(title.text);
        EXPECT_LE(sizeWithAttributes(title.text, title.attributes).width(), title.clip.width());
        // A line that fits stays whole.
        EXPECT_FALSE(box.texts.at(3).text.contains(QChar(0x2026))) << qPrintable(box.texts.at(3).text);
    }
}

TEST(TaskNetworkBox, eachLineSitsInItsFieldAndSelectedTextStaysReadable)
{
    for (const double scale : { 0.5, 1.0, 1.25, 2.0 }) {
        SCOPED_TRACE(scale);
        BoxPlan plan;
        plan.frame = QRectF(40, 30, std::floor(220 * scale) + 1, std::ceil(60 * scale) + 1);
        const VLDrawing box = plan.box(false, false, scale);
        const auto separators = box.figuresOf(VLDrawnPart::BoxSeparator);
        ASSERT_EQ(separators.size(), 3);
        const QRectF inner = separators.first().clip;
        const qreal step = inner.height() / 4;
        ASSERT_EQ(box.texts.size(), 4);
        for (int k = 0; k < 4; ++k) {
            const QRectF line = box.texts.at(k).rect;
            EXPECT_GE(line.top(), inner.top() + k * step) << k;
            EXPECT_LE(line.bottom(), inner.top() + (k + 1) * step) << k;
            // Centred, not drifting towards a separator line by line.
            EXPECT_NEAR(line.center().y(), inner.top() + (k + 0.5) * step, 1.0) << k;
        }
    }

    for (const QColor &text : { QColor(Qt::black), QColor(235, 235, 235), QColor(150, 150, 150) }) {
        BoxPlan plan;
        VLTextAttributes attributes = plan.style.textAttributes();
        attributes.insert(VLForegroundColorAttributeName, QVariant::fromValue(text));
        plan.style.setTextAttributes(attributes);
        const VLDrawing selected = plan.box(true);
        const QColor fill = selected.figuresOf(VLDrawnPart::BoxOutline).first().fillColor;
        for (const VLDrawnText &line : selected.texts)
            EXPECT_GE(contrastRatio(foregroundColorAttribute(line.attributes), fill), 4.5) << qPrintable(text.name());
        // Unselected, the style's own colour stands.
        EXPECT_EQ(foregroundColorAttribute(plan.box(false).texts.last().attributes), text);
    }
}

// ---- Row heights beside the chart ----

TEST(TaskDrawingRows, rowsTakeTheUserSetOrFittedHeightElseTheirBars)
{
    const struct {
        const char *name;
        quint64 fitted, custom;
        double scale;
        double height; // 0: the bar's height and the row margin
    } cases[] = {
        { "nothing stored", 0, 0, 1, 0 },
        { "fitted to its text", 30, 0, 1, 30 },
        { "set by the user", 0, 40, 1, 40 },
        { "the user's height wins over the fitted one", 30, 40, 1, 40 },
        { "nothing stored, twice the size", 0, 0, 2, 0 },
        { "set by the user, twice the size", 0, 40, 2, 80 },
    };
    for (const auto &c : cases) {
        LaidOutPlan plan;
        VLTask *first = plan.fixture.addTask(QStringLiteral("First"), nullptr, 960);
        VLTask *second = plan.fixture.addTask(QStringLiteral("Second"), nullptr, 960);
        const VLContentViewDisplayConfig *config = VLPresentation::of(*plan.fixture).currentConfig();
        ASSERT_NE(config, nullptr);
        ASSERT_EQ(config->name(), VLTaskGanttViewName);
        const QString table = config->currentTableName();
        // The user drags the row's edge; a fitted height may be stored beside it.
        first->setCustomRowHeight(c.custom, table, VLTaskGanttViewName, VLChange::RegisterUndo | VLChange::Notify);
        first->setRowHeight(c.fitted, table, VLTaskGanttViewName, VLChange::None);
        plan.layOut(kPointsPerMinute, false, c.scale);

        const QRectF bar = plan.at(first).barRect;
        const double expected = c.height > 0 ? c.height : bar.height() + VLBarLayout::barRowMargin;
        EXPECT_DOUBLE_EQ(plan.at(first).rowRect.height(), expected) << c.name;
        // The next row follows the bar's row, or the table's row where the
        // table's text needs more (the chart's rows stay level with the table's).
        const auto normal = VLPresentation::of(*plan.fixture).styleManager()->standardStyleWithName(VLTaskTypeNormalKey);
        ASSERT_NE(normal, nullptr);
        const double tableRow = c.height > 0 ? 0 : std::ceil(normal->minimumTableRowHeight() * c.scale);
        EXPECT_DOUBLE_EQ(plan.at(second).rowRect.y(), plan.at(first).rowRect.y() + std::max(plan.at(first).rowRect.height(), tableRow))
            << c.name << ": the next row follows";
        const VLBarStyle *style = plan.layout->barStyleForTask(*first);
        ASSERT_NE(style, nullptr);
        // The bar keeps its place under the top text line, however high the row.
        EXPECT_DOUBLE_EQ(bar.y(), 3 + std::floor(style->heightForLine(1) * c.scale)) << c.name;
        const qint64 line = qint64(std::floor(style->heightForLine(2) * c.scale));
        EXPECT_DOUBLE_EQ(bar.height(), double(line % 2 ? line : line + 1)) << c.name;
        if (c.height == 0) {
            EXPECT_DOUBLE_EQ(expected, std::trunc(style->minimumRowHeightForScaleFactor(c.scale, 0)))
                << c.name << ": the bar row needs what its style asks at the scale";
        }
    }
}

TEST(TaskDrawingRows, aTallerTopTextMakesTheRowAndTheBarMoveDown)
{
    LaidOutPlan plan;
    VLTask *task = plan.fixture.addTask(QStringLiteral("Design"), nullptr, 960);
    VLTask *next = plan.fixture.addTask(QStringLiteral("Build"), nullptr, 960);
    plan.layOut();
    const QRectF plainRow = plan.at(task).rowRect;
    const QRectF plainBar = plan.at(task).barRect;
    const QRectF plainNext = plan.at(next).rowRect;

    auto style = VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    VLTextAttributes big = style->textStyle(VLBarTextPosition::Top);
    big.insert(VLFontAttributeName, QFont(QStringLiteral("Helvetica Neue"), 14));
    style->setTopTextStyle(big);
    style->setTopTextFormat(QStringLiteral("%VLTaskNameForDisclosure"));
    task->setBarStyle(style, VLTaskGanttViewName, VLChange::None);
    plan.layOut();
    const double top = style->heightForLine(1);
    ASSERT_GT(top, 10);
    EXPECT_DOUBLE_EQ(plan.at(task).barRect.y(), plainBar.y() + top);
    EXPECT_DOUBLE_EQ(plan.at(task).rowRect.height(), plainRow.height()) << "the row rectangle is the bar's";
    // The bar's row grows by the text line, past the table's row.
    EXPECT_DOUBLE_EQ(plan.at(next).rowRect.y(), plan.at(task).rowRect.y() + plainRow.height() + top)
        << "the row takes the text line's room";
    EXPECT_GT(plan.at(next).rowRect.y(), plainNext.y());
    EXPECT_GE(plan.at(task).topTextRect.y(), plan.at(task).rowRect.y()) << "the top text stays in its row";
}

// ---- Highlight, paper and antialiasing ----

TEST(TaskDrawingGantt, highlightWidensOnlyTheEndShapesAndPaperThinsTheLines)
{
    const struct {
        const char *name;
        bool highlighted, printing;
        qreal barWidth, shapeWidth;
    } cases[] = {
        { "screen", false, false, 0.5, 0.5 },
        { "paper", false, true, 0.25, 0.25 },
        { "highlighted row", true, false, 0.5, 1.5 },
        { "highlighted row on paper", true, true, 0.25, 1.5 },
    };
    for (const auto &c : cases) {
        GanttPlan plan;
        auto style = VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
        style->setStartLineEndingShapeStyle(3);
        style->setEndLineEndingShapeStyle(5);
        plan.b->setBarStyle(style, VLTaskGanttViewName, VLChange::None);
        plan.b->setHighlighted(c.highlighted);
        plan.layOut();
        VLBarDrawOptions options;
        options.printing = c.printing;
        const QList<VLDrawing> drawings = plan.layout->drawings(options);
        const auto figures = [&](VLDrawnPart part, const VLTask *task) { return figuresOf(drawings, part, task); };
        for (VLDrawnPart part : { VLDrawnPart::TaskBar, VLDrawnPart::Progress }) {
            ASSERT_EQ(figures(part, plan.b).size(), 1) << c.name;
            EXPECT_EQ(figures(part, plan.b).first().lineWidth, c.barWidth) << c.name;
            EXPECT_FALSE(figures(part, plan.b).first().antialiased) << c.name << ": bars stay sharp";
        }
        EXPECT_EQ(figures(VLDrawnPart::SectionConnector, plan.c).first().lineWidth, c.printing ? 0.25 : 0.5) << c.name;
        for (VLDrawnPart part : { VLDrawnPart::StartShape, VLDrawnPart::EndShape }) {
            ASSERT_EQ(figures(part, plan.b).size(), 1) << c.name;
            EXPECT_EQ(figures(part, plan.b).first().lineWidth, c.shapeWidth) << c.name;
            EXPECT_TRUE(figures(part, plan.b).first().antialiased) << c.name;
        }
        EXPECT_EQ(figures(VLDrawnPart::EndShape, plan.m).first().lineWidth, c.printing ? 0.25 : 0.5)
            << c.name << ": other rows keep the plain line";
        const VLDrawnFigure deadline = figures(VLDrawnPart::Deadline, plan.m).first();
        EXPECT_EQ(deadline.lineWidth, c.printing ? 0.25 : 0.5) << c.name;
        EXPECT_TRUE(deadline.antialiased) << c.name;
        const VLDrawnFigure line = figures(VLDrawnPart::LinkLine, nullptr).first();
        EXPECT_EQ(line.lineWidth, 1) << c.name << ": links are one pixel wide on screen and paper";
        EXPECT_FALSE(line.antialiased) << c.name;
        EXPECT_TRUE(figures(VLDrawnPart::LinkArrow, nullptr).first().antialiased) << c.name;
    }
}

// ---- Links ----

// P and S, one above the other (S first when it lies above), joined by a
// link of the type with the lag; P starts on the third day so that a lead
// can move S before it.
struct LinkPlan : LaidOutPlan {
    VLTask *p = nullptr, *s = nullptr;
    VLLink *link = nullptr;
    LinkPlan(VLLinkType type, qint64 lagDays, bool successorAbove = false, double scale = 1.0, bool milestone = false)
    {
        if (successorAbove)
            s = fixture.addTask(QStringLiteral("S"), nullptr, 480);
        p = fixture.addTask(QStringLiteral("P"), nullptr, milestone ? 0 : 960);
        if (milestone)
            p->setValue(true, VLTaskMilestone, VLChange::None, {});
        if (!successorAbove)
            s = fixture.addTask(QStringLiteral("S"), nullptr, 480);
        p->setConstraintType(VLConstraintType::StartNoEarlierThan);
        p->setConstraintDate(fixture->startDate() + 2 * 1440);
        fixture->linkTask(p, s, type);
        link = fixture->links().last().get();
        if (lagDays != 0) {
            EXPECT_TRUE(link->setLinkValue(lagDays * fixture->options().minutesPerDay(), VLLinkLagKey));
        }
        layOut(kPointsPerMinute, false, scale);
    }
};

QPolygonF polylineOf(const QPainterPath &path)
{
    QPolygonF points;
    for (int i = 0; i < path.elementCount(); ++i)
        points << QPointF(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}

// Whether a straight leg runs through the inside of a bar.
bool legCrossesBar(const QPointF &from, const QPointF &to, const QRectF &bar)
{
    const QRectF leg = QRectF(from, to).normalized();
    if (leg.height() == 0)
        return leg.y() > bar.y() && leg.y() < bar.bottom() && leg.x() < bar.right() && leg.right() > bar.x();
    return leg.x() > bar.x() && leg.x() < bar.right() && leg.y() < bar.bottom() && leg.bottom() > bar.y();
}

TEST(TaskDrawingLinks, linesLeaveTheRightEndAndGoAroundTheBars)
{
    using T = VLLinkType;
    // Where the line leaves and where it arrives: the start or finish of the
    // two bars with their end shapes; points: the ends and corners of the
    // line, with the jog that a line going back left runs on from.
    const struct {
        const char *name;
        T type;
        qint64 lag;
        bool above;
        double scale;
        int points;
        bool milestone = false; // the predecessor: its diamond sticks out of its bar
    } cases[] = {
        { "finish to start", T::FinishToStart, 0, false, 1, 6 },
        { "finish to start with a lag", T::FinishToStart, 2, false, 1, 6 },
        { "finish to start with a lead into the bar", T::FinishToStart, -1, false, 1, 6 },
        { "finish to start to a row above", T::FinishToStart, 0, true, 1, 6 },
        { "finish to start zoomed in", T::FinishToStart, 0, false, 1.25, 6 },
        { "start to start with a lag", T::StartToStart, 1, false, 1, 4 },
        { "start to start with a lead", T::StartToStart, -1, false, 1, 5 },
        { "finish to finish with a lag", T::FinishToFinish, 1, false, 1, 5 },
        { "finish to finish with a lead", T::FinishToFinish, -1, false, 1, 4 },
        { "start to finish", T::StartToFinish, 0, false, 1, 6 },
        { "start to finish with a lead", T::StartToFinish, -1, true, 1, 6 },
        { "from a milestone's diamond", T::FinishToStart, 0, false, 1, 6, true },
    };
    for (const auto &c : cases) {
        LinkPlan plan(c.type, c.lag, c.above, c.scale, c.milestone);
        ASSERT_EQ(plan.layout->links().size(), 1) << c.name;
        const QList<VLDrawing> drawings = plan.drawings();
        const auto lines = figuresOf(drawings, VLDrawnPart::LinkLine);
        const auto heads = figuresOf(drawings, VLDrawnPart::LinkArrow);
        ASSERT_EQ(lines.size(), 1) << c.name;
        ASSERT_EQ(heads.size(), 1) << c.name;
        const QPolygonF line = polylineOf(lines.first().path);
        const QRectF P = plan.at(plan.p).trackingRect;
        const QRectF S = plan.at(plan.s).trackingRect;
        const double a = std::round(4 * c.scale);
        // The head: 5 points along the line and 6 across at scale 1.
        const double h = std::round(5 * c.scale), w = std::round(3 * c.scale);
        const bool fromFinish = c.type == T::FinishToStart || c.type == T::FinishToFinish;
        const bool toStart = c.type == T::FinishToStart || c.type == T::StartToStart;

        ASSERT_EQ(line.size(), c.points) << c.name;
        EXPECT_EQ(line.first(), QPointF(fromFinish ? P.right() : P.x() - 1, P.center().y())) << c.name;
        EXPECT_EQ(line.last(), QPointF(toStart ? S.x() - 1 : S.right(), S.center().y())) << c.name;
        EXPECT_DOUBLE_EQ(line.at(1).x(), fromFinish ? P.right() + a : P.x() - 1 - a) << c.name << ": the first jog";
        if (c.milestone) {
            EXPECT_GT(line.first().x(), plan.at(plan.p).barRect.right() + 1) << c.name << ": the line leaves the diamond";
        }
        // Straight legs only, and none through either bar.
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF from = line.at(i - 1), to = line.at(i);
            EXPECT_TRUE(from.x() == to.x() || from.y() == to.y()) << c.name << " leg " << i;
            EXPECT_FALSE(legCrossesBar(from, to, P)) << c.name << " leg " << i << " crosses P";
            EXPECT_FALSE(legCrossesBar(from, to, S)) << c.name << " leg " << i << " crosses S";
        }
        // A line that has to turn back runs along the predecessor's row edge.
        if (c.type == T::FinishToStart || c.type == T::StartToFinish) {
            const QRectF row = plan.at(plan.p).rowRect;
            EXPECT_DOUBLE_EQ(line.at(2).y(), c.above ? row.y() : row.bottom() + 1) << c.name;
        }
        // The head's tip is the line's end; it points into the successor.
        const QRectF head = heads.first().bounds();
        EXPECT_DOUBLE_EQ(head.center().y(), line.last().y()) << c.name;
        EXPECT_DOUBLE_EQ(head.height(), 2 * w) << c.name;
        EXPECT_DOUBLE_EQ(toStart ? head.right() : head.x(), line.last().x()) << c.name;
        EXPECT_DOUBLE_EQ(head.width(), h) << c.name;
        // The line reaches the head along a straight run of its own.
        EXPECT_GE(std::abs(line.at(line.size() - 2).x() - line.last().x()), h) << c.name;
    }
}

TEST(TaskDrawingLinks, anIncomingLinkAtTheSameEndPushesTheJogOutAndCriticalLinksTakeTheBarColour)
{
    GanttPlan plan;
    VLTask *d = plan.fixture.addTask(QStringLiteral("D"), nullptr, 480);
    // B is entered at its start by A; a link leaving B's start turns further out.
    plan.fixture->linkTask(plan.b, d, VLLinkType::StartToStart);
    plan.layOut();
    ASSERT_EQ(plan.layout->links().size(), 2);
    const VLLink *fromB = plan.layout->links().last();
    ASSERT_EQ(fromB->predecessor(), plan.b);
    EXPECT_TRUE(fromB->predecessorHasAlsoIncomingLink());
    const QPolygonF line = polylineOf(linkDrawing(*fromB, plan.layout->positions(), 1.0, Qt::black).figures.first().path);
    EXPECT_DOUBLE_EQ(line.at(1).x(), plan.at(plan.b).trackingRect.x() - 1 - 4 - 2);

    // Critical links take their predecessor's bar colour, the view's
    // attention colour, where the view indicates critical tasks.
    LinkPlan chain(VLLinkType::FinishToStart, 0);
    ASSERT_TRUE(chain.p->critical());
    VLContentViewDisplayConfig *gantt
        = VLPresentation::of(*chain.fixture).displayConfigForViewWithName(VLTaskGanttViewName);
    const QColor barColour(20, 160, 90);
    gantt->setAttentionColor(barColour);
    for (const bool indicate : { false, true }) {
        gantt->setIndicateCriticalTasks(indicate);
        chain.layOut();
        const QList<VLDrawing> drawings = chain.layout->drawings(VLBarDrawOptions());
        for (const VLDrawnPart part : { VLDrawnPart::LinkLine, VLDrawnPart::LinkArrow }) {
            const VLDrawnFigure figure = figuresOf(drawings, part, chain.s).first();
            const QColor colour = part == VLDrawnPart::LinkLine ? figure.strokeColor : figure.fillColor;
            EXPECT_EQ(colour, indicate ? barColour : VLBarLayout::plainLinkColor(Qt::white)) << indicate;
        }
    }

    // A plain link stands out from the chart's background by at least the
    // 3:1 shapes need, on light and dark backgrounds and on free days'
    // shading, and stays lighter than black bar outlines.
    for (const QColor background : { QColor(Qt::white), QColor(235, 235, 235), QColor(250, 248, 240), QColor(40, 40, 40),
             QColor(Qt::black) }) {
        const QColor plain = VLBarLayout::plainLinkColor(background);
        EXPECT_GE(contrastRatio(plain, background), 4.5) << qPrintable(background.name());
        EXPECT_NE(plain, QColor(Qt::black));
    }
}

TEST(TaskDrawingLinks, linksLieOverTheBarsAndAHiddenBarKeepsItsDeadline)
{
    GanttPlan plan;
    QList<VLDrawing> drawings = plan.drawings();
    ASSERT_FALSE(drawings.isEmpty());
    EXPECT_FALSE(drawings.last().figuresOf(VLDrawnPart::LinkLine).isEmpty())
        << "links are painted last, in sight where they pass a bar";

    plan.m->setHideBar(true);
    drawings = plan.drawings();
    EXPECT_TRUE(figuresOf(drawings, VLDrawnPart::EndShape, plan.m).isEmpty());
    EXPECT_EQ(figuresOf(drawings, VLDrawnPart::Deadline, plan.m).size(), 1);
}

// ---- The style editor's sample ----

TEST(TaskDrawingDemo, theSampleShowsWhereEachTextGoes)
{
    VLTaskPtr demo = VLTask::taskWithDemoData();
    VLTaskBarRects rects = VLTaskDrawing::demoBarRects(*demo);
    rects.barRect = QRectF(100, 40, 120, 9);
    rects.progressRect = QRectF(100, 40, 50, 9);
    auto style = VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    for (const qint64 highlightPart : { 0, 2 }) {
        VLBarDrawOptions options;
        options.isEdit = true;
        options.highlightPart = highlightPart;
        options.scaleFactor = 3; // the sample is always drawn at its own size
        const VLDrawing drawing = VLTaskDrawing::drawDemoInView(*demo, rects, style.get(), options);
        const auto bars = drawing.figuresOf(VLDrawnPart::TaskBar);
        ASSERT_FALSE(bars.isEmpty());
        EXPECT_DOUBLE_EQ(bars.first().bounds().height(), 8) << "the bar line at scale 1, less a point";
        QHash<QString, QRectF> texts;
        for (const VLDrawnText &text : drawing.texts)
            texts.insert(text.text, text.rect);
        const double hl = std::ceil(style->editHeightForLine(2) / 2);
        const QRectF start(100 - hl + 0.5, 40.5, 8, 8);
        ASSERT_TRUE(texts.contains(style->editText(VLBarTextPosition::Left, VLBarTextColumns())));
        EXPECT_DOUBLE_EQ(texts.value(style->editText(VLBarTextPosition::Left, VLBarTextColumns())).right(),
            start.x() - 10);
        const QRectF top = texts.value(style->editText(VLBarTextPosition::Top, VLBarTextColumns()));
        const QRectF bottom = texts.value(style->editText(VLBarTextPosition::Bottom, VLBarTextColumns()));
        EXPECT_LT(top.bottom(), 40) << "above the bar";
        EXPECT_GT(bottom.y(), 40 + style->editHeightForLine(2)) << "below the bar";
        EXPECT_EQ(texts.contains(style->editText(VLBarTextPosition::Inside, VLBarTextColumns())), highlightPart != 2)
            << "the chosen bar hides the inside text";
        EXPECT_EQ(drawing.texts.size(), highlightPart == 2 ? 4 : 5);
    }
}

} // namespace

// A name of millions of characters (a damaged or hostile file) reaches the
// charts' texts cut to one line's worth, ended with an ellipsis, in the bar
// texts and the network box alike; the task keeps its whole name.
TEST(TaskDrawingTexts, aHugeValueReachesTheChartsCutToOneLine)
{
    BoxPlan plan;
    const QString huge(2'000'000, QLatin1Char('n'));
    plan.task->setName(huge);
    const QString bar = VLTaskDrawing::barTextStringWithFormat(*plan.task, QStringLiteral("%VLTaskNameForDisclosure"));
    EXPECT_LE(bar.size(), VLLongestChartText + 2);
    EXPECT_TRUE(bar.trimmed().endsWith(QChar(0x2026)));
    const VLTaskBoxText box = VLTaskDrawing::updateBoxStringWithBoxStyle(*plan.task, plan.style);
    const QString title = box.text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_LE(title.size(), VLLongestChartText + 16);
    EXPECT_TRUE(title.endsWith(QChar(0x2026)));
    EXPECT_EQ(plan.task->name().size(), huge.size());
    // A short value is left whole, and a cut never splits a surrogate pair.
    EXPECT_EQ(textCutForChart(QStringLiteral("Design")), QStringLiteral("Design"));
    const QString pairs = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(4);
    const QString cut = textCutForChart(pairs, 3);
    EXPECT_EQ(cut, pairs.left(2) + QChar(0x2026));
}
