// The document window's sheets, project commands, new entries, styles,
// timeline and zoom commands, and the rules that enable its menu items and
// toolbar items.
#include "VLDocumentWindowController.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLContentLayoutView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLContentView.h"
#include "VLEntryTableView.h"
#include "VLAssignment.h"
#include "VLEntry.h"
#include "VLEditResourceCalendarController.h"
#include "VLFilterEditSheetController.h"
#include "VLLocalizedString.h"
#include "VLManageCalendarsWindowController.h"
#include "VLMoveProjectSheetController.h"
#include "VLMoveTaskSheetController.h"
#include "VLManageColumnsController.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectOptionsController.h"
#include "VLReplaceResourceAssignmentSheetController.h"
#include "VLResource.h"
#include "VLSaveBaselineController.h"
#include "VLSplitTaskSheetController.h"
#include "VLSortGridSheetController.h"
#include "VLUpdateProjectController.h"
#include "VLUpdateTaskController.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLWBSCodeRegenerateSheetController.h"
#include "VLWBSCodeSheetController.h"
#include "VLWindowZoom.h"

#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

#include <cmath>

namespace {

const QString windowActionsStrings = QStringLiteral("VLWindowActionsStrings");

QString windowActionsText(const QString &key)
{
    return VLLocalizedString(windowActionsStrings, key);
}

// What a sheet is handed besides the plan.
enum class WindowActionsSheetRows {
    None, // the plan alone
    SelectedTasks, // the current view's selected tasks
    RequiredSelectedTasks, // the same; without a selected task the sheet stays shut
    TasksOfTaskView, // the selected tasks in a task view, none in any other view
    SelectedEntries, // the current view's selected entries
};

// The sheets of the dialogs that the window opens with the plan and the
// plan's rows of the selected tasks.
using WindowActionsSheetRunner = bool (*)(QWidget *window, VLProject *project, const std::set<qint64> &rows);
template <typename Sheet>
bool windowActionsRun(QWidget *window, VLProject *project, const std::set<qint64> &rows)
{
    return Sheet::runModalSheetWithProject(window, project, rows) != nullptr;
}
struct WindowActionsTaskSheet {
    const char *action;
    WindowActionsSheetRows rows;
    WindowActionsSheetRunner run;
};
const WindowActionsTaskSheet windowActionsTaskSheets[] = {
    { "showUpdateTaskSheet", WindowActionsSheetRows::RequiredSelectedTasks, &windowActionsRun<VLUpdateTaskController> },
    { "showUpdateProjectSheet", WindowActionsSheetRows::TasksOfTaskView, &windowActionsRun<VLUpdateProjectController> },
    { "onSaveBaseline", WindowActionsSheetRows::SelectedTasks, &windowActionsRun<VLSaveBaselineController> },
    { "recalcWBSCode", WindowActionsSheetRows::SelectedTasks, &windowActionsRun<VLWBSCodeRegenerateSheetController> },
};

// The sheets that take the plan alone.
using WindowActionsPlanSheetRunner = bool (*)(QWidget *window, VLProject *project);
template <typename Sheet>
bool windowActionsRunPlan(QWidget *window, VLProject *project)
{
    return Sheet::runModalSheetWithProject(window, project) != nullptr;
}
struct WindowActionsPlanSheet {
    const char *action;
    WindowActionsPlanSheetRunner run;
};
const WindowActionsPlanSheet windowActionsPlanSheets[] = {
    { "showProjectOptions", &windowActionsRunPlan<VLProjectOptionsController> },
    { "showWBSCodeDefinitionSheet", &windowActionsRunPlan<VLWBSCodeSheetController> },
    { "moveProject", &windowActionsRunPlan<VLMoveProjectSheetController> },
};

// The commands the current view's timeline takes.
const char *const windowActionsTimelineCommands[] = { "switchTimescale", "zoomTimelineIn", "zoomTimelineOut",
    "zoomTimelineActual", "onTimelineDisplayOneLine", "onTimelineDisplayTwoLines", "onTimelineDisplayThreeLines",
    "formatTimescale" };

// The new-entry commands and the kind of view each needs.
struct WindowActionsNewEntry {
    const char *action;
    VLFilterType viewKind;
};
const WindowActionsNewEntry windowActionsNewEntries[] = {
    { "createNewTask", VLTaskFilterType },
    { "createNewMilestone", VLTaskFilterType },
    { "createNewRecurringTask", VLTaskFilterType },
    { "createNewWorkResource", VLResourceFilterType },
    { "createNewMaterialResource", VLResourceFilterType },
    { "createNewCostResource", VLResourceFilterType },
};

VLContentViewDisplayConfig *windowActionsCurrentConfig(const VLDocumentWindowController &controller)
{
    return VLPresentation::of(*controller.project()).currentConfig();
}

// 1 a task view, 2 a resource view, 0 a view without entry filter.
VLFilterType windowActionsViewKind(const VLDocumentWindowController &controller)
{
    const VLContentViewDisplayConfig *config = windowActionsCurrentConfig(controller);
    return config ? config->filterType() : VLNoFilterType;
}

std::set<qint64> windowActionsSelectedTasks(const VLDocumentWindowController &controller)
{
    const VLContentView *view = controller.currentView();
    return view ? view->selectedTasks() : std::set<qint64>();
}

std::set<qint64> windowActionsPlanRowsOfSelectedTasks(const VLDocumentWindowController &controller)
{
    return controller.planRowsOfSelectedTasks();
}

std::set<qint64> windowActionsSelectedEntries(const VLDocumentWindowController &controller)
{
    const VLContentView *view = controller.currentView();
    return view ? view->selectedEntries() : std::set<qint64>();
}

// The first work resource chosen in the current view (a resource's own
// working time is edited for work resources only), or none.
VLResource *windowActionsSelectedWorkResource(const VLDocumentWindowController &controller)
{
    const VLContentView *view = controller.currentView();
    if (!view)
        return nullptr;
    for (const qint64 row : view->selectedEntries()) {
        auto *resource = dynamic_cast<VLResource *>(view->entryAtIndex(row));
        if (resource && resource->resourceType() == VLResourceKind::Work && resource->calendar())
            return resource;
    }
    return nullptr;
}

bool windowActionsClipboardHoldsStyles()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(VLEntryStylePBoardType);
}

