#include "VLNetworkLayout.h"

#include "VLLink.h"
#include "VLPlanServices.h"
#include "VLTask.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

// ---- Metrics ----

namespace
{
qint64 networkLayoutOdd(qint64 value)
{
    return value % 2 == 0 ? value + 1 : value;
}

// Floor and ceiling that forgive the last bit of a product such as 220 × 1.15.
qint64 networkLayoutFloor(double value)
{
    return qint64(std::floor(value + 1e-9));
}

qint64 networkLayoutCeil(double value)
{
    return qint64(std::ceil(value - 1e-9));
}
} // namespace

VLNetworkMetrics VLNetworkMetrics::forScale(double scaleFactor, QSizeF styleBoxSize)
{
    VLNetworkMetrics metrics;
    metrics.boxSize = QSize(int(networkLayoutOdd(networkLayoutFloor(styleBoxSize.width() * scaleFactor))),
        int(networkLayoutOdd(networkLayoutCeil(styleBoxSize.height() * scaleFactor))));
    metrics.cellSpacing = networkLayoutOdd(networkLayoutCeil(21.0 * scaleFactor));
    if (scaleFactor >= 1.0) {
        metrics.summaryClosureSize = 10;
    } else {
        const qint64 closure = networkLayoutCeil(10.0 * scaleFactor);
        metrics.summaryClosureSize = closure % 2 == 1 ? closure + 1 : closure;
    }
    return metrics;
}

VLNetworkMetrics VLNetworkMetrics::unscaled(QSizeF styleBoxSize)
{
    return forScale(1.0, styleBoxSize);
}

// ---- Grid ----
//
// While the walk runs, a row is a node of a linked list (rows are inserted
// below the row being worked on, never searched by index) and keeps its boxes
// sorted by column together with its cell count; a box knows its row and
// column, and pushing shifts the columns of the boxes right of the insertion.
// When the walk is done the rows are numbered once and the results frozen.

namespace
{
struct NetworkLayoutRow;

struct NetworkLayoutBox {
    VLTask *task = nullptr;
    NetworkLayoutRow *row = nullptr;
    qint64 column = 0;
    qint64 order = 0; // placement order
    // The boxes of the task's second and later children and successors:
    // they move along when a push moves this box.
    std::vector<NetworkLayoutBox *> followers;
    quint64 pushMark = 0; // the push that last went on from this box
};

struct NetworkLayoutRow {
    std::vector<NetworkLayoutBox *> boxes; // by column
    qint64 cellCount = 0;
    NetworkLayoutRow *next = nullptr;
    qint64 index = 0;      // valid once the walk is done
    quint64 insertMark = 0; // the insertion that last moved this row

    std::vector<NetworkLayoutBox *>::iterator firstAtOrAfter(qint64 column)
    {
        return std::lower_bound(boxes.begin(), boxes.end(), column,
            [](const NetworkLayoutBox *box, qint64 value) { return box->column < value; });
    }
};
} // namespace

struct VLNetworkLayout::Private {
    // ---- Walk state ----
    std::deque<NetworkLayoutRow> rowStore;
    std::deque<NetworkLayoutBox> boxStore;
    NetworkLayoutRow *firstRow = nullptr;
    NetworkLayoutRow *lastRow = nullptr;
    QHash<const VLTask *, NetworkLayoutBox *> boxOfTask;
    const VLTask *rootTask = nullptr;
    quint64 insertCount = 0;
    quint64 pushCount = 0;
    std::vector<NetworkLayoutRow *> pendingRows; // reused by every insertion

    // ---- Results ----
    struct PlacedBox {
        VLTask *task = nullptr;
        qint64 row = 0;
        qint64 column = 0;
        QRectF rect;
    };
    std::vector<PlacedBox> placed; // placement order, indexed by the boxes' order
    // Per row: (column, index in placed), by column.
    std::vector<std::vector<std::pair<qint64, qint64>>> rowBoxes;
    std::vector<qint64> rowCellCounts;
    QList<VLTask *> boxTasks;
    qint64 columnCount = 0;
    QSizeF frameSize;

