// The format inspector of the document window on the sample plan: the rows
// each kind of view shows, and the road a user takes from the window: the
// format page, a style chosen for the selected tasks, the chart's colour
// changed through a colour picker's swatch matrix, the header font through a
// font picker; every step changes what the chart draws and Undo brings back
// exactly what it drew before.
#include "DocumentTestSupport.h"

#include "VLCellStyle.h"
#include "VLColorMatrix.h"
#include "VLColorPicker.h"
#include "VLContainerView.h"
#include "VLContentView.h"
#include "VLFontPicker.h"
#include "VLFormatInspectorController.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLInspectorTreeDataItem.h"
#include "VLPresentation.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTask.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct FormatWindow : SamplePlanWindow {
    VLFormatInspectorController *inspector() const { return window->formatInspector(); }
    void showFormatPage() const
    {
        window->showFormatInspector();
        QCoreApplication::processEvents();
    }
    // The groups the page shows, each with its rows' identifiers.
    QList<QStringList> rows() const
    {
        QList<QStringList> groups;
        VLInspectorTreeNode *root = inspector()->rootNode();
        for (qsizetype g = 0; root && g < root->childCount(); ++g) {
            QStringList group { root->childAt(g)->item()->identifier() };
            for (qsizetype r = 0; r < root->childAt(g)->childCount(); ++r)
                group.append(root->childAt(g)->childAt(r)->item()->identifier());
            groups.append(group);
        }
        return groups;
    }
    QImage chart() const { return window->currentView()->grab().toImage(); }
    QList<VLTask *> firstPlainTasks(int count) const
    {
        QList<VLTask *> tasks;
        for (qint64 row = 0; row < grid()->entryCount() && tasks.size() < count; ++row) {
            auto *task = dynamic_cast<VLTask *>(grid()->entryAtIndex(row));
            if (task && !task->summary() && !task->milestone())
                tasks.append(task);
        }
        return tasks;
    }
};

TEST(FormatInspector, EachKindOfViewShowsItsOwnRows)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(FormatWindow, w);
    w.showFormatPage();
    ASSERT_TRUE(w.inspector());
    const QString general = QStringLiteral("VLGroupCellFormatGeneral");
    const QString header = QStringLiteral("VLGroupCellFormatHeaderSettings");
    const QString graph = QStringLiteral("VLGroupCellGraphAreaFormatSettings");
    const QString style = QStringLiteral("VLGroupCellEntryStyle");
    const QString cells = QStringLiteral("VLGroupCellFormatCellSettings");
    const struct {
        QString view;
        QList<QStringList> rows;
    } cases[] = {
        { VLTaskGanttViewName,
            { { general, "General", "FormatViewColors", "FormatViewTableGrid", "FormatViewGanttGrid" },
                { header, "CellSettings" }, { graph, "GraphAreaSettings" }, { style, "EntryStyle" },
                { cells, "CellSettings" }, { "VLGroupCellFormatBarSettings", "BarSettings" } } },
        { VLTaskUsageViewName,
            { { general, "General", "ShowAssignments", "FormatViewColors", "FormatViewTableGrid", "FormatViewUsageGrid" },
                { header, "CellSettings" }, { graph, "GraphAreaSettings" }, { style, "EntryStyle" },
                { cells, "CellSettings" } } },
        { VLTaskSheetViewName,
            { { general, "General", "FormatViewColors", "FormatViewTableGrid" }, { header, "CellSettings" },
                { style, "EntryStyle" }, { cells, "CellSettings" } } },
        { VLTaskNetworkDiagramViewName,
            { { general, "General", "FormatViewColors" }, { style, "EntryStyle" },
                { "VLGroupCellFormatBoxSettings", "BoxSettings" } } },
    };
    for (const auto &c : cases) {
        w.choose(c.view);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.rows(), c.rows) << qPrintable(c.view);
    }
    // The network view's colours are its own two pickers.
    auto *config = VLPresentation::of(w.plan()).currentConfig();
    EXPECT_EQ(w.inspector()->viewColorPicker(VLFormatInspectorController::ViewColor::Background, true)->currentColor(),
        config->backgroundColor());
}

