// The network diagram's grid: the cells of small outlines against the
// placement rules (chains, branches, merges, summaries, pushes, collapsed and
// hidden tasks, cycles), the sizes per scale, rectangles, hit testing, the
// row navigation and the link list; and, on random outlines, the fast
// layout against a plain one that follows the rules step by step with dense
// rows, identity searches and recursion.

#include "VLLink.h"
#include "VLNetworkLayout.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace
{

// An outline built by hand under a real project's summary task. Links go
// straight into the tasks' lists, so outlines the editing would refuse
// (cycles, links to a summary's own children) can be laid out too.
struct NetworkOutline {
    VLUndoManager undoManager;
    VLProject project { nullptr, &undoManager };
    std::vector<VLTaskPtr> tasks;
    std::vector<std::shared_ptr<VLLink>> linkStore;
    QList<VLLink *> links;
    std::map<QString, VLTask *> byName;

    VLTask *root() const { return project.projectTask(); }

    VLTask *add(const QString &name, VLTask *parent = nullptr)
    {
        VLTaskPtr task = VLTask::taskWithProject(const_cast<VLProject *>(&project), name, project.startDate(), 480);
        task->setTaskId(qint64(tasks.size()) + 1);
        task->setIsVisibleValue(true);
        task->setIsExpanded(true);
        (parent ? parent : root())->addChildTask(task);
        tasks.push_back(task);
        byName[name] = task.get();
        return task.get();
    }

    void link(VLTask *from, VLTask *to)
    {
        auto made = std::make_shared<VLLink>(&project, from, to, VLLinkType::FinishToStart);
        linkStore.push_back(made);
        links.append(made.get());
        VLLinkList successors = from->successorLinks();
        successors.append(made);
        from->setSuccessorLinks(successors);
        VLLinkList predecessors = to->predecessorLinks();
        predecessors.append(made);
        to->setPredecessorLinks(predecessors);
    }

    void link(const QString &from, const QString &to) { link(byName.at(from), byName.at(to)); }

    // Collapsing hides the whole subtree, as the project's outline does.
    void collapse(VLTask *summary)
    {
        summary->setIsExpanded(false);
        const std::function<void(VLTask *)> hide = [&](VLTask *task) {
            for (const auto &child : task->childTasks()) {
                child->setIsVisibleValue(false);
                hide(child.get());
            }
        };
        hide(summary);
    }
};

// ---- The plain layout: the placement rules step by step ----
//
// Rows are vectors of cells (nullptr for an empty one); a box's row and
// column are found by searching the grid for it, a task's box by searching
// the placement list. Pushes move each row at most once per insertion and
// travel on only from the boxes they moved, each task once per push.
struct PlainNetworkLayout {
    struct Box {
        VLTask *task;
    };
    std::vector<std::vector<Box *>> rows;
    std::vector<std::unique_ptr<Box>> boxes;
    std::set<const VLTask *> visited;
    int collisions = 0;

    Box *boxWithTask(const VLTask *task) const
    {
        for (const auto &box : boxes)
            if (box->task == task)
                return box.get();
        return nullptr;
    }
    qint64 rowIndex(const Box *box) const
    {
        for (size_t r = 0; r < rows.size(); ++r)
            for (const Box *cell : rows[r])
                if (cell == box)
                    return qint64(r);
        return -1;
    }
    qint64 colIndex(const Box *box) const
    {
        const auto &row = rows[size_t(rowIndex(box))];
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c] == box)
                return qint64(c);
        return -1;
    }
    Box *make(VLTask *task)
    {
        boxes.push_back(std::make_unique<Box>(Box { task }));
        return boxes.back().get();
    }
    void put(Box *box, qint64 r, qint64 c)
    {
        auto &row = rows[size_t(r)];
        if (qint64(row.size()) <= c)
            row.resize(size_t(c) + 1, nullptr);
        if (row[size_t(c)]) {
            ++collisions;
            insertColumns(r, c, 1);
        }
        row[size_t(c)] = box;
    }
    void addBox(Box *box, qint64 r, qint64 c)
    {
        while (qint64(rows.size()) <= r)
            rows.emplace_back();
        put(box, r, c);
    }
    void insertBox(Box *box, qint64 r, qint64 c)
    {
        rows.insert(rows.begin() + r, std::vector<Box *>());
        put(box, r, c);
    }

    void insertColumns(qint64 r, qint64 i, qint64 n)
    {
        std::set<qint64> moved;
        insertColumnsOnce(r, i, n, moved);
    }
    void insertColumnsOnce(qint64 r, qint64 i, qint64 n, std::set<qint64> &moved)
    {
        if (moved.count(r))
            return;
        auto &row = rows[size_t(r)];
        const qint64 last = row.empty() ? 0 : qint64(row.size()) - 1;
        if (last < i)
            return;
        moved.insert(r);
        row.insert(row.begin() + i, size_t(n), nullptr);
        const std::vector<Box *> shifted(rows[size_t(r)].begin() + i + n, rows[size_t(r)].end());
        for (Box *box : shifted) {
            if (!box)
                continue;
            const auto &children = box->task->childTasks();
            for (qsizetype k = 1; k < children.size(); ++k)
                if (Box *other = boxWithTask(children.at(k).get()))
                    insertColumnsOnce(rowIndex(other), i, n, moved);
            const auto &successors = box->task->successorLinks();
            for (qsizetype k = 1; k < successors.size(); ++k)
                if (Box *other = boxWithTask(successors.at(k)->successor()))
                    insertColumnsOnce(rowIndex(other), i, n, moved);
        }
    }

    void moveSuccessors(VLTask *task, Box *box, std::set<const VLTask *> &seen)
    {
        const qint64 need = colIndex(box) + 1;
        for (const auto &link : task->successorLinks()) {
            VLTask *u = link->successor();
            Box *y = boxWithTask(u);
            if (!y)
                continue;
            const qint64 d = need - colIndex(y);
            if (d <= 0)
                continue;
            insertColumns(rowIndex(y), colIndex(y), d);
            if (!u->successorLinks().isEmpty() && !seen.count(u)) {
                seen.insert(u);
                moveSuccessors(u, y, seen);
            }
        }
    }

    qint64 processSummaryTask(VLTask *s, Box *b)
    {
        qint64 r = rowIndex(b);
        qint64 c = colIndex(b) + 1;
        std::vector<Box *> placed;
        for (const auto &childPointer : s->childTasks()) {
            VLTask *child = childPointer.get();
            if (child->isNull() || !child->isVisible() || visited.count(child))
                continue;
            bool skip = false;
            for (const auto &link : child->predecessorLinks()) {
                VLTask *q = link->predecessor();
                if (q->summaryTask() == s) {
                    c = colIndex(b) + 1;
                    skip = true;
                    break;
                }
                if (Box *qb = boxWithTask(q); qb && colIndex(qb) >= c)
                    c = colIndex(qb) + 1;
            }
            if (skip)
                continue;
            visited.insert(child);
            Box *x = make(child);
            if (placed.empty()) {
                addBox(x, r, c);
            } else {
                r = r + 1;
                insertBox(x, r, c);
            }
            placed.push_back(x);
        }
        r = goOnWith(placed, r);
        if (!s->successorLinks().isEmpty())
            r = processSuccessors(s, b, r, qint64(placed.size()));
        return r;
    }

    qint64 processSuccessors(VLTask *t, Box *b, qint64 r, qint64 n)
    {
        const VLTask *m = t->summaryTask();
        std::vector<Box *> placed;
        for (const auto &link : t->successorLinks()) {
            VLTask *u = link->successor();
            if (u->isNull() || !u->isVisible())
                continue;
            qint64 c = colIndex(b) + 1;
            for (const auto &back : u->predecessorLinks())
                if (Box *qb = boxWithTask(back->predecessor()); qb && colIndex(qb) >= c)
                    c = colIndex(qb) + 1;
            if (visited.count(u)) {
                Box *y = boxWithTask(u);
                if (!y)
                    continue;
                if (const qint64 d = c - colIndex(y); d > 0)
                    insertColumns(rowIndex(y), colIndex(y), d);
                std::set<const VLTask *> seen { u };
                moveSuccessors(u, y, seen);
                continue;
            }
            if (u->summaryTask() != m)
                continue;
            visited.insert(u);
            Box *x = make(u);
            if (!placed.empty() || n != 0) {
                r = r + 1;
                insertBox(x, r, c);
            } else {
                addBox(x, r, c);
            }
            placed.push_back(x);
        }
        return goOnWith(placed, r);
    }

    // Each box placed goes on with its children, then its successors.
    qint64 goOnWith(const std::vector<Box *> &placed, qint64 r)
    {
        for (Box *x : placed) {
            if (x->task->summary() && x->task->isExpanded())
                r = processSummaryTask(x->task, x);
            if (!x->task->successorLinks().isEmpty())
                r = processSuccessors(x->task, x, rowIndex(x), 0);
        }
        return r;
    }

    void placeUnreached(VLTask *task)
    {
        for (const auto &childPointer : task->childTasks()) {
            VLTask *child = childPointer.get();
            if (!child->isNull() && child->isVisible() && !boxWithTask(child)) {
                const Box *summaryBox = boxWithTask(child->summaryTask());
                qint64 c = summaryBox ? colIndex(summaryBox) + 1 : 1;
                for (const auto &link : child->predecessorLinks())
                    if (Box *qb = boxWithTask(link->predecessor()); qb && colIndex(qb) >= c)
                        c = colIndex(qb) + 1;
                visited.insert(child);
                Box *x = make(child);
                addBox(x, qint64(rows.size()), c);
                if (child->summary() && child->isExpanded())
                    processSummaryTask(child, x);
                if (!child->successorLinks().isEmpty())
                    processSuccessors(child, x, rowIndex(x), 0);
            }
            placeUnreached(child);
        }
    }

    void layout(VLTask *projectTask)
    {
        Box *root = make(projectTask);
        addBox(root, 0, 0);
        processSummaryTask(projectTask, root);
        placeUnreached(projectTask);
    }
};

