// What a view's configuration says about how its rows draw: the styles of a
// custom view, critical tasks marked in the view's attention colour (only
// while their own rows draw, the styles being shared) and shapes drawn over
// the view's background colour.
#include "AssignmentTestSupport.h"
#include "CoreTestSupport.h"
#include "DrawingTestSupport.h"
#include "VLAttentionMarking.h"
#include "VLBarLayout.h"
#include "VLBarStyle.h"
#include "VLCellStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDrawingRecord.h"
#include "VLLink.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTextAttributes.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

// A (two days) → B (one day) make the critical path; C (one day) has slack.
struct MarkingPlan {
    TestProject fixture { 0 };
    VLTask *a, *b, *c;
    std::unique_ptr<VLLinearTimeAxis> axis;
    std::unique_ptr<VLBarLayout> layout;

    MarkingPlan()
    {
        a = fixture.addTask(QStringLiteral("A"), nullptr, 960);
        b = fixture.addTask(QStringLiteral("B"), nullptr, 480);
        c = fixture.addTask(QStringLiteral("C"), nullptr, 480);
        fixture->linkTask(a, b, VLLinkType::FinishToStart);
        fixture->recalcProjectWithRootTask(nullptr, true);
    }
    VLContentViewDisplayConfig &gantt() const
    {
        return *VLPresentation::of(*fixture).displayConfigForViewWithName(VLTaskGanttViewName);
    }
    // Laid out and drawn as the Gantt chart does with its configuration.
    QList<VLDrawing> drawn()
    {
        axis = std::make_unique<VLLinearTimeAxis>(stripTime(fixture->startDate()) - 1440, 0.25);
        layout = std::make_unique<VLBarLayout>(*fixture.project, VLTaskGanttViewName, *axis);
        layout->updateBarRects({ a, b, c }, 2000);
        layout->updateLinkRects();
        return layout->drawings(layout->drawOptions());
    }
};

} // namespace

TEST(ViewMarking, CriticalTasksDrawInTheViewsAttentionColourOnlyWhereTheViewSaysSo)
{
    MarkingPlan plan;
    ASSERT_TRUE(plan.a->critical() && plan.b->critical());
    ASSERT_FALSE(plan.c->critical());
    const VLBarStyle *normal
        = VLPresentation::of(*plan.fixture).styleManager()->styleWithName(VLTaskTypeNormalKey)->barStyle().get();
    const QColor plainStroke = normal->barStrokeColorForBarType(0);
    const QColor attention(200, 0, 120);
    plan.gantt().setAttentionColor(attention);

    struct Case {
        const char *name;
        bool indicate;
    };
    for (const Case &c : { Case { "critical tasks not indicated", false }, Case { "critical tasks indicated", true } }) {
        SCOPED_TRACE(c.name);
        plan.gantt().setIndicateCriticalTasks(c.indicate);
        const QList<VLDrawing> drawings = plan.drawn();
        for (VLTask *task : { plan.a, plan.b, plan.c }) {
            const bool marked = c.indicate && task->critical();
            const auto bars = figuresOf(drawings, VLDrawnPart::TaskBar, task);
            ASSERT_FALSE(bars.isEmpty()) << qPrintable(task->name());
            EXPECT_EQ(bars.first().strokeColor, marked ? attention : plainStroke) << qPrintable(task->name());
            if (marked)
                EXPECT_EQ(bars.first().fillColor, highlightWithLevel(attention, 0.8));
        }
        const auto links = figuresOf(drawings, VLDrawnPart::LinkLine, nullptr);
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links.first().strokeColor, c.indicate ? attention : VLBarLayout::plainLinkColor(Qt::white))
            << "a critical task's links are marked with it";
        EXPECT_FALSE(normal->useAttentionColor()) << "the shared style draws plainly after the marked rows";
        EXPECT_EQ(normal->barStrokeColorForBarType(0), plainStroke);
    }
}

