// The project's views: the seven standard views, user-defined views added,
// removed and renamed with undo, the project's print settings, and the
// views carried through the project's archive.
#include "CoreTestSupport.h"
#include "VLArchiveEncoder.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLKeyedUnarchiver.h"
#include "VLPrintInfo.h"
#include "VLResourceSheetDisplayConfig.h"
#include "VLTaskSheetDisplayConfig.h"
#include "VLUsageViewDisplayConfig.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

QByteArray archived(const VLContentViewDisplayConfig *config)
{
    return VLArchiveEncoder::archivedDataWithRootObject(
        std::const_pointer_cast<VLContentViewDisplayConfig>(config->shared_from_this()));
}

TEST(ProjectViews, SevenStandardViewsInMenuOrder)
{
    TestProject plan;
    const struct {
        QString name;
        const char *viewClass;
        qint32 filterType;
        bool hasTables;
    } views[] = {
        { VLTaskGanttViewName, "VLContentViewGantt", 1, true },
        { VLTaskGanttTrackingViewName, "VLContentViewTrackingGantt", 1, true },
        { VLTaskNetworkDiagramViewName, "VLContentViewNetworkView", 1, false },
        { VLTaskSheetViewName, "VLContentViewTasks", 1, true },
        { VLTaskUsageViewName, "VLContentViewTaskUsage", 1, true },
        { VLResourceSheetViewName, "VLContentViewResources", 2, true },
        { VLResourceUsageViewName, "VLContentViewResourceUsage", 2, true },
    };
    QStringList names;
    for (const auto &view : views) {
        SCOPED_TRACE(view.name.toStdString());
        names.append(view.name);
        const VLContentViewDisplayConfig *config = VLPresentation::of(*plan).displayConfigForViewWithName(view.name);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->viewClass(), QString::fromLatin1(view.viewClass));
        EXPECT_EQ(config->filterType(), view.filterType);
        EXPECT_EQ(config->hasTables(), view.hasTables);
        EXPECT_EQ(config->standardViewName(), view.name);
        EXPECT_FALSE(config->isCustomView());
        EXPECT_EQ(typeid(*VLPresentation::of(*plan).displayConfigWithStandardView(view.name)), typeid(*config));
    }
    EXPECT_EQ(VLPresentation::standartViewNames(), names);
    EXPECT_EQ(VLPresentation::localizedStandartViewNames().size(), 7);
    EXPECT_EQ(plan->currentViewName(), VLTaskGanttViewName);
    EXPECT_FALSE(VLPresentation::of(*plan).displayConfigWithStandardView(QStringLiteral("VLReport")));
    EXPECT_EQ(VLPresentation::localizedNameForView(QStringLiteral("My view")), QStringLiteral("My view"));
}

TEST(ProjectViews, CustomViewsTakeUniqueNamesAndATable)
{
    TestProject plan;
    const auto add = [&plan](const QString &kind, const QString &name) {
        const auto config = VLPresentation::of(*plan).displayConfigWithStandardView(kind);
        VLPresentation::of(*plan).addCustomView(config, name);
        return config;
    };
    const auto first = add(VLTaskSheetViewName, QStringLiteral("N"));
    const auto second = add(VLTaskSheetViewName, QStringLiteral("N"));
    EXPECT_EQ(VLPresentation::of(*plan).customViewNames(), (QStringList { "N", "N 2" }));
    EXPECT_TRUE(first->isCustomView());
    EXPECT_EQ(first->standardViewName(), VLTaskSheetViewName);
    auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(first.get());
    ASSERT_EQ(grid->customTableNames().size(), 1) << "a view with tables gets a custom table";
    EXPECT_EQ(grid->currentTableName(), grid->customTableNames().first());

    VLPresentation::of(*plan).removeCustomView(QStringLiteral("N"));
    add(VLTaskSheetViewName, QStringLiteral("N"));
    EXPECT_EQ(VLPresentation::of(*plan).customViewNames(), (QStringList { "N 2", "N" }));
    add(VLTaskGanttViewName, VLTaskGanttViewName);
    EXPECT_EQ(VLPresentation::of(*plan).customViewNames().last(), VLTaskGanttViewName + QStringLiteral(" 2"))
        << "a custom view never replaces a standard one";
    VLPresentation::of(*plan).removeCustomView(VLTaskSheetViewName);
    EXPECT_TRUE(VLPresentation::of(*plan).displayConfigForViewWithName(VLTaskSheetViewName))
        << "standard views are never removed";
}

