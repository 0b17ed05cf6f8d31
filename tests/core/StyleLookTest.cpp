// What the styles give the views: defaults per style type, row heights
// from fonts, attention colours, opaque backgrounds, the fixed box size,
// the bar texts' line heights at any scale and the bar-text format language.
#include "StyleTestSupport.h"
#include "VLAssignmentColumns.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLFontSubstitution.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

QFont helvetica(qreal size, bool bold = false)
{
    return fontWithFamily(QStringLiteral("Helvetica Neue"), 4, bold, false, size);
}

// A cell row holds the text as drawn: the substituted, scaled font.
qint64 cellHeight(const QFont &font)
{
    const QFontMetricsF metrics = pointMetrics(VLRenderingFont(font));
    return qint64(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()) + 2);
}

TEST(StyleDefaults, EachStyleTypeHasItsLook)
{
    QStringList keys = standardStyleKeys();
    keys << VLUsageStyleTypeKey << QStringLiteral("VLSomethingElse");
    int cells = 0, usages = 0, bars = 0, boxes = 0;
    for (const QString &key : keys) {
        cells += VLCellStyle::defaultStyleForEntryType(key) != nullptr;
        usages += VLCellStyle::defaultUsageStyleForEntryType(key) != nullptr;
        bars += VLBarStyle::defaultStyleForEntryType(key) != nullptr;
        boxes += VLBoxStyle::defaultStyleForEntryType(key) != nullptr;
    }
    EXPECT_EQ(cells, 13);
    EXPECT_EQ(usages, 8);
    EXPECT_EQ(bars, 4);
    EXPECT_EQ(boxes, 4);

    const auto summary = VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey);
    EXPECT_EQ(summary->font()->weight(), QFont::Bold);
    EXPECT_EQ(summary->font()->pointSizeF(), 8);
    EXPECT_EQ(VLCellStyle::defaultStyleForEntryType(VLTaskTypeProjectSummaryKey)->fontColor(), VLDisabledControlTextColor());
    EXPECT_TRUE(VLCellStyle::defaultStyleForEntryType(VLAssignmentTypeKey)->font()->italic());
    EXPECT_EQ(VLCellStyle::defaultStyleForEntryType(VLSummaryTitleStyleTypeKey)->font()->pointSizeF(), 12);
    EXPECT_EQ(VLCellStyle::defaultStyleForEntryType(VLTaskAssignmentsStyleTypeKey)->font()->pointSizeF(), 11);
    EXPECT_EQ(VLCellStyle::defaultUsageStyleForEntryType(VLResourceTypeCostKey)->cellColor(),
        QColor::fromRgbF(0.4f, 0.4f, 0.4f, 0.15f));
    EXPECT_FALSE(VLCellStyle::defaultUsageStyleForEntryType(VLAssignmentTypeKey)->cellColor().isValid());
    EXPECT_TRUE(VLCellStyle::defaultUsageStyleForEntryType(VLAssignmentTypeKey)->isUsageStyle());

    const auto milestone = VLBarStyle::defaultStyleForEntryType(VLTaskTypeMilestoneKey);
    for (int type = 0; type < 3; ++type)
        EXPECT_EQ(milestone->barShapeStyleForBarType(type), 0);
    EXPECT_EQ(milestone->endLineEndingShapeStyle(), 3);
    EXPECT_EQ(milestone->endLineEndingStrokeColor(), VLOrangeColor());
    EXPECT_EQ(milestone->rightTextFormat(), QStringLiteral("%VLTaskFinish"));
    EXPECT_EQ(VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey)->rightTextFormat(),
        QStringLiteral("%VLTaskResourceNames"));
    const auto summaryBar = VLBarStyle::defaultStyleForEntryType(VLTaskTypeProjectSummaryKey);
    EXPECT_EQ(summaryBar->barFillColorForBarType(0), highlightWithLevel(VLGrayColor(), 0.8));
    EXPECT_EQ(foregroundColorAttribute(summaryBar->insideTextStyle()), VLBlackColor());
    EXPECT_EQ(paragraphStyleAttribute(summaryBar->leftTextStyle())->alignment, VLRightTextAlignment);
    const auto milestoneBox = VLBoxStyle::defaultStyleForEntryType(VLTaskTypeMilestoneKey);
    EXPECT_EQ(milestoneBox->boxShapeType(), VLBoxShapeHexagon);
    EXPECT_EQ(milestoneBox->fillColor(), highlightWithLevel(VLOrangeColor(), 0.8));
    // The outline blue lightened is a pale blue, toward white.
    const QColor light = highlightWithLevel(VLStyleBlueColor(), 0.8);
    EXPECT_NEAR(light.redF(), 0.8, 1e-3);
    EXPECT_NEAR(light.blueF(), (210.0 / 255) * 0.2 + 0.8, 1e-3);
}