    QList<VLLink *> allLinks;
    QList<VLLink *> links;
    QHash<const VLLink *, QRectF> linkFrames;

    double scaleFactor = 1.0;
    QSizeF styleBoxSize = QSizeF(220, 60);
    VLNetworkMetrics metrics = VLNetworkMetrics::forScale(1.0, QSizeF(220, 60));

    // ---- Walk ----
    void resetWalk()
    {
        rowStore.clear();
        boxStore.clear();
        firstRow = lastRow = nullptr;
        boxOfTask.clear();
        rootTask = nullptr;
    }

    // Placed by the walk: every task with a box but the project summary,
    // whose box is made before the walk starts.
    bool isVisited(const VLTask *task) const { return task != rootTask && boxOfTask.contains(task); }

    NetworkLayoutRow *insertRowAfter(NetworkLayoutRow *row)
    {
        NetworkLayoutRow *made = &rowStore.emplace_back();
        if (!row) {
            made->next = firstRow;
            firstRow = made;
        } else {
            made->next = row->next;
            row->next = made;
        }
        if (!made->next)
            lastRow = made;
        return made;
    }

    NetworkLayoutBox *makeBox(VLTask *task)
    {
        NetworkLayoutBox *box = &boxStore.emplace_back();
        box->task = task;
        box->order = qint64(boxStore.size()) - 1;
        boxOfTask.insert(task, box);
        // Who moves along with whom: the second and later children and
        // successors of a task follow its box, whichever was placed first.
        if (const VLTask *summary = task->summaryTask()) {
            NetworkLayoutBox *summaryBox = boxFor(summary);
            if (summaryBox && !summary->childTasks().isEmpty() && summary->childTasks().constFirst().get() != task)
                summaryBox->followers.push_back(box);
        }
        for (const auto &link : task->predecessorLinks()) {
            const VLTask *predecessor = link->predecessor();
            NetworkLayoutBox *predecessorBox = boxFor(predecessor);
            if (predecessorBox && !predecessor->successorLinks().isEmpty()
                && predecessor->successorLinks().constFirst() != link)
                predecessorBox->followers.push_back(box);
        }
        const VLTaskList &children = task->childTasks();
        for (qsizetype i = 1; i < children.size(); ++i)
            if (NetworkLayoutBox *childBox = boxFor(children.at(i).get()))
                box->followers.push_back(childBox);
        const VLLinkList &successors = task->successorLinks();
        for (qsizetype i = 1; i < successors.size(); ++i)
            if (NetworkLayoutBox *successorBox = boxFor(successors.at(i)->successor()))
                box->followers.push_back(successorBox);
        return box;
    }

    NetworkLayoutBox *boxFor(const VLTask *task) const { return task ? boxOfTask.value(task) : nullptr; }

    // Stores the box in the row's cell, growing the row as needed. The walk
    // only ever adds right of the row's last box, so a cell is never taken
    // twice; should it be, the box goes in front of the occupant, which
    // moves right with the rest of the row. (Storing over the occupant, as a
    // plain cell would, takes that task out of the diagram.)
    void addBox(NetworkLayoutBox *box, NetworkLayoutRow *row, qint64 column)
    {
        auto at = row->firstAtOrAfter(column);
        if (at != row->boxes.end() && (*at)->column == column)
            insertColumns(row, column, 1);
        at = row->firstAtOrAfter(column);
        box->row = row;
        box->column = column;
        row->boxes.insert(at, box);
        row->cellCount = std::max(row->cellCount, column + 1);
    }