// "name (row, column)" per placed task, in placement order.
std::vector<std::string> placementsOf(const VLNetworkLayout &layout)
{
    std::vector<std::string> placements;
    for (const VLTask *task : layout.boxes()) {
        const VLNetworkCell cell = layout.cellOfTask(task);
        placements.push_back(
            QStringLiteral("%1 (%2, %3)").arg(task->name()).arg(cell.row).arg(cell.column).toStdString());
    }
    return placements;
}

std::vector<std::string> placementsOf(const PlainNetworkLayout &plain)
{
    std::vector<std::string> placements;
    for (const auto &box : plain.boxes)
        placements.push_back(QStringLiteral("%1 (%2, %3)")
                .arg(box->task->name())
                .arg(plain.rowIndex(box.get()))
                .arg(plain.colIndex(box.get()))
                .toStdString());
    return placements;
}

VLNetworkCell cellOf(const VLNetworkLayout &layout, const NetworkOutline &outline, const QString &name)
{
    return layout.cellOfTask(outline.byName.at(name));
}

// ---- Small outlines ----

struct NetworkLayoutCase {
    const char *name;
    // "S>X" makes X a child of S ("-X" a top-level task); "A->B" links A to B.
    std::vector<const char *> outline;
    std::vector<std::pair<const char *, VLNetworkCell>> expected;
};