TEST(CellStyleLook, RowHeightFollowsTheFontAndReachesTheNamedStyle)
{
    TestProject fixture { 0 };
    const auto style = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeNormalKey);
    EXPECT_EQ(style->cellStyle()->minimumRowHeight(), cellHeight(helvetica(8)));
    const QFont big = helvetica(40);
    style->cellStyle()->setFont(big);
    EXPECT_EQ(style->cellStyle()->minimumRowHeight(), cellHeight(big));
    EXPECT_EQ(style->minimumTableRowHeight(), cellHeight(big));
    EXPECT_EQ(style->minimumRowHeight(), std::max<double>(cellHeight(big), style->barStyle()->minimumRowHeight()));
    style->cellStyle()->setFont(std::nullopt);
    EXPECT_EQ(style->cellStyle()->minimumRowHeight(), 2);
}

TEST(CellStyleLook, TallBarRaisesTheRowButNotTheTableRow)
{
    auto style = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    const double tableRow = style->minimumTableRowHeight();
    style->barStyle()->setTopTextFormat(QStringLiteral("%VLTaskStart"));
    style->barStyle()->setTopTextStyle({ { VLFontAttributeName, helvetica(60) } });
    EXPECT_EQ(style->minimumRowHeight(), style->barStyle()->minimumRowHeight());
    EXPECT_GT(style->minimumRowHeight(), tableRow);
    EXPECT_EQ(style->minimumTableRowHeight(), tableRow);
}

TEST(CellStyleLook, AttentionColourSwapsTheTextColourAndGivesItBack)
{
    auto cell = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    cell->setFontColor(Qt::darkBlue);
    cell->setAttentionColor(Qt::red);
    cell->setUseAttentionColor(true);
    EXPECT_EQ(cell->fontColor(), QColor(Qt::red));
    cell->setUseAttentionColor(false);
    EXPECT_EQ(cell->fontColor(), QColor(Qt::darkBlue));

    auto style = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    style->setAttentionColor(Qt::magenta);
    style->setUseAttentionColor(true);
    EXPECT_EQ(style->barStyle()->barFillColorForBarType(0), highlightWithLevel(Qt::magenta, 0.8));
    EXPECT_EQ(style->barStyle()->barFillColorForBarType(1), QColor(Qt::magenta));
    EXPECT_EQ(style->barStyle()->barFillColorForBarType(2), VLGrayColor()) << "the baseline keeps its colour";
    EXPECT_EQ(style->boxStyle()->strokeColor(), QColor(Qt::magenta));
    EXPECT_EQ(style->cellStyle()->fontColor(), QColor(Qt::magenta));
    EXPECT_NE(style->usageDetailStyle()->fontColor(), QColor(Qt::magenta)) << "usage cells are not marked";
}

TEST(CellStyleLook, TranslucentCellColourIsPaintedOpaque)
{
    const auto usage = VLCellStyle::defaultUsageStyleForEntryType(VLTaskTypeNormalKey);
    const QColor painted = usage->effectiveBackgroundColor();
    EXPECT_EQ(painted.alpha(), 255);
    // 40 % grey at 15 % over white.
    EXPECT_NEAR(painted.redF(), 0.4 * 0.15 + 0.85, 0.01);
    EXPECT_EQ(painted.red(), painted.blue());

    // In a document the colour lies over the current view's background.
    TestProject plan(0);
    ASSERT_TRUE(VLPresentation::of(*plan).currentConfig());
    VLPresentation::of(*plan).currentConfig()->setBackgroundColor(QColor(0, 0, 200));
    usage->setDocument(plan.project.get());
    usage->updateEffectiveBgColor();
    const QColor overBlue = usage->effectiveBackgroundColor();
    EXPECT_EQ(overBlue.alpha(), 255);
    EXPECT_NEAR(overBlue.redF(), 0.4 * 0.15, 0.01);
    EXPECT_NEAR(overBlue.blueF(), 0.4 * 0.15 + 0.85 * 200 / 255.0, 0.01);
    VLBarStyle bar;
    bar.setDocument(plan.project.get());
    bar.setBackgroundColor(QColor(255, 0, 0, 0));
    bar.updateEffectiveBgColor();
    EXPECT_EQ(bar.effectiveBackgroundColor(), QColor(0, 0, 200)) << "a clear row colour shows the view's background";
}