TEST(ViewMarking, EndShapesShowTheViewsBackgroundUnlessTheRowHasItsOwn)
{
    MarkingPlan plan;
    auto own = VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    own->setEndLineEndingShapeStyle(4); // a circle, painted opaque on its own
    plan.c->setBarStyle(own, VLTaskGanttViewName, VLChange::None);
    const QColor background(230, 240, 200);
    plan.gantt().setBackgroundColor(background);

    const auto circleOfC = [&plan] {
        const auto circles = figuresOf(plan.drawn(), VLDrawnPart::ShapeCircle, nullptr);
        return circles.size() == 1 ? circles.first().fillColor : QColor();
    };
    EXPECT_EQ(circleOfC(), background) << "the view's background shows through the circle";
    plan.gantt().setBackgroundColor(QColor(0, 0, 0, 0));
    EXPECT_EQ(circleOfC(), QColor(Qt::white)) << "a see-through view background leaves the circle white";
    own = VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    own->setEndLineEndingShapeStyle(4);
    own->setBackgroundColor(QColor(10, 20, 30));
    plan.c->setBarStyle(own, VLTaskGanttViewName, VLChange::None);
    EXPECT_EQ(circleOfC(), QColor(10, 20, 30)) << "a row colour of its own comes first";
}

TEST(ViewMarking, ACustomViewCopiesAndPastesTheStylesOfItsCurrentTable)
{
    MarkingPlan plan;
    const QString view = QStringLiteral("Mine");
    VLPresentation::of(*plan.fixture)
        .addCustomView(VLPresentation::of(*plan.fixture).displayConfigWithStandardView(VLTaskSheetViewName), view);
    VLPresentation::of(*plan.fixture).setCurrentViewName(view);
    const QString table = VLPresentation::of(*plan.fixture).currentConfig()->currentTableName();
    ASSERT_FALSE(table.isEmpty());
    const QString column = QStringLiteral("VLTaskStart");
    auto cell = VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey);
    plan.a->setCellStyle(cell, column, table, view, VLChange::None);
    const auto custom = VLPresentation::of(*plan.fixture).styleManager()->addNewCustomStyle();
    plan.a->setCustomStyleName(custom->key(), view, VLChange::None);

    const QVariantMap set = plan.a->stylesDictionary();
    EXPECT_TRUE(set.contains(VLCellStylesArchiveKey)) << "the view shows a table: its cell styles travel";
    plan.c->setStylesDictionary(set);
    const auto pasted = std::dynamic_pointer_cast<VLCellStyle>(plan.c->cellStyleForColumn(column, table, view));
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->isEqual(*cell));
    EXPECT_EQ(plan.c->customStyleNameForView(view), custom->key());
    EXPECT_TRUE(plan.c->customStyleNameForView(VLTaskSheetViewName).isEmpty()) << "the standard view keeps its own";
}

TEST(ViewMarking, OverAllocatedRowsTakeTheAttentionColourWhileTheyDraw)
{
    // R works full time on two tasks at once; S only on one.
    AssignmentFixture plan;
    VLTask *other = plan.fixture.addTask(QStringLiteral("Paint"), nullptr, 2400);
    VLResource *busy = plan.addResource(Work, QStringLiteral("R"));
    VLResource *idle = plan.addResource(Work, QStringLiteral("S"));
    plan.assign(busy, 1.0);
    plan.assign(busy, 1.0, other);
    plan.assign(idle, 1.0, other);
    plan.project->recalcProjectWithRootTask(nullptr, true);
    ASSERT_TRUE(busy->overAllocated());
    ASSERT_FALSE(idle->overAllocated());
    VLContentViewDisplayConfig *sheet
        = VLPresentation::of(*plan.project).displayConfigForViewWithName(VLResourceSheetViewName);
    const QColor attention(0, 90, 200);
    sheet->setAttentionColor(attention);
    const auto style = VLCellStyle::defaultStyleForEntryType(VLResourceTypeWorkKey);
    const QColor text = style->fontColor();

    struct Case {
        const char *name;
        bool indicate;
        const VLResource *row;
        bool marked;
    };
    const Case cases[] = {
        { "over-allocated, indicated", true, busy, true },
        { "over-allocated, not indicated", false, busy, false },
        { "within its units", true, idle, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sheet->setIndicateOverallocatedEntries(c.indicate);
        {
            const VLAttentionScope<VLCellStyle> drawing(style.get(), sheet, *c.row);
            EXPECT_EQ(style->fontColor(), c.marked ? attention : text);
        }
        EXPECT_EQ(style->fontColor(), text) << "the next row draws in the style's own colour";
    }
    sheet->setIndicateOverallocatedEntries(false);
    sheet->setIndicateCriticalTasks(true);
    EXPECT_FALSE(VLViewMarksEntry(sheet, *busy)) << "resources are marked for over-allocation only";
    EXPECT_FALSE(VLViewMarksEntry(nullptr, *busy));
}
