// The assignment table of the new-assignments dialog on the tests' own plan:
// its rows are its own list of assignments (no empty rows, no indicator, no
// corner); an empty "…Edited…" cell shows the "…Default…" value as
// placeholder (a date cell also opens on the default date); a typed value
// goes into the row's assignment, a refused one only shows the error
// popover; a change elsewhere in the plan redraws without rebuilding rows.
#include "TaskTableTestPlan.h"

#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLAssignmentTableView.h"
#include "VLDatePickerGridCell.h"
#include "VLDateTime.h"
#include "VLErrorPopover.h"
#include "VLResourceAssignmentsDisplayConfig.h"
#include "VLTextView.h"
#include "VLUpdateScope.h"

#include <gtest/gtest.h>

namespace {

class CountingAssignmentTable : public VLAssignmentTableView
{
public:
    int reloads = 0;
    void reloadData() override
    {
        ++reloads;
        VLAssignmentTableView::reloadData();
    }
};

// One assignment table with the columns of a new-assignments table, as the
// dialog sets it up, on the fixture plan.
struct AssignmentTablePlan {
    TaskTableTestPlan plan;
    VLResourceAssignmentsDisplayConfig config;
    VLScrollView scrollView;
    CountingAssignmentTable *table = new CountingAssignmentTable;