TEST(CellStyleLook, HeaderStylesPostTheirOwnNotification)
{
    TestProject fixture { 0 };
    const auto header
        = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLHeaderStyleTypeKey)->cellStyle();
    const auto normal
        = VLPresentation::of(*fixture).styleManager()->standardStyleWithName(VLTaskTypeNormalKey)->cellStyle();
    const int headerPosts = postsOf(VLHeaderStyleDidChangedNotification, [&] { header->setCellColor(Qt::yellow); });
    const int cellPosts = postsOf(VLCellStyleDidChangeNotification, [&] { normal->setCellColor(Qt::yellow); });
    EXPECT_EQ(headerPosts, 1);
    EXPECT_EQ(cellPosts, 1);
}

TEST(CellStyleLook, CopyKeepsTheLookOnly)
{
    const auto usage = VLCellStyle::defaultUsageStyleForEntryType(VLTaskTypeSummaryKey);
    const auto copy = usage->copy();
    EXPECT_TRUE(copy->isEqual(*usage));
    EXPECT_FALSE(copy->isUsageStyle());
    EXPECT_EQ(copy->defaultStyleName(), VLTaskTypeNormalKey);
    EXPECT_EQ(copy->parent(), nullptr) << "a copy belongs to whoever adopts it";
}

TEST(BoxStyleLook, SizeIsFixedAndTextIsEightPoints)
{
    auto box = VLBoxStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    box->setTextAttributes({ { VLFontAttributeName, helvetica(24) }, { VLForegroundColorAttributeName, QColor(Qt::red) } });
    EXPECT_EQ(VLBoxStyle::boxSize(), QSizeF(220, 60));
    EXPECT_EQ(VLBoxStyle::minimumRowHeight(), 70);
    EXPECT_EQ(fontAttribute(box->textAttributes())->pointSizeF(), 8);
    EXPECT_EQ(fontAttribute(box->titleTextAttributes())->weight(), QFont::Bold);
    EXPECT_EQ(foregroundColorAttribute(box->titleTextAttributes()), QColor(Qt::red));
    box->setStrokeColor(Qt::green);
    EXPECT_EQ(box->fillColor(), highlightWithLevel(Qt::green, 0.8));
}

// ---- Bar texts ----

TEST(BarTextHeights, LinesFollowTheTextsFonts)
{
    VLBarStyle bar;
    EXPECT_EQ(bar.heightForLine(1), 0);
    EXPECT_EQ(bar.heightForLine(2), 9);
    EXPECT_EQ(bar.heightForLine(3), 0);
    EXPECT_EQ(bar.minimumRowHeight(), 15);
    EXPECT_EQ(bar.heightForLine(0), 0);
    EXPECT_EQ(bar.heightForLine(4), 0);
    EXPECT_EQ(bar.editHeightForLine(0), 1);

    bar.setRightTextFormat(QStringLiteral("%VLTaskResourceNames"));
    const qint64 barLine = madeOdd(std::max<qint64>(8, barFontHeight(helvetica(7))));
    EXPECT_EQ(bar.heightForLine(2), barLine);
    const double withRightText = bar.minimumRowHeight();
    EXPECT_EQ(withRightText, barLine + 6);

    bar.setTopTextFormat(QStringLiteral("%VLTaskStart"));
    bar.setTopTextStyle({ { VLFontAttributeName, helvetica(14) } });
    const qint64 top = madeOdd(barFontHeight(helvetica(14)));
    EXPECT_EQ(bar.heightForLine(1), top);
    EXPECT_EQ(int(bar.heightForLine(1)) % 2, 1);
    EXPECT_EQ(bar.minimumRowHeight(), withRightText + top);

    const QSizeF sample = sizeWithAttributes(QStringLiteral("Aj"), bar.topTextStyle());
    EXPECT_EQ(bar.editHeightForLine(1), madeOdd(qint64(std::ceil(sample.height()))));
}

