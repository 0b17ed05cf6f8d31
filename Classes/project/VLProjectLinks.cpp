#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

#include <algorithm>
#include <optional>

using VLLinkPtr = std::shared_ptr<VLLink>;

namespace
{

// The message type of a plain error in the scheduling-messages dialog.
constexpr int VLPlainErrorMessageType = 100;
// The message type of a start before the project start.
constexpr int VLStartPreProjectBeginMessageType = 0;


QVariantMap linksUserInfo(const QList<VLLinkPtr> &links)
{
    QVariantList list;
    for (const VLLinkPtr &link : links)
        list.append(VLCoding::toVariant(link));
    return { { VLLinksKey, list } };
}

// A summary that lost a predecessor link passes no start on to its children.
void clearSummaryConstraintDates(const VLTask *task)
{
    if (!task || !task->summary())
        return;
    for (const VLTaskPtr &child : task->childTasks())
        child->setSummaryConstraintDate(nullDate);
}

// Takes the task's predecessor links off their predecessors and out of the
// project's list; answers how many there were.
qsizetype takePredecessorLinks(VLTask *task, QList<VLLinkPtr> &projectLinks)
{
    const VLLinkList links = task->predecessorLinks();
    for (const VLLinkPtr &link : links) {
        if (VLTask *predecessor = link->predecessor())
            predecessor->removeSuccessorLink(link.get());
        projectLinks.removeAll(link);
    }
    task->removeAllPredecessorLinks();
    return links.size();
}

// Registers putting the removed links back, each at its place in the list.
void registerPuttingLinksBack(
    VLProject &project, const QList<VLLinkPtr> &removed, const QList<qint64> &positions, const char *actionKey)
{
    VLUndoManager *undoManager = project.documentUndoManager();
    if (!undoManager)
        return;
    VLProject *target = &project;
    undoManager->registerUndo(target, [target, removed, positions]() { target->_addLinksForUndo(removed, positions); });
    undoManager->setActionName(VLUndoActionName(actionKey));
}

QStringList preProjectStartOptions()
{
    return { VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLStartPreProjectBeginOption1")),
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLStartPreProjectBeginOption2")) };
}

} // namespace

// The steps of this file's commands.
struct VLProject::LinkSteps {
    // The state a linking chain keeps across sheets, and its steps.
    struct LinkRowsChain;
    // The state a link-list replacement keeps across sheets.
    struct LinkListChain;

    // The undo of link additions: removes the links as one batch and
    // registers putting them back at their places.
    static void _removeLinksForUndo(VLProject &p, const QList<VLLinkPtr> &links);
    static void _linkTasksAtRows(VLProject &p, const std::set<qint64> &rows, VLLinkType type);
    static void linkRowsChainStep(VLProject &p, const std::shared_ptr<LinkRowsChain> &chain, VLTask *predecessor,
        VLTask *successor, qint64 currentRow);
    static void linkRowsChainEnded(VLProject &p, const std::shared_ptr<LinkRowsChain> &chain);
    static void linkListChainStep(VLProject &p, const std::shared_ptr<LinkListChain> &chain);
    static void removeChosenLinks(VLProject &p, const std::set<qint64> &indexes, VLTask *task, bool predecessors);
    // Takes the task's successor links out of the model; whether it had any.
    static bool removeSuccessorLinksOf(VLProject &p, VLTask *task);
    // The task's successor links, without undo.
    static void removeLinksFromTask(VLProject &p, VLTask *task, bool calc);
};

// What a linking chain keeps until its last pair is handled, across sheets.
struct VLProject::LinkSteps::LinkRowsChain {
    VLLinkType type = VLLinkType::FinishToStart;
    std::set<qint64> rows;
    QList<VLLinkPtr> links;
    // The links are changed as a batch from the first pair to the end of the
    // chain, which ends the batch; a chain dropped half way ends it too.
    std::optional<VLUpdateScope> batch;
};

// What a replacement of a task's link list keeps until its last new link is
// handled, across sheets.
struct VLProject::LinkSteps::LinkListChain {
    LinkListChain(VLTask *task, const QList<VLLinkPtr> &links, std::function<void(bool)> completionHandler)
        : task(task)
        , links(links)
        , completionHandler(std::move(completionHandler))
    {
    }

