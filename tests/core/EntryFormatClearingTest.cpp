// Clearing the formatting and the notes of selected rows: only the current
// view (and table) loses them, one undo step brings them back and redo
// takes them again, however often.
#include "StyleTestSupport.h"
#include "VLAssignmentColumns.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStyleEnvironment.h"
#include "VLResource.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

const QString kTable = QStringLiteral("Entry");
const QString kOtherTable = QStringLiteral("Tracking");
const QString kColumn = QStringLiteral("VLTaskStart");

// The window's side: it shows the project's current view on its Entry table.
struct ProjectViewEnvironment : VLEntryStyleEnvironment, VLEntryDisplayConfig {
    explicit ProjectViewEnvironment(VLProject *project)
        : project(project)
    {
        setEnvironmentForDocument(testDocument(), this);
    }
    ~ProjectViewEnvironment() override { setEnvironmentForDocument(testDocument(), nullptr); }
    VLEntryDisplayConfig *currentConfig() const override { return const_cast<ProjectViewEnvironment *>(this); }
    VLEntryStylePtr styleWithName(const QString &) const override { return nullptr; }
    QString addCustomStyle(const VLEntryStylePtr &) override { return QString(); }
    QString name() const override { return project->currentViewName(); }
    QString currentTableName() const override { return kTable; }
    bool hasTables() const override
    {
        return VLPresentation::of(*project).currentConfig()
            && VLPresentation::of(*project).currentConfig()->hasTables();
    }
    VLProject *project;
};

class EntryFormatClearingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VLPresentation::of(*fixture).setCurrentViewName(VLTaskGanttViewName);
        fixture->applyTaskFilter();
        task = fixture.task(1);
        other = fixture.task(2);
        format(task);
        fixture.endUndoStep();
    }
    // A custom style name, a bar and a box style and two tables' cell
    // styles in the Gantt chart, and a bar style in the task sheet.
    static void format(VLEntry *entry)
    {
        entry->setCustomStyleName(QStringLiteral("VLCustomStyleA"), VLTaskGanttViewName, VLChange::None);
        entry->setCustomStyleName(QStringLiteral("VLCustomStyleB"), VLTaskSheetViewName, VLChange::None);
        entry->setBarStyle(VLBarStyle::defaultStyleForEntryType(VLTaskTypeMilestoneKey), VLTaskGanttViewName, VLChange::None);
        entry->setBarStyle(VLBarStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey), VLTaskSheetViewName, VLChange::None);
        entry->setBoxStyle(VLBoxStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey), VLTaskGanttViewName, VLChange::None);
        entry->setCellStyle(VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey), kColumn, kTable,
            VLTaskGanttViewName, VLChange::None);
        entry->setCellStyle(VLCellStyle::defaultStyleForEntryType(VLAssignmentTypeKey), kColumn, kOtherTable,
            VLTaskGanttViewName, VLChange::None);
    }
    // The entry's formatting as text, for comparing states.
    static QString formatting(const VLEntry *entry)
    {
        QStringList parts;
        for (const QString &view : { VLTaskGanttViewName, VLTaskSheetViewName, VLTaskNetworkDiagramViewName }) {
            parts << view + QLatin1Char(':') + entry->customStyleNameForView(view);
            const auto bar = std::dynamic_pointer_cast<VLBarStyle>(entry->barStyleForView(view));
            parts << (bar ? bar->defaultStyleName() : QStringLiteral("-"));
            const auto box = std::dynamic_pointer_cast<VLBoxStyle>(entry->boxStyleForView(view));
            parts << (box ? box->defaultStyleName() : QStringLiteral("-"));
            for (const QString &table : { kTable, kOtherTable }) {
                const auto cell = std::dynamic_pointer_cast<VLCellStyle>(entry->cellStyleForColumn(kColumn, table, view));
                parts << (cell ? cell->defaultStyleName() : QStringLiteral("-"));
            }
        }
        return parts.join(QLatin1Char(' '));
    }
    std::set<qint64> rowsOf(std::initializer_list<VLTask *> tasks) const
    {
        std::set<qint64> rows;
        for (VLTask *t : tasks) {
            for (qsizetype row = 0; row < fixture->visibleTasks().size(); ++row) {
                if (fixture->visibleTasks()[row].get() == t)
                    rows.insert(row);
            }
        }
        return rows;
    }
    void undo() const
    {
        fixture.endUndoStep();
        fixture.undoManager->undo();
    }

    TestProject fixture { 3 };
    ProjectViewEnvironment environment { fixture.project.get() };
    VLTask *task = nullptr;
    VLTask *other = nullptr;
};