    // Inserts count empty cells at index in the row; the boxes from there on
    // move right, and so do (in their own rows, from the same index on) the
    // second and later children and successors of every moved box: the first
    // ones continue the box's own row and have moved with it.
    //
    // Three bounds keep this finite and cheap, where a cascade that simply
    // recursed into the rows of the moved boxes would not be:
    // - Every row moves at most once per insertion. Rows that hang off each
    //   other in a cycle would otherwise move each other forever.
    // - Rows are never refused for being wide. A width limit (say 1,001
    //   cells) would end the cascade too, but by silently skipping pushes:
    //   boxes would then stand left of their predecessors.
    // - On wide, densely linked diagrams one cascade can reach most of the
    //   grid at every push, which makes a layout quadratic or worse. Once it
    //   has moved cascadeBudget boxes in other rows it takes in no more
    //   rows, so a layout stays near-linear. The row of the pushed box itself
    //   always moves, and moveSuccessors() goes on along the successors, so a
    //   pushed box and its successors still end right of their
    //   predecessors; only the later children of a moved summary may then
    //   stay behind it.
    static constexpr qint64 cascadeBudget = 1024;

    void insertColumns(NetworkLayoutRow *row, qint64 index, qint64 count)
    {
        const quint64 mark = ++insertCount;
        pendingRows.clear();
        pendingRows.push_back(row);
        qint64 cascaded = 0;
        while (!pendingRows.empty() && cascaded < cascadeBudget) {
            NetworkLayoutRow *current = pendingRows.back();
            pendingRows.pop_back();
            if (current->insertMark == mark)
                continue;
            const qint64 last = current->cellCount > 0 ? current->cellCount - 1 : 0;
            if (last < index)
                continue;
            current->insertMark = mark;
            current->cellCount += count;
            const auto from = current->firstAtOrAfter(index);
            if (current != row)
                cascaded += qint64(current->boxes.end() - from);
            for (auto it = from; it != current->boxes.end(); ++it) {
                NetworkLayoutBox *box = *it;
                box->column += count;
                for (const NetworkLayoutBox *follower : box->followers)
                    if (follower->row->insertMark != mark)
                        pendingRows.push_back(follower->row);
            }
        }
    }

    // Pushes the placed successors of the task at least one column right of
    // its box; a push travels on, depth first, along the successors of the
    // boxes it moved, each task at most once per push. A push that went on
    // from every successor, moved or not, would walk each shared chain once
    // per path into it (exponential on ladders of merges) and never end on a
    // cycle; a box that did not move does not change where its successors
    // need to be. An explicit stack keeps long chains off the call stack.
    void moveSuccessors(VLTask *task, NetworkLayoutBox *box)
    {
        struct Frame {
            VLTask *task;
            qint64 need;
            qsizetype next;
        };
        const quint64 mark = ++pushCount;
        box->pushMark = mark;
        std::vector<Frame> frames { { task, box->column + 1, 0 } };
        while (!frames.empty()) {
            Frame &frame = frames.back();
            const VLLinkList &successors = frame.task->successorLinks();
            if (frame.next >= successors.size()) {
                frames.pop_back();
                continue;
            }
            VLTask *successor = successors.at(frame.next++)->successor();
            NetworkLayoutBox *successorBox = boxFor(successor);
            if (!successorBox)
                continue;
            const qint64 shift = frame.need - successorBox->column;
            if (shift <= 0)
                continue;
            insertColumns(successorBox->row, successorBox->column, shift);
            if (!successor->successorLinks().isEmpty() && successorBox->pushMark != mark) {
                successorBox->pushMark = mark;
                frames.push_back({ successor, successorBox->column + 1, 0 });
            }
        }
    }

    // The first column right of every placed predecessor, at least from.
    qint64 columnAfterPredecessors(const VLTask *task, qint64 from) const
    {
        qint64 column = from;
        for (const auto &link : task->predecessorLinks())
            if (NetworkLayoutBox *box = boxFor(link->predecessor()); box && box->column >= column)
                column = box->column + 1;
        return column;
    }

    // ---- The walk ----
    //
    // Two steps call each other: a summary places its children (the first in
    // its own row, each further one in a new row below) and a task places its
    // successors that share its summary (likewise); then every box placed
    // goes on with its own children and successors, and a summary with
    // successors finally places those below its children. Each step returns
    // the row the next placement goes below. Successors already placed are
    // pushed right instead; successors under another summary are left to
    // that summary, which places them right of their predecessors.
    //
    // The steps run on an explicit stack of frames, so a chain of many
    // thousand tasks does not run down the call stack.
    struct WalkFrame {
        VLTask *task = nullptr;
        NetworkLayoutBox *box = nullptr;
        NetworkLayoutRow *row = nullptr;
        std::vector<NetworkLayoutBox *> placed;
        size_t next = 0;
        int stage = 0; // for placed[next]: 0 its children, 1 its successors
        bool isSummaryStep = false;
        bool tailDone = false; // a summary's own successors
    };