TEST(ProjectViews, RenamingCustomViews)
{
    TestProject plan;
    for (const char *name : { "A", "B" })
        VLPresentation::of(*plan).addCustomView(
            VLPresentation::of(*plan).displayConfigWithStandardView(VLResourceSheetViewName),
            QString::fromLatin1(name));
    VLPresentation::of(*plan).setCurrentViewName(QStringLiteral("A"));
    plan.endUndoStep();
    struct {
        const char *name;
        QString from;
        QString to;
        bool answer;
        QString finalName;
    } cases[] = {
        { "blanks", QStringLiteral("A"), QStringLiteral("  "), false, QStringLiteral("  ") },
        { "no such view", QStringLiteral("Z"), QStringLiteral("Y"), false, QStringLiteral("Y") },
        { "standard view", VLTaskSheetViewName, QStringLiteral("Y"), false, QStringLiteral("Y") },
        { "to a taken name", QStringLiteral("A"), QStringLiteral("B"), true, QStringLiteral("B 2") },
        { "to its own name", QStringLiteral("B"), QStringLiteral("B"), true, QStringLiteral("B 3") },
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLPresentation::of(*plan).renameCustomViewWithName(c.from, c.to), c.answer);
        EXPECT_EQ(c.to, c.finalName);
    }
    EXPECT_EQ(VLPresentation::of(*plan).customViewNames(), (QStringList { "B 2", "B 3" }));
    EXPECT_EQ(plan->currentViewName(), QStringLiteral("B 2")) << "the renamed current view stays current";
    EXPECT_EQ(VLPresentation::of(*plan).currentConfig()->name(), QStringLiteral("B 2"));
    plan.endUndoStep();
    plan.undoManager->undo();
    EXPECT_EQ(VLPresentation::of(*plan).customViewNames(), (QStringList { "A", "B" }));
    EXPECT_EQ(plan->currentViewName(), QStringLiteral("A"));
}

TEST(ProjectViews, RemovingTheCurrentViewAndItsUndo)
{
    TestProject plan(1);
    const auto config = VLPresentation::of(*plan).displayConfigWithStandardView(VLTaskGanttViewName);
    VLPresentation::of(*plan).addCustomView(config, QStringLiteral("Mine"));
    VLPresentation::of(*plan).setCurrentViewName(QStringLiteral("Mine"));
    VLTask *task = plan.task(1);
    task->setRowHeight(50, QString(), QStringLiteral("Mine"));
    plan.endUndoStep();

    VLPresentation::of(*plan).removeCustomView(QStringLiteral("Mine"));
    plan.endUndoStep();
    EXPECT_EQ(plan->currentViewName(), VLTaskGanttViewName);
    EXPECT_FALSE(VLPresentation::of(*plan).displayConfigForViewWithName(QStringLiteral("Mine")));
    EXPECT_TRUE(task->rowHeights().value(QStringLiteral("Mine")).isEmpty());

    plan.undoManager->undo();
    EXPECT_EQ(VLPresentation::of(*plan).displayConfigForViewWithName(QStringLiteral("Mine")), config.get());
    EXPECT_EQ(task->rowHeights().value(QStringLiteral("Mine")).value(QString()), 50);
    EXPECT_EQ(plan->currentViewName(), VLTaskGanttViewName) << "the view comes back, not current";
    plan.undoManager->redo();
    EXPECT_FALSE(VLPresentation::of(*plan).displayConfigForViewWithName(QStringLiteral("Mine")));
}

