// The display configurations of the views: every kind archives and comes
// back equal, damaged or missing keys read as defaults or repairs, every
// family of setters undoes and redoes to the very same archive, and the
// custom tables, columns and usage detail values keep their rules.
#include "CoreTestSupport.h"
#include "StyleTestSupport.h"
#include "VLArchiveDecoder.h"
#include "VLColumnDescription.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLGridColumn.h"
#include "VLKeyedUnarchiver.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPrintInfo.h"
#include "VLReportViewDisplayConfig.h"
#include "VLResourceAssignmentsDisplayConfig.h"
#include "VLResourceSheetDisplayConfig.h"
#include "VLResourceUsageDisplayConfig.h"
#include "VLTaskSheetDisplayConfig.h"
#include "VLTaskUsageViewDisplayConfig.h"
#include "VLTrackingViewDisplayConfig.h"
#include "VLUpdateScope.h"
#include "VLUserDefaults.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using ConfigPtr = std::shared_ptr<VLContentViewDisplayConfig>;

ConfigPtr unarchived(const QByteArray &data, VLProject *project)
{
    return std::dynamic_pointer_cast<VLContentViewDisplayConfig>(
        VLKeyedUnarchiver::unarchiveObjectWithData(data, project));
}

QStringList columnIdentifiers(const std::optional<VLGridViewDisplayConfig::ColumnList> &columns)
{
    QStringList identifiers;
    for (const auto &column : columns.value_or(VLGridViewDisplayConfig::ColumnList()))
        identifiers.append(column->identifier());
    return identifiers;
}

QStringList columnIdentifiers(const VLGridViewDisplayConfig::ColumnList &columns)
{
    return columnIdentifiers(std::optional(columns));
}

std::shared_ptr<VLPrintInfo> changedPrintInfo()
{
    auto info = std::make_shared<VLPrintInfo>();
    info->setPrinterName(QStringLiteral("Office"));
    info->setPaperName(QStringLiteral("Letter"));
    info->setPaperSize(QSizeF(792, 612));
    info->setPaperOrientation(0);
    info->setMargins(10, 11, 12, 13);
    info->setContentScaleType(4);
    info->setContentScaling(0.75);
    info->setEndlesPaper(true);
    info->setDrawsHeader(true);
    info->setDrawsFooter(true);
    info->setLegendPrintType(2);
    info->setHeaderHeight(30);
    info->setFooterHeight(31);
    info->setLegendHeight(32);
    info->setLegendTextWidth(50);
    info->setHeaderColumns(2);
    info->setFooterColumns(1);
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    info->setImage(VLPrintInfo::FooterImage, image);
    info->setText(VLPrintInfo::HeaderMiddle, VLAttributedText(QStringLiteral("Plan")));
    info->setText(VLPrintInfo::Legend, VLAttributedText(QStringLiteral("Key")));
    info->setArrayForEntryType(VLPrintInfo::ResourceColumns, { QStringLiteral("VLResourceName") });
    info->setCustomPageNumbers(true);
    info->setCustomPageNumberStart(5);
    info->setPrintEmptyPages(true);
    info->setPrintTodayIndicator(true);
    info->setPrintBorderType(2);
    info->setFitTimeline(false);
    info->setShowAllColumns(true);
    return info;
}