TEST(FormatInspector, FormatsTheGanttChartFromTheWindowAndUndoRestoresIt)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(FormatWindow, w);
    w.choose(VLTaskGanttViewName);
    w.showFormatPage();
    VLFormatInspectorController *inspector = w.inspector();
    ASSERT_TRUE(inspector);
    ASSERT_EQ(w.window->inspectorContainer()->selectedIndex(), VLInspectorFormatPage);
    const QList<VLTask *> tasks = w.firstPlainTasks(2);
    ASSERT_EQ(tasks.size(), 2);
    w.selectEntries({ tasks.at(0), tasks.at(1) });
    QCoreApplication::processEvents();
    const QImage original = w.chart();

    // A style for the selected tasks, chosen in the pop-up.
    QComboBox *styles = inspector->entryStylePopUp();
    ASSERT_TRUE(styles->isEnabled());
    EXPECT_EQ(styles->currentIndex(), 0); // automatic
    const int milestone = styles->findData(VLTaskTypeMilestoneKey);
    ASSERT_GT(milestone, 0);
    styles->setCurrentIndex(milestone);
    Q_EMIT styles->activated(milestone);
    w.endEvent();
    for (VLTask *task : tasks)
        EXPECT_EQ(task->customStyleNameForView(VLTaskGanttViewName), VLTaskTypeMilestoneKey);
    EXPECT_EQ(styles->currentData().toString(), VLTaskTypeMilestoneKey);
    const QImage styled = w.chart();
    EXPECT_NE(styled, original);

    // The chart's background through the colour picker's matrix.
    VLColorPicker *background = inspector->viewColorPicker(VLFormatInspectorController::ViewColor::Background);
    ASSERT_TRUE(background && background->isVisible());
    VLColorMatrix *matrix = background->cell()->matrix();
    const int paleBlue = 9 * 9 + 0;
    matrix->setFocusedIndex(paleBlue);
    QTest::keyClick(matrix, Qt::Key_Return);
    w.endEvent();
    auto *config = VLPresentation::of(w.plan()).currentConfig();
    EXPECT_EQ(config->backgroundColor(), VLColorMatrix::colorAtIndex(paleBlue));
    EXPECT_EQ(background->currentColor(), VLColorMatrix::colorAtIndex(paleBlue));
    EXPECT_NE(w.chart(), styled);

    // The header font through the font picker's size menu.
    VLFontPicker *headerFont = inspector->fontPicker(VLFormatInspectorController::TextStyle::Header);
    VLStyleManager *manager = VLPresentation::of(w.plan()).styleManager();
    const std::optional<QFont> headerBefore = manager->standardStyleWithName(VLHeaderStyleTypeKey)->cellStyle()->font();
    headerFont->cell()->sizeChosen(14);
    w.endEvent();
    const std::optional<QFont> headerAfter = manager->standardStyleWithName(VLHeaderStyleTypeKey)->cellStyle()->font();
    ASSERT_TRUE(headerAfter);
    EXPECT_EQ(headerAfter->pointSizeF(), 14);
    EXPECT_EQ(headerFont->currentSize(), 14);

    // Undo walks back step by step to the chart as it was.
    w.undo();
    EXPECT_EQ(manager->standardStyleWithName(VLHeaderStyleTypeKey)->cellStyle()->font(), headerBefore);
    w.undo();
    EXPECT_NE(config->backgroundColor(), VLColorMatrix::colorAtIndex(paleBlue));
    EXPECT_EQ(w.chart(), styled);
    w.undo();
    for (VLTask *task : tasks)
        EXPECT_TRUE(task->customStyleNameForView(VLTaskGanttViewName).isEmpty());
    EXPECT_EQ(w.chart(), original);
    EXPECT_EQ(styles->currentIndex(), 0);
}