void PrintTo(const NetworkLayoutCase &testCase, std::ostream *stream)
{
    *stream << testCase.name;
}

class NetworkLayoutCases : public ::testing::TestWithParam<NetworkLayoutCase>
{
};

TEST_P(NetworkLayoutCases, PlacesEveryTaskInItsCell)
{
    const NetworkLayoutCase &testCase = GetParam();
    NetworkOutline outline;
    for (const QString line : testCase.outline) {
        if (line.startsWith(u'-')) {
            outline.add(line.mid(1));
        } else if (line.contains(QStringLiteral("->"))) {
            const QStringList ends = line.split(QStringLiteral("->"));
            outline.link(ends.at(0), ends.at(1));
        } else {
            const QStringList parts = line.split(u'>');
            outline.add(parts.at(1), outline.byName.at(parts.at(0)));
        }
    }
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    EXPECT_EQ(layout.cellOfTask(outline.root()), (VLNetworkCell { 0, 0 }));
    for (const auto &[name, cell] : testCase.expected)
        EXPECT_EQ(cellOf(layout, outline, QString::fromLatin1(name)), cell) << name;
    EXPECT_EQ(layout.numberOfBoxes(), qint64(outline.tasks.size()) + 1);
    for (const auto &[name, cell] : testCase.expected)
        EXPECT_EQ(layout.taskAt(cell), outline.byName.at(QString::fromLatin1(name))) << name;
}