TEST(ProjectViews, PrintSettingsAreStoredAsCopies)
{
    TestProject plan;
    const auto initial = VLPresentation::of(*plan).printInfo();
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->paperOrientation(), 1);
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setHeaderColumns(1);
    VLPresentation::of(*plan).setPrintInfo(settings);
    settings->setHeaderColumns(2);
    EXPECT_EQ(VLPresentation::of(*plan).printInfo()->headerColumns(), 1u);
    plan.endUndoStep();
    plan.undoManager->undo();
    EXPECT_TRUE(VLPresentation::of(*plan).printInfo()->isEqual(*initial));
    EXPECT_FALSE(VLPresentation::of(*TestProject(0, false)).printInfo()) << "no document, no print settings";
}

TEST(ProjectViews, ViewsTravelThroughTheProjectArchive)
{
    TestProject plan;
    const QString column = VLTaskCustomColumnIdentifierPrefix + QStringLiteral("-7");
    plan.addCustomColumn(column, 4);
    auto *sheet = dynamic_cast<VLGridViewDisplayConfig *>(
        VLPresentation::of(*plan).displayConfigForViewWithName(VLTaskSheetViewName));
    sheet->addCustomTable(QStringLiteral("Own"), {});
    sheet->setColumns({ sheet->columnDescriptionForColumnWithName(column) }, QStringLiteral("Own"));
    sheet->setCurrentTableName(QStringLiteral("Own"));
    VLPresentation::of(*plan).addCustomView(
        VLPresentation::of(*plan).displayConfigWithStandardView(VLResourceUsageViewName), QStringLiteral("Loads"));
    VLPresentation::of(*plan).displayConfigForViewWithName(QStringLiteral("Loads"))->setScaleFactor(3.0);
    VLPresentation::of(*plan).setCurrentViewName(QStringLiteral("Loads"));
    auto settings = std::make_shared<VLPrintInfo>();
    settings->setDrawsFooter(true);
    VLPresentation::of(*plan).setPrintInfo(settings);

    VLArchiveEncoder encoder;
    VLPresentation::of(*plan).saveCustomColumnsWithCoder(encoder);
    VLPresentation::of(*plan).saveViewsWithCoder(encoder);
    const QByteArray data = encoder.finishEncoding();

    TestProject loaded;
    VLKeyedUnarchiver decoder(data, loaded.project.get());
    VLPresentation::of(*loaded).loadCustomColumnsWithCoder(decoder);
    VLPresentation::of(*loaded).loadViewsWithCoder(decoder);
    EXPECT_EQ(VLPresentation::of(*loaded).customViewNames(), VLPresentation::of(*plan).customViewNames());
    EXPECT_EQ(loaded->currentViewName(), QStringLiteral("Loads"));
    EXPECT_TRUE(VLPresentation::of(*loaded).printInfo()->drawsFooter());
    ASSERT_EQ(VLPresentation::of(*loaded).viewDisplayConfigs().keys().size(),
        VLPresentation::of(*plan).viewDisplayConfigs().keys().size());
    for (const QString &name : VLPresentation::of(*plan).viewDisplayConfigs().keys()) {
        SCOPED_TRACE(name.toStdString());
        const VLContentViewDisplayConfig *config = VLPresentation::of(*loaded).displayConfigForViewWithName(name);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->project(), loaded.project.get());
        EXPECT_EQ(archived(config), archived(VLPresentation::of(*plan).displayConfigForViewWithName(name)));
    }
    auto *loadedSheet = dynamic_cast<VLGridViewDisplayConfig *>(
        VLPresentation::of(*loaded).displayConfigForViewWithName(VLTaskSheetViewName));
    EXPECT_EQ(loadedSheet->columnsForTableWithName(QStringLiteral("Own"))->first(),
        VLPresentation::of(*loaded).customTaskColumns().value(column))
        << "custom columns resolve to the loaded project's own";
}