    // A summary's children: placed, and the frame that goes on with them.
    WalkFrame placeChildren(VLTask *summary, NetworkLayoutBox *box)
    {
        WalkFrame frame { summary, box, box->row, {}, 0, 0, true, false };
        qint64 column = box->column + 1;
        for (const auto &childPointer : summary->childTasks()) {
            VLTask *child = childPointer.get();
            if (child->isNull() || !child->isVisible() || isVisited(child))
                continue;
            bool reachedThroughSibling = false;
            for (const auto &link : child->predecessorLinks()) {
                const VLTask *predecessor = link->predecessor();
                if (predecessor && predecessor->summaryTask() == summary) {
                    // A sibling's successors place it.
                    column = box->column + 1;
                    reachedThroughSibling = true;
                    break;
                }
                if (NetworkLayoutBox *predecessorBox = boxFor(predecessor);
                    predecessorBox && predecessorBox->column >= column)
                    column = predecessorBox->column + 1;
            }
            if (reachedThroughSibling)
                continue;
            NetworkLayoutBox *childBox = makeBox(child);
            if (!frame.placed.empty())
                frame.row = insertRowAfter(frame.row);
            addBox(childBox, frame.row, column);
            frame.placed.push_back(childBox);
        }
        return frame;
    }

    // A task's successors: placed or pushed, and the frame that goes on with
    // the ones placed.
    WalkFrame placeSuccessors(VLTask *task, NetworkLayoutBox *box, NetworkLayoutRow *row, qint64 summaryChildCount)
    {
        WalkFrame frame { task, box, row, {}, 0, 0, false, true };
        const VLTask *parent = task->summaryTask();
        for (const auto &link : task->successorLinks()) {
            VLTask *successor = link->successor();
            // What the filter hides, a collapsed summary's child and an empty
            // row get no box, also when a shown task links to them: a
            // successor is held to the same test as a summary's children,
            // or the diagram would show tasks the view has filtered out.
            if (!successor || successor->isNull() || !successor->isVisible())
                continue;
            const qint64 column = columnAfterPredecessors(successor, box->column + 1);
            if (isVisited(successor)) {
                NetworkLayoutBox *successorBox = boxFor(successor);
                if (!successorBox)
                    continue;
                if (const qint64 shift = column - successorBox->column; shift > 0)
                    insertColumns(successorBox->row, successorBox->column, shift);
                // Also when it stayed: a successor of it that was placed
                // before it, through another predecessor, may stand left of
                // it.
                moveSuccessors(successor, successorBox);
                continue;
            }
            if (successor->summaryTask() != parent)
                continue; // its own summary places it, right of this box
            NetworkLayoutBox *successorBox = makeBox(successor);
            if (!frame.placed.empty() || summaryChildCount != 0)
                frame.row = insertRowAfter(frame.row);
            addBox(successorBox, frame.row, column);
            frame.placed.push_back(successorBox);
        }
        return frame;
    }