// More than the project summary task: a plan with something to export or
// share.
bool windowActionsPlanHasTasks(const VLDocumentWindowController &controller)
{
    return controller.project()->tasks().size() > 1;
}

} // namespace

void VLDocumentWindowController::registerActionCommands()
{
    // ---- Sheets ----
    for (const WindowActionsTaskSheet &sheet : windowActionsTaskSheets) {
        registerCommand(QString::fromLatin1(sheet.action), [this, sheet](int) {
            std::set<qint64> rows;
            if (sheet.rows != WindowActionsSheetRows::TasksOfTaskView || windowActionsViewKind(*this) == VLTaskFilterType)
                rows = windowActionsPlanRowsOfSelectedTasks(*this);
            if (sheet.rows == WindowActionsSheetRows::RequiredSelectedTasks && rows.empty())
                return;
            sheet.run(window(), project(), rows);
        });
    }
    for (const WindowActionsPlanSheet &sheet : windowActionsPlanSheets)
        registerCommand(QString::fromLatin1(sheet.action), [this, sheet](int) { sheet.run(window(), project()); });
    // The selected tasks move by a number of working days the sheet asks.
    for (const auto &[action, moveType] : { std::pair { "tasksMoveForwardCustom", VLMoveTaskSheetController::MoveForward },
             std::pair { "tasksMoveBackCustom", VLMoveTaskSheetController::MoveBack } }) {
        registerCommand(QString::fromLatin1(action), [this, type = moveType](int) {
            VLMoveTaskSheetController::runModalSheetWithProject(
                window(), project(), type, windowActionsPlanRowsOfSelectedTasks(*this));
        });
    }
    // One task of some length, not a summary, is split.
    registerCommand(QStringLiteral("taskSplit"), [this](int) {
        const VLContentView *view = currentView();
        const std::set<qint64> rows = view ? view->selectedTasks() : std::set<qint64>();
        auto *task = rows.size() == 1 ? dynamic_cast<VLTask *>(view->entryAtIndex(*rows.begin())) : nullptr;
        if (task && !task->summary() && task->duration() >= 4)
            VLSplitTaskSheetController::runModalSheetWithTask(window(), task);
    });
    registerCommand(QStringLiteral("showManageProjectCalendarsSheet"), [this](int) {
        VLManageCalendarsWindowController::runModalSheetWithProject(window(), project());
    });
    // The tables' column menu opens the manage-columns sheet on their window.
    VLTableView::setManageColumnsRunner([](VLTableView *table) {
        VLManageColumnsController::runModalSheetForDisplayConfig(table->window(), table->displayConfig());
    });
    registerCommand(QStringLiteral("showManageFilterSheet"), [this](int) {
        VLFilterEditSheetController::runModalSheetWithProject(window(), project());
    });
    registerCommand(QStringLiteral("showSortSheet"), [this](int) {
        VLSortGridSheetController::runModalSheetWithProject(window(), project());
    });
    // The Sort menu's items sort the current view's table by the item's
    // column, as the table's own menu does.
    const auto sortedTable = [this]() -> VLEntryTableView * {
        return m_currentView ? dynamic_cast<VLEntryTableView *>(m_currentView->gridView()) : nullptr;
    };
    registerCommand(
        QStringLiteral("sortEntries"),
        [sortedTable](int tag) {
            if (VLEntryTableView *table = sortedTable())
                table->performAction(QStringLiteral("sortEntries"), tag);
        },
        [sortedTable](int tag) {
            const VLEntryTableView *table = sortedTable();
            return table && table->validateAction(QStringLiteral("sortEntries"), tag);
        });
    registerCommand(QStringLiteral("showResourceWorkingTimeSheet"), [this](int) {
        if (VLResource *resource = windowActionsSelectedWorkResource(*this))
            VLEditResourceCalendarController::runModalSheetWithResource(window(), resource);
    });
    // The resource of one assignment of the one selected task: the usage
    // view's selected assignment, else the task's first assignment.
    registerCommand(QStringLiteral("taskReplaceResource"), [this](int) {
        const VLContentView *view = currentView();
        const std::set<qint64> rows = view ? view->selectedEntries() : std::set<qint64>();
        if (rows.size() != 1)
            return;
        VLEntry *entry = view->entryAtIndex(*rows.begin());
        VLAssignment *assignment = dynamic_cast<VLAssignment *>(entry);
        VLTask *task = assignment ? assignment->task() : dynamic_cast<VLTask *>(entry);
        if (!task || task->assignments().isEmpty())
            return;
        if (!assignment)
            assignment = task->assignments().constFirst().get();
        VLReplaceResourceAssignmentSheetController::runModalSheetWithProject(window(), project(), task, assignment);
    });

    // ---- Direct project commands ----
    // The unfinished parts of the selected tasks move behind the status date
    // (the current date without one), or their finished parts end on it.
    const auto moveTaskParts = [this](bool forward) {
        if (windowActionsViewKind(*this) != VLTaskFilterType)
            return;
        const std::set<qint64> rows = windowActionsSelectedTasks(*this);
        if (rows.empty())
            return;
        VLProject *plan = project();
        VLDateTime date = plan->info().statusDate();
        if (date == nullDate)
            date = plan->currentDate();
        if (forward)
            plan->moveUncompletedPartsToStartAfter(date, rows);
        else
            plan->moveCompletedPartsToFinishOn(date, rows);
    };
    registerCommand(QStringLiteral("moveTaskForwardIncompleteParts"), [moveTaskParts](int) { moveTaskParts(true); });
    registerCommand(QStringLiteral("moveTaskBackCompletedParts"), [moveTaskParts](int) { moveTaskParts(false); });
    registerCommand(QStringLiteral("onSetBaseline"), [this](int tag) {
        project()->setValue(QVariant(qint64(tag)), VLProjectCurrentBaselineKey, VLChange::RegisterUndo | VLChange::Notify);
    });
    registerCommand(QStringLiteral("onClearBaseline"), [this](int tag) {
        if (tag >= 0)
            project()->clearBaseline(quint64(tag));
    });
    registerCommand(QStringLiteral("onClearAllBaselines"), [this](int) { project()->clearAllBaselines(); });

    // ---- New entries ----
    // The view kind the entry needs is shown first (the Gantt chart for
    // tasks, the resource sheet for resources); that view makes the entry.
    for (const WindowActionsNewEntry &entry : windowActionsNewEntries) {
        const QString action = QString::fromLatin1(entry.action);
        registerCommand(action, [this, action, entry](int tag) {
            if (windowActionsViewKind(*this) != entry.viewKind)
                onViewEntryClicked(entry.viewKind == VLTaskFilterType ? VLTaskGanttViewName : VLResourceSheetViewName);
            if (!m_currentView || windowActionsViewKind(*this) != entry.viewKind)
                return;
            m_currentView->tryToPerform(action, tag);
        });
    }
    registerCommand(QStringLiteral("createNewEntry"), [this](int tag) {
        if (!m_currentView)
            return;
        switch (windowActionsViewKind(*this)) {
        case VLTaskFilterType:
            m_currentView->tryToPerform(QStringLiteral("createNewTask"), tag);
            break;
        case VLResourceFilterType:
            m_currentView->tryToPerform(QStringLiteral("createNewWorkResource"), tag);
            break;
        default:
            break;
        }
    });

    // ---- Styles ----
    registerCommand(QStringLiteral("copyStyles"), [this](int) {
        const std::set<qint64> rows = windowActionsSelectedEntries(*this);
        VLEntry *entry = rows.empty() ? nullptr : m_currentView->entryAtIndex(*rows.begin());
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!entry || !clipboard)
            return;
        auto *data = new QMimeData;
        data->setData(VLEntryStylePBoardType, VLArchiveEncoder::archivedDataWithRootObject(QVariant(entry->stylesDictionary())));
        clipboard->setMimeData(data);
    });
    registerCommand(QStringLiteral("pasteStyles"), [this](int) {
        const std::set<qint64> rows = windowActionsSelectedEntries(*this);
        const QClipboard *clipboard = QGuiApplication::clipboard();
        const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
        if (rows.empty() || !data || !data->hasFormat(VLEntryStylePBoardType))
            return;
        // The clipboard may hold anything another program put under the
        // type: damaged data changes nothing.
        QVariantMap styles;
        try {
            styles = VLArchiveDecoder::unarchiveVariantWithData(data->data(VLEntryStylePBoardType)).toMap();
        } catch (const VLArchiveException &) {
            QApplication::beep();
            return;
        }
        if (styles.isEmpty()) {
            QApplication::beep();
            return;
        }
        for (const qint64 row : rows) {
            if (VLEntry *entry = m_currentView->entryAtIndex(row))
                entry->setStylesDictionary(styles);
        }
        VLNotificationCenter::defaultCenter().postNotification(
            VLEntryStyleDidChangeNotification, static_cast<VLDocument *>(&m_document));
    });

    // ---- Timeline ----
    for (const char *command : windowActionsTimelineCommands) {
        const QString action = QString::fromLatin1(command);
        registerCommand(action, [this, action](int tag) {
            if (m_currentView && m_currentView->timelineView())
                m_currentView->tryToPerform(action, tag);
        });
    }

    // ---- Filters and the library ----
    registerCommand(QStringLiteral("removeFilter"), [this](int) { removeFilter(); });
    registerCommand(QStringLiteral("onFilterClicked"), [this](int tag) {
        if (tag == VLFilterTagManage) {
            performCommand(QStringLiteral("showManageFilterSheet"));
            return;
        }
        // No filter and reapply go through the filter menu's own item; a
        // filter is chosen by its item in the filter menu, which names it.
        if (tag != VLFilterTagNone && tag != VLFilterTagReapply)
            return;
        for (QAction *item : m_filterMenu->actions()) {
            if (!item->isSeparator() && item->property("VLFilterTag").toInt() == tag) {
                onFilterClicked(item);
                return;
            }
        }
    });
    registerCommand(QStringLiteral("toggleLibraryContainerVisibility"), [this](int) { toggleLibraryContainerVisibility(); });

    // ---- Zoom ----
    registerCommand(QStringLiteral("changeScale"), [this](int tag) {
        if (VLContentViewDisplayConfig *config = windowActionsCurrentConfig(*this); config && tag > 0)
            config->setScaleFactor(tag / 100.0);
    });
    // The zoom steps by key and by wheel go through the zoom command with
    // the step's percentage, so they obey its rules.
    const auto zoomBySteps = [this](int steps) {
        const VLContentViewDisplayConfig *config = windowActionsCurrentConfig(*this);
        if (!config || steps == 0)
            return;
        double factor = config->scaleFactor();
        for (int i = 0; i < std::abs(steps); ++i)
            factor = VLNextZoomStep(factor, steps);
        performCommand(QStringLiteral("changeScale"), int(std::lround(factor * 100)));
    };
    auto *zoomFilter = new VLWindowZoomFilter([this](double magnification) { magnifyWithEvent(magnification); },
        zoomBySteps, m_window.get());
    m_window->installEventFilter(zoomFilter);
    m_contentLayoutView->installEventFilter(zoomFilter);

    // ---- Keys ----
    // Ctrl+Shift+N inserts a task (Ctrl+N makes a new plan); the zoom keys
    // are the desktop's usual ones, with Ctrl+= for Ctrl++ on keyboards
    // where + needs Shift.
    struct Key {
        const char *key;
        QList<QKeySequence> shortcuts;
        std::function<void()> run;
        const char *validatedAs;
    };
    const Key keys[] = {
        { "VLInsertTask", { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N) },
            [this] { performCommand(QStringLiteral("createNewTask")); }, "createNewTask" },
        { "VLZoomIn", { QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal) },
            [zoomBySteps] { zoomBySteps(1); }, "changeScale" },
        { "VLZoomOut", { QKeySequence(QKeySequence::ZoomOut) }, [zoomBySteps] { zoomBySteps(-1); }, "changeScale" },
        { "VLZoomActualSize", { QKeySequence(Qt::CTRL | Qt::Key_0) },
            [this] { performCommand(QStringLiteral("changeScale"), 100); }, "changeScale" },
    };
    for (const Key &key : keys) {
        auto *action = new QAction(windowActionsText(QString::fromLatin1(key.key)), m_window.get());
        action->setObjectName(QString::fromLatin1(key.key));
        action->setShortcuts(key.shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
        // Menus enable the item by its command's rules.
        action->setProperty("vlAction", QString::fromLatin1(key.validatedAs));
        action->setProperty("vlTag", 100);
        connect(action, &QAction::triggered, this, key.run);
        m_window->addAction(action);
        m_windowActions.append(action);
    }
}

