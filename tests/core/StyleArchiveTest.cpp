// Cell, bar, box and named styles through the keyed archive: every value
// set away from its default comes back equal, and archives of other
// versions or with damaged keys read as defaults or repairs, never failing.
#include "StyleTestSupport.h"
#include "VLAssignmentColumns.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLShadow.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"

#include <gtest/gtest.h>

namespace
{

VLCellStyle::Ptr changedCellStyle()
{
    auto cell = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    cell->setFont(fontWithFamily(QStringLiteral("DejaVu Serif"), 4, true, true, 13));
    cell->setShadow(VLShadow { QColor(1, 2, 3, 100), QPointF(2, 3), 1.5 });
    cell->setFontColor(QColor(10, 20, 30));
    cell->setCellColor(QColor(200, 100, 50, 128));
    cell->setIsUsageStyle(true);
    cell->setDefaultStyleName(VLAssignmentTypeKey);
    cell->textAttributes().insert(QStringLiteral("VLCallerAttribute"), QStringLiteral("kept"));
    return cell;
}

VLBarStyle::Ptr changedBarStyle()
{
    auto bar = std::make_shared<VLBarStyle>();
    for (int type = 0; type < VLBarStyle::barTypeCount; ++type) {
        bar->setBarShapeStyle(type + 3, type);
        bar->setDrawBarStroke(type != 0, type);
        bar->setDrawBarFill(false, type);
        bar->setBarStrokeLineWidth(2.5 + type, type);
        bar->setBarStrokeColor(QColor(10 * type, 20, 30), type);
        bar->setBarFillColor(QColor(40, 50 * type, 60, 200), type);
    }
    bar->setStartLineEndingShapeStyle(7);
    bar->setEndLineEndingShapeStyle(20);
    bar->setStartLineEndingStrokeColor(QColor(1, 2, 3));
    bar->setStartLineEndingFillColor(QColor(4, 5, 6));
    bar->setEndLineEndingStrokeColor(QColor(7, 8, 9));
    bar->setEndLineEndingFillColor(QColor(10, 11, 12));
    bar->setDrawStartLineEndingStroke(false);
    bar->setDrawStartLineEndingFill(false);
    bar->setDrawEndLineEndingStroke(false);
    bar->setDrawEndLineEndingFill(false);
    bar->setStartLineEndingStrokeLineWidth(3);
    bar->setEndLineEndingStrokeLineWidth(4);
    bar->setBackgroundColor(QColor(250, 240, 230));
    bar->setDrawBarShadow(true);
    bar->setBarShadow(VLShadow { Qt::blue, QPointF(-1, 2), 3 });
    bar->setTopTextStyle({ { VLFontAttributeName, serif(14) }, { VLForegroundColorAttributeName, QColor(Qt::red) } });
    bar->setTopTextFormat(QStringLiteral("%VLTaskStart"));
    bar->setLeftTextFormat(QStringLiteral("%%literal"));
    bar->setRightTextFormat(QString());
    bar->setDefaultStyleName(VLTaskTypeSummaryKey);
    return bar;
}

VLBoxStyle::Ptr changedBoxStyle()
{
    auto box = std::make_shared<VLBoxStyle>();
    box->setBoxShapeType(VLBoxShapeHexagon);
    box->setDrawStroke(false);
    box->setDrawFill(false);
    box->setStrokeColor(QColor(0, 128, 0));
    box->setFillColor(QColor(255, 255, 0, 90));
    box->setTextAttributes({ { VLFontAttributeName, serif(12) }, { VLForegroundColorAttributeName, QColor(Qt::darkRed) } });
    box->setDefaultStyleName(VLTaskTypeMilestoneKey);
    return box;
}

TEST(StyleArchive, CellStyleComesBackWithEveryValue)
{
    const auto cell = changedCellStyle();
    const auto decoded = unarchived<VLCellStyle>(archived(cell));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isEqual(*cell));
    EXPECT_EQ(decoded->textAttributes().value(QStringLiteral("VLCallerAttribute")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(decoded->defaultStyleName(), VLAssignmentTypeKey);
    EXPECT_TRUE(decoded->isUsageStyle());
    EXPECT_EQ(decoded->minimumRowHeight(), cell->minimumRowHeight());
    EXPECT_EQ(decoded->fontColor(), QColor(10, 20, 30));
    EXPECT_EQ(decoded->effectiveBackgroundColor(), compositedColor(Qt::white, QColor(200, 100, 50, 128)));
}

TEST(StyleArchive, BarStyleComesBackWithEveryValue)
{
    const auto bar = changedBarStyle();
    const auto decoded = unarchived<VLBarStyle>(archived(bar));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isEqual(*bar));
    EXPECT_FALSE(decoded->isEqual(VLBarStyle())) << "the comparison must see the changes";
    EXPECT_EQ(decoded->defaultStyleName(), VLTaskTypeSummaryKey);
    EXPECT_EQ(decoded->minimumRowHeight(), bar->minimumRowHeight());
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(decoded->heightForLine(line), bar->heightForLine(line)) << line;
    EXPECT_TRUE(decoded->rightTextFormat().isNull());
}

TEST(StyleArchive, BoxStyleComesBackWithEveryValue)
{
    const auto box = changedBoxStyle();
    const auto decoded = unarchived<VLBoxStyle>(archived(box));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isEqual(*box));
    EXPECT_FALSE(decoded->isEqual(VLBoxStyle()));
    EXPECT_EQ(decoded->defaultStyleName(), VLTaskTypeMilestoneKey);
    EXPECT_FALSE(decoded->datesHaveTime()) << "the view sets it before it draws";
}