// Every setting of the root, the grid and the leaf away from what a new
// configuration has.
void changeEverySetting(VLContentViewDisplayConfig &config)
{
    config.setIsCustomView(true);
    config.setCanHaveCustomView(false);
    config.setCanHaveCustomTable(!config.canHaveCustomTable());
    config.setBackgroundColor(QColor(250, 240, 230, 128));
    config.setGridColor(QColor(1, 2, 3));
    config.setTodayColor(QColor(4, 5, 6));
    config.setWorkfreeColor(QColor(7, 8, 9, 40));
    config.setAttentionColor(QColor(10, 11, 12));
    config.setShowsProjectSummary(true);
    config.setShowsDatesWithTime(false);
    config.setIndicateCriticalTasks(!config.indicateCriticalTasks());
    config.setIndicateOverallocatedEntries(false);
    config.setScaleFactor(2.5);
    config.setSplitterPos(321);
    config.setCurrentFilterName(QStringLiteral("Mine"));
    config.setOrderByColumnNames({ QStringLiteral("VLTaskStart|desc"), QStringLiteral("VLTaskId|asc") });
    config.setPrintInfo(changedPrintInfo());
    if (auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(&config)) {
        grid->addCustomTable(QStringLiteral("Mine"));
        grid->setCurrentTableName(QStringLiteral("Mine"));
        const auto first = grid->columnsForTableWithName(grid->standardTableNames().first()).value();
        if (first.size() > 1)
            grid->moveColumnAtIndex(0, first.size() - 1, grid->standardTableNames().first());
        grid->setDrawsHorizontalTableGridLines(false);
        grid->setDrawsVerticalTableGridLines(false);
        grid->selectedCells() = { 1, 5, 9 };
        grid->selectedRows() = { 2 };
        grid->selectedCols() = { 0, 3 };
        grid->setCurrentCell({ 1, 2 });
        grid->setFocusedCell({ 3, 4 });
        grid->setClickedCell({ 5, 6 });
        grid->setFocusedRow(7);
        grid->setScrollPos(QPointF(12.5, 40));
    }
    if (auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(&config)) {
        timeline->setDrawsHorizontalGridLines(!timeline->drawsHorizontalGridLines());
        timeline->setDrawsVerticalGridLines(!timeline->drawsVerticalGridLines());
        timeline->setDrawsWorkfreeIndicator(!timeline->drawsWorkfreeIndicator());
        timeline->setDrawsTodayIndicator(!timeline->drawsTodayIndicator());
        timeline->setDetailColumnWidth(75);
    }
    if (auto *gantt = dynamic_cast<VLGanttViewDisplayConfig *>(&config)) {
        gantt->setDrawsProgress(!gantt->drawsProgress());
        gantt->setDrawsBaseline(!gantt->drawsBaseline());
        gantt->setDrawsLinks(!gantt->drawsLinks());
    }
    if (auto *usage = dynamic_cast<VLUsageViewDisplayConfig *>(&config)) {
        usage->setShowAssignments(false);
        usage->addDetailColumn(usage->detailColumnWithName(QStringLiteral("VLUsageDetailCost")));
        usage->selectedUsageCells() = { 4, 8 };
        usage->selectedUsageRows() = { 1 };
        usage->setCurrentUsageCell({ 2, 3 });
        usage->setFocusedUsageCell({ 4, 5 });
        usage->setClickedUsageCell({ 6, 7 });
    }
}

struct Kind {
    const char *name;
    std::function<ConfigPtr(VLProject *)> make;
};

const Kind kinds[] = {
    { "Gantt", [](VLProject *p) { return std::make_shared<VLGanttViewDisplayConfig>("VLTaskGantt", p); } },
    { "tracking", [](VLProject *p) { return std::make_shared<VLTrackingViewDisplayConfig>("VLTaskGanttTracking", p); } },
    { "network", [](VLProject *p) { return std::make_shared<VLNetworkViewDisplayConfig>("VLTaskNetworkDiagram", p); } },
    { "task sheet", [](VLProject *p) { return std::make_shared<VLTaskSheetDisplayConfig>("VLTaskSheet", p); } },
    { "task usage", [](VLProject *p) { return std::make_shared<VLTaskUsageViewDisplayConfig>("VLTaskUsage", p); } },
    { "resource sheet", [](VLProject *p) { return std::make_shared<VLResourceSheetDisplayConfig>("VLResourceSheet", p); } },
    { "resource usage", [](VLProject *p) { return std::make_shared<VLResourceUsageDisplayConfig>("VLResourceUsage", p); } },
    { "report", [](VLProject *p) { return std::make_shared<VLReportViewDisplayConfig>("Report", p); } },
};