INSTANTIATE_TEST_SUITE_P(Outlines, NetworkLayoutCases,
    ::testing::Values(
        NetworkLayoutCase { "Chain", { "-A", "-B", "-C", "A->B", "B->C" }, { { "A", { 0, 1 } }, { "B", { 0, 2 } }, { "C", { 0, 3 } } } },
        NetworkLayoutCase { "Branch", { "-A", "-B", "-C", "A->B", "A->C" }, { { "A", { 0, 1 } }, { "B", { 0, 2 } }, { "C", { 1, 2 } } } },
        NetworkLayoutCase { "Merge", { "-A", "-B", "-C", "-D", "A->B", "A->C", "B->D", "C->D" },
            { { "B", { 0, 2 } }, { "C", { 1, 2 } }, { "D", { 0, 3 } } } },
        NetworkLayoutCase { "SummaryWithChildrenAndSuccessor", { "-S", "S>X", "S>Y", "-T", "X->Y", "S->T" },
            { { "S", { 0, 1 } }, { "X", { 0, 2 } }, { "Y", { 0, 3 } }, { "T", { 1, 2 } } } },
        // Unlinked top-level tasks open a row each, in the column after the project summary.
        NetworkLayoutCase { "Unlinked", { "-A", "-B", "-C" }, { { "A", { 0, 1 } }, { "B", { 1, 1 } }, { "C", { 2, 1 } } } },
        // B is placed in row 1 next to A, then its later predecessor D (row 2,
        // three columns further) pushes it right, and its successor C with it.
        NetworkLayoutCase { "PushRight", { "-A", "-B", "-C", "-P", "-Q", "-D", "A->B", "B->C", "P->Q", "Q->D", "D->B" },
            { { "A", { 0, 1 } }, { "P", { 1, 1 } }, { "Q", { 1, 2 } }, { "D", { 1, 3 } }, { "B", { 0, 4 } }, { "C", { 0, 5 } } } },
        // A child whose predecessor lies in another summary goes right of it.
        NetworkLayoutCase { "AcrossSummaries", { "-S1", "S1>a", "S1>b", "-S2", "S2>c", "a->b", "b->c" },
            { { "S1", { 0, 1 } }, { "a", { 0, 2 } }, { "b", { 0, 3 } }, { "S2", { 1, 1 } }, { "c", { 1, 4 } } } },
        // A nested summary's children start in its row, one column right.
        NetworkLayoutCase { "NestedSummaries", { "-S", "S>T", "T>u", "T>v", "u->v" },
            { { "S", { 0, 1 } }, { "T", { 0, 2 } }, { "u", { 0, 3 } }, { "v", { 0, 4 } } } },
        // A cycle of siblings is reached by none of them; both still get boxes
        // (in a row of their own), and B's push of A ends after one round.
        NetworkLayoutCase { "CycleOfSiblings", { "-A", "-B", "A->B", "B->A" }, { { "A", { 1, 3 } }, { "B", { 1, 4 } } } },
        // A cycle entered from outside: each placed once, the push back ends.
        NetworkLayoutCase { "CycleWithEntry", { "-A", "-B", "-C", "A->B", "B->C", "C->B" },
            { { "A", { 0, 1 } }, { "B", { 0, 4 } }, { "C", { 0, 5 } } } }),
    [](const ::testing::TestParamInfo<NetworkLayoutCase> &info) { return std::string(info.param.name); });

TEST(NetworkLayoutTest, OnlyTheProjectSummaryFillsOneCell)
{
    NetworkOutline outline;
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), {});
    ASSERT_EQ(layout.numberOfBoxes(), 1);
    EXPECT_EQ(layout.rowCount(), 1);
    EXPECT_EQ(layout.columnCount(), 1);
    const double sx = 21, bw = 221, bh = 61;
    EXPECT_EQ(layout.boxRect(outline.root()), QRectF(sx, sx, bw, bh));
    EXPECT_EQ(layout.frameSize(), QSizeF(sx + bw, 3 * sx + bh));

    layout.layoutFromProjectTask(nullptr, {});
    EXPECT_EQ(layout.numberOfBoxes(), 0);
    EXPECT_EQ(layout.frameSize(), QSizeF(2 * sx, 2 * sx));
    EXPECT_EQ(layout.taskAtPoint(QPointF(30, 30)), nullptr);
}

