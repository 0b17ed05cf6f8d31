// The network diagram's mini toolbar, context menu and commands: nearly
// every command hands the selected rows to one of the plan's undoable row
// commands; copy and paste of tasks; finding box texts; drops of resources
// and styles onto boxes.
#include "VLNetworkView.h"

#include "VLBoxStyle.h"
#include "VLContentViewHost.h"
#include "VLCopiedEntries.h"
#include "VLDocument.h"
#include "VLLink.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLNetworkLayout.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"
#include "VLTextFinderBarViewController.h"
#include "VLSearchField.h"
#include "VLSegmentedControl.h"
#include "VLUpdateScope.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <iterator>

namespace
{

using VLEntryTables::MenuItem;

const MenuItem networkViewAddItems[] = {
    { "AddTask", "Add Task", "createNewTask", 0, false },
    { "AddTaskBelow", "Add Task Below", "createNewTask", 1, false },
    { "AddMilestone", "Add Milestone", "createNewMilestone", 0, false },
    { "AddMilestoneBelow", "Add Milestone Below", "createNewMilestone", 1, false },
    { "AddRecurringTask", "Add Recurring Task…", "createNewRecurringTask", 0, false },
    { "AddRecurringTaskBelow", "Add Recurring Task Below…", "createNewRecurringTask", 1, false },
};

const MenuItem networkViewContextItems[] = {
    { "Copy", "Copy", "copy", 0, false },
    { "Paste", "Paste", "paste", 0, false },
    { nullptr, nullptr, nullptr },
    { "Edit", "Edit…", "editItem", 0, false },
    { "EditNotes", "Edit Notes…", "editNotes", 0, false },
    { "ClearNotes", "Clear Notes", "clearNotes", 0, false },
    { "Clear", "Clear", "taskClear", 0, false },
    { "Delete", "Delete", "deleteItem", 0, false },
    { nullptr, nullptr, nullptr },
    { "OutdentTask", "Outdent", "tasksOutdent", 0, false },
    { "IndentTask", "Indent", "tasksIndent", 0, false },
    { "MoveTaskForward", "Move Forward", nullptr, 0, false, VLEntryTables::taskMoveForwardItems,
        std::size(VLEntryTables::taskMoveForwardItems) },
    { "MoveTaskBack", "Move Back", nullptr, 0, false, VLEntryTables::taskMoveBackItems, std::size(VLEntryTables::taskMoveBackItems) },
    { "LinkTasks", "Link", nullptr, 0, false, VLEntryTables::taskLinkItems, std::size(VLEntryTables::taskLinkItems) },
    { "UnlinkTasks", "Unlink", "tasksUnlink", 0, false },
    { "GotoTask", "Scroll to Task", "taskGotoTask", 0, false },
    { "AssignResources", "Assign Resources…", "taskAssignResources", 0, false },
    { "RemoveResources", "Remove Resources", "taskRemoveResources", 0, false },
    { nullptr, nullptr, nullptr },
    { "ClearBoxFormat", "Clear Box Format", "clearBoxFormat", 0, false },
    { "ClearFormats", "Clear Formats", "clearFormats", 0, false },
    { nullptr, nullptr, nullptr },
    { "AssignAttachment", "Attach File…", "taskAssignAttachment", 0, false },
    { "DeleteAttachment", "Remove Attachment", "taskRemoveAttachment", 0, false },
    { "OpenAttachment", "Open Attachment", "taskOpenAttachment", 0, false },
    { "SaveAttachment", "Save Attachment…", "taskSaveAttachment", 0, false },
    { nullptr, nullptr, nullptr },
    { "AssignImage", "Assign Image…", "entryAssignImage", 0, false },
    { "RemoveImage", "Remove Image", "entryRemoveImage", 0, false },
    { "SaveImage", "Save Image…", "entrySaveImage", 0, false },
};

// The commands whose dialog belongs to the window: the diagram checks the
// selection, the window opens the dialog.
const char *const networkViewSheetCommands[] = { "createNewRecurringTask", "editItem", "editNotes",
    "tasksMoveForwardCustom", "tasksMoveBackCustom", "taskAssignResources", "taskReplaceResource" };

bool networkViewIsSheetCommand(const QString &action)
{
    return std::any_of(std::begin(networkViewSheetCommands), std::end(networkViewSheetCommands),
        [&action](const char *name) { return action == QLatin1String(name); });
}

const QMimeData *networkViewClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

// ---- Toolbar and menus ----

void VLNetworkView::buildMenus()
{
    const VLEntryTables::PerformAction perform = [this](const QString &action, int tag) { performAction(action, tag); };
    const VLEntryTables::ValidateAction validate = [this](const QString &action, int) { return validateAction(action); };
    m_addMenu = new QMenu(this);
    VLEntryTables::fillMenu(m_addMenu, networkViewAddItems, std::size(networkViewAddItems), perform, validate);
    m_linkMenu = new QMenu(this);
    VLEntryTables::fillMenu(m_linkMenu, VLEntryTables::taskLinkItems, std::size(VLEntryTables::taskLinkItems), perform, validate);
    m_contextMenu = new QMenu(this);
    VLEntryTables::fillMenu(m_contextMenu, networkViewContextItems, std::size(networkViewContextItems), perform, validate);
}

void VLNetworkView::buildToolbar()
{
    auto *toolbar = new VLMiniToolbarView(QRect(0, 0, std::max(width(), 200), VLMiniToolbarView::barHeight()));
    m_toolbarView = toolbar;
    using Glyph = VLEntryTableGlyph;
    const auto button = [this, toolbar](Glyph glyph, const char *key, const char *fallback, const char *action,
                            QMenu *menu, int tag = 0) {
        VLMiniToolbarButton *item
            = toolbar->addButtonWithImage(VLEntryTableGlyphIcon(glyph), VLEntryTables::text(key, fallback), menu);
        if (action) {
            const QString name = QString::fromLatin1(action);
            item->setProperty(selectorProperty, name);
            item->setProperty("vlTag", tag);
            QObject::connect(item, &QAbstractButton::clicked, this, [this, name, tag] { performAction(name, tag); });
        }
        return item;
    };
    button(Glyph::New, "VLNewItem", "New", nullptr, m_addMenu);
    toolbar->addSeparator();
    button(Glyph::Indent, "VLTasksIndent", "Indent", "tasksIndent", nullptr);
    button(Glyph::Outdent, "VLTasksOutdent", "Outdent", "tasksOutdent", nullptr);
    toolbar->addSeparator();
    button(Glyph::Link, "VLTasksLink", "Link", nullptr, m_linkMenu);
    button(Glyph::Unlink, "VLTasksUnlink", "Unlink", "tasksUnlink", nullptr);
    toolbar->addSeparator();
    button(Glyph::AssignResource, "VLTaskAssignResources", "Assign Resources", "taskAssignResources", nullptr);
    button(Glyph::RemoveResource, "VLTaskRemoveResources", "Remove Resources", "taskRemoveResources", nullptr);
    button(Glyph::ReplaceResource, "VLTaskReplaceResource", "Replace Resource", "taskReplaceResource", nullptr);
    toolbar->addSeparator();
    button(Glyph::GoTo, "VLTaskGoTo", "Scroll to Task", "taskGotoTask", nullptr);
    button(Glyph::Search, "VLFindText", "Find", "performFindPanelAction", nullptr, 1);
    toolbar->addSeparator();
    button(Glyph::Gear, "VLEntryActions", "Actions", nullptr, m_contextMenu);
}

QMenu *VLNetworkView::menuForPoint(const QPointF &point)
{
    VLTask *task = boxAtPoint(point);
    if (!task)
        return nullptr;
    if (!m_selectedBoxes.count(task->taskId()))
        selectBox(task, false);
    return m_contextMenu;
}

void VLNetworkView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = menuForPoint(mapToCanvas(QPointF(event->pos())));
    if (!menu) {
        event->ignore();
        return;
    }
    event->accept();
    menu->popup(event->globalPos());
}