TEST(DisplayConfigArchive, EveryKindComesBackEqualWithEverySettingChanged)
{
    TestProject plan(2);
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const ConfigPtr config = kind.make(plan.project.get());
        const QByteArray fresh = archived(config);
        changeEverySetting(*config);
        const QByteArray bytes = archived(config);
        ASSERT_NE(bytes, fresh) << "every setting changed shows in the archive";

        const ConfigPtr decoded = unarchived(bytes, plan.project.get());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(typeid(*decoded), typeid(*config)) << "the class comes back with the configuration";
        EXPECT_EQ(archived(decoded), bytes) << "every archived value comes back as it was";
        EXPECT_EQ(decoded->project(), plan.project.get());
        EXPECT_EQ(decoded->scaleFactor(), 2.5);
        EXPECT_EQ(decoded->splitterPos(), 321u);
        EXPECT_EQ(decoded->gridColor(), QColor(1, 2, 3));
        EXPECT_EQ(decoded->effectiveBackgroundColor(), config->effectiveBackgroundColor());
        ASSERT_TRUE(decoded->printInfo());
        EXPECT_TRUE(decoded->printInfo()->isEqual(*config->printInfo()));
        EXPECT_TRUE(decoded->registerUndo() && decoded->notify());
        if (auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(decoded.get())) {
            const auto *original = dynamic_cast<VLGridViewDisplayConfig *>(config.get());
            EXPECT_EQ(grid->currentTableName(), QStringLiteral("Mine"));
            EXPECT_EQ(grid->clickedCell(), (VLGridCoord { 5, 6 }));
            EXPECT_EQ(grid->scrollPos(), QPointF(12.5, 40));
            for (const QString &table : original->tableNames())
                EXPECT_EQ(columnIdentifiers(grid->columnsForTableWithName(table)),
                    columnIdentifiers(original->columnsForTableWithName(table)))
                    << table.toStdString();
        }
        if (auto *usage = dynamic_cast<VLUsageViewDisplayConfig *>(decoded.get())) {
            EXPECT_FALSE(usage->showAssignments());
            EXPECT_EQ(columnIdentifiers(usage->detailColumns()),
                (QStringList { QStringLiteral("VLUsageDetailWork"), QStringLiteral("VLUsageDetailCost") }));
            EXPECT_EQ(usage->focusedUsageCell(), (VLGridCoord { 4, 5 }));
            EXPECT_TRUE(usage->drawsTodayIndicator() && !usage->drawsWorkfreeIndicator());
            EXPECT_FALSE(usage->drawsHorizontalGridLines() || usage->drawsVerticalGridLines());
            EXPECT_EQ(usage->detailColumnWidth(), 75);
        }
    }
}

TEST(DisplayConfigArchive, PrintSettingsComeBackEqual)
{
    const auto info = changedPrintInfo();
    const auto decoded = std::dynamic_pointer_cast<VLPrintInfo>(VLArchiveDecoder::unarchiveObjectWithData(archived(info)));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isEqual(*info));
    EXPECT_FALSE(decoded->isEqual(VLPrintInfo()));
    const auto copy = info->copy();
    copy->setMargins(1, 1, 1, 1);
    EXPECT_EQ(info->marginTop(), 10) << "a copy is independent";
}

struct DamagedCase {
    const char *name;
    QString className;
    QVariantMap keys;
    std::function<void(VLContentViewDisplayConfig &)> check;
};