    explicit AssignmentTablePlan(const QString &columns = QStringLiteral("WorkAssignmentTableColumns"))
        : config(columns, plan.project)
    {
        {
            const VLUpdateScope quiet(&config, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            config.setCurrentTableName(columns);
        }
        table->setDocument(&plan.document);
        table->setDisplayConfig(&config);
        scrollView.resize(700, 160);
        scrollView.setDocumentView(table);
        scrollView.show();
        table->reloadData();
    }
    ~AssignmentTablePlan() { delete table; }

    VLResource *resource(const QString &name) const
    {
        for (const auto &resource : plan.project->resources())
            if (resource->name() == name)
                return resource.get();
        return nullptr;
    }
    // A row being prepared for the resource on the task, with the defaults
    // the dialog gives it.
    std::shared_ptr<VLAssignment> addRow(const QString &taskName, const QString &resourceName)
    {
        VLTask *task = plan.task(taskName);
        VLResource *who = resource(resourceName);
        EXPECT_TRUE(task && who);
        if (!task || !who)
            return nullptr;
        auto row = VLAssignment::assignmentWithProject(plan.project, task, who, 1.0);
        row->setDefaultStart(task->start());
        row->setDefaultFinish(task->finish());
        row->setDefaultUnits(row->units());
        row->setDefaultWork(row->work());
        table->entries().append(row);
        table->reloadData();
        return row;
    }
    qint64 column(const QString &identifier) const { return table->indexOfColumnWithIdentifier(identifier); }
    // Draws the table as the screen would: the cells are asked first.
    void draw() const { (void)table->grab(); }
    // Types the text into the cell and commits it as Return would.
    void type(qint64 row, qint64 column, const QString &text)
    {
        table->selectCellAtRow(row, column, false);
        table->editColumn(column, row, nullptr, true);
        ASSERT_TRUE(table->currentEditor());
        table->currentEditor()->setPlainText(text);
        table->validateEditing();
        table->abortEditing();
    }
};

} // namespace

TEST(AssignmentTable, HasExactlyTheRowsOfItsEntriesAndNoEdgeViews)
{
    AssignmentTablePlan fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    VLAssignmentTableView &table = *fixture.table;
    EXPECT_EQ(table.rowCount(), 0) << "an empty list gives a table without any row";
    EXPECT_EQ(table.entryCount(), 0);
    EXPECT_EQ(table.indikatorView(), nullptr);
    EXPECT_EQ(table.vlCornerView(), nullptr);
    EXPECT_FALSE(table.shouldShowColumnMenu());
    EXPECT_EQ(table.headerStyleName(), QStringLiteral("VLResourceAssignmentsStyleType"));
    EXPECT_EQ(table.contentStyleName(), QStringLiteral("VLResourceAssignmentsStyleType"));
    EXPECT_FALSE(table.drawsHorizontalLine());

    const auto first = fixture.addRow(QStringLiteral("Related Task 1a"), QStringLiteral("First Resource"));
    const auto second = fixture.addRow(QStringLiteral("Related Task 1a"), QStringLiteral("Second Resource"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(table.rowCount(), 2) << "no empty rows follow the entries";
    EXPECT_EQ(table.entryCount(), 2);
    EXPECT_EQ(table.entryAtIndex(0), first.get());
    EXPECT_EQ(table.entryAtIndex(1), second.get());
    EXPECT_GT(table.rectForRow(1).y(), table.rectForRow(0).y());
    EXPECT_EQ(table.rectForRow(0).height(), table.rectForRow(1).height()) << "every row has the style's height";
}

TEST(AssignmentTable, AnEmptyEditedCellShowsTheDefaultAsPlaceholder)
{
    AssignmentTablePlan fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    const auto row = fixture.addRow(QStringLiteral("Related Task 1a"), QStringLiteral("First Resource"));
    ASSERT_TRUE(row);
    const qint64 units = fixture.column(VLAssignmentEditedUnits);
    const qint64 start = fixture.column(VLAssignmentEditedStart);
    ASSERT_NE(units, VLGridNotFound);
    ASSERT_NE(start, VLGridNotFound);
    fixture.draw();

    const QString defaultUnits = row->valueForColumn(VLAssignmentDefaultUnits).toString();
    ASSERT_FALSE(defaultUnits.isEmpty());
    EXPECT_EQ(fixture.table->dataCellAtIndex(units)->placehoderString(), defaultUnits);
    EXPECT_TRUE(row->valueForColumn(VLAssignmentEditedUnits).toString().isEmpty()) << "the cell itself stays empty";

    const QString defaultStart = row->valueForColumn(VLAssignmentDefaultStart).toString();
    ASSERT_FALSE(defaultStart.isEmpty());
    auto *dateCell = dynamic_cast<VLDatePickerGridCell *>(fixture.table->dataCellAtIndex(start));
    ASSERT_NE(dateCell, nullptr);
    EXPECT_EQ(dateCell->placehoderString(), defaultStart);
    const auto day = [](VLDateTime date) { return dateFromVLDateTime(date).date(); };
    EXPECT_EQ(day(dateCell->defaultDate()), day(row->defaultStart())) << "the calendar opens on the default start";

    // The cell the editor starts from carries the same defaults.
    fixture.table->selectCellAtRow(0, start, false);
    fixture.table->editColumn(start, 0, nullptr, true);
    auto *edited = dynamic_cast<VLDatePickerGridCell *>(fixture.table->currentTextCell());
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(day(edited->defaultDate()), day(row->defaultStart()));
    fixture.table->abortEditing();
}

TEST(AssignmentTable, TypedValuesGoIntoTheRowsEntryAndRefusedTextChangesNothing)
{
    AssignmentTablePlan fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    const auto row = fixture.addRow(QStringLiteral("Related Task 1a"), QStringLiteral("First Resource"));
    ASSERT_TRUE(row);
    const qint64 units = fixture.column(VLAssignmentEditedUnits);
    ASSERT_NE(units, VLGridNotFound);
    const int reloads = fixture.table->reloads;

    struct Case {
        const char *typed;
        bool accepted;
    };
    for (const Case &c : { Case { "abc", false }, Case { "-50%", false }, Case { "50%", true } }) {
        SCOPED_TRACE(c.typed);
        VLErrorPopover::closePopover();
        const QVariant before = row->valueForColumn(VLAssignmentEditedUnits);
        fixture.type(0, units, QString::fromLatin1(c.typed));
        const QVariant after = row->valueForColumn(VLAssignmentEditedUnits);
        if (c.accepted) {
            EXPECT_NE(after, before);
            EXPECT_TRUE(after.toString().contains(QStringLiteral("50"))) << after.toString().toStdString();
        } else {
            EXPECT_EQ(after, before) << "a refused text leaves the entry as it was";
            EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown()) << "the refusal shows at the cell";
        }
    }
    VLErrorPopover::closePopover();
    EXPECT_EQ(fixture.table->reloads, reloads) << "the edit redraws the row, the rows stay";
    EXPECT_EQ(fixture.table->rowCount(), 1);
}

TEST(AssignmentTable, AChangeElsewhereInThePlanRedrawsWithoutRebuildingTheRows)
{
    AssignmentTablePlan fixture;
    ASSERT_TRUE(fixture.plan.loaded);
    const auto row = fixture.addRow(QStringLiteral("Related Task 1a"), QStringLiteral("First Resource"));
    VLTask *second = fixture.plan.task(QStringLiteral("Second Task"));
    ASSERT_TRUE(row && second && !second->assignments().isEmpty());
    const int reloads = fixture.table->reloads;
    second->assignments().first()->setValue(QStringLiteral("changed"), VLAssignmentNotes,
        VLChange::Notify | VLChange::RegisterUndo, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.table->reloads, reloads);
    EXPECT_EQ(fixture.table->entryAtIndex(0), row.get());
}