// ---- Enabling ----

VLTask *VLNetworkView::firstSelectedTask() const
{
    return m_selectedRows.empty() ? nullptr : static_cast<VLTask *>(entryAtIndex(*m_selectedRows.begin()));
}

bool VLNetworkView::validateSelector(const char *selector, QObject *) const
{
    QString action = QString::fromLatin1(selector);
    if (action.endsWith(QLatin1Char(':')))
        action.chop(1);
    return validateAction(action);
}

bool VLNetworkView::canPaste() const
{
    const QMimeData *data = networkViewClipboard();
    if (!data || !data->hasFormat(VLTaskPBoardType) || !project())
        return false;
    return !(m_startIndex == 0 && !m_selectedRows.empty() && *m_selectedRows.begin() == 0);
}

bool VLNetworkView::validateAction(const QString &action) const
{
    VLProject *plan = project();
    if (!plan || QApplication::activeModalWidget())
        return false;
    if (networkViewIsSheetCommand(action) && !m_hooks.runSheet && action != QLatin1String("editItem"))
        return false;
    const qint64 count = qint64(m_selectedRows.size());
    VLTask *first = firstSelectedTask();
    const auto oneOrMany = [count](bool test) { return count > 1 || (count == 1 && test); };
    const auto realTask = [](const VLTask *task) { return task && !task->isNull(); };
    const bool firstRowRule = oneOrMany(first && first != plan->projectTask());
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    const auto linkable = [&](VLLinkType type) {
        if (count < 2)
            return false;
        auto *second = static_cast<VLTask *>(entryAtIndex(*std::next(m_selectedRows.begin())));
        QString error;
        return first && second && plan->canCreateLinkFromTask(first, second, type, &error, true);
    };
    const auto anySelected = [&](const std::function<bool(const VLTask &)> &test) {
        return std::any_of(m_selectedRows.begin(), m_selectedRows.end(), [&](qint64 row) {
            const auto *task = static_cast<const VLTask *>(entryAtIndex(row));
            return task && test(*task);
        });
    };

    if (action == QLatin1String("cut"))
        return false;
    if (action == QLatin1String("copy") || action == QLatin1String("deleteItem") || action == QLatin1String("editItem"))
        return firstRowRule;
    if (action == QLatin1String("paste"))
        return canPaste();
    if (action == QLatin1String("createItem") || action == QLatin1String("createNewTask")
        || action == QLatin1String("createNewMilestone") || action == QLatin1String("createNewRecurringTask")
        || action == QLatin1String("expandAllChilds") || action == QLatin1String("colapseAllChilds")
        || action == QLatin1String("performFindPanelAction"))
        return true;
    if (action == QLatin1String("taskGotoTask") || action == QLatin1String("taskRemoveResources")
        || action == QLatin1String("clearFormats"))
        return count > 0;
    if (action == QLatin1String("tasksOutdent"))
        return anySelected([](const VLTask &task) { return task.outlineLevel() > 1; });
    if (action == QLatin1String("tasksIndent"))
        return oneOrMany(first && first->summaryTask() && first->taskId() > first->summaryTask()->taskId() + 1);
    if (action == QLatin1String("tasksLink") || action == QLatin1String("tasksFSLink"))
        return linkable(VLLinkType::FinishToStart);
    if (action == QLatin1String("tasksFFLink"))
        return linkable(VLLinkType::FinishToFinish);
    if (action == QLatin1String("tasksSFLink"))
        return linkable(VLLinkType::StartToFinish);
    if (action == QLatin1String("tasksSSLink"))
        return linkable(VLLinkType::StartToStart);
    if (action == QLatin1String("tasksUnlink")) {
        // A link between two of the selected tasks.
        std::set<const VLTask *> selected;
        for (const qint64 row : m_selectedRows)
            selected.insert(static_cast<const VLTask *>(entryAtIndex(row)));
        return anySelected([&selected](const VLTask &task) {
            return std::any_of(task.successorLinks().begin(), task.successorLinks().end(),
                [&selected](const auto &link) { return link && selected.count(link->successor()); });
        });
    }
    if (action == QLatin1String("expandChilds"))
        return oneOrMany(realTask(first) && first->summary() && !first->isExpanded());
    if (action == QLatin1String("colapseChilds"))
        return oneOrMany(realTask(first) && first->summary() && first->isExpanded());
    if (action == QLatin1String("taskClear"))
        return oneOrMany(realTask(first) && first != plan->projectTask());
    if (action == QLatin1String("taskAssignResources"))
        return count == 1 && realTask(first);
    if (action == QLatin1String("taskReplaceResource"))
        return count == 1 && first && !first->assignments().isEmpty();
    if (action == QLatin1String("taskAssignAttachment") || action == QLatin1String("entryAssignImage")
        || action == QLatin1String("editNotes"))
        return count == 1;
    if (action == QLatin1String("taskRemoveAttachment") || action == QLatin1String("taskOpenAttachment")
        || action == QLatin1String("taskSaveAttachment"))
        return oneOrMany(first && first->linkData());
    if (action == QLatin1String("entryRemoveImage"))
        return oneOrMany(first && !first->image().isNull());
    if (action == QLatin1String("entrySaveImage"))
        return count == 0 || (first && !first->image().isNull());
    if (action.startsWith(QLatin1String("tasksMoveForward")) || action.startsWith(QLatin1String("tasksMoveBack")))
        return oneOrMany(realTask(first));
    if (action == QLatin1String("selectPriorEntry"))
        return canGoToPreviousItem();
    if (action == QLatin1String("selectNextEntry"))
        return canGoToNextItem();
    if (action == QLatin1String("clearNotes"))
        return oneOrMany(first && !first->notes().isEmpty());
    if (action == QLatin1String("clearBoxFormat"))
        return oneOrMany(first && first->boxStyleForView(viewName) != nullptr);
    return true;
}