TEST(DisplayConfigArchive, MissingOrDamagedKeysReadAsDefaultsOrRepairs)
{
    TestProject plan;
    VLProject *project = plan.project.get();
    const VLGanttViewDisplayConfig fresh(QStringLiteral("VLTaskGantt"), project);
    const QString entryTable = QStringLiteral("TaskTableEntryColumns");
    const DamagedCase cases[] = {
        { "empty Gantt archive", QStringLiteral("VLGanttViewDisplayConfig"), {},
            [&](VLContentViewDisplayConfig &config) {
                auto &gantt = dynamic_cast<VLGanttViewDisplayConfig &>(config);
                EXPECT_EQ(config.scaleFactor(), fresh.scaleFactor()) << "no scale is the scale of a new view";
                EXPECT_EQ(config.gridColor(), fresh.gridColor());
                EXPECT_EQ(config.workfreeColor(), fresh.workfreeColor());
                EXPECT_EQ(config.backgroundColor(), QColor(Qt::white));
                EXPECT_EQ(config.attentionColor(), fresh.attentionColor());
                EXPECT_EQ(config.projectRangeColor(), fresh.projectRangeColor());
                EXPECT_TRUE(config.orderByColumnNames().isEmpty());
                EXPECT_FALSE(config.printInfo());
                EXPECT_FALSE(gantt.drawsProgress() || gantt.drawsLinks() || gantt.drawsBaseline());
                EXPECT_EQ(gantt.currentCell(), (VLGridCoord { -1, -1 })) << "no stored cell is no cell";
                EXPECT_EQ(gantt.focusedRow(), -1);
                QStringList standard = gantt.standardTableNames();
                standard.sort();
                EXPECT_EQ(gantt.tableNames(), standard) << "standard tables are rebuilt";
                EXPECT_EQ(gantt.currentTableName(), gantt.standardTableNames().first());
                EXPECT_FALSE(config.archiveClassName().isEmpty());
                EXPECT_FALSE(archived(config.shared_from_this()).contains("VLDisplayConfigPrintInfo"))
                    << "no print settings, no key";
            } },
        { "damaged values", QStringLiteral("VLTaskSheetDisplayConfig"),
            { { VLDisplayConfigScaleFactorKey, -3.0 }, { VLDisplayConfigSplitterPosKey, QStringLiteral("wide") },
                { VLDisplayConfigGridColorKey, QStringLiteral("red") },
                { VLDisplayConfigOrderByKey, QVariantList { 5, QStringLiteral("VLTaskName|asc") } },
                { VLDisplayConfigCurrentTableNameKey, QStringLiteral("Gone") },
                { VLDisplayConfigCustomTableNamesKey,
                    QVariantList { entryTable, QStringLiteral("Own"), QStringLiteral("Own"), 7 } },
                { VLDisplayConfigTableColumnsKey,
                    QVariantMap { { entryTable, QVariantList { QStringLiteral("VLTaskStart"), QStringLiteral("VLNoSuchColumn") } },
                        { QStringLiteral("Stray"), QVariantList { QStringLiteral("VLTaskStart") } } } },
                { VLDisplayConfigSelectedRowsKey, QVariantList { 3, -4, QStringLiteral("x") } },
                { VLDisplayConfigCurrentCellXKey, QStringLiteral("x") } },
            [&](VLContentViewDisplayConfig &config) {
                auto &sheet = dynamic_cast<VLGridViewDisplayConfig &>(config);
                EXPECT_EQ(config.scaleFactor(), fresh.scaleFactor());
                EXPECT_EQ(config.splitterPos(), 0u);
                EXPECT_EQ(config.gridColor(), fresh.gridColor());
                EXPECT_EQ(config.orderByColumnNames(), QStringList { QStringLiteral("VLTaskName|asc") });
                EXPECT_EQ(sheet.customTableNames(), QStringList { QStringLiteral("Own") })
                    << "a custom name never shadows a standard table nor stands twice";
                EXPECT_EQ(columnIdentifiers(sheet.columnsForTableWithName(entryTable)), QStringList { "VLTaskStart" })
                    << "a column that no longer exists is dropped";
                EXPECT_EQ(columnIdentifiers(sheet.columnsForTableWithName(QStringLiteral("Own"))),
                    sheet.defaultCustomTableColumnNames());
                EXPECT_FALSE(sheet.columnsForTableWithName(QStringLiteral("Stray")));
                EXPECT_EQ(sheet.currentTableName(), sheet.standardTableNames().first());
                EXPECT_EQ(sheet.selectedRows(), (VLGridIndexSet { 3 }));
                EXPECT_EQ(sheet.currentCell(), (VLGridCoord { -1, -1 }));
            } },
        { "usage archive of the first version", QStringLiteral("VLTaskUsageViewDisplayConfig"),
            { { VLDisplayConfigShowAssignmentsKey, false },
                { VLDisplayConfigDetailColumnsKey, QVariantList { QStringLiteral("VLUsageDetailNoSuch") } } },
            [&](VLContentViewDisplayConfig &config) {
                auto &usage = dynamic_cast<VLUsageViewDisplayConfig &>(config);
                EXPECT_TRUE(usage.showAssignments()) << "the flag is read from version 2 on";
                EXPECT_FALSE(usage.drawsHorizontalGridLines() || usage.drawsWorkfreeIndicator())
                    << "missing chart switches read as off";
                EXPECT_EQ(usage.detailColumnWidth(), VLUsageViewDisplayConfig::newDetailColumnWidth)
                    << "values never stand in columns of no width";
                EXPECT_EQ(columnIdentifiers(usage.detailColumns()), QStringList { "VLUsageDetailWork" })
                    << "unknown values are dropped, and the grid keeps one";
            } },
    };
    for (const DamagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = archived(std::make_shared<RawArchivedObject>(c.className, c.keys));
        ConfigPtr config;
        ASSERT_NO_THROW(config = unarchived(bytes, project));
        ASSERT_TRUE(config);
        c.check(*config);
    }
}