    NetworkLayoutRow *runWalk(WalkFrame first)
    {
        std::vector<WalkFrame> frames;
        frames.push_back(std::move(first));
        NetworkLayoutRow *result = nullptr;
        while (!frames.empty()) {
            WalkFrame &frame = frames.back();
            if (frame.next < frame.placed.size()) {
                NetworkLayoutBox *placedBox = frame.placed[frame.next];
                VLTask *placedTask = placedBox->task;
                if (frame.stage == 0) {
                    frame.stage = 1;
                    if (placedTask->summary() && placedTask->isExpanded()) {
                        frames.push_back(placeChildren(placedTask, placedBox));
                        continue;
                    }
                }
                if (frame.stage == 1) {
                    frame.stage = 2;
                    if (!placedTask->successorLinks().isEmpty()) {
                        frames.push_back(placeSuccessors(placedTask, placedBox, placedBox->row, 0));
                        continue;
                    }
                }
                frame.stage = 0;
                ++frame.next;
                continue;
            }
            if (!frame.tailDone) {
                frame.tailDone = true;
                if (!frame.task->successorLinks().isEmpty()) {
                    frames.push_back(
                        placeSuccessors(frame.task, frame.box, frame.row, qint64(frame.placed.size())));
                    continue;
                }
            }
            result = frame.row;
            frames.pop_back();
            if (!frames.empty())
                frames.back().row = result;
        }
        return result;
    }

    NetworkLayoutRow *processSummaryTask(VLTask *summary, NetworkLayoutBox *box)
    {
        return runWalk(placeChildren(summary, box));
    }

    NetworkLayoutRow *processSuccessors(
        VLTask *task, NetworkLayoutBox *box, NetworkLayoutRow *row, qint64 summaryChildCount)
    {
        return runWalk(placeSuccessors(task, box, row, summaryChildCount));
    }

    // Visible tasks the walk did not reach get rows of their own at the
    // bottom, in outline order, right of their summary and predecessors;
    // what hangs off them is placed from there as usual. The walk reaches a
    // task only through its summary or a sibling predecessor, so a task whose
    // sibling predecessors are all filtered out, or that sits in a cycle of
    // siblings, would otherwise vanish from the diagram, and the links to it
    // would point at a box that is not there.
    void placeUnreachedTasks(VLTask *projectTask)
    {
        std::vector<VLTask *> stack;
        const auto pushChildren = [&stack](const VLTask *task) {
            const VLTaskList &children = task->childTasks();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(it->get());
        };
        // The outline is a tree (a task never becomes a child of its own
        // descendant), so every task is met once.
        pushChildren(projectTask);
        while (!stack.empty()) {
            VLTask *task = stack.back();
            stack.pop_back();
            if (!task)
                continue;
            pushChildren(task);
            if (task->isNull() || !task->isVisible() || boxFor(task))
                continue;
            const NetworkLayoutBox *summaryBox = boxFor(task->summaryTask());
            const qint64 column = columnAfterPredecessors(task, summaryBox ? summaryBox->column + 1 : 1);
            NetworkLayoutBox *taskBox = makeBox(task);
            addBox(taskBox, insertRowAfter(lastRow), column);
            if (task->summary() && task->isExpanded())
                processSummaryTask(task, taskBox);
            if (!task->successorLinks().isEmpty())
                processSuccessors(task, taskBox, taskBox->row, 0);
        }
    }

    void freezeGrid()
    {
        placed.clear();
        rowBoxes.clear();
        rowCellCounts.clear();
        boxTasks.clear();
        columnCount = 0;
        qint64 rowIndex = 0;
        for (NetworkLayoutRow *row = firstRow; row; row = row->next)
            row->index = rowIndex++;
        rowBoxes.resize(size_t(rowIndex));
        rowCellCounts.resize(size_t(rowIndex));
        placed.reserve(boxStore.size());
        boxTasks.reserve(qsizetype(boxStore.size()));
        for (const NetworkLayoutBox &box : boxStore) {
            placed.push_back({ box.task, box.row->index, box.column, QRectF() });
            boxTasks.append(box.task);
        }
        for (NetworkLayoutRow *row = firstRow; row; row = row->next) {
            auto &cells = rowBoxes[size_t(row->index)];
            cells.reserve(row->boxes.size());
            for (const NetworkLayoutBox *box : row->boxes)
                cells.emplace_back(box->column, box->order);
            rowCellCounts[size_t(row->index)] = row->cellCount;
            columnCount = std::max(columnCount, row->cellCount);
        }
        // The boxes stay for the look-up by task (their order indexes placed).
        rowStore.clear();
        firstRow = lastRow = nullptr;
        for (NetworkLayoutBox &box : boxStore) {
            box.row = nullptr;
            std::vector<NetworkLayoutBox *>().swap(box.followers);
        }
    }