TEST(FormatInspector, SwitchesAndTheDefaultColourGoThroughTheConfiguration)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(FormatWindow, w);
    w.choose(VLTaskGanttViewName);
    w.showFormatPage();
    VLFormatInspectorController *inspector = w.inspector();
    ASSERT_TRUE(inspector);
    auto *config = dynamic_cast<VLGanttViewDisplayConfig *>(VLPresentation::of(w.plan()).currentConfig());
    ASSERT_TRUE(config);
    using Switch = VLFormatInspectorController::Switch;
    const struct {
        Switch which;
        bool (VLGanttViewDisplayConfig::*get)() const;
    } cases[] = {
        { Switch::Links, &VLGanttViewDisplayConfig::drawsLinks },
        { Switch::Progress, &VLGanttViewDisplayConfig::drawsProgress },
        { Switch::TodayIndicator, &VLGanttViewDisplayConfig::drawsTodayIndicator },
        { Switch::TableVerticalLines, &VLGanttViewDisplayConfig::drawsVerticalTableGridLines },
    };
    for (const auto &c : cases) {
        QCheckBox *box = inspector->switchBox(c.which);
        const bool before = (config->*c.get)();
        EXPECT_EQ(box->isChecked(), before);
        box->click();
        w.endEvent();
        EXPECT_EQ((config->*c.get)(), !before);
        w.undo();
        EXPECT_EQ((config->*c.get)(), before);
        EXPECT_EQ(box->isChecked(), before);
    }

    // Default restores the colour a new Gantt view starts with and shows
    // Current again.
    VLColorPicker *grid = inspector->viewColorPicker(VLFormatInspectorController::ViewColor::Grid);
    const QColor standard = grid->defaultColor();
    config->setGridColor(QColor(1, 2, 3));
    w.endEvent();
    EXPECT_EQ(grid->currentColor(), QColor(1, 2, 3));
    grid->cell()->itemAtIndex(VLColorPickerCell::DefaultItem)->trigger();
    w.endEvent();
    EXPECT_EQ(config->gridColor(), standard);
    EXPECT_EQ(grid->indexOfSelectedItem(), VLColorPickerCell::CurrentItem);
}

TEST(FormatInspector, UseStyleBoxesGiveBarsAndCellsStylesOfTheirOwnAndTakeThemBack)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(FormatWindow, w);
    w.choose(VLTaskGanttViewName);
    w.showFormatPage();
    VLFormatInspectorController *inspector = w.inspector();
    ASSERT_TRUE(inspector);
    const QList<VLTask *> tasks = w.firstPlainTasks(2);
    ASSERT_EQ(tasks.size(), 2);
    using TextStyle = VLFormatInspectorController::TextStyle;

    // One task: its bar gets a copy of its row's bar style, and back.
    w.selectEntries({ tasks.at(0) });
    QCoreApplication::processEvents();
    QCheckBox *bars = inspector->barUseStyleBox();
    ASSERT_TRUE(bars->isEnabled());
    EXPECT_EQ(bars->checkState(), Qt::Checked);
    bars->click();
    w.endEvent();
    EXPECT_TRUE(tasks.at(0)->barStyleForView(VLTaskGanttViewName));
    EXPECT_EQ(bars->checkState(), Qt::Unchecked);
    // Two tasks of which one has its own bar style: mixed.
    w.selectEntries({ tasks.at(0), tasks.at(1) });
    QCoreApplication::processEvents();
    EXPECT_EQ(bars->checkState(), Qt::PartiallyChecked);
    w.undo();
    EXPECT_FALSE(tasks.at(0)->barStyleForView(VLTaskGanttViewName));

    // The selected row's cells: their own styles enable the cell pickers.
    w.selectEntries({ tasks.at(1) });
    QCoreApplication::processEvents();
    QCheckBox *cells = inspector->cellUseStyleBox();
    ASSERT_TRUE(cells->isEnabled());
    EXPECT_EQ(cells->checkState(), Qt::Checked);
    EXPECT_FALSE(inspector->textColorPicker(TextStyle::Cell)->isEnabled());
    cells->click();
    w.endEvent();
    EXPECT_EQ(cells->checkState(), Qt::Unchecked);
    EXPECT_TRUE(inspector->textColorPicker(TextStyle::Cell)->isEnabled());
    EXPECT_TRUE(inspector->fontPicker(TextStyle::Cell)->currentFont());
    cells->click();
    w.endEvent();
    EXPECT_EQ(cells->checkState(), Qt::Checked);
    EXPECT_FALSE(inspector->fontPicker(TextStyle::Cell)->isEnabled());
}

} // namespace