TEST(DisplayConfig, NewConfigurationsOfEachKind)
{
    TestProject plan;
    VLProject *project = plan.project.get();
    const VLGanttViewDisplayConfig gantt(QStringLiteral("VLTaskGantt"), project);
    EXPECT_TRUE(gantt.drawsProgress() && gantt.drawsLinks() && !gantt.drawsBaseline() && !gantt.drawsCriticalPath());
    const VLTrackingViewDisplayConfig tracking(QStringLiteral("VLTaskGanttTracking"), project);
    EXPECT_TRUE(tracking.indicateCriticalTasks() && tracking.drawsBaseline());
    EXPECT_EQ(tracking.currentTableName(), QStringLiteral("TaskTableTrackingColumns"));
    const VLNetworkViewDisplayConfig network(QStringLiteral("VLTaskNetworkDiagram"), project);
    EXPECT_EQ(network.scaleFactor(), 1.25);
    EXPECT_TRUE(network.indicateCriticalTasks());
    const VLReportViewDisplayConfig report(QStringLiteral("Report"), project);
    EXPECT_FALSE(report.canHaveCustomView() || report.canHaveCustomTable());
    EXPECT_EQ(report.currentTableName(), QStringLiteral("VLReport1"));
    EXPECT_EQ(report.standardTableNames().size(), 5);
    const VLResourceAssignmentsDisplayConfig assignments(QStringLiteral("Assign"), project);
    EXPECT_FALSE(assignments.drawsHorizontalTableGridLines());
    EXPECT_EQ(assignments.filterType(), 0);
    QStringList assignmentTables = assignments.standardTableNames();
    assignmentTables.sort();
    EXPECT_EQ(assignments.tableNames(), assignmentTables);
    const VLTaskUsageViewDisplayConfig usage(QStringLiteral("VLTaskUsage"), project);
    const VLResourceUsageDisplayConfig resourceUsage(QStringLiteral("VLResourceUsage"), project);
    for (const VLUsageViewDisplayConfig *each : { static_cast<const VLUsageViewDisplayConfig *>(&usage),
             static_cast<const VLUsageViewDisplayConfig *>(&resourceUsage) }) {
        EXPECT_TRUE(each->drawsHorizontalGridLines() && each->drawsVerticalGridLines());
        EXPECT_TRUE(each->drawsWorkfreeIndicator());
        EXPECT_FALSE(each->drawsTodayIndicator());
        EXPECT_EQ(each->detailColumnWidth(), 50);
    }
    EXPECT_TRUE(gantt.drawsTodayIndicator() && !gantt.drawsHorizontalGridLines()) << "the Gantt keeps the timeline's";
    EXPECT_TRUE(usage.showAssignments());
    EXPECT_EQ(columnIdentifiers(usage.detailColumns()), QStringList { "VLUsageDetailWork" });
    EXPECT_TRUE(usage.canInsertColumnWithName(QStringLiteral("VLAssignmentUnits")));
    EXPECT_FALSE(usage.canInsertColumnWithName(QStringLiteral("VLResourceName")));
    // Every standard table of every kind holds its standard columns.
    for (const VLGridViewDisplayConfig *grid : std::initializer_list<const VLGridViewDisplayConfig *> {
             &gantt, &usage, &resourceUsage, &assignments }) {
        for (const QString &table : grid->standardTableNames())
            EXPECT_EQ(columnIdentifiers(grid->columnsForTableWithName(table)),
                grid->standardColumnNamesForTableWithName(table))
                << table.toStdString();
    }
}

TEST(DisplayConfig, ScaleAndEffectiveBackground)
{
    TestProject plan;
    VLUserDefaults &defaults = VLUserDefaults::standardUserDefaults();
    const struct {
        qint64 level;
        double scale;
    } levels[] = { { 3, 1.25 }, { 9, 1.5 }, { 0, 0.5 } };
    for (const auto &level : levels) {
        defaults.registerDefaults({ { VLDefaultsDefaultZoomLevelKey, level.level } });
        EXPECT_EQ(VLTaskSheetDisplayConfig(QStringLiteral("VLTaskSheet"), plan.project.get()).scaleFactor(), level.scale)
            << level.level;
    }
    defaults.registerDefaults({ { VLDefaultsDefaultZoomLevelKey, 4 } });

    VLTaskSheetDisplayConfig sheet(QStringLiteral("VLTaskSheet"), plan.project.get());
    EXPECT_EQ(sheet.effectiveBackgroundColor(), QColor(Qt::white));
    sheet.setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5));
    EXPECT_NEAR(sheet.effectiveBackgroundColor().redF(), 0.5, 0.01) << "translucent black over white is grey";
    EXPECT_EQ(sheet.effectiveBackgroundColor().alphaF(), 1.0);
    EXPECT_EQ(sheet.clippingGradient().start.alphaF(), 0.0);
    sheet.setSplitterPos(250);
    EXPECT_EQ(sheet.splitterPos(), 250u);
}

// ---- Undo and redo give back the very same archive ----