    // The index of the task's box in placed; -1 when it has none.
    qint64 placedIndex(const VLTask *task) const
    {
        const NetworkLayoutBox *box = boxOfTask.value(task);
        return box ? box->order : -1;
    }

    // ---- Geometry ----
    qint64 columnPitch() const { return metrics.cellSpacing + metrics.boxSize.width(); }
    qint64 rowPitch() const { return metrics.cellSpacing + metrics.boxSize.height(); }

    QRectF cellRect(qint64 row, qint64 column) const
    {
        const double spacing = double(metrics.cellSpacing);
        return QRectF(spacing + double(column * columnPitch()), spacing + double(row * rowPitch()),
            metrics.boxSize.width(), metrics.boxSize.height());
    }

    void updateRects()
    {
        for (PlacedBox &box : placed)
            box.rect = cellRect(box.row, box.column);
        const double spacing = double(metrics.cellSpacing);
        frameSize = QSizeF(std::max(2.0 * spacing, double(columnCount * columnPitch())),
            2.0 * spacing + double(qint64(rowCellCounts.size()) * rowPitch()));
        links.clear();
        linkFrames.clear();
        std::vector<std::pair<QRectF, VLLink *>> framed;
        framed.reserve(size_t(allLinks.size()));
        for (VLLink *link : std::as_const(allLinks)) {
            const VLTask *predecessor = link->predecessor();
            const VLTask *successor = link->successor();
            if (!predecessor || !successor || !predecessor->isVisible() || !successor->isVisible())
                continue;
            const qint64 from = placedIndex(predecessor);
            const qint64 to = placedIndex(successor);
            // An end without a box (a task hidden under a collapsed summary
            // or by the filter) has no place to draw to; its rectangle from
            // an earlier layout would be out of date.
            if (from < 0 || to < 0)
                continue;
            framed.emplace_back(placed[size_t(from)].rect.united(placed[size_t(to)].rect), link);
        }
        std::stable_sort(framed.begin(), framed.end(),
            [](const auto &a, const auto &b) { return a.first.top() < b.first.top(); });
        links.reserve(qsizetype(framed.size()));
        linkFrames.reserve(qsizetype(framed.size()));
        for (const auto &[frame, link] : framed) {
            links.append(link);
            linkFrames.insert(link, frame);
        }
    }

    const std::vector<std::pair<qint64, qint64>> *cellsOfRow(qint64 row) const
    {
        return row >= 0 && row < qint64(rowBoxes.size()) ? &rowBoxes[size_t(row)] : nullptr;
    }

    bool cellHoldsBox(qint64 row, qint64 column) const
    {
        const auto *cells = cellsOfRow(row);
        if (!cells)
            return false;
        const auto at = std::lower_bound(cells->begin(), cells->end(), std::pair<qint64, qint64>(column, -1));
        return at != cells->end() && at->first == column;
    }
};

// ---- Life ----

VLNetworkLayout::VLNetworkLayout()
    : d(std::make_unique<Private>())
{
}

VLNetworkLayout::~VLNetworkLayout() = default;

void VLNetworkLayout::layoutProject(const VLPlanServices &project)
{
    QList<VLLink *> links;
    links.reserve(project.links().size());
    for (const auto &link : project.links())
        links.append(link.get());
    layoutFromProjectTask(project.projectTask(), links);
}

void VLNetworkLayout::layoutFromProjectTask(VLTask *projectTask, const QList<VLLink *> &links)
{
    clear();
    if (!projectTask)
        return;
    d->allLinks = links;
    d->boxOfTask.reserve(links.size() + 1);
    d->rootTask = projectTask;
    NetworkLayoutBox *projectBox = d->makeBox(projectTask);
    d->addBox(projectBox, d->insertRowAfter(nullptr), 0);
    d->processSummaryTask(projectTask, projectBox);
    d->placeUnreachedTasks(projectTask);
    d->freezeGrid();
    d->updateRects();
}