    VLTask *task = nullptr;
    QList<VLLinkPtr> links;
    qsizetype index = 0;
    quint64 count = 0;
    // A batch of link changes until the end of the chain.
    std::optional<VLUpdateScope> batch;
    std::function<void(bool)> completionHandler;
};

// =====================================================================
// Adding and removing one link, and the undo workers
// =====================================================================

bool VLProject::addLink(const VLLinkPtr &link, VLChangeOptions options)
{
    if (!link)
        return false;
    m_links.append(link);
    if (VLTask *successor = link->successor())
        successor->addPredecessorLink(link);
    if (VLTask *predecessor = link->predecessor())
        predecessor->addSuccessorLink(link);
    m_modes.setNeedsRebuild(true);
    PlanSteps::recalcOutsideBatch(*this, m_modes.isMultipleLinks());
    VLUndoManager *undoManager = documentUndoManager();
    if (options.testFlag(VLChange::RegisterUndo) && undoManager) {
        undoManager->registerUndo(this, [this, link]() { LinkSteps::_removeLinksForUndo(*this, { link }); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionNewLink"));
    }
    if (options.testFlag(VLChange::Notify) && m_document)
        postDocumentNotification(VLLinksDidChangeNotification);
    return true;
}

bool VLProject::removeLink(VLLink *link, VLChangeOptions options)
{
    if (!link)
        return true;
    // The undo registration keeps the link alive once the list lets go of it.
    const VLLinkPtr held = link->weak_from_this().lock();
    const auto at = std::find_if(
        m_links.cbegin(), m_links.cend(), [link](const VLLinkPtr &element) { return element.get() == link; });
    const qint64 position = at == m_links.cend() ? -1 : qint64(at - m_links.cbegin());
    VLTask *predecessor = link->predecessor();
    VLTask *successor = link->successor();
    if (successor)
        successor->removePredecessorLink(link);
    if (predecessor)
        predecessor->removeSuccessorLink(link);
    m_links.removeIf([link](const VLLinkPtr &element) { return element.get() == link; });
    clearSummaryConstraintDates(successor);
    m_modes.setNeedsRebuild(true);
    PlanSteps::recalcOutsideBatch(*this, m_modes.isMultipleLinks());
    VLUndoManager *undoManager = documentUndoManager();
    if (options.testFlag(VLChange::RegisterUndo) && undoManager && held) {
        undoManager->registerUndo(this, [this, held, position]() { _addLinksForUndo({ held }, { position }); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionRemoveLink"));
    }
    if (options.testFlag(VLChange::Notify) && m_document)
        postDocumentNotification(VLLinksDidChangeNotification);
    return true;
}

bool VLProject::removeLinkAtIndex(qint64 index)
{
    return removeLink(m_linkCollection.linkAtIndex(index), VLChange::None);
}

VLLinkPtr VLProject::createLinkWithPredecessor(VLTask *predecessor, VLTask *successor)
{
    VLLinkPtr link = VLLink::linkWithProject(this, predecessor, successor, VLLinkType::FinishToStart);
    link->setLag(0);
    addLink(link, VLChange::None);
    return link;
}

void VLProject::_addLinksForUndo(const QList<VLLinkPtr> &links, const QList<qint64> &positions)
{
    VLUpdateScope batch(this, VLUpdateMode::MultipleLinks);
    for (const VLLinkPtr &link : links)
        addLink(link, VLChange::None);
    // In ascending order of the former positions every link lands exactly
    // where it was before the removal.
    QList<std::pair<qint64, VLLinkPtr>> placed;
    for (qsizetype i = 0; i < links.size() && i < positions.size(); ++i)
        placed.append({ positions.at(i), links.at(i) });
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, link] : std::as_const(placed)) {
        if (position < 0 || !m_links.removeOne(link))
            continue;
        m_links.insert(std::min<qint64>(position, m_links.size()), link);
    }
    recalcProjectWithRootTask(nullptr, false);
    if (VLUndoManager *undoManager = documentUndoManager())
        undoManager->registerUndo(this, [this, links]() { LinkSteps::_removeLinksForUndo(*this, links); });
    postDocumentNotification(VLLinksDidChangeNotification, linksUserInfo(links));
}

void VLProject::LinkSteps::_removeLinksForUndo(VLProject &p, const QList<VLLinkPtr> &links)
{
    VLUpdateScope batch(&p, VLUpdateMode::MultipleLinks);
    QList<qint64> positions;
    for (const VLLinkPtr &link : links)
        positions.append(p.m_links.indexOf(link));
    for (const VLLinkPtr &link : links)
        p.removeLink(link.get(), VLChange::None);
    p.recalcProjectWithRootTask(nullptr, false);
    if (VLUndoManager *undoManager = p.documentUndoManager())
        undoManager->registerUndo(&p, [&p, links, positions]() { p._addLinksForUndo(links, positions); });
    p.postDocumentNotification(VLLinksDidChangeNotification, linksUserInfo(links));
}

// =====================================================================
// Validation
// =====================================================================

bool VLProject::canCreateLinkFromTask(
    VLTask *predecessor, VLTask *successor, VLLinkType type, QString *error, const VLLink *oldLink)
{
    return canCreateLinkFromTask(predecessor, successor, type, error, true, oldLink);
}

bool VLProject::canCreateLinkFromTask(
    VLTask *predecessor, VLTask *successor, VLLinkType type, QString *error, bool checkExisting, const VLLink *oldLink)
{
    const auto refuse = [error](const char *key) {
        if (error)
            *error = VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key), QString(""));
        return false;
    };
    try {
        for (const VLTaskPtr &task : std::as_const(m_tasks))
            task->resetVisited();

        if (!predecessor)
            return refuse("VLLinkNoPredecessor");
        if (!successor)
            return refuse("VLLinkNoSuccessor");
        const VLTask *summaryTask = projectTask();
        if (predecessor->taskId() == 0 || predecessor == summaryTask || successor->taskId() == 0
            || successor == summaryTask)
            return refuse("VLLinkProjectTaskNotValid");
        if (predecessor == successor)
            return refuse("VLLinkPredecessorEqualsSuccessor");
        if (predecessor->isSuccessorOfTask(successor))
            return refuse("VLLinkCircularReference");
        if (predecessor->summaryIsSuccessorOfSummary(successor->summaryTask()))
            return refuse("VLLinkCircularReference");
        if (successor->summary() && predecessor->anyPredecessorIsDirectChildOfSummary(successor))
            return refuse("VLLinkCircularReference");
        if (predecessor->summary() && successor->summary()) {
            for (const VLTaskPtr &child : predecessor->childTasks()) {
                if (child->anyPredecessorIsDirectChildOfSummary(successor))
                    return refuse("VLLinkCircularReference");
            }
        }
        // One walk: the first offending link decides which of the two is told.
        for (const VLLinkPtr &link : std::as_const(m_links)) {
            if (link.get() == oldLink)
                continue;
            if (checkExisting && link->predecessor() == predecessor && link->successor() == successor)
                return refuse("VLLinkAlreadyExists");
            if (link->predecessor() == successor && link->successor() == predecessor)
                return refuse("VLLinkTaskIsPredecessorAndSuccessor");
        }
        if (predecessor->summary() && successor->summaryTask() == predecessor)
            return refuse("VLLinkSummaryToChildNotValid");
        // Any deeper subtask as well: the summary rolls its subtree up, so
        // the link would make a cycle through the summary. Asked of the tree,
        // not of the outline numbers, which empty rows lack and where 2.1 is
        // a prefix of the unrelated 2.10.
        if (predecessor->summary() && successor->isChildOfSummary(predecessor))
            return refuse("VLLinkSummaryToChildNotValid");
        if ((type == VLLinkType::FinishToFinish || type == VLLinkType::StartToFinish) && successor->summary())
            return refuse("VLLinkSummaryTypeNotValid");
    } catch (...) {
        return false;
    }
    return true;
}

// =====================================================================
// Linking and unlinking rows
// =====================================================================

namespace
{

// The scheduling-messages question about a link whose successor would start
// before the project; answers through keep(bool).
void askAboutPreProjectStart(
    VLProject *project, VLTask *successor, VLDateTime earlyStart, std::function<void(bool)> keep)
{
    VLUserInteraction *user = VLUserInteraction::current();
    user->beep();
    QString dateText;
    if (VLICUDateFormat *formatter = project->formatters().sharedLongDateFormatter())
        dateText = formatter->format(dateFromVLDateTime(earlyStart));
    const QString message
        = VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLStartPreProjectBeginMessage"), QString(""))
              .arg(QString::number(quint64(successor->taskId())), dateText);
    if (!project->options().showShedulingMessages()) {
        project->setLastWarningMessage(message);
        keep(false);
        return;
    }
    user->askSchedulingQuestion(VLStartPreProjectBeginMessageType, message, preProjectStartOptions(),
        [keep](bool ok, int selectedOption, bool) { keep(ok && selectedOption == 1); });
}

} // namespace

void VLProject::LinkSteps::_linkTasksAtRows(VLProject &p, const std::set<qint64> &rows, VLLinkType type)
{
    if (rows.size() < 2)
        return;
    auto it = rows.cbegin();
    while (it != rows.cend() && p.outline().taskAtRow(*it) && p.outline().taskAtRow(*it)->isNull())
        ++it;
    if (it == rows.cend() || !p.outline().taskAtRow(*it))
        return;
    VLTask *predecessor = p.outline().taskAtRow(*it);
    ++it;
    VLTask *successor = it != rows.cend() ? p.outline().taskAtRow(*it) : nullptr;
    if (!successor || successor->isNull())
        return;
    auto chain = std::make_shared<LinkSteps::LinkRowsChain>();
    chain->batch.emplace(&p, VLUpdateMode::MultipleLinks);
    chain->type = type;
    chain->rows = rows;
    linkRowsChainStep(p, chain, predecessor, successor, *it);
}

void VLProject::linkTasksAtRows(const std::set<qint64> &rows)
{
    LinkSteps::_linkTasksAtRows(*this, rows, VLLinkType::FinishToStart);
}

void VLProject::linkFSTasksAtRows(const std::set<qint64> &rows)
{
    LinkSteps::_linkTasksAtRows(*this, rows, VLLinkType::FinishToStart);
}

void VLProject::linkFFTasksAtRows(const std::set<qint64> &rows)
{
    LinkSteps::_linkTasksAtRows(*this, rows, VLLinkType::FinishToFinish);
}

void VLProject::linkSFTasksAtRows(const std::set<qint64> &rows)
{
    LinkSteps::_linkTasksAtRows(*this, rows, VLLinkType::StartToFinish);
}

void VLProject::linkSSTasksAtRows(const std::set<qint64> &rows)
{
    LinkSteps::_linkTasksAtRows(*this, rows, VLLinkType::StartToStart);
}

void VLProject::linkTasksAtRows(const std::set<qint64> &rows, VLLinkType linkType)
{
    LinkSteps::_linkTasksAtRows(*this, rows, linkType);
}

void VLProject::linkTask(VLTask *predecessor, VLTask *successor, VLLinkType linkType)
{
    auto chain = std::make_shared<LinkSteps::LinkRowsChain>();
    chain->batch.emplace(this, VLUpdateMode::MultipleLinks);
    chain->type = linkType;
    LinkSteps::linkRowsChainStep(*this, chain, predecessor, successor, 0);
}

void VLProject::LinkSteps::linkRowsChainStep(VLProject &p, const std::shared_ptr<LinkRowsChain> &chain,
    VLTask *predecessor, VLTask *successor, qint64 currentRow)
{
    // Goes on with the next selected row holding a task, or ends the chain.
    const auto next = [&p, chain, successor, currentRow](const VLLinkPtr &kept) {
        if (kept)
            chain->links.append(kept);
        const auto it = chain->rows.upper_bound(currentRow);
        VLTask *following = it != chain->rows.cend() ? p.outline().taskAtRow(*it) : nullptr;
        if (following && !following->isNull())
            linkRowsChainStep(p, chain, successor, following, *it);
        else
            linkRowsChainEnded(p, chain);
    };

    QString error("");
    if (!p.canCreateLinkFromTask(predecessor, successor, chain->type, &error, true)) {
        VLUserInteraction *user = VLUserInteraction::current();
        user->beep();
        const QString title
            = VLLocalizedString(VLErrorStringTable, QStringLiteral("VLLinkCreateErrorTitle"), QString(""))
                  .arg(QString::number(predecessor ? quint64(predecessor->taskId()) : 0),
                      QString::number(successor ? quint64(successor->taskId()) : 0));
        user->askSchedulingQuestion(
            VLPlainErrorMessageType, title + QStringLiteral("\n") + error, {}, [next](bool, int, bool) { next({}); });
        return;
    }
    VLLinkPtr link = VLLink::linkWithProject(&p, predecessor, successor, chain->type);
    link->setLag(0);
    p.addLink(link, VLChange::None);
    const VLDateTime earlyStart = successor->calculateEarlyestStart();
    if (earlyStart >= p.m_startDate) {
        next(link);
        return;
    }
    askAboutPreProjectStart(&p, successor, earlyStart, [&p, link, next](bool keep) {
        if (!keep)
            p.removeLink(link.get(), VLChange::None);
        next(keep ? link : VLLinkPtr());
    });
}

void VLProject::LinkSteps::linkRowsChainEnded(VLProject &p, const std::shared_ptr<LinkRowsChain> &chain)
{
    chain->batch.reset();
    if (chain->links.isEmpty())
        return;
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, false);
    if (VLUndoManager *undoManager = p.documentUndoManager()) {
        const QList<VLLinkPtr> links = chain->links;
        undoManager->registerUndo(&p, [&p, links]() { _removeLinksForUndo(p, links); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionTaskLink"));
    }
    p.postDocumentNotification(VLLinksDidChangeNotification, linksUserInfo(chain->links));
}

void VLProject::unlinkTasksAtRows(const std::set<qint64> &rows)
{
    VLUpdateScope batch(this, VLUpdateMode::MultipleLinks);
    if (rows.empty()) {
        return;
    }
    QList<VLLinkPtr> removed;
    QList<qint64> positions;
    for (const qint64 row : rows) {
        VLTask *task = m_outline.taskAtRow(row);
        if (!task)
            continue;
        for (const VLLinkPtr &link : task->successorLinks()) {
            removed.append(link);
            positions.append(m_links.indexOf(link));
        }
    }
    // Nothing to unlink: the plan stays exactly as it is (no summary lets go
    // of its children's dates without the pass that would give them back).
    if (removed.isEmpty()) {
        return;
    }
    for (const qint64 row : rows) {
        VLTask *task = m_outline.taskAtRow(row);
        // A summary without links to take away still lets go of its
        // children's dates.
        if (task && !LinkSteps::removeSuccessorLinksOf(*this, task))
            clearSummaryConstraintDates(task);
    }
    batch.restore();
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    recalcProjectWithRootTask(nullptr, false);
    registerPuttingLinksBack(*this, removed, positions, "VLUndoActionTaskUnlink");
    postDocumentNotification(VLLinksDidChangeNotification, linksUserInfo(removed));
}

// =====================================================================
// Replacing, removing and changing a task's links
// =====================================================================

void VLProject::updatePredecessorLinksOfTask(
    VLTask *task, const QList<VLLinkPtr> &links, std::function<void(bool)> completionHandler)
{
    auto chain = std::make_shared<LinkSteps::LinkListChain>(task, links, std::move(completionHandler));
    chain->batch.emplace(this, VLUpdateMode::MultipleLinks);
    if (task)
        chain->count += takePredecessorLinks(task, m_links);
    LinkSteps::linkListChainStep(*this, chain);
}

void VLProject::updateSuccessorLinksOfTask(
    VLTask *task, const QList<VLLinkPtr> &links, std::function<void(bool)> completionHandler)
{
    auto chain = std::make_shared<LinkSteps::LinkListChain>(task, links, std::move(completionHandler));
    chain->batch.emplace(this, VLUpdateMode::MultipleLinks);
    if (task) {
        chain->count += task->successorLinks().size();
        // A summary without links to take away still lets go of its
        // children's dates.
        if (!LinkSteps::removeSuccessorLinksOf(*this, task))
            clearSummaryConstraintDates(task);
    }
    LinkSteps::linkListChainStep(*this, chain);
}

void VLProject::LinkSteps::linkListChainStep(VLProject &p, const std::shared_ptr<LinkListChain> &chain)
{
    while (chain->index < chain->links.size()) {
        const VLLinkPtr link = chain->links.at(chain->index++);
        ++chain->count;
        p.addLink(link, VLChange::None);
        VLTask *successor = link->successor();
        const VLDateTime earlyStart = successor ? successor->calculateEarlyestStart() : p.m_startDate;
        if (earlyStart >= p.m_startDate)
            continue;
        // 0 asking, 1 answered at once, 2 the answer is awaited (a sheet):
        // then the answer goes on with the chain itself.
        auto phase = std::make_shared<int>(0);
        askAboutPreProjectStart(&p, successor, earlyStart, [&p, chain, link, phase](bool keep) {
            if (!keep) {
                p.removeLink(link.get(), VLChange::None);
                --chain->count;
            }
            if (*phase == 2)
                linkListChainStep(p, chain);
            else
                *phase = 1;
        });
        if (*phase == 0) {
            *phase = 2;
            return;
        }
    }

    chain->batch.reset();
    const bool changed = chain->count != 0;
    if (changed) {
        VLTask *task = chain->task;
        if (task && task->summary() && task->predecessorLinks().isEmpty())
            clearSummaryConstraintDates(task);
        p.m_modes.setNeedsRebuild(true);
        p.m_modes.setNeedsRecalc(true);
    }
    if (chain->completionHandler)
        chain->completionHandler(changed);
}

void VLProject::removePredecessorLinks(const std::set<qint64> &indexes, VLTask *task)
{
    LinkSteps::removeChosenLinks(*this, indexes, task, true);
}

void VLProject::removeSuccessorLinks(const std::set<qint64> &indexes, VLTask *task)
{
    LinkSteps::removeChosenLinks(*this, indexes, task, false);
}

void VLProject::LinkSteps::removeChosenLinks(
    VLProject &p, const std::set<qint64> &indexes, VLTask *task, bool predecessors)
{
    if (!task || indexes.empty())
        return;
    const VLLinkList &list = predecessors ? task->predecessorLinks() : task->successorLinks();
    QList<VLLinkPtr> removed;
    // From the highest position down, so that the positions still to be
    // removed keep their meaning.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        if (*it >= 0 && *it < list.size())
            removed.append(list.at(*it));
    }
    if (removed.isEmpty())
        return;
    QList<qint64> positions;
    for (const VLLinkPtr &link : std::as_const(removed))
        positions.append(p.m_links.indexOf(link));
    VLUpdateScope batch(&p, VLUpdateMode::MultipleLinks);
    for (const VLLinkPtr &link : std::as_const(removed))
        p.removeLink(link.get(), VLChange::None);
    batch.restore();
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, false);
    registerPuttingLinksBack(p, removed, positions, "VLUndoActionRemoveLink");
    p.postDocumentNotification(VLLinksDidChangeNotification);
}