struct SetterFamily {
    const char *name;
    const char *view;
    std::function<void(VLContentViewDisplayConfig &)> change;
};

VLGridViewDisplayConfig &grid(VLContentViewDisplayConfig &config)
{
    return dynamic_cast<VLGridViewDisplayConfig &>(config);
}

TEST(DisplayConfigUndo, EverySetterFamilyUndoesAndRedoesToTheSameArchive)
{
    const QString entryTable = QStringLiteral("TaskTableEntryColumns");
    const SetterFamily families[] = {
        { "background colour", "VLTaskGantt", [](auto &c) { c.setBackgroundColor(QColor(1, 2, 3, 100)); } },
        { "other colours", "VLTaskGantt",
            [](auto &c) {
                c.setGridColor(Qt::blue);
                c.setTodayColor(Qt::green);
                c.setWorkfreeColor(Qt::gray);
                c.setAttentionColor(Qt::magenta);
            } },
        { "switches", "VLTaskSheet",
            [](auto &c) {
                c.setShowsProjectSummary(true);
                c.setShowsDatesWithTime(false);
                c.setIndicateCriticalTasks(true);
                c.setIndicateOverallocatedEntries(false);
            } },
        { "filter", "VLTaskSheet", [](auto &c) { c.setCurrentFilterName(QStringLiteral("Critical")); } },
        { "print settings", "VLResourceSheet", [](auto &c) { c.setPrintInfo(changedPrintInfo()); } },
        { "grid lines", "VLResourceSheet",
            [](auto &c) {
                grid(c).setDrawsHorizontalTableGridLines(false);
                grid(c).setDrawsVerticalTableGridLines(false);
            } },
        { "custom table added", "VLTaskSheet", [](auto &c) { grid(c).addCustomTable(QStringLiteral("T")); } },
        { "custom table removed", "VLTaskSheet", [](auto &c) { grid(c).removeCustomTable(QStringLiteral("A")); } },
        { "custom table renamed", "VLTaskSheet",
            [](auto &c) {
                QString name = QStringLiteral("C");
                grid(c).renameCustomTable(QStringLiteral("A"), name);
            } },
        { "columns replaced", "VLTaskSheet",
            [entryTable](auto &c) { grid(c).setColumns({}, entryTable); } },
        { "column shown, hidden, moved", "VLTaskSheet",
            [entryTable](auto &c) {
                auto &g = grid(c);
                g.addColumn(g.columnDescriptionForColumnWithName(QStringLiteral("VLTaskWork")), 1, entryTable);
                g.hideColumnWithName(QStringLiteral("VLTaskStart"), entryTable);
                g.moveColumnAtIndex(0, 2, entryTable);
            } },
        { "Gantt drawing", "VLTaskGantt",
            [](auto &c) {
                auto &gantt = dynamic_cast<VLGanttViewDisplayConfig &>(c);
                gantt.setDrawsProgress(false);
                gantt.setDrawsBaseline(true);
                gantt.setDrawsLinks(false);
            } },
        { "usage values", "VLResourceUsage",
            [](auto &c) {
                auto &usage = dynamic_cast<VLUsageViewDisplayConfig &>(c);
                usage.setShowAssignments(false);
                usage.addDetailColumn(usage.detailColumnWithName(QStringLiteral("VLUsageDetailCost")));
                usage.removeDetailColumn(usage.detailColumnWithName(QStringLiteral("VLUsageDetailWork")));
            } },
    };
    for (const SetterFamily &family : families) {
        SCOPED_TRACE(family.name);
        TestProject plan(2);
        VLContentViewDisplayConfig *config
            = VLPresentation::of(*plan).displayConfigForViewWithName(QString::fromLatin1(family.view));
        ASSERT_TRUE(config);
        if (auto *g = dynamic_cast<VLGridViewDisplayConfig *>(config)) {
            // Two custom tables, so that removing and renaming the first
            // shows whether undo puts it back in its place.
            VLUpdateScope quiet(config, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            g->addCustomTable(QStringLiteral("A"));
            g->addCustomTable(QStringLiteral("B"));
        }
        const QByteArray before = archived(config->shared_from_this());
        family.change(*config);
        plan.endUndoStep();
        const QByteArray after = archived(config->shared_from_this());
        ASSERT_NE(before, after);
        plan.undoManager->undo();
        EXPECT_EQ(archived(config->shared_from_this()), before) << "undo";
        plan.undoManager->redo();
        EXPECT_EQ(archived(config->shared_from_this()), after) << "redo";
    }
}

// ---- Custom tables, columns and detail values ----

TEST(DisplayConfigTables, CustomTableNamesStayUnique)
{
    TestProject plan;
    VLTaskSheetDisplayConfig sheet(QStringLiteral("VLTaskSheet"), plan.project.get());
    const QString standard = sheet.standardTableNames().first();
    for (int i = 0; i < 3; ++i)
        sheet.addCustomTable(QStringLiteral("T"));
    sheet.addCustomTable(standard);
    EXPECT_EQ(sheet.customTableNames(), (QStringList { "T", "T 2", "T 3", standard + " 2" }))
        << "a standard table's name is taken too";

    struct RenameCase {
        const char *name;
        QString from;
        QString to;
        bool answer;
        QString finalName;
    } renames[] = {
        { "blank", QStringLiteral("T"), QStringLiteral("   "), false, QStringLiteral("   ") },
        { "standard table", standard, QStringLiteral("X"), false, QStringLiteral("X") },
        { "to a taken name", QStringLiteral("T 2"), QStringLiteral("T"), true, QStringLiteral("T 4") },
        { "blanks kept", QStringLiteral("T 3"), QStringLiteral(" Z "), true, QStringLiteral(" Z ") },
        { "unchanged", QStringLiteral("T"), QStringLiteral("T"), true, QStringLiteral("T") },
    };
    for (RenameCase &c : renames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sheet.renameCustomTable(c.from, c.to), c.answer);
        EXPECT_EQ(c.to, c.finalName);
    }
    EXPECT_EQ(sheet.customTableNames(), (QStringList { "T", standard + " 2", "T 4", " Z " }));
    EXPECT_TRUE(sheet.columnsForTableWithName(standard)) << "a standard table is never renamed away";

    sheet.removeCustomTable(standard);
    EXPECT_TRUE(sheet.columnsForTableWithName(standard)) << "only custom tables are removed";
}