TEST(NetworkLayoutTest, CollapsedAndHiddenTasksGetNoBoxButUnreachedVisibleOnesDo)
{
    NetworkOutline outline;
    VLTask *summary = outline.add(QStringLiteral("S"));
    VLTask *inside = outline.add(QStringLiteral("x"), summary);
    VLTask *group = outline.add(QStringLiteral("G"));
    VLTask *hidden = outline.add(QStringLiteral("h"), group);
    VLTask *orphan = outline.add(QStringLiteral("o"), group);
    VLTask *empty = outline.add(QStringLiteral("e"));
    empty->setIsNull(true);
    outline.link(hidden, orphan);
    outline.link(inside, orphan);
    outline.collapse(summary);
    hidden->setIsVisibleValue(false);

    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    EXPECT_FALSE(layout.hasBox(inside));
    EXPECT_FALSE(layout.hasBox(hidden));
    EXPECT_FALSE(layout.hasBox(empty));
    EXPECT_EQ(layout.cellOfTask(summary), (VLNetworkCell { 0, 1 }));
    EXPECT_EQ(layout.cellOfTask(group), (VLNetworkCell { 1, 1 }));
    // o's only sibling predecessor is filtered out: the walk skips it, the
    // layout gives it a row of its own right of its summary.
    EXPECT_EQ(layout.cellOfTask(orphan), (VLNetworkCell { 2, 2 }));
    // Only links whose two ends have boxes are drawn.
    EXPECT_TRUE(layout.links().isEmpty());
}

TEST(NetworkLayoutTest, SizesFollowTheScale)
{
    struct Row {
        double scale;
        QSize box;
        qint64 spacing;
        qint64 closure;
    };
    for (const Row &row : { Row { 0.5, { 111, 31 }, 11, 6 }, Row { 0.75, { 165, 45 }, 17, 8 },
             Row { 1.0, { 221, 61 }, 21, 10 }, Row { 1.25, { 275, 75 }, 27, 10 }, Row { 2.0, { 441, 121 }, 43, 10 } }) {
        const VLNetworkMetrics metrics = VLNetworkMetrics::forScale(row.scale, QSizeF(220, 60));
        EXPECT_EQ(metrics.boxSize, row.box) << row.scale;
        EXPECT_EQ(metrics.cellSpacing, row.spacing) << row.scale;
        EXPECT_EQ(metrics.summaryClosureSize, row.closure) << row.scale;
    }
    EXPECT_EQ(VLNetworkMetrics::unscaled(QSizeF(220, 60)).boxSize, QSize(221, 61));

    // Zooming moves the rectangles, not the cells.
    NetworkOutline outline;
    outline.add(QStringLiteral("A"));
    VLTask *b = outline.add(QStringLiteral("B"));
    outline.link(QStringLiteral("A"), QStringLiteral("B"));
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    layout.setScaleFactor(1.25);
    EXPECT_EQ(layout.cellOfTask(b), (VLNetworkCell { 0, 2 }));
    EXPECT_EQ(layout.boxRect(b), QRectF(27 + 2 * (27 + 275), 27, 275, 75));
    EXPECT_EQ(layout.frameSize(), QSizeF(3 * (27 + 275), 2 * 27 + 27 + 75));
    EXPECT_EQ(layout.linkFrame(layout.links().value(0)), layout.boxRect(outline.byName.at(QStringLiteral("A"))).united(layout.boxRect(b)));
}

TEST(NetworkLayoutTest, HitTestingFindsBoxesNotGaps)
{
    NetworkOutline outline;
    VLTask *a = outline.add(QStringLiteral("A"));
    VLTask *b = outline.add(QStringLiteral("B"));
    VLTask *c = outline.add(QStringLiteral("C"));
    outline.link(a, b);
    outline.link(a, c);
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    const QRectF rectOfB = layout.boxRect(b);
    EXPECT_EQ(layout.taskAtPoint(rectOfB.center()), b);
    EXPECT_EQ(layout.taskAtPoint(rectOfB.topLeft()), b);
    EXPECT_EQ(layout.taskAtPoint(rectOfB.topLeft() - QPointF(1, 0)), nullptr); // the spacing left of B
    EXPECT_EQ(layout.taskAtPoint(rectOfB.bottomLeft() + QPointF(1, 1)), nullptr);
    EXPECT_EQ(layout.taskAtPoint(QPointF(-5, -5)), nullptr);
    EXPECT_EQ(layout.taskAtPoint(layout.boxRect(c).center()), c);
    // A rectangle over B's and C's column picks both, in placement order.
    const QRectF column(rectOfB.left() + 5, 0, 10, layout.frameSize().height());
    EXPECT_EQ(layout.tasksInRect(column), (QList<VLTask *> { b, c }));
    EXPECT_EQ(layout.tasksInRect(QRectF(0, 0, 5, 5)), QList<VLTask *>());
}