TEST_F(EntryFormatClearingTest, FormatsGoFromTheCurrentViewOnlyAndComeBackWithUndo)
{
    const QString before = formatting(task);
    const int posts = postsOf(VLEntryStyleDidChangeNotification, [&] {
        VLPresentation::of(*fixture).clearFormatsOfTasksAtRows(rowsOf({ task, other }));
    });
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(task->customStyleNameForView(VLTaskGanttViewName).isEmpty());
    EXPECT_FALSE(task->barStyleForView(VLTaskGanttViewName));
    EXPECT_FALSE(task->boxStyleForView(VLTaskGanttViewName));
    EXPECT_TRUE(task->cellStylesOfTable(kTable, VLTaskGanttViewName).isEmpty());
    EXPECT_FALSE(task->cellStylesOfTable(kOtherTable, VLTaskGanttViewName).isEmpty()) << "other tables keep theirs";
    EXPECT_EQ(task->customStyleNameForView(VLTaskSheetViewName), QStringLiteral("VLCustomStyleB"));
    EXPECT_TRUE(task->barStyleForView(VLTaskSheetViewName)) << "other views keep theirs";
    const QString after = formatting(task);
    for (int pass = 0; pass < 2; ++pass) {
        undo();
        EXPECT_EQ(formatting(task), before);
        fixture.undoManager->redo();
        EXPECT_EQ(formatting(task), after);
    }
}

TEST_F(EntryFormatClearingTest, SingleKindsClearTheirItemOnly)
{
    struct Case {
        const char *name;
        std::function<void()> clear;
        std::function<bool()> cleared;
    };
    const Case cases[] = {
        { "cell styles", [&] { VLPresentation::of(*fixture).clearCellStylesOfTasksAtRows(rowsOf({ task })); },
            [&] { return task->cellStylesOfTable(kTable, VLTaskGanttViewName).isEmpty(); } },
        { "bar style", [&] { VLPresentation::of(*fixture).clearBarStyleOfTasksAtRows(rowsOf({ task })); },
            [&] { return !task->barStyleForView(VLTaskGanttViewName); } },
        { "box style", [&] { VLPresentation::of(*fixture).clearBoxStyleOfTasksAtRows(rowsOf({ task })); },
            [&] { return !task->boxStyleForView(VLTaskGanttViewName); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = formatting(task);
        c.clear();
        EXPECT_TRUE(c.cleared());
        // Exactly one item went.
        QStringList was = before.split(QLatin1Char(' '));
        QStringList now = formatting(task).split(QLatin1Char(' '));
        int differences = 0;
        for (qsizetype i = 0; i < was.size(); ++i)
            differences += was[i] != now[i];
        EXPECT_EQ(differences, 1);
        undo();
        EXPECT_EQ(formatting(task), before);
    }
}

TEST_F(EntryFormatClearingTest, ViewWithoutTablesKeepsCellStyles)
{
    VLPresentation::of(*fixture).setCurrentViewName(VLTaskNetworkDiagramViewName);
    task->setCellStyle(VLCellStyle::defaultStyleForEntryType(VLTaskTypeSummaryKey), kColumn, kTable,
        VLTaskNetworkDiagramViewName, VLChange::None);
    task->setBoxStyle(VLBoxStyle::defaultStyleForEntryType(VLTaskTypeMilestoneKey), VLTaskNetworkDiagramViewName,
        VLChange::None);
    fixture.endUndoStep();

    VLPresentation::of(*fixture).clearCellStylesOfTasksAtRows(rowsOf({ task }));
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_FALSE(task->cellStylesOfTable(kTable, VLTaskNetworkDiagramViewName).isEmpty());

    VLPresentation::of(*fixture).clearFormatsOfTasksAtRows(rowsOf({ task }));
    EXPECT_FALSE(task->boxStyleForView(VLTaskNetworkDiagramViewName));
    EXPECT_FALSE(task->cellStylesOfTable(kTable, VLTaskNetworkDiagramViewName).isEmpty());
}

TEST_F(EntryFormatClearingTest, LastTableLeavesTheViewAndUndoPutsTheSameStylesBack)
{
    task->resetCellStylesOfTable(kOtherTable, VLTaskGanttViewName, false);
    const VLEntryStylePtr kept = task->cellStyleForColumn(kColumn, kTable, VLTaskGanttViewName);
    fixture.endUndoStep();
    VLPresentation::of(*fixture).clearCellStylesOfTasksAtRows(rowsOf({ task }));
    EXPECT_FALSE(task->cellStyles().contains(VLTaskGanttViewName));
    undo();
    const auto restored = std::dynamic_pointer_cast<VLCellStyle>(task->cellStyleForColumn(kColumn, kTable, VLTaskGanttViewName));
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->isEqual(*std::dynamic_pointer_cast<VLCellStyle>(kept)));
}

TEST_F(EntryFormatClearingTest, BlankNotesAreNeitherClearedNorRecorded)
{
    task->setNotes(QStringLiteral("  \n\t "));
    other->setNotes(QStringLiteral("Call the supplier"));
    fixture.endUndoStep();
    VLPresentation::of(*fixture).clearNotesOfTasksAtRows(rowsOf({ task }));
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo()) << "nothing to clear is no step";
    EXPECT_EQ(task->notes(), QStringLiteral("  \n\t "));

    const int posts = postsOf(VLTaskDidChangeNotification, [&] {
        VLPresentation::of(*fixture).clearNotesOfTasksAtRows(rowsOf({ task, other }));
    });
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(other->notes().isEmpty());
    undo();
    EXPECT_EQ(other->notes(), QStringLiteral("Call the supplier"));
    EXPECT_EQ(task->notes(), QStringLiteral("  \n\t "));
}