TEST(DisplayConfigTables, RemovingTheCurrentCustomTableKeepsItsEntriesFormattingForUndo)
{
    TestProject plan(1);
    auto *sheet = dynamic_cast<VLGridViewDisplayConfig *>(
        VLPresentation::of(*plan).displayConfigForViewWithName(VLTaskSheetViewName));
    sheet->addCustomTable(QStringLiteral("Mine"));
    sheet->setCurrentTableName(QStringLiteral("Mine"));
    VLTask *task = plan.task(1);
    task->setRowHeight(44, QStringLiteral("Mine"), VLTaskSheetViewName);
    plan.endUndoStep();

    int posts = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(VLNumberOfTablesDidChangeNotification,
        nullptr, [&posts](const VLNotification &) { ++posts; });
    sheet->removeCustomTable(QStringLiteral("Mine"));
    plan.endUndoStep();
    EXPECT_EQ(sheet->currentTableName(), sheet->standardTableNames().first());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(task->rowHeights().value(VLTaskSheetViewName).value(QStringLiteral("Mine")), 0)
        << "the entry forgets the table it was formatted in";

    plan.undoManager->undo();
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_TRUE(sheet->customTableNames().contains(QStringLiteral("Mine")));
    EXPECT_EQ(columnIdentifiers(sheet->columnsForTableWithName(QStringLiteral("Mine"))),
        sheet->defaultCustomTableColumnNames());
    EXPECT_EQ(task->rowHeights().value(VLTaskSheetViewName).value(QStringLiteral("Mine")), 44);
    EXPECT_EQ(sheet->currentTableName(), sheet->standardTableNames().first());
}

TEST(DisplayConfigTables, ColumnEditsOnTheLiveList)
{
    TestProject plan;
    VLTaskSheetDisplayConfig sheet(QStringLiteral("VLTaskSheet"), plan.project.get());
    const QString table = QStringLiteral("T");
    const QStringList abcd = sheet.standardColumnNamesForTableWithName(sheet.standardTableNames().first()).mid(0, 4);
    ASSERT_EQ(abcd.size(), 4);
    sheet.addCustomTable(table, abcd);
    sheet.moveColumnAtIndex(0, 2, table);
    const QStringList bcad { abcd[1], abcd[2], abcd[0], abcd[3] };
    EXPECT_EQ(columnIdentifiers(sheet.columnsForTableWithName(table)), bcad);
    sheet.addColumn(sheet.columnDescriptionForColumnWithName(abcd[1]), 4, table);
    sheet.hideColumnWithName(abcd[1], table);
    EXPECT_EQ(columnIdentifiers(sheet.columnsForTableWithName(table)), bcad) << "of a column shown twice the later one goes";
    sheet.addCustomTable(QStringLiteral("U"), { QStringLiteral("VLTaskStart"), QStringLiteral("VLNoSuchColumn") });
    EXPECT_EQ(columnIdentifiers(sheet.columnsForTableWithName(QStringLiteral("U"))), QStringList { "VLTaskStart" });
    EXPECT_FALSE(sheet.tableWithName(QStringLiteral("Missing"), QStringLiteral("VLTaskStart")));
}