// ---- Commands ----

qint64 VLNetworkView::insertRow(bool below) const
{
    if (m_selectedRows.empty())
        return numberOfEntries();
    return *m_selectedRows.rbegin() + (below ? 1 : 0);
}

void VLNetworkView::createTask(const QString &action, int tag)
{
    VLProject *plan = project();
    const qint64 row = insertRow(tag == 1);
    if (!plan)
        return;
    if (action == QLatin1String("createNewRecurringTask")) {
        if (m_hooks.runSheet)
            m_hooks.runSheet(action, int(row));
        return;
    }
    const bool created
        = action == QLatin1String("createNewMilestone") ? plan->createMilestoneAtRow(row) : plan->createTaskAtRow(row);
    if (!created)
        return;
    // The plan's notification has laid the diagram out again.
    if (VLEntry *entry = entryAtIndex(row))
        selectEntry(entry);
    if (m_hooks.showInspector)
        m_hooks.showInspector(QStringLiteral("VLTask"));
}

bool VLNetworkView::performAction(const QString &action, int tag)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    if (action == QLatin1String("cut") || action == QLatin1String("tasksMoveForward")
        || action == QLatin1String("tasksMoveBack") || action == QLatin1String("showOptionsMenu"))
        return true;
    if (action == QLatin1String("copy")) {
        if (validateAction(action))
            copy();
        return true;
    }
    if (action == QLatin1String("paste")) {
        if (validateAction(action))
            paste();
        return true;
    }
    if (action == QLatin1String("createNewTask") || action == QLatin1String("createItem")
        || action == QLatin1String("createNewMilestone") || action == QLatin1String("createNewRecurringTask")) {
        if (validateAction(action))
            createTask(action, tag);
        return true;
    }
    if (action == QLatin1String("performFindPanelAction") || action == QLatin1String("performTextFinderAction")) {
        showFindBar();
        return true;
    }
    if (action == QLatin1String("selectPriorEntry") || action == QLatin1String("selectNextEntry")) {
        if (action == QLatin1String("selectPriorEntry"))
            goToPreviousItem();
        else
            goToNextItem();
        return true;
    }
    if (networkViewIsSheetCommand(action)) {
        if (!validateAction(action))
            return true;
        if (action == QLatin1String("editItem") && m_hooks.showInspector)
            m_hooks.showInspector(QStringLiteral("VLTask"));
        else if (m_hooks.runSheet)
            m_hooks.runSheet(action, action == QLatin1String("tasksMoveBackCustom") ? 1 : 0);
        return true;
    }

    const std::set<qint64> rows = m_selectedRows;
    VLPresentation &presentation = VLPresentation::of(*plan);
    const qint64 day = plan->options().minutesPerDay();
    const qint64 week = plan->options().minutesPerWeek();
    struct RowCommand {
        const char *action;
        std::function<void()> run;
    };
    const RowCommand commands[] = {
        { "deleteItem", [&] { plan->removeTasksAtRows(rows); } },
        { "clearNotes", [&] { presentation.clearNotesOfTasksAtRows(rows); } },
        { "taskClear", [&] { plan->clearTasksAtRows(rows); } },
        { "tasksOutdent", [&] { plan->outdentTasksAtRows(rows); } },
        { "tasksIndent", [&] { plan->indentTasksAtRows(rows); } },
        { "tasksMoveForwardOneDay", [&] { plan->moveTasksAtRowsByMinutes(rows, day); } },
        { "tasksMoveForwardOneWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, week); } },
        { "tasksMoveForwardFourWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, 4 * week); } },
        { "tasksMoveBackOneDay", [&] { plan->moveTasksAtRowsByMinutes(rows, -day); } },
        { "tasksMoveBackOneWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, -week); } },
        { "tasksMoveBackFourWeek", [&] { plan->moveTasksAtRowsByMinutes(rows, -4 * week); } },
        { "tasksLink", [&] { plan->linkTasksAtRows(rows); } },
        { "tasksFSLink", [&] { plan->linkFSTasksAtRows(rows); } },
        { "tasksFFLink", [&] { plan->linkFFTasksAtRows(rows); } },
        { "tasksSFLink", [&] { plan->linkSFTasksAtRows(rows); } },
        { "tasksSSLink", [&] { plan->linkSSTasksAtRows(rows); } },
        { "tasksUnlink", [&] { plan->unlinkTasksAtRows(rows); } },
        { "taskRemoveResources", [&] { plan->removeAssignmentsFromTasksAtRows({ rows.begin(), rows.end() }); } },
        { "taskAssignAttachment", [&] { presentation.addAttachmentToTasksAtRows(rows); } },
        { "taskRemoveAttachment", [&] { presentation.removeAttachmentFromTasksAtRows(rows); } },
        { "taskOpenAttachment", [&] { presentation.openAttachmentsOfTaskAtRow(rows); } },
        { "taskSaveAttachment", [&] { presentation.saveAttachmentsOfTaskAtRow(rows, false); } },
        { "entryAssignImage", [&] { presentation.addImageToTasksAtRows(rows); } },
        { "entryRemoveImage", [&] { presentation.removeImageFromTasksAtRows(rows); } },
        { "entrySaveImage", [&] { presentation.saveImageOfTasksAtRows(rows); } },
        { "taskGotoTask", [&] { scrollBoxInView(firstSelectedTask()); } },
        { "clearBoxFormat", [&] { presentation.clearBoxStyleOfTasksAtRows(rows); } },
        { "clearFormats", [&] { presentation.clearFormatsOfTasksAtRows(rows); } },
        { "expandChilds", [&] { plan->expandTasksAtRows(rows); } },
        { "colapseChilds", [&] { plan->collapseTasksAtRows(rows); } },
        { "expandAllChilds", [&] { plan->expandAllTasks(); } },
        { "colapseAllChilds", [&] { plan->collapseAllTasks(); } },
    };
    for (const RowCommand &command : commands) {
        if (action != QLatin1String(command.action))
            continue;
        // A command sent while disabled changes nothing.
        const bool anyRows = !rows.empty() || action.endsWith(QLatin1String("AllChilds"));
        if (anyRows && validateAction(action))
            command.run();
        return true;
    }
    return false;
}

// ---- Copy and paste ----

void VLNetworkView::copy()
{
    VLCopiedEntries::clear();
    if (m_selectedRows.empty())
        return;
    QStringList identifiers;
    for (const qint64 row : m_selectedRows) {
        VLEntry *entry = entryAtIndex(row);
        if (!entry)
            continue;
        VLCopiedEntries::append(entry);
        identifiers.append(entry->pasteboardIdentifier());
    }
    auto *data = new QMimeData;
    data->setData(VLTaskPBoardType, identifiers.join(QLatin1Char('\n')).toUtf8());
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(data);
    else
        delete data;
}

void VLNetworkView::paste()
{
    VLProject *plan = project();
    const QMimeData *data = networkViewClipboard();
    if (!plan || !data || !data->hasFormat(VLTaskPBoardType))
        return;
    if (m_startIndex == 0 && !m_selectedRows.empty() && *m_selectedRows.begin() == 0)
        return;
    // Only the tasks the clipboard names that are still alive, with the
    // subtasks of copied summaries.
    QList<std::shared_ptr<VLTask>> tasks;
    for (const auto &entry : VLEntryTables::copiedEntriesForIdentifiers(data->data(VLTaskPBoardType))) {
        if (auto task = std::dynamic_pointer_cast<VLTask>(entry))
            tasks.append(task);
    }
    if (tasks.isEmpty())
        return;
    tasks = plan->tasksForDraggedTasks(tasks);
    const qint64 row = m_selectedRows.empty() ? numberOfEntries() : *m_selectedRows.begin();
    {
        VLEntryTables::Batch batch(plan, true);
        plan->copyTasks(tasks, row);
    }
    plan->recalcProjectWithRootTask(nullptr, false);
    plan->postDocumentNotification(VLNumberOfTasksDidChangeNotification);
}

// ---- Find ----

QString VLNetworkView::findText() const
{
    QString text;
    for (qint64 row = 0; row < m_layout->rowCount(); ++row) {
        for (qint64 column = m_startIndex; column < m_layout->numberOfColumnsInRow(row); ++column) {
            if (const VLTask *task = m_layout->taskAt(row, column))
                text += boxText(task).text;
        }
    }
    return text;
}

bool VLNetworkView::findNext(const QString &string, bool backwards)
{
    if (string.isEmpty())
        return false;
    // The boxes in find order: row by row, left to right.
    QList<VLTask *> order;
    for (qint64 row = 0; row < m_layout->rowCount(); ++row) {
        for (qint64 column = m_startIndex; column < m_layout->numberOfColumnsInRow(row); ++column) {
            if (VLTask *task = m_layout->taskAt(row, column))
                order.append(task);
        }
    }
    if (order.isEmpty())
        return false;
    qsizetype start = backwards ? order.size() : -1;
    if (!m_selectedBoxes.empty()) {
        const qsizetype selected = order.indexOf(taskWithId(backwards ? *m_selectedBoxes.begin() : *m_selectedBoxes.rbegin()));
        if (selected >= 0)
            start = selected;
    }
    const qsizetype step = backwards ? -1 : 1;
    for (qsizetype i = start + step; i >= 0 && i < order.size(); i += step) {
        if (boxText(order.at(i)).text.contains(string, Qt::CaseInsensitive)) {
            selectBox(order.at(i), false);
            return true;
        }
    }
    QApplication::beep();
    return false;
}

void VLNetworkView::showFindBar()
{
    VLScrollView *scrollView = enclosingScrollView();
    if (!scrollView)
        return;
    if (!m_findBar) {
        m_findBar = std::make_unique<VLTextFinderBarViewController>();
        QWidget *bar = m_findBar->view();
        bar->setObjectName(QStringLiteral("VLNetworkFindBar"));
        VLSearchField *field = m_findBar->searchField();
        field->setPlaceholderText(VLEntryTables::text("VLFindBarPlaceholder", "Find"));
        // Typing searches from the top again.
        QObject::connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (text.isEmpty())
                return;
            const std::set<qint64> before = m_selectedBoxes;
            m_selectedBoxes.clear();
            if (!findNext(text))
                m_selectedBoxes = before;
        });
        QObject::connect(field, &QLineEdit::returnPressed, this, [this, field] {
            findNext(field->text(), QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
        });
        m_findBar->priorNextButton()->setAction(
            [this, field](int segment) { findNext(field->text(), segment == 0); });
        m_findBar->doneButton()->setText(VLEntryTables::text("VLFindBarDone", "Done"));
        QObject::connect(m_findBar->doneButton(), &QPushButton::clicked, this, [this] { hideFindBar(); });
        field->setLastResponder(this);
        field->installEventFilter(this);
    }
    if (scrollView->findBarView() != m_findBar->view())
        scrollView->setFindBarView(m_findBar->view());
    scrollView->setFindBarVisible(true);
    m_findBar->searchField()->setFocus(Qt::OtherFocusReason);
    m_findBar->searchField()->selectAll();
}

void VLNetworkView::hideFindBar()
{
    VLScrollView *scrollView = enclosingScrollView();
    if (scrollView && m_findBar && scrollView->findBarView() == m_findBar->view())
        scrollView->setFindBarVisible(false);
    setFocus(Qt::OtherFocusReason);
}

bool VLNetworkView::isFindBarVisible() const
{
    const VLScrollView *scrollView = enclosingScrollView();
    return scrollView && m_findBar && scrollView->findBarView() == m_findBar->view() && scrollView->isFindBarVisible();
}

QLineEdit *VLNetworkView::findField() const
{
    return m_findBar ? m_findBar->searchField() : nullptr;
}

bool VLNetworkView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_findBar && watched == m_findBar->searchField() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hideFindBar();
        return true;
    }
    return VLPresevingContentView::eventFilter(watched, event);
}