TEST(StyleArchive, NamedStyleComesBackWithSubStylesAndColumnStyles)
{
    TestProject fixture { 0 };
    auto style = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    style->setDocument(fixture.project.get());
    style->setKey(newCustomStyleKey());
    style->setName(QStringLiteral("Reviewed"));
    style->setCellStyle(changedCellStyle());
    style->setBarStyle(changedBarStyle());
    style->setBoxStyle(changedBoxStyle());
    auto column = changedCellStyle();
    column->setFont(serif(20));
    style->setColumnStyle(column, QStringLiteral("VLTaskName"));
    style->updateMinimumRowHeight();

    const auto decoded = unarchived<VLStyle>(archived(style));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isEqual(*style));
    EXPECT_EQ(decoded->name(), QStringLiteral("Reviewed"));
    EXPECT_EQ(decoded->key(), style->key());
    ASSERT_TRUE(decoded->columnStyles().value(QStringLiteral("VLTaskName")));
    EXPECT_TRUE(decoded->columnStyles().value(QStringLiteral("VLTaskName"))->isEqual(*column));
    EXPECT_EQ(decoded->minimumRowHeight(), style->minimumRowHeight());
    EXPECT_EQ(decoded->minimumTableRowHeight(), style->minimumTableRowHeight());
    EXPECT_EQ(decoded->cellStyle()->parent(), decoded.get());
    EXPECT_EQ(decoded->barStyle()->parent(), decoded.get());
}

struct DamagedCase {
    const char *name;
    QString className;
    QVariantMap keys;
    std::function<void(const VLCodingPtr &)> check;
};