TEST(NetworkLayoutTest, RowNavigationSkipsEmptyCells)
{
    // Row 0: project summary, A, B, then C pushed to column 5 by D.
    NetworkOutline outline;
    for (const char *name : { "A", "B", "C", "P", "Q", "R", "D" })
        outline.add(QString::fromLatin1(name));
    outline.link(QStringLiteral("A"), QStringLiteral("B"));
    outline.link(QStringLiteral("B"), QStringLiteral("C"));
    outline.link(QStringLiteral("P"), QStringLiteral("Q"));
    outline.link(QStringLiteral("Q"), QStringLiteral("R"));
    outline.link(QStringLiteral("R"), QStringLiteral("D"));
    outline.link(QStringLiteral("D"), QStringLiteral("C"));
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    ASSERT_EQ(cellOf(layout, outline, QStringLiteral("C")), (VLNetworkCell { 0, 5 }));
    ASSERT_EQ(layout.numberOfColumnsInRow(0), 6);
    EXPECT_EQ(layout.firstValidColumnIndex(0), 0);
    EXPECT_EQ(layout.lastValidColumnIndex(0), 5);
    EXPECT_EQ(layout.nextValidColumnIndexForIndex(0, 2), 5);
    EXPECT_EQ(layout.nextValidColumnIndexForIndex(0, 5), 5);
    EXPECT_EQ(layout.priorValidColumnIndexForIndex(0, 5), 2);
    EXPECT_EQ(layout.priorValidColumnIndexForIndex(0, 0), 0);
    EXPECT_EQ(layout.validColumnIndexForIndex(0, 4), 2);
    EXPECT_EQ(layout.validColumnIndexForIndex(0, 9), 5);
    // Row 1 starts at column 1 (P); asking left of it gives its first box.
    EXPECT_EQ(layout.firstValidColumnIndex(1), 1);
    EXPECT_EQ(layout.validColumnIndexForIndex(1, 0), 1);
    EXPECT_EQ(layout.nextValidColumnIndexForIndex(1, 1), 2);
    // Outside the grid.
    EXPECT_EQ(layout.lastValidColumnIndex(7), -1);
    EXPECT_EQ(layout.firstValidColumnIndex(-1), 0);
    EXPECT_EQ(layout.taskAt(7, 0), nullptr);
}

TEST(NetworkLayoutTest, LinksAreSortedByTheTopOfTheirFrame)
{
    NetworkOutline outline;
    VLTask *a = outline.add(QStringLiteral("A"));
    VLTask *b = outline.add(QStringLiteral("B"));
    VLTask *c = outline.add(QStringLiteral("C"));
    VLTask *d = outline.add(QStringLiteral("D"));
    outline.link(c, d); // row 1, listed first
    outline.link(a, b); // row 0
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    ASSERT_EQ(layout.links().size(), 2);
    EXPECT_EQ(layout.links().at(0)->predecessor(), a);
    EXPECT_EQ(layout.links().at(1)->predecessor(), c);
    EXPECT_EQ(layout.linkFrame(layout.links().at(1)), layout.boxRect(c).united(layout.boxRect(d)));
}

TEST(NetworkLayoutTest, AChainOfManyThousandTasksIsLaidOutInOneRow)
{
    // The walk goes one step deeper per task of the chain; it must not run
    // down the call stack.
    NetworkOutline outline;
    constexpr int count = 60000;
    VLTask *previous = nullptr;
    for (int i = 0; i < count; ++i) {
        VLTask *task = outline.add(QStringLiteral("c%1").arg(i));
        if (previous)
            outline.link(previous, task);
        previous = task;
    }
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    EXPECT_EQ(layout.rowCount(), 1);
    EXPECT_EQ(layout.cellOfTask(previous), (VLNetworkCell { 0, count }));
    EXPECT_EQ(layout.links().size(), count - 1);
}