void VLDocumentWindowController::magnifyWithEvent(double magnification)
{
    if (isContentSwapped() || !std::isfinite(magnification))
        return;
    if (VLContentViewDisplayConfig *config = windowActionsCurrentConfig(*this))
        config->setScaleFactor(VLSnappedPinchScale(config->scaleFactor(), magnification));
}

bool VLDocumentWindowController::windowShowsSheet() const
{
    if (!m_window)
        return false;
    // Any modal dialog up on the window blocks it as a sheet does.
    for (const QDialog *dialog : m_window->findChildren<QDialog *>()) {
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            return true;
    }
    return false;
}

bool VLDocumentWindowController::validateUserInterfaceItem(const QString &action, int tag) const
{
    if (isContentSwapped())
        return false;
    // Export, sharing and reapplying a filter stay as they are while a sheet
    // or question is up; the window's other commands wait for it
    // (validateAction).
    if (!commandRuleAllows(action, tag))
        return false;
    if (action == QLatin1String("onFilterClicked") && tag == VLFilterTagReapply)
        return windowActionsViewKind(*this) != VLNoFilterType;
    if (action == QLatin1String("onClearBaseline"))
        return tag >= 0 && !project()->isEmptyBaseline(quint64(tag));
    if (action == QLatin1String("export")) {
        switch (tag) {
        case 1: // MS Project XML
            return true;
        case 3: // iCalendar
        case 4: // OPML
            return windowActionsPlanHasTasks(*this);
        case 2: // CSV
        case 5: // images
        case 6: // PDF
            return windowActionsViewKind(*this) != VLNoFilterType && m_currentView
                && m_currentView->numberOfEntries() > 0;
        default:
            break;
        }
    }
    if (action == QLatin1String("shareCopy") || action == QLatin1String("shareAppointments"))
        return windowActionsPlanHasTasks(*this);
    return validateAction(action);
}