void VLNetworkLayout::clear()
{
    d->resetWalk();
    d->placed.clear();
    d->rowBoxes.clear();
    d->rowCellCounts.clear();
    d->boxTasks.clear();
    d->columnCount = 0;
    d->allLinks.clear();
    d->updateRects();
}

// ---- Scale and sizes ----

void VLNetworkLayout::setScaleFactor(double scaleFactor)
{
    if (!(scaleFactor > 0) || scaleFactor == d->scaleFactor)
        return;
    d->scaleFactor = scaleFactor;
    d->metrics = VLNetworkMetrics::forScale(scaleFactor, d->styleBoxSize);
    d->updateRects();
}

double VLNetworkLayout::scaleFactor() const
{
    return d->scaleFactor;
}

void VLNetworkLayout::setStyleBoxSize(QSizeF styleBoxSize)
{
    if (styleBoxSize.isEmpty() || styleBoxSize == d->styleBoxSize)
        return;
    d->styleBoxSize = styleBoxSize;
    d->metrics = VLNetworkMetrics::forScale(d->scaleFactor, styleBoxSize);
    d->updateRects();
}

QSizeF VLNetworkLayout::styleBoxSize() const
{
    return d->styleBoxSize;
}

const VLNetworkMetrics &VLNetworkLayout::metrics() const
{
    return d->metrics;
}

QSize VLNetworkLayout::boxSize() const
{
    return d->metrics.boxSize;
}

qint64 VLNetworkLayout::cellSpacing() const
{
    return d->metrics.cellSpacing;
}

qint64 VLNetworkLayout::summaryClosureSize() const
{
    return d->metrics.summaryClosureSize;
}

qint64 VLNetworkLayout::columnPitch() const
{
    return d->columnPitch();
}

qint64 VLNetworkLayout::rowPitch() const
{
    return d->rowPitch();
}

QSizeF VLNetworkLayout::frameSize() const
{
    return d->frameSize;
}

// ---- Grid ----

qint64 VLNetworkLayout::rowCount() const
{
    return qint64(d->rowBoxes.size());
}

qint64 VLNetworkLayout::columnCount() const
{
    return d->columnCount;
}

qint64 VLNetworkLayout::numberOfColumnsInRow(qint64 row) const
{
    return row >= 0 && row < rowCount() ? d->rowCellCounts[size_t(row)] : 0;
}

const QList<VLTask *> &VLNetworkLayout::boxes() const
{
    return d->boxTasks;
}

qint64 VLNetworkLayout::numberOfBoxes() const
{
    return d->boxTasks.size();
}

bool VLNetworkLayout::hasBox(const VLTask *task) const
{
    return d->placedIndex(task) >= 0;
}

VLNetworkCell VLNetworkLayout::cellOfTask(const VLTask *task) const
{
    const qint64 index = d->placedIndex(task);
    if (index < 0)
        return {};
    const auto &box = d->placed[size_t(index)];
    return { box.row, box.column };
}

VLTask *VLNetworkLayout::taskAt(qint64 row, qint64 column) const
{
    const auto *cells = d->cellsOfRow(row);
    if (!cells)
        return nullptr;
    const auto at = std::lower_bound(cells->begin(), cells->end(), std::pair<qint64, qint64>(column, -1));
    return at != cells->end() && at->first == column ? d->placed[size_t(at->second)].task : nullptr;
}

// ---- Keyboard navigation ----

qint64 VLNetworkLayout::firstValidColumnIndex(qint64 row) const
{
    const auto *cells = d->cellsOfRow(row);
    if (!cells)
        return 0;
    return cells->empty() ? numberOfColumnsInRow(row) : cells->front().first;
}

qint64 VLNetworkLayout::lastValidColumnIndex(qint64 row) const
{
    const qint64 count = numberOfColumnsInRow(row);
    if (count == 0)
        return -1;
    const auto *cells = d->cellsOfRow(row);
    return !cells->empty() && cells->back().first >= 1 ? cells->back().first : 0;
}