void VLProject::removeAllLinksFromTask(VLTask *task, bool calc)
{
    if (!task)
        return;
    const bool hadPredecessors = takePredecessorLinks(task, m_links) > 0;
    const bool hadSuccessors = LinkSteps::removeSuccessorLinksOf(*this, task);
    if (!hadPredecessors && !hadSuccessors)
        return;
    m_modes.setNeedsRebuild(true);
    m_modes.setNeedsRecalc(true);
    if (calc)
        recalcProjectWithRootTask(nullptr, false);
}

bool VLProject::LinkSteps::removeSuccessorLinksOf(VLProject &p, VLTask *task)
{
    const VLLinkList successorLinks = task->successorLinks();
    for (const VLLinkPtr &link : successorLinks) {
        VLTask *successor = link->successor();
        if (successor)
            successor->removePredecessorLink(link.get());
        p.m_links.removeAll(link);
        clearSummaryConstraintDates(successor);
    }
    if (successorLinks.isEmpty())
        return false;
    task->removeAllSuccessorLinks();
    clearSummaryConstraintDates(task);
    return true;
}

void VLProject::LinkSteps::removeLinksFromTask(VLProject &p, VLTask *task, bool calc)
{
    if (!task || !removeSuccessorLinksOf(p, task))
        return;
    p.m_modes.setNeedsRebuild(true);
    p.m_modes.setNeedsRecalc(true);
    if (calc)
        p.recalcProjectWithRootTask(nullptr, false);
}

void VLProject::removeLinksFromTasksAtRows(const std::set<qint64> &rows)
{
    VLUpdateScope batch(this, VLUpdateMode::MultipleLinks);
    bool treated = false;
    for (const qint64 row : rows) {
        VLTask *task = m_outline.taskAtRow(row);
        if (!task || (task->predecessorLinks().isEmpty() && task->successorLinks().isEmpty()))
            continue;
        LinkSteps::removeLinksFromTask(*this, task, false);
        treated = true;
    }
    batch.restore();
    if (treated)
        recalcProjectWithRootTask(nullptr, false);
}

void VLProject::linkDidChange(VLLink *, bool needsRecalc)
{
    // A type or lag change keeps the scheduling order.
    if (needsRecalc)
        PlanSteps::recalcOutsideBatch(*this, m_modes.isMultipleLinks());
}