TEST_F(EntryFormatClearingTest, ResourceFormatsLeaveBarAndBoxStyles)
{
    VLPresentation::of(*fixture).setCurrentViewName(VLResourceSheetViewName);
    VLResource *resource = fixture->createResourceOfType(VLResourceKind::Work).get();
    resource->setCustomStyleName(QStringLiteral("VLCustomStyleA"), VLResourceSheetViewName, VLChange::None);
    resource->setBarStyle(VLBarStyle::defaultStyleForEntryType(VLTaskTypeNormalKey), VLResourceSheetViewName, VLChange::None);
    resource->setCellStyle(VLCellStyle::defaultStyleForEntryType(VLResourceTypeWorkKey), kColumn, kTable,
        VLResourceSheetViewName, VLChange::None);
    fixture->applyResourceFilter();
    fixture.endUndoStep();
    qint64 row = -1;
    for (qsizetype i = 0; i < fixture->visibleResources().size(); ++i) {
        if (fixture->visibleResources()[i].get() == resource)
            row = i;
    }
    ASSERT_GE(row, 0);
    VLPresentation::of(*fixture).clearFormatsOfResourcesAtRows({ row });
    EXPECT_TRUE(resource->customStyleNameForView(VLResourceSheetViewName).isEmpty());
    EXPECT_TRUE(resource->cellStylesOfTable(kTable, VLResourceSheetViewName).isEmpty());
    EXPECT_TRUE(resource->barStyleForView(VLResourceSheetViewName));
    undo();
    EXPECT_EQ(resource->customStyleNameForView(VLResourceSheetViewName), QStringLiteral("VLCustomStyleA"));
    EXPECT_FALSE(resource->cellStylesOfTable(kTable, VLResourceSheetViewName).isEmpty());
}

TEST_F(EntryFormatClearingTest, SwitchesOffClearWithoutStepOrNotification)
{
    fixture->modes().setRegisterUndo(false);
    fixture->modes().setNotify(false);
    const int posts = postsOf(VLEntryStyleDidChangeNotification,
        [&] { VLPresentation::of(*fixture).clearBarStyleOfTasksAtRows(rowsOf({ task })); });
    fixture.endUndoStep();
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(task->barStyleForView(VLTaskGanttViewName));
    EXPECT_FALSE(fixture.undoManager->canUndo());
    fixture->modes().setRegisterUndo(true);

    // Undo and redo post even while the project stays quiet.
    VLPresentation::of(*fixture).clearBoxStyleOfTasksAtRows(rowsOf({ task }));
    fixture.endUndoStep();
    EXPECT_EQ(postsOf(VLEntryStyleDidChangeNotification, [&] { fixture.undoManager->undo(); }), 1);
    EXPECT_EQ(postsOf(VLEntryStyleDidChangeNotification, [&] { fixture.undoManager->redo(); }), 1);
    fixture->modes().setNotify(true);
}

} // namespace