TEST(StyleArchive, MissingAndDamagedKeysReadAsDefaultsOrRepairs)
{
    const auto normalCell = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    const auto headerCell = VLCellStyle::defaultStyleForEntryType(VLHeaderStyleTypeKey);
    const auto summaryCell = VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey);
    const DamagedCase cases[] = {
        { "cell without keys", QStringLiteral("VLCellStyle"), {},
            [&](const VLCodingPtr &object) {
                auto cell = std::dynamic_pointer_cast<VLCellStyle>(object);
                EXPECT_TRUE(cell->isEqual(*normalCell));
                EXPECT_EQ(cell->defaultStyleName(), VLTaskTypeNormalKey);
                EXPECT_GT(cell->minimumRowHeight(), 2);
            } },
        { "header cell without attributes", QStringLiteral("VLCellStyle"),
            { { VLCellStyleDefaultStyleNameKey, VLHeaderStyleTypeKey } },
            [&](const VLCodingPtr &object) {
                EXPECT_EQ(std::dynamic_pointer_cast<VLCellStyle>(object)->textAttributes(), headerCell->textAttributes());
            } },
        { "cell with values of the wrong kind", QStringLiteral("VLCellStyle"),
            { { VLCellStyleTextAttributesKey, QStringLiteral("text") }, { VLCellStyleBackgroundColorKey, 5 },
                { VLCellStyleMinimumRowHeightKey, QStringLiteral("high") }, { VLCellStyleDefaultStyleNameKey, 7 } },
            [&](const VLCodingPtr &object) {
                auto cell = std::dynamic_pointer_cast<VLCellStyle>(object);
                EXPECT_TRUE(cell->isEqual(*normalCell));
                EXPECT_FALSE(cell->cellColor().isValid());
                EXPECT_EQ(cell->minimumRowHeight(), normalCell->minimumRowHeight());
            } },
        { "bar without keys", QStringLiteral("VLBarStyle"), {},
            [&](const VLCodingPtr &object) {
                auto bar = std::dynamic_pointer_cast<VLBarStyle>(object);
                EXPECT_TRUE(bar->isEqual(VLBarStyle()));
                EXPECT_EQ(bar->minimumRowHeight(), 15);
                EXPECT_EQ(bar->heightForLine(2), 9);
            } },
        { "bar with impossible codes and widths", QStringLiteral("VLBarStyle"),
            { { QStringLiteral("VLBarStyleBarShapeStyle1"), 99 },
                { QStringLiteral("VLBarStyleStartLineEndingShapeStyle"), -4 },
                { QStringLiteral("VLBarStyleBarStrokeLineWidth2"), -3.0 },
                { QStringLiteral("VLBarStyleMinimumRowHeight"), -1.0 },
                { QStringLiteral("VLBarStyleLeftTextStyle"), 12 }, { QStringLiteral("VLBarStyleBarStrokeColor1"), 3 } },
            [&](const VLCodingPtr &object) {
                auto bar = std::dynamic_pointer_cast<VLBarStyle>(object);
                EXPECT_EQ(bar->barShapeStyleForBarType(0), 1);
                EXPECT_EQ(bar->startLineEndingShapeStyle(), 0);
                EXPECT_EQ(bar->barStrokeLineWidthForBarType(1), 1.0);
                EXPECT_EQ(bar->minimumRowHeight(), 15);
                EXPECT_EQ(bar->leftTextStyle(), VLBarStyle().leftTextStyle());
            } },
        { "box without keys", QStringLiteral("VLBoxStyle"), {},
            [&](const VLCodingPtr &object) {
                auto box = std::dynamic_pointer_cast<VLBoxStyle>(object);
                EXPECT_TRUE(box->isEqual(VLBoxStyle()));
                EXPECT_FALSE(box->datesHaveTime());
            } },
        { "box with an unknown shape", QStringLiteral("VLBoxStyle"), { { VLBoxStyleBoxShapeTypeKey, 17 } },
            [&](const VLCodingPtr &object) {
                EXPECT_EQ(std::dynamic_pointer_cast<VLBoxStyle>(object)->boxShapeType(), VLBoxShapeRectangle);
            } },
        { "first-version style without usage-detail style", QStringLiteral("VLStyle"),
            { { VLStyleObjectVersionKey, 1 }, { VLStyleKeyKey, VLTaskTypeSummaryKey },
                { VLStyleCellStyleKey, VLCoding::toVariant(summaryCell) } },
            [&](const VLCodingPtr &object) {
                auto style = std::dynamic_pointer_cast<VLStyle>(object);
                ASSERT_TRUE(style->usageDetailStyle());
                EXPECT_TRUE(style->usageDetailStyle()->isUsageStyle());
                EXPECT_TRUE(style->usageDetailStyle()->isEqual(
                    *VLCellStyle::defaultUsageStyleForEntryType(VLTaskTypeSummaryKey)));
                EXPECT_EQ(style->usageDetailStyle()->parent(), style.get());
            } },
        { "style without sub-styles", QStringLiteral("VLStyle"),
            { { VLStyleObjectVersionKey, 2 }, { VLStyleKeyKey, VLTaskTypeMilestoneKey },
                { VLStyleCellStyleKey, QStringLiteral("not a style") }, { VLStyleNameKey, QStringLiteral("ignored") } },
            [&](const VLCodingPtr &object) {
                auto style = std::dynamic_pointer_cast<VLStyle>(object);
                ASSERT_TRUE(style->cellStyle());
                EXPECT_TRUE(style->cellStyle()->isEqual(*VLCellStyle::defaultStyleForEntryType(VLTaskTypeMilestoneKey)));
                EXPECT_EQ(style->name(), VLLocalizedString(VLEntryTypesStringTable, VLTaskTypeMilestoneKey))
                    << "a standard style shows the program's name for its type";
                EXPECT_GT(style->minimumRowHeight(), 0);
            } },
    };
    for (const DamagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        VLCodingPtr object;
        ASSERT_NO_THROW(object = VLArchiveDecoder::unarchiveObjectWithData(rawArchive(c.className, c.keys)));
        ASSERT_TRUE(object);
        c.check(object);
    }
}

} // namespace