TEST(ProjectViews, AnArchiveWithoutViewsKeepsTheStandardOnes)
{
    TestProject plan;
    VLArchiveEncoder encoder;
    encoder.encodeString(VLProjectCurrentViewNameKey, QStringLiteral("Nowhere"));
    encoder.encodeVariant(VLProjectDisplayConfigsKey,
        QVariantMap { { VLTaskSheetViewName,
            VLCoding::toVariant(VLPresentation::of(*plan).displayConfigWithStandardView(VLTaskGanttViewName)) } });
    const QByteArray data = encoder.finishEncoding();
    TestProject loaded;
    VLKeyedUnarchiver decoder(data, loaded.project.get());
    VLPresentation::of(*loaded).loadViewsWithCoder(decoder);
    EXPECT_EQ(VLPresentation::of(*loaded).viewDisplayConfigs().size(), 7);
    EXPECT_TRUE(dynamic_cast<VLTaskSheetDisplayConfig *>(
        VLPresentation::of(*loaded).displayConfigForViewWithName(VLTaskSheetViewName)))
        << "a standard view is of its own kind";
    EXPECT_EQ(loaded->currentViewName(), VLTaskGanttViewName);
    EXPECT_TRUE(VLPresentation::of(*loaded).customViewNames().isEmpty());
}

} // namespace

// Switching the shown view or table of a plan, or zooming it, is how the
// plan is looked at: it never marks the document edited, never needs saving
// and leaves nothing to undo. A saved plan notes it as a discardable change
// (an untitled plan or a switch without undo does not); either way the
// window's restorable state is stale.
TEST(ProjectViews, SwitchingViewTableOrZoomLeavesTheDocumentUnedited)
{
    enum Switch { View, Table, Zoom };
    const struct {
        const char *what;
        bool saved;
        bool registerUndo;
        Switch change;
        bool discardable;
    } cases[] = {
        { "view of a saved plan", true, true, View, true },
        { "table of a saved plan", true, true, Table, true },
        { "zoom of a saved plan", true, true, Zoom, true },
        { "view of an untitled plan", false, true, View, false },
        { "table of an untitled plan", false, true, Table, false },
        { "zoom of an untitled plan", false, true, Zoom, false },
        { "view without undo", true, false, View, false },
        { "table without undo", true, false, Table, false },
        { "zoom without undo", true, false, Zoom, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        VLDocument document;
        if (c.saved)
            document.setFileURL(QStringLiteral("/plans/house.vlp3"));
        VLUndoManager undoManager;
        VLProject project(&document, &undoManager);
        VLPresentation presentation(project);
        presentation.initStandartViews();
        VLPresentation::of(project).setCurrentViewName(VLTaskGanttViewName);
        document.updateChangeCount(VLDocumentChangeType::Cleared);
        document.restorableStateWasSaved();

        VLContentViewDisplayConfig *config = VLPresentation::of(project).currentConfig();
        switch (c.change) {
        case Table:
            config->setRegisterUndo(c.registerUndo);
            config->setCurrentTableName(QStringLiteral("TaskTableCost"));
            break;
        case Zoom:
            config->setRegisterUndo(c.registerUndo);
            config->setScaleFactor(2.0);
            EXPECT_EQ(config->scaleFactor(), 2.0);
            break;
        case View:
            project.modes().setRegisterUndo(c.registerUndo);
            VLPresentation::of(project).setCurrentViewName(VLTaskSheetViewName);
            break;
        }
        undoManager.runLoopPassEnded();
        EXPECT_FALSE(document.isDocumentEdited());
        EXPECT_EQ(document.hasDiscardableChanges(), c.discardable);
        EXPECT_EQ(document.changeCount(), 0) << "a switch alone never needs saving";
        EXPECT_FALSE(undoManager.canUndo());
        EXPECT_TRUE(document.restorableStateIsStale());
    }
}