TEST(NetworkLayoutTest, APushThatWouldMoveTheWholeGridStillPutsTheBoxRightOfItsPredecessor)
{
    // H has 1,500 successors, each in a row of its own below H's row; they
    // follow H's box. A later predecessor d5 of H pushes H right: the push
    // moves H's row and the rows hanging off it until the cascade has moved
    // its share, then goes on along H's successors.
    NetworkOutline outline;
    VLTask *h = outline.add(QStringLiteral("H"));
    std::vector<VLTask *> followers;
    for (int i = 0; i < 1500; ++i)
        followers.push_back(outline.add(QStringLiteral("f%1").arg(i)));
    VLTask *previous = outline.add(QStringLiteral("d0"));
    for (int i = 1; i < 6; ++i) {
        VLTask *next = outline.add(QStringLiteral("d%1").arg(i));
        outline.link(previous, next);
        previous = next;
    }
    for (VLTask *follower : followers)
        outline.link(h, follower);
    outline.link(previous, h);
    VLNetworkLayout layout;
    layout.layoutFromProjectTask(outline.root(), outline.links);
    ASSERT_TRUE(layout.hasBox(h));
    EXPECT_EQ(layout.cellOfTask(h).column, layout.cellOfTask(previous).column + 1);
    // The rows the cascade left out are reached by the push along H's
    // successors: every successor ends right of H.
    for (const VLTask *follower : followers)
        ASSERT_EQ(layout.cellOfTask(follower).column, layout.cellOfTask(h).column + 1) << follower->name().toStdString();
    EXPECT_EQ(layout.numberOfBoxes(), qint64(outline.tasks.size()) + 1);
}

// ---- Random outlines against the plain layout ----

void buildRandomOutline(NetworkOutline &outline, std::mt19937 &random, int count)
{
    std::vector<VLTask *> made;
    for (int i = 0; i < count; ++i) {
        VLTask *parent = nullptr;
        if (!made.empty() && random() % 3 != 0)
            parent = made[random() % made.size()];
        made.push_back(outline.add(QStringLiteral("t%1").arg(i), parent));
    }
    const int linkCount = count * int(1 + random() % 3) / 2;
    for (int i = 0; i < linkCount; ++i) {
        VLTask *from = made[random() % made.size()];
        VLTask *to = made[random() % made.size()];
        // Mostly forward, as plans are; now and then backwards (cycles).
        if (from == to)
            continue;
        if (random() % 8 != 0 && from->taskId() > to->taskId())
            std::swap(from, to);
        outline.link(from, to);
    }
    for (VLTask *task : made) {
        if (task->summary() && random() % 6 == 0)
            outline.collapse(task);
        else if (random() % 15 == 0)
            task->setIsVisibleValue(false);
        else if (random() % 40 == 0)
            task->setIsNull(true);
    }
}

TEST(NetworkLayoutTest, FastLayoutEqualsThePlainOneOnRandomOutlines)
{
    std::mt19937 random(38);
    for (int round = 0; round < 300; ++round) {
        NetworkOutline outline;
        buildRandomOutline(outline, random, 5 + int(random() % 60));
        VLNetworkLayout layout;
        layout.layoutFromProjectTask(outline.root(), outline.links);
        PlainNetworkLayout plain;
        plain.layout(outline.root());
        ASSERT_EQ(placementsOf(layout), placementsOf(plain)) << "round " << round;
        EXPECT_EQ(plain.collisions, 0) << "round " << round;
        ASSERT_EQ(layout.rowCount(), qint64(plain.rows.size())) << "round " << round;
        qint64 widest = 0;
        for (size_t r = 0; r < plain.rows.size(); ++r) {
            EXPECT_EQ(layout.numberOfColumnsInRow(qint64(r)), qint64(plain.rows[r].size())) << "round " << round;
            widest = std::max(widest, qint64(plain.rows[r].size()));
        }
        EXPECT_EQ(layout.columnCount(), widest);
        // Every visible task has a box.
        for (const auto &task : outline.tasks)
            EXPECT_EQ(layout.hasBox(task.get()), task->isVisible() && !task->isNull()) << "round " << round;
    }
}

} // namespace