TEST(BarTextHeights, RowHeightsAtScale)
{
    VLBarStyle bar;
    struct Case {
        double scale;
        double tableRow;
        double expected;
    };
    const qint64 insideAtTwo = madeOdd(barFontHeight(helvetica(14)));
    const Case screen[] = {
        { 1, 20, 20 },
        { 1, 10, 15 },
        // The bar line floor(9 × 2) made odd, plus the unscaled margin.
        { 2, 5, 19 + 6 },
        { 2, 20, 40 },
        { 0.5, 0, 5 + 6 },
    };
    for (const Case &c : screen)
        EXPECT_EQ(bar.minimumRowHeightForScaleFactor(c.scale, c.tableRow), c.expected) << c.scale << " " << c.tableRow;
    EXPECT_EQ(bar.minimumPrintRowHeightForScaleFactor(1), 13);
    // Without texts the inside font sets the bar line; the margin is at least 2.
    EXPECT_EQ(bar.heightForLine(2, 2), insideAtTwo);
    EXPECT_EQ(bar.minimumPrintRowHeightForScaleFactor(2), insideAtTwo + 8);
    EXPECT_EQ(bar.minimumPrintRowHeightForScaleFactor(0.5),
        madeOdd(barFontHeight(helvetica(3.5))) + 2);
}

const VLBarTextColumns kColumns { { QStringLiteral("VLTaskNameForDisclosure"), QStringLiteral("Name") },
    { QStringLiteral("VLTaskFinish"), QStringLiteral("Finish") }, { QStringLiteral("VLTaskNotes"), QString() } };

TEST(BarTextFormats, FormatsShowAsColumnTitlesAndComeBackUnchanged)
{
    struct Case {
        const char *name;
        QString format;
        QString shown;
    };
    const Case cases[] = {
        { "two fields around a literal", "%VLTaskNameForDisclosure; - ;%VLTaskFinish", "Name; - ;Finish" },
        { "white space around a field stays", " %VLTaskFinish ;x", " Finish ;x" },
        { "unknown field is kept as it is", "%VLTaskNoSuchColumn;later", "%VLTaskNoSuchColumn;later" },
        { "field without a title is kept", "%VLTaskNotes", "%VLTaskNotes" },
        { "literal with a sign shows one sign", "%%done", "%done" },
        { "literal with two signs", "%%%x", "%%x" },
        { "plain words", "due;%VLTaskFinish", "due;Finish" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLBarStyle::displayValueForFormat(c.format, kColumns), c.shown);
        EXPECT_EQ(VLBarStyle::formatForDisplayValue(c.shown, kColumns), c.format);
    }
    EXPECT_TRUE(VLBarStyle::displayValueForFormat(QString(), kColumns).isNull());
    EXPECT_TRUE(VLBarStyle::formatForDisplayValue(QStringLiteral(""), kColumns).isNull());
    EXPECT_EQ(VLBarStyle::displayValueForFormat(QStringLiteral("a;;b"), kColumns), QStringLiteral("a;b"));
    EXPECT_EQ(VLBarStyle::formatForDisplayValue(QStringLiteral("Name;;Finish"), kColumns),
        QStringLiteral("%VLTaskNameForDisclosure;%VLTaskFinish"));
    EXPECT_EQ(VLBarStyle::formatForDisplayValue(QStringLiteral("%50"), kColumns), QStringLiteral("%%50"));
}

TEST(BarTextFormats, EditTextNamesThePositionWithoutText)
{
    const auto bar = VLBarStyle::defaultStyleForEntryType(VLTaskTypeMilestoneKey);
    EXPECT_EQ(bar->editText(VLBarTextPosition::Left, kColumns), VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Left text")));
    EXPECT_EQ(bar->editText(VLBarTextPosition::Right, kColumns), QStringLiteral("Finish"));
}

} // namespace