// ---- Drops ----

Qt::DropAction VLNetworkView::dropActionFor(const QMimeData *data, const QPointF &point) const
{
    if (!data)
        return Qt::IgnoreAction;
    VLTask *task = boxAtPoint(point);
    if (data->hasFormat(VLResourcePBoardType)) {
        const auto resources = m_hooks.draggedResources ? m_hooks.draggedResources() : QList<std::shared_ptr<VLResource>>();
        return task && task->acceptResourceDrop(resources, nullptr) ? Qt::CopyAction : Qt::IgnoreAction;
    }
    if (data->hasFormat(VLEntryStylePBoardType)) {
        const auto style = m_hooks.draggedStyle ? m_hooks.draggedStyle(data->data(VLEntryStylePBoardType)) : nullptr;
        return task && style && task->acceptStyleDrop(nullptr, style) ? Qt::LinkAction : Qt::IgnoreAction;
    }
    return Qt::IgnoreAction;
}

bool VLNetworkView::performDrop(const QMimeData *data, const QPointF &point)
{
    VLTask *task = boxAtPoint(point);
    if (!data || !task || !project())
        return false;
    if (data->hasFormat(VLResourcePBoardType)) {
        const auto dragged = m_hooks.draggedResources ? m_hooks.draggedResources() : QList<std::shared_ptr<VLResource>>();
        QList<std::shared_ptr<VLResource>> resources;
        if (!task->acceptResourceDrop(dragged, &resources))
            return false;
        if (contentView())
            contentView()->setActiveView(this);
        task->assignNewResources(resources, m_hooks.showNewAssignments);
        return true;
    }
    if (data->hasFormat(VLEntryStylePBoardType)) {
        return VLEntryTables::applyDroppedStyle(*task,
                m_hooks.draggedStyle ? m_hooks.draggedStyle(data->data(VLEntryStylePBoardType)) : nullptr,
            styleManager(), m_displayConfig ? m_displayConfig->name() : QString());
    }
    return false;
}

void VLNetworkView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void VLNetworkView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = dropActionFor(event->mimeData(), mapToCanvas(event->position()));
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VLNetworkView::dropEvent(QDropEvent *event)
{
    if (performDrop(event->mimeData(), mapToCanvas(event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}