qint64 VLNetworkLayout::nextValidColumnIndexForIndex(qint64 row, qint64 x) const
{
    const qint64 first = firstValidColumnIndex(row);
    const qint64 last = lastValidColumnIndex(row);
    if (first > x)
        return first;
    if (last <= x)
        return last;
    if (first >= last)
        return x;
    const auto &cells = *d->cellsOfRow(row);
    const auto at = std::upper_bound(cells.begin(), cells.end(), std::pair<qint64, qint64>(x, qint64(1) << 62));
    return at != cells.end() ? at->first : last;
}

qint64 VLNetworkLayout::priorValidColumnIndexForIndex(qint64 row, qint64 x) const
{
    const qint64 first = firstValidColumnIndex(row);
    const qint64 last = lastValidColumnIndex(row);
    if (first >= x)
        return first;
    if (last < x)
        return last;
    if (last <= first)
        return x;
    const auto &cells = *d->cellsOfRow(row);
    const auto at = std::lower_bound(cells.begin(), cells.end(), std::pair<qint64, qint64>(x, -1));
    return at != cells.begin() ? std::prev(at)->first : first;
}

qint64 VLNetworkLayout::validColumnIndexForIndex(qint64 row, qint64 x) const
{
    const qint64 first = firstValidColumnIndex(row);
    const qint64 last = lastValidColumnIndex(row);
    if (first >= x)
        return first;
    if (last <= x)
        return last;
    if (d->cellHoldsBox(row, x))
        return x;
    if (const qint64 prior = priorValidColumnIndexForIndex(row, x); prior != x)
        return prior;
    if (const qint64 next = nextValidColumnIndexForIndex(row, x); next != x)
        return next;
    return first;
}

// ---- Geometry ----

QRectF VLNetworkLayout::boxRect(const VLTask *task) const
{
    const qint64 index = d->placedIndex(task);
    return index < 0 ? QRectF() : d->placed[size_t(index)].rect;
}

QRectF VLNetworkLayout::cellRect(qint64 row, qint64 column) const
{
    return d->cellRect(row, column);
}

VLTask *VLNetworkLayout::taskAtPoint(QPointF point) const
{
    const double spacing = double(d->metrics.cellSpacing);
    const qint64 row = qint64(std::floor((point.y() - spacing) / double(d->rowPitch())));
    const qint64 column = qint64(std::floor((point.x() - spacing) / double(d->columnPitch())));
    VLTask *task = taskAt(row, column);
    return task && d->cellRect(row, column).contains(point) ? task : nullptr;
}

QList<VLTask *> VLNetworkLayout::tasksInRect(const QRectF &rect) const
{
    QList<VLTask *> tasks;
    if (d->placed.empty() || !rect.isValid())
        return tasks;
    const double spacing = double(d->metrics.cellSpacing);
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((rect.top() - spacing) / double(d->rowPitch()))));
    const qint64 lastRow = std::min<qint64>(
        rowCount() - 1, qint64(std::floor((rect.bottom() - spacing) / double(d->rowPitch()))));
    const qint64 firstColumn = qint64(std::floor((rect.left() - spacing) / double(d->columnPitch())));
    const qint64 lastColumn = qint64(std::floor((rect.right() - spacing) / double(d->columnPitch())));
    std::vector<qint64> found;
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const auto &cells = d->rowBoxes[size_t(row)];
        auto at = std::lower_bound(cells.begin(), cells.end(), std::pair<qint64, qint64>(firstColumn, -1));
        for (; at != cells.end() && at->first <= lastColumn; ++at)
            if (d->placed[size_t(at->second)].rect.intersects(rect))
                found.push_back(at->second);
    }
    std::sort(found.begin(), found.end());
    tasks.reserve(qsizetype(found.size()));
    for (const qint64 index : found)
        tasks.append(d->placed[size_t(index)].task);
    return tasks;
}

// ---- Links ----

const QList<VLLink *> &VLNetworkLayout::links() const
{
    return d->links;
}

QRectF VLNetworkLayout::linkFrame(const VLLink *link) const
{
    return d->linkFrames.value(link);
}