TEST(DisplayConfigUsage, DetailValuesKeepTheirOrderAndNeverEmpty)
{
    TestProject plan;
    VLTaskUsageViewDisplayConfig usage(QStringLiteral("VLTaskUsage"), plan.project.get());
    const auto detail = [&usage](const char *name) { return usage.detailColumnWithName(QString::fromLatin1(name)); };
    usage.addDetailColumn(detail("VLUsageDetailCost"));
    usage.addDetailColumn(detail("VLUsageDetailActualWork"));
    EXPECT_EQ(columnIdentifiers(usage.detailColumns()),
        (QStringList { "VLUsageDetailWork", "VLUsageDetailActualWork", "VLUsageDetailCost" }));

    VLTaskUsageViewDisplayConfig single(QStringLiteral("VLTaskUsage"), plan.project.get());
    plan.endUndoStep();
    plan.undoManager->removeAllActions();
    single.removeDetailColumn(single.detailColumnWithName(QStringLiteral("VLUsageDetailWork")));
    single.addDetailColumn(single.detailColumnWithName(QStringLiteral("VLUsageDetailCost")));
    plan.endUndoStep();
    plan.undoManager->removeAllActions();
    single.removeDetailColumn(single.detailColumnWithName(QStringLiteral("VLUsageDetailActualWork")));
    EXPECT_FALSE(plan.undoManager->canUndo()) << "a value not shown is not removed, nor undone";
    single.removeDetailColumn(single.detailColumnWithName(QStringLiteral("VLUsageDetailCost")));
    single.removeDetailColumn(single.detailColumnWithName(QStringLiteral("VLUsageDetailWork")));
    EXPECT_EQ(columnIdentifiers(single.detailColumns()), QStringList { "VLUsageDetailWork" })
        << "the last value stays";
}

TEST(DisplayConfigUsage, CustomRangeDownToTheDayRunsFromMidnight)
{
    TestProject plan(1);
    auto *usage = dynamic_cast<VLUsageViewDisplayConfig *>(
        VLPresentation::of(*plan).displayConfigForViewWithName(VLTaskUsageViewName));
    usage->formatTimelineForUnitType(VLTimeUnitDay);
    const VLDateTime dayA = stripTime(plan->startDate()) + 10 * 1440;
    const VLDateTime dayB = dayA + 3 * 1440;
    usage->setTimelineRangeFromDate(dayA + 600, dayB + 960);
    EXPECT_EQ(usage->customTimelineStartDate(), dayA);
    EXPECT_EQ(usage->customTimelineFinishDate(), dayB);
    EXPECT_EQ(usage->timelineStartDate(), dayA);
    EXPECT_EQ(usage->timelineFinishDate(), dayB + 1440);

    usage->formatTimelineForUnitType(VLTimeUnitHour);
    usage->setTimelineRangeFromDate(dayA + 600, dayB + 960);
    EXPECT_EQ(usage->timelineStartDate(), dayA + 600) << "by the hour the times stay";
}

TEST(DisplayConfigUsage, ColumnLookupTakesCustomColumnsFirst)
{
    TestProject plan;
    const QString identifier = VLTaskCustomColumnIdentifierPrefix + QStringLiteral("-1");
    const auto custom = plan.addCustomColumn(identifier, 0);
    VLTaskUsageViewDisplayConfig usage(QStringLiteral("VLTaskUsage"), plan.project.get());
    EXPECT_EQ(usage.columnDescriptionForColumnWithName(identifier), custom);
    EXPECT_EQ(usage.columnDescriptionForColumnWithName(QStringLiteral("VLTaskStart")),
        VLPresentation::of(*plan).taskColumns().column(QStringLiteral("VLTaskStart")));
    EXPECT_TRUE(usage.columnDescriptionForColumnWithName(QStringLiteral("VLAssignmentUnits")));
}

} // namespace