bool VLDocumentWindowController::validateAction(const QString &action) const
{
    if (isContentSwapped() || windowShowsSheet())
        return false;
    if (action == QLatin1String("showPrintPreview"))
        return !m_currentView || !m_currentView->inEditing();
    if (action == QLatin1String("removeFilter"))
        return project()->currentFilter() != nullptr;
    if (action == QLatin1String("showUpdateTaskSheet") || action == QLatin1String("moveTaskForwardIncompleteParts")
        || action == QLatin1String("moveTaskBackCompletedParts"))
        return windowActionsViewKind(*this) == VLTaskFilterType && !windowActionsSelectedTasks(*this).empty();
    if (action == QLatin1String("showResourceWorkingTimeSheet"))
        return windowActionsSelectedWorkResource(*this) != nullptr;
    if (action == QLatin1String("recalcWBSCode") || action == QLatin1String("saveAsTemplate"))
        return true;
    if (action == QLatin1String("copyStyles"))
        return windowActionsSelectedEntries(*this).size() == 1;
    if (action == QLatin1String("pasteStyles"))
        return windowActionsClipboardHoldsStyles() && !windowActionsSelectedEntries(*this).empty();
    for (const char *command : windowActionsTimelineCommands) {
        if (action == QLatin1String(command))
            return m_currentView && m_currentView->timelineView();
    }
    if (action == QLatin1String("toggleLibraryContainerVisibility"))
        return m_inspectorContainerVisible;
    if (action == QLatin1String("shareAppointments"))
        return windowActionsPlanHasTasks(*this);
    // Any other command of the window is always enabled; an action the
    // window has no command for is not.
    return hasCommand(action);
}
