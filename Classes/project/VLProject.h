// The model root of one open document: tasks in outline order (index 0 the
// project summary task), resources, assignments, links and calendars, the
// project's information, dates, units and options, and the shared formatters
// that every view of the document uses.
//
// The project is spread over several source files, one per concern; each keeps
// its declarations under its own marked section below and its definitions in
// the source file the marker names.
#pragma once

#include "VLAssignmentCollection.h"
#include "VLCalendarList.h"
#include "VLCalendarProject.h"
#include "VLChangeOptions.h"
#include "VLDateTime.h"
#include "VLEntry.h"
#include "VLLink.h"
#include "VLLinkCollection.h"
#include "VLPlanFormatters.h"
#include "VLPlanPresentation.h"
#include "VLPlanServices.h"
#include "VLResourceList.h"
#include "VLTaskOutline.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <array>
#include <limits>
#include <optional>
#include <functional>
#include <memory>
#include <set>

class VLAssignment;
struct VLAssignmentUndoDictionary;
class VLBaseline;
struct VLResourceUndoDictionary;
class VLCalendar;
class VLArchiveDecoder;
class VLKeyedUnarchiver;
class VLArchiveEncoder;
class VLColumnDescription;
class VLDocument;
class VLEntryStyleEnvironment;
class VLGridTaskColumns;
class VLICUDateFormat;
class VLICUNumberFormat;
class VLKeyedArchiver;
class VLKeyedUnarchiver;
class VLLink;
class VLProject;
class VLProjectStateEntry;
class VLRecurringTaskData;
class VLResource;
class VLScheduler;
class VLTask;
class VLUndoManager;
class VLFilterDescription;
class VLWBSMask;
struct VLError;
enum class VLResourceKind : qint32;
enum class VLTaskKind : qint32;

// Notifications, posted to the default centre with the document as object.
inline const QString VLNumberOfTasksDidChangeNotification = QStringLiteral("VLNumberOfTasksDidChange");
inline const QString VLTimelineRangeDidChangedNotification = QStringLiteral("VLTimelineRangeDidChanged");
inline const QString VLProjectInfoDidChangeNotification = QStringLiteral("VLProjectInfoDidChange");
inline const QString VLProjectOptionsDidChangeNotification = QStringLiteral("VLProjectOptionsDidChange");
inline const QString VLNumberOfCalendarsDidChangeNotification = QStringLiteral("VLNumberOfCalendarsDidChange");
inline const QString VLNumberOfResourcesDidChangeNotification = QStringLiteral("VLNumberOfResourcesDidChange");
// User-info keys of VLNumberOfResourcesDidChangeNotification.
inline const QString VLActionKey = QStringLiteral("VLAction");
inline const QString VLResourceKey = QStringLiteral("VLResource");
inline const QString VLNumberOfAssignmentsDidChangeNotification = QStringLiteral("VLNumberOfAssignmentsDidChange");

// Further keys of the field access by key (valueForKey, setValue).
inline const QString VLProjectCurrencySymbolKey = QStringLiteral("VLProjectCurrencySymbol");
// The key of datesHaveTime.
inline const QString VLProjectDatesHaveKey = QStringLiteral("VLProjectDatesHave");

// Names of the built-in templates (initValuesForStandardTemplate).
inline const QString VLTemplate24Hours = QStringLiteral("VLTemplate24Hours");
inline const QString VLTemplateNightShift = QStringLiteral("VLTemplateNightShift");

// Keys of the task undo dictionary.
inline const QString VLUndoTaskTasks = QStringLiteral("VLUndoTaskTasks");
inline const QString VLUndoTaskLinks = QStringLiteral("VLUndoTaskLinks");
inline const QString VLUndoTaskAssignments = QStringLiteral("VLUndoTaskAssignments");
inline const QString VLUndoTaskSummaryGraphs = QStringLiteral("VLUndoTaskSummaryGraphs");
inline const QString VLUndoTaskUpdateAssignments = QStringLiteral("VLUndoTaskUpdateAssignments");
inline const QString VLUndoTaskOriginalIndexes = QStringLiteral("VLUndoTaskOriginalIndexes");

// The record in which multi-task commands keep snapshots for their undo. A
// task appears at most once (by UID), a link or assignment at most once (by
// identity); the lists keep their objects alive while an undo step holds them.
struct VLTaskUndoDictionary {
    using SummaryGraphRecord = VLSummaryGraphRecord;

    QList<std::shared_ptr<VLTask>> tasks; // VLUndoTaskTasks
    QList<std::shared_ptr<VLLink>> links; // VLUndoTaskLinks
    QList<std::shared_ptr<VLAssignment>> assignments; // VLUndoTaskAssignments
    QList<SummaryGraphRecord> summaryGraphs; // VLUndoTaskSummaryGraphs
    // Task GUID → that task's assignment undo records.
    QHash<QString, QVariantList> updateAssignments; // VLUndoTaskUpdateAssignments
    // Positions in the task list that a removal removed; only removals set them.
    bool hasOriginalIndexes = false;
    QList<qint64> originalIndexes; // VLUndoTaskOriginalIndexes
    // Task UID → the removed task's place in its parent's child list, so that
    // undoing a removal gives the parent back its children in their order.
    QHash<quint64, qint64> childPositions;
    // The position in the project's link list of each link of `links` (same
    // order) before a removal, so that undo restores the list's order.
    QList<qint64> linkPositions;
    // Likewise for each assignment of `assignments` in the project's list.
    QList<qint64> assignmentPositions;

    // Records the task unless it is recorded already: a snapshot (copy) with
    // its assignments' own values, or the task itself; and its links and
    // assignments (VLProject.cpp).
    void addTask(VLTask *task, bool copy);
    // Every descendant of the summary, each first noting its present index
    // in the plan for reinsertion.
    void _processChildTasksOfTask(const VLProject &plan, VLTask *summary, bool copy);
    // Records the task (copy true) and every summary above it but the
    // project summary task: a change of the task's progress or dates changes
    // what the summaries derive (estimated formats among them), which their
    // snapshots bring back (VLProjectProgress.cpp).
    void addTaskWithSummaries(const VLProject &plan, VLTask *task);
};

// Keys of the WBS mask undo record.
inline const QString VLUndoWBSMask = QStringLiteral("VLUndoWBSMask");
inline const QString VLUndoWBSMaskTaks = QStringLiteral("VLUndoWBSMaskTaks");

// What undoing a change of the WBS mask needs: a copy of the mask and every
// task's level text (null for none) and code by GUID, as a list of the two.
struct VLWBSMaskUndoRecord {
    std::shared_ptr<VLWBSMask> mask; // VLUndoWBSMask
    QHash<QString, QVariant> levelTexts; // VLUndoWBSMaskTaks
};

class VLProject : public VLPlanServices
{
public:
    // The platform collections' not-found value.
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();
    // The cell type of a custom column that holds durations.
    static constexpr qint32 VLCustomColumnCellTypeDuration = qint32(VLCustomColumnCellType::Duration);

    // =====================================================================
    // Data model, creation and defaults (VLProject.cpp)
    // =====================================================================

    // A new project of the document (not owned; none for a scratch project
    // that reads a file for an import). Every undo registration goes to the
    // undo manager (not owned; none registers nothing).
    explicit VLProject(VLDocument *document = nullptr, VLUndoManager *undoManager = nullptr);
    ~VLProject() override;
    VLProject(const VLProject &) = delete;
    VLProject &operator=(const VLProject &) = delete;

    // The entries' formatting environment: the presentation's (the one the
    // document installed, else the one of its style manager).
    VLEntryStyleEnvironment *entryStyleEnvironment() override;
    // The project behind an entity's plan, for code above the entities that
    // needs more of it than the entities do: every plan is a project.
    static VLProject *fromPlan(VLPlanServices *plan) { return static_cast<VLProject *>(plan); }
    static const VLProject *fromPlan(const VLPlanServices *plan) { return static_cast<const VLProject *>(plan); }

    // Applies one of the two built-in templates; any other name changes nothing.
    void initValuesForStandardTemplate(const QString &templateName);
    // Discards the whole content and starts over as a new project.
    void clearAllData();
    // Makes sure the task list starts with the project summary task, creating
    // it when a file brought none, so that index 0 always exists.
    void ensureProjectTask();

    // Switches and back-pointers.
    // The plan's transient modes (undo, notification, file load, batches).
    const VLPlanModes &modes() const override { return m_modes; }
    VLPlanModes &modes() { return m_modes; }
    VLDocument *document() const override { return m_document; }
    void setDocument(VLDocument *document) { m_document = document; }
    VLUndoManager *undoManager() const override { return m_undoManager; }
    void setUndoManager(VLUndoManager *undoManager) { m_undoManager = undoManager; }
    QString lastWarningMessage() const { return m_lastWarningMessage; }
    void setLastWarningMessage(const QString &message) override { m_lastWarningMessage = message; }
    // The object notifications are posted with: the document.
    const void *notificationObject() const override { return m_document; }

    // Unique identifiers: each answers its counter, then increments it.
    qint64 newCalendarUID() override { return qint64(m_lastCalendarUID++); }
    quint64 newTaskUID() override { return m_lastTaskUID++; }
    quint64 newResourceUID() override { return m_lastResourceUID++; }
    quint64 newAssignmentUID() override { return m_lastAssignmentUID++; }
    // A task read from a file keeps its UID; the counter moves past it.
    void taskDidLoad(quint64 taskUid) override
    {
        if (taskUid >= m_lastTaskUID)
            m_lastTaskUID = taskUid + 1;
    }
    // So do resources and assignments read from a native file.
    void resourceUidDidLoad(quint64 uid) override
    {
        if (uid >= m_lastResourceUID)
            m_lastResourceUID = uid + 1;
    }
    void assignmentUidDidLoad(quint64 uid) override
    {
        if (uid >= m_lastAssignmentUID)
            m_lastAssignmentUID = uid + 1;
    }
    // The project's WBS code mask, made with the project's defaults on first use.
    VLWBSMask *wbsMask() override;

    // Identity, information and options. The plain setters of the
    // information and options only store; the plan's commands (properties,
    // options and info dictionaries) store with undo, notification and
    // recalculation.
    QString guid() const override { return m_guid; }
    const VLProjectInfo &info() const override { return m_info; }
    VLProjectInfo &info() { return m_info; }
    const VLPlanOptions &options() const override { return m_options; }
    VLPlanOptions &options() override { return m_options; }

    // Dates.
    VLDateTime startDate() const override { return m_startDate; }
    VLDateTime finishDate() const override { return m_finishDate; }
    void setFinishDateValue(VLDateTime finish) { m_finishDate = finish; }
    void setStartDateValue(VLDateTime start) { m_startDate = start; }
    VLDateTime currentDate() const override { return m_currentDate; }
    VLDateTime effectivStartDate() const { return m_effectiveStartDate; }
    VLDateTime effectivFinishDate() const { return m_effectiveFinishDate; }
    VLDateTime defaultTaskStartDate() const override { return m_defaultTaskStartDate; }
    // The day of the project start (of the current date when new tasks start
    // on the current date) at the default start time, moved forward to
    // working time of the project calendar.
    void calculateDefaultTaskStartDate();
    bool finishChanged() const { return m_finishChanged; }

    // Calendars and units.
    // The calendar list and the project calendar with their look-ups.
    const VLCalendarList &calendarList() const override { return m_calendarList; }
    const QList<std::shared_ptr<VLCalendar>> &calendars() const override { return m_calendars; }
    VLCalendar *projectCalendar() const override { return m_projectCalendar.get(); }
    const std::shared_ptr<VLCalendar> &projectCalendarPtr() const { return m_projectCalendar; }
    // What a calendar asks of its plan, answered by the lists.
    VLCalendar *calendarWithUID(qint64 uid) const override { return m_calendarList.calendarWithUID(uid); }
    qint64 indexOfCalendar(const VLCalendar *calendar) const override
    {
        return m_calendarList.indexOfCalendar(calendar);
    }
    qint64 calendarCount() const override { return m_calendarList.calendarCount(); }
    QList<VLCalendar *> resourceCalendars() const override { return m_resourceList.resourceCalendars(); }
    // The calendars' view of the options.
    qint64 weekStartDay() const override { return m_options.weekStartDay(); }

    // Collections.
    // The resource list and the visible rows with their look-ups and names.
    const VLResourceList &resourceList() const override { return m_resourceList; }
    const QList<std::shared_ptr<VLResource>> &resources() const override { return m_resources; }
    const QList<std::shared_ptr<VLResource>> &visibleResources() const { return m_visibleResources; }
    // The assignments and the links with their look-ups.
    const VLAssignmentCollection &assignmentCollection() const override { return m_assignmentCollection; }
    const VLLinkCollection &linkCollection() const { return m_linkCollection; }
    const QList<std::shared_ptr<VLAssignment>> &assignments() const { return m_assignments; }
    const QList<std::shared_ptr<VLAssignment>> &pseudoAssignments() const { return m_pseudoAssignments; }
    const QList<std::shared_ptr<VLLink>> &links() const override { return m_links; }
    const QList<std::shared_ptr<VLLink>> &linksToRemove() const { return m_linksToRemove; }
    const QList<std::shared_ptr<VLProjectStateEntry>> &errors() const { return m_errors; }
    const QList<std::shared_ptr<VLProjectStateEntry>> &warnings() const { return m_warnings; }
    // The entries add their recalculation messages (updateProjectState).
    void addError(const std::shared_ptr<VLProjectStateEntry> &entry) override { m_errors.append(entry); }
    void addWarning(const std::shared_ptr<VLProjectStateEntry> &entry) override { m_warnings.append(entry); }
    QString currentViewName() const override;

    // The presentation's answers, for the entities.
    qint32 customColumnCellType(const QString &identifier) const override;
    std::optional<bool> currentViewShowsProjectSummary() const override;

    // The shared formatters, made when the plan starts over.
    const VLPlanFormatters &formatters() const override { return m_formatters; }

    // How the plan is shown: the presentation its document attached, or
    // one that shows nothing (no views, no filter, the order by ID) while
    // none is attached. The plan never owns it.
    VLPlanPresentation &planPresentation() const { return *m_presentation; }
    // A presentation attaches itself when it is made and detaches when it
    // goes; one at a time.
    void attachPresentation(VLPlanPresentation &presentation);
    void detachPresentation(const VLPlanPresentation &presentation);

    // =====================================================================
    // Task collection and lookup (VLProject.cpp)
    // =====================================================================

    // The task list and the visible rows with their look-ups.
    const VLTaskOutline &outline() const override { return m_outline; }
    VLTask *projectTask() const override { return m_outline.projectTask(); }
    const QList<std::shared_ptr<VLTask>> &tasks() const override { return m_tasks; }
    const QList<std::shared_ptr<VLTask>> &visibleTasks() const { return m_visibleTasks; }
    // Whether the rows begin with the project summary task: the current
    // view's setting, as the last applyTaskFilter() read it. The setter
    // changes the current view's setting without undo or notification
    // (VLProjectViews.cpp).
    bool showsProjectSummary() const override { return m_showsProjectSummary; }
    void setShowsProjectSummary(bool shows);

    // Appends a task while a file is read, placing it in the outline by its
    // outline number, its loaded ID or its level; no undo, no notification.
    // The first task read becomes the project summary task.
    bool addTask(const std::shared_ptr<VLTask> &task, VLTask *summaryTask);

    // =====================================================================
    // Recalculation (VLProjectScheduling.cpp)
    // =====================================================================

    // When a recalculation is due (or forced): has the scheduler rebuild the
    // scheduling order when the outline or the links changed (renumbering
    // the task IDs) and run the passes: forward, a second forward pass for
    // as-late-as-possible tasks, backward, summary and resources.
    void recalcProjectWithRootTask(VLTask *rootTask, bool force);
    // Rebuilds the per-day usage records of every task, resource and
    // assignment when a recalculation left them to be built on first read
    // (the timephased data of any entry asks before reading them).
    void ensureUsageDetailValues() override;
    // The scheduling order and the passes over it.
    const VLScheduler &scheduler() const { return *m_scheduler; }

    // =====================================================================
    // Change notifications and timeline range (VLProjectNotifications.cpp)
    // =====================================================================

    // A task changed; with needsRecalc the schedule is due and, unless a
    // batch of task changes runs, recalculated at once.
    void taskDidChange(VLTask *task, bool needsRecalc) override;
    // A task read from a file: the task UID counter moves past its UID.
    void taskDidLoad(VLTask *task);
    // The order of the task rows changed (a view's sort columns).
    void taskOrderDidChange();
    // The undo manager of the document; none for a project without one
    // (a scratch project of an import registers nothing).
    VLUndoManager *documentUndoManager() const override { return m_document ? m_undoManager : nullptr; }
    // Posts to the default centre with the document as object.
    void postDocumentNotification(const QString &name, const QVariantMap &userInfo = {}) const override;

    // =====================================================================
    // Task insertion and removal (VLProjectTaskEditing.cpp)
    // =====================================================================

    // Rows are positions in visibleTasks, indexes positions in tasks; a set
    // of rows or indexes is handled in ascending order. NSNotFound as a row
    // means "after the last row".
    bool createTasks(quint64 count, qint64 row);
    bool createTaskAtRow(qint64 row);
    bool createMilestoneAtRow(qint64 row);
    // Inserts new tasks at the row and the rows below it as one undo step.
    bool insertNewTasks(const QList<std::shared_ptr<VLTask>> &tasks, qint64 row);
    void insertTasks(const QList<std::shared_ptr<VLTask>> &tasks, qint64 row);
    bool removeTasksAtRows(const std::set<qint64> &rows);

    // Rebuilds visibleTasks from the outline: the project summary row when
    // the view shows it, then every task whose summaries are all expanded.
    void applyTaskFilter();

    // =====================================================================
    // Moving, copying, indenting, clearing, recurring and collapsing tasks
    // (VLProjectOutlineCommands.cpp, VLProjectRecurringTasks.cpp)
    // =====================================================================

    // ---- Moving and copying ----
    // Rows as for insertion; the target row names the row the tasks go in
    // front of (the number of rows: behind the last one).
    // False, and nothing changed, when the move is refused.
    bool moveTasksAtRows(const std::set<qint64> &rows, qint64 row);
    // Copies of the tasks (of this or another project) at the row, as one
    // undo step; their resources are brought over first.
    void copyTasks(const QList<std::shared_ptr<VLTask>> &tasks, qint64 row);
    // The tasks and every descendant of a listed summary, in outline order,
    // asked of the project the tasks belong to.
    QList<std::shared_ptr<VLTask>> tasksForDraggedTasks(const QList<std::shared_ptr<VLTask>> &tasks) const;

    // ---- Indenting, outdenting and clearing ----
    void indentTasksAtRows(const std::set<qint64> &rows);
    void outdentTasksAtRows(const std::set<qint64> &rows);
    void clearTasksAtRows(const std::set<qint64> &rows);
    // Restores the recorded tasks from their snapshots (copy true) and
    // registers the present state as its inverse: the undo of outline edits,
    // moves in time, progress and assignment commands.
    void _updateTasksWithUndoDict(const VLTaskUndoDictionary &dictionary);

    // ---- Collapsing and expanding ----
    void collapseTasksAtRows(const std::set<qint64> &rows);
    void expandTasksAtRows(const std::set<qint64> &rows);
    void collapseAllTasks();
    void expandAllTasks();

    // ---- Recurring tasks (VLProjectRecurringTasks.cpp) ----
    bool addRecurringTasks(const VLRecurringTaskData &data, qint64 row);
    // False when the task is no recurring summary.
    bool updateRecurringTask(VLTask *task, const VLRecurringTaskData &data);
    // Removes the task with its subtree, links and assignments: no undo,
    // no notification.
    bool removeTask(VLTask *task);
    // Detaches the link from both tasks and the link list; no undo,
    // notification or recalculation.
    void _removeLink(VLLink *link);

    // =====================================================================
    // Links: collection, validation, creation, updating and removing a
    // task's links (VLProjectLinks.cpp)
    // =====================================================================

    // Adds the link to the link list and to both tasks' link lists.
    bool addLink(const std::shared_ptr<VLLink> &link, VLChangeOptions options);
    // Takes the link out of both tasks' link lists and the link list.
    bool removeLink(VLLink *link, VLChangeOptions options) override;
    bool removeLinkAtIndex(qint64 index);
    // A finish-to-start link added without checks, undo or notification (the
    // file readers).
    std::shared_ptr<VLLink> createLinkWithPredecessor(VLTask *predecessor, VLTask *successor);
    // A link the decoder read without one of its tasks; dropped after loading.
    void addLinkToRemove(const std::shared_ptr<VLLink> &link) override { m_linksToRemove.append(link); }
    // The undo worker of link removals: adds the links as one batch, putting
    // each back at the position in the link list that it had before its
    // removal, so that undo restores the list order, and registers the
    // removal of the same links.
    void _addLinksForUndo(const QList<std::shared_ptr<VLLink>> &links, const QList<qint64> &positions) override;

    // Whether a link of that type may join the two tasks; when not, the
    // reason's text from "VLErrorStrings" goes to error. The old link is the
    // one being edited and does not count as a duplicate of itself.
    bool canCreateLinkFromTask(VLTask *predecessor, VLTask *successor, VLLinkType type, QString *error,
        bool checkExisting, const VLLink *oldLink = nullptr) override;
    bool canCreateLinkFromTask(
        VLTask *predecessor, VLTask *successor, VLLinkType type, QString *error, const VLLink *oldLink);

    // Links the tasks of the rows pairwise in row order as one undo step,
    // asking the user about every pair that is refused or would start
    // before the project.
    void linkTasksAtRows(const std::set<qint64> &rows);
    void linkFSTasksAtRows(const std::set<qint64> &rows);
    void linkFFTasksAtRows(const std::set<qint64> &rows);
    void linkSFTasksAtRows(const std::set<qint64> &rows);
    void linkSSTasksAtRows(const std::set<qint64> &rows);
    void linkTasksAtRows(const std::set<qint64> &rows, VLLinkType linkType);
    void linkTask(VLTask *predecessor, VLTask *successor, VLLinkType linkType);
    // Removes the successor links of the tasks at the rows as one undo step.
    void unlinkTasksAtRows(const std::set<qint64> &rows);

    // Replaces all predecessor (successor) links of the task by the new
    // links, asking about each that would start before the project. The
    // handler hears once, at the end, whether the task's links changed.
    // Neither recalculates, registers undo nor posts: the caller does.
    void updatePredecessorLinksOfTask(VLTask *task, const QList<std::shared_ptr<VLLink>> &links,
        std::function<void(bool changed)> completionHandler) override;
    void updateSuccessorLinksOfTask(VLTask *task, const QList<std::shared_ptr<VLLink>> &links,
        std::function<void(bool changed)> completionHandler) override;
    // Removes the links at those positions of the task's predecessor
    // (successor) list as one undo step.
    void removePredecessorLinks(const std::set<qint64> &indexes, VLTask *task);
    void removeSuccessorLinks(const std::set<qint64> &indexes, VLTask *task);
    // Every link of a task being deleted; no undo (the deletion keeps them).
    void removeAllLinksFromTask(VLTask *task, bool calc);
    void removeLinksFromTasksAtRows(const std::set<qint64> &rows);
    // A link's type or lag changed: with needsRecalc, recalculates unless a
    // batch of link changes runs.
    void linkDidChange(VLLink *link, bool needsRecalc) override;

    // =====================================================================
    // Properties, options and info dictionaries (VLProjectProperties.cpp)
    // =====================================================================

    // Exists for the baseline commands; a baseline's emptiness is its own.
    void setIsEmptyBaseline(bool, quint64) { }

    // Setters with further effects.
    // The project summary task takes the title as its name.
    void setTitle(const QString &title) override;
    void setStartDate(VLDateTime date);
    // Only a different finish is stored; it marks the finish changed.
    void setFinishDate(VLDateTime date);
    void setCurrentDate(VLDateTime date);
    void setNewTasksStartDate(VLNewTaskStartDate value);
    void setCostBudget(double budget);
    void setWorkBudget(double budget);
    void setCurrentBaselineIndex(quint64 index);
    void setCriticalSlackLimit(qint64 days);
    void setCurrencySymbol(const QString &symbol);
    void setDatesHaveTime(bool datesHaveTime);
    // The status date when one is set, else the end of the working day of
    // the current date on the project calendar; computed on every call.
    VLDateTime effectiveStatusDate() const override;
    void setEffectiveStatusDate(VLDateTime date) { m_effectiveStatusDate = date; }

    bool isEmptyBaseline(quint64 index) const;

    // The options and information as a whole, with undo and notification
    // (their present values: VLPlanOptions, VLProjectInfo).
    void setProjectOptionsDictionary(const QVariantMap &options);
    void setProjectInfoDictionary(const QVariantMap &info);
    // The system locale changed: the shared date and number formatters
    // follow it and the locale dictionary takes the rebuilt formats.
    void currentLocaleDidChange();

    // =====================================================================
    // Calendars (VLProjectCalendars.cpp)
    // =====================================================================

    // Makes the calendar the project calendar and takes its default task
    // times; outside file loading tasks and resources follow it and the
    // project recalculates. None is ignored.
    void setProjectCalendar(const std::shared_ptr<VLCalendar> &calendar);
    // An index out of range changes nothing.
    void setProjectCalendarIndex(qint64 index);
    void invalidateProjectCalendar(qint64 index);
    // The caller gives the calendar its UID and project first.
    void addCalendar(const std::shared_ptr<VLCalendar> &calendar);
    void removeCalendar(const std::shared_ptr<VLCalendar> &calendar);
    // A copy of every calendar of the list (the project calendar's marked),
    // then of every work resource's calendar: what the calendars dialog
    // keeps for its undo.
    QList<std::shared_ptr<VLCalendar>> savedCalendarSet() const;
    // Reconciles the calendars with a saved set; registers the present
    // state as its inverse.
    void updateCalendarsWithCalandarsInArray(const QList<std::shared_ptr<VLCalendar>> &calendars);
    void calendarsDidChange() override;
    // Every task and resource is told that project calendars changed.
    void calendarsChangedForEntries();

    // =====================================================================
    // Resources and assignments (VLProjectResources.cpp)
    // =====================================================================

    // ---- Resource insertion, move, copy and removal ----
    // Rows are positions in visibleResources, indexes positions in resources
    // (a resource's ID is its index).

    // Every resource's ID becomes its position.
    void updateResourceIds();
    // The current view's sort order changed.
    void resourceOrderDidChange();
    // With needsRecalc the schedule is due and, outside a batch, recalculated.
    void resourceDidChange(VLResource *resource, bool needsRecalc) override;
    // Rebuilds the visible rows (every resource passes while there is no
    // resource filter) and renumbers the IDs.
    void applyResourceFilter();
    // Orders the visible rows by the descriptors ("column|asc"), then by ID.
    void sortVisibleResources(const QStringList &descriptors);

    std::shared_ptr<VLResource> createResourceOfType(VLResourceKind type);
    std::shared_ptr<VLResource> createResource();
    bool createResources(quint64 count, VLResourceKind type, qint64 row);
    qint64 insertResource(const std::shared_ptr<VLResource> &resource, qint64 row);
    bool addResource(const std::shared_ptr<VLResource> &resource);
    void insertResources(const QList<std::shared_ptr<VLResource>> &resources, qint64 row);
    bool moveResources(const QList<std::shared_ptr<VLResource>> &resources, qint64 row);
    bool copyResources(const QList<std::shared_ptr<VLResource>> &resources, qint64 row);
    // Resources of other projects become this project's: existing ones of the
    // same name and type (after asking), copies of the rest. The handler is
    // called exactly once, with true and the list of this project's resources.
    void validateCopiedOrDraggedResources(const QList<std::shared_ptr<VLResource>> &resources,
        std::function<void(bool, const QList<std::shared_ptr<VLResource>> &)> completionHandler) override;

    // Removal asks before removing resources that have assignments; a "no"
    // cancels the whole removal.
    void removeResourcesAtRows(const std::set<qint64> &rows);
    void removeResources(const QList<std::shared_ptr<VLResource>> &resources);

    // ---- Assignments (VLProjectAssignments.cpp) ----

    // The primitives: list (and unlist) the assignment with the project, its
    // task and its resource; outside a batch the task recomputes. Neither
    // recalculates the project.
    bool addAssignment(const std::shared_ptr<VLAssignment> &assignment);
    bool removeAssignment(const std::shared_ptr<VLAssignment> &assignment);
    // Applies an undo record and registers its inverse.
    void _updateAssignmentsForUndo(const std::shared_ptr<VLAssignmentUndoDictionary> &record) override;
    // The new-assignments dialog's commit: the task's existing assignments
    // take their pending values, the new ones join. NO for an empty list.
    bool addAssignments(const QList<std::shared_ptr<VLAssignment>> &assignments, VLTaskKind newTaskType,
        bool effortDriven, VLTask *task);
    // Removes the task's assignments; an effort-driven task gives the removed
    // work to its remaining work assignments by their units (equal shares
    // when their units add up to 0). NO for an empty list.
    bool removeAssignments(const QList<std::shared_ptr<VLAssignment>> &assignments, VLTask *task);
    // Not started or complete: the assignment moves to the resource; in
    // progress: it ends at its complete-through date and a new assignment of
    // the resource carries the rest.
    void replaceResourceOfAssignment(VLAssignment *assignment, VLResource *resource);
    // For a task being deleted: no undo, no recalculation. YES when it had any.
    bool removeAssignmentsFromTask(VLTask *task);
    // Library resources onto the tasks of visible rows, one undo step.
    void assignRessources(const QList<VLResource *> &resources, const QList<qint64> &rows);
    void removeAssignmentsFromTasksAtRows(const QList<qint64> &rows);
    void assignmentDidChange(VLAssignment *assignment, bool needsRecalc) override;
    // Makes the list the task's assignment set (elements equal to a current
    // assignment by task and resource carry its wanted units, accrual and
    // cost). No recalculation, undo or notification: the record that undoes
    // it is returned through undoDict (always set). YES when anything changed.
    bool updateAssignmentsOfTask(VLTask *task, const QList<std::shared_ptr<VLAssignment>> &assignments,
        std::shared_ptr<VLAssignmentUndoDictionary> *undoDict) override;

    // =====================================================================
    // Field access, baselines, moving in time, progress
    // (VLProjectFieldAccess.cpp, VLProjectBaselines.cpp, VLProjectMoving.cpp,
    // VLProjectProgress.cpp)
    // =====================================================================

    // ---- Field access and WBS code validation (VLProjectFieldAccess.cpp) ----
    // The information and option fields by key ("VLProjectTitle", ...): any
    // other key reads null and writes nothing. Dates travel as QDateTime (UTC)
    // or null for no date.
    QVariant valueForKey(const QString &key) const;
    // False when the value is refused or equals the current one. The flags
    // alone decide about undo and notification; the inverse goes through
    // this same operation, so redo works.
    bool setValue(const QVariant &value, const QString &key, VLChangeOptions options);
    bool isValidWBSCode(const QString &code, VLTask *task, QString *errorDescription) override;
    qint64 defaultTime() const { return m_defaultTime; }
    void setDefaultTime(qint64 time) { m_defaultTime = time; }
    // Takes over every calendar, resource, task, link and assignment of the
    // other project behind the row, without undo; names and UIDs that clash
    // with this project's are replaced.
    void insertProject(VLProject &other, qint64 row);

    // ---- Baselines (VLProjectBaselines.cpp) ----
    // What undo needs to put one baseline index back: a copy of that baseline
    // of every task (summary first), resource and assignment, each copy still
    // naming its entry, and the project's save date of the index.
    struct BaselineUndoDictionary {
        QList<std::shared_ptr<VLBaseline>> tasksBaselines; // TasksBaselines
        QList<std::shared_ptr<VLBaseline>> resourceBaselines; // ResourceBaselines
        QList<std::shared_ptr<VLBaseline>> assignmentBaselines; // AssignmentBaselines
        VLDateTime saveDate = nullDate; // BaselineSaveDate
        quint64 index = 0; // BaselineIndex
    };
    // Indexes 0 to 10; others change nothing.
    void saveBaseline(quint64 index);
    // The tasks of the rows, their summaries up to (not including) the
    // project summary, and the assignments and resources of all of them.
    void saveBaseline(quint64 index, const std::set<qint64> &rows);
    void copyBaseline(quint64 fromIndex, quint64 toIndex);
    void clearBaseline(quint64 index);
    void clearAllBaselines();

    // ---- Moving the project and tasks in time (VLProjectMoving.cpp) ----
    // Asks what to do with recorded progress when there is any (and
    // scheduling messages are on), then moves.
    void moveProject(VLDateTime date);
    // Start constraints that move the tasks by days of minutesPerDay working
    // minutes, or by working minutes; negative moves back.
    void moveTasksAtRowsByDays(const std::set<qint64> &rows, qint64 days);
    void moveTasksAtRowsByMinutes(const std::set<qint64> &rows, qint64 minutes);

    // ---- Progress tracking (VLProjectProgress.cpp) ----
    // Rows of the visible rows; for the last three an empty set means every
    // task. Summaries and blank rows are never changed. One undo step each.
    // Values by task column: "VLTaskPercentComplete" (a fraction),
    // "VLTaskActualDuration", "VLTaskRemainingDuration" (minutes),
    // "VLTaskActualStart", "VLTaskActualFinish" (QDateTime).
    void updateTaskTrackingValues(const QVariantMap &values, const std::set<qint64> &rows);
    void updateCompleteThrough(VLDateTime date, const std::set<qint64> &rows);
    void moveUncompletedPartsToStartAfter(VLDateTime date, const std::set<qint64> &rows);
    void moveCompletedPartsToFinishOn(VLDateTime date, const std::set<qint64> &rows);

    // =====================================================================
    // Filters, sorting, WBS (VLProjectViews.cpp)
    // =====================================================================

    // ---- Filters ----
    using VLFilterMap = QHash<QString, std::shared_ptr<VLFilterDescription>>;
    VLFilterMap &taskFilters() { return m_taskFilters; }
    const VLFilterMap &taskFilters() const { return m_taskFilters; }
    VLFilterMap &resourceFilters() { return m_resourceFilters; }
    const VLFilterMap &resourceFilters() const { return m_resourceFilters; }
    // Filter name → view name → "<column><rule position>" → entered value.
    QVariantMap &filterValues() { return m_filterValues; }
    const QVariantMap &filterValues() const { return m_filterValues; }
    // The filters of the current view's family, in no particular order.
    QList<std::shared_ptr<VLFilterDescription>> filters() const;
    // The filter the current view names in its family; none when it names none.
    VLFilterDescription *currentFilter() const;
    // Both maps hold the standard filters and nothing else.
    void initStandartFilters();
    static bool _array(
        const QList<std::shared_ptr<VLFilterDescription>> &array, const VLFilterDescription *filter);
    // Makes both filter sets equal to the list (existing filters of a listed
    // name take its data and keep their identity); undoable.
    void updateFiltersWithFiltersInArray(const QList<std::shared_ptr<VLFilterDescription>> &filters);
    void currentFilterDidChange();
    // After the filter dialog edited the sets in place.
    void filtersDidChange();
    // Whether the entry passes the filter's rules (all, or at least one).
    static bool entryPassesFilter(const VLTask &task, const VLFilterDescription &filter);
    static bool entryPassesFilter(const VLResource &resource, const VLFilterDescription &filter);
    // applyTaskFilter() rebuilds visibleTasks: depth-first, each level in the
    // view's order, passing tasks with their summary tasks when the filter
    // shows summaries. applyResourceFilter() likewise rebuilds visibleResources.
    void processChildTasksForTask(VLTask *task);
    void checkSummariesOfTask(VLTask *task);
    void removeFilterForTasks() { applyTaskFilter(); }
    void removeFilterForResources() { applyResourceFilter(); }

    // Whether visibleTasks and visibleResources are still as the read of
    // the plan left them, its last step having applied both filters: a
    // window binding the plan just read need not apply them again. The
    // read sets the mark; whatever may change rows, views, filters or
    // collapse state after it clears it: any notification of the plan, a
    // recalculation, a change of filter, clearing the plan.
    bool visibleRowsAreCurrent() const { return m_visibleRowsCurrent; }
    void markVisibleRowsCurrent() { m_visibleRowsCurrent = true; }
    void visibleRowsMayHaveChanged() const { m_visibleRowsCurrent = false; }

    // ---- Sorting ----
    // Sort orders are lists of "column|asc" or "column|desc", most
    // significant first (the first three count); empty means by ID. The sort
    // is stable: entries equal under every key keep their order.
    void sortResources(const QStringList &order);
    // Re-orders the task list within the outline (siblings only); undoable.
    void sortTasks(const QStringList &order);
    void sortChildTasksForTask(VLTask *summary, const QStringList &order, QList<std::shared_ptr<VLTask>> &array) const;
    void sortVisibleTasks(const QStringList &order);
    // Sorts the list of tasks (siblings) by the order, stably, the project
    // summary task and blank rows last.
    static void sortTaskList(QList<std::shared_ptr<VLTask>> &tasks, const QStringList &order);

    // ---- WBS codes ----
    // Copies the mask's values into the project's mask and regenerates every
    // code; undoable ("VLUndoActionProjectWbsMaskChange").
    void setWbsMask(const VLWBSMask &mask, VLChangeOptions options);
    // Regenerates the codes of the tasks at the visible rows (with their
    // subtasks when asked), or of all tasks for no rows; undoable.
    void rebuildWbsCodeOfTasksAtRows(const std::set<qint64> &rows, bool includeSubtasks);

protected:
    // The program's own archives hold the project's own state key by key;
    // the MPP format starts the UID counters afresh for the file's UIDs.
    friend class VLNativeProjectFormat;
    friend class VLLegacyFileFormat;
    friend class VLMPPFormat;
    // The readers fill a new plan through it (Classes/formats/VLPlanLoading.h).
    friend class VLPlanLoading;

private:
    // The steps of the plan's commands: each source that has some defines
    // its own access type, whose static functions take the plan first and
    // reach its state without widening its interface.
    struct OutlineSteps; // VLProjectOutlineCommands.cpp
    struct LinkSteps; // VLProjectLinks.cpp
    struct ResourceSteps; // VLProjectResources.cpp
    struct BaselineSteps; // VLProjectBaselines.cpp
    struct MovingSteps; // VLProjectMoving.cpp
    struct AssignmentSteps; // VLProjectAssignments.cpp
    struct CalendarSteps; // VLProjectCalendars.cpp
    struct RecurringSteps; // VLProjectRecurringTasks.cpp
    struct TaskEditingSteps; // VLProjectTaskEditing.cpp
    struct PropertySteps; // VLProjectProperties.cpp
    struct ViewSteps; // VLProjectViews.cpp
    // The steps that several sources share (VLProjectSteps.h).
    struct PlanSteps;

protected:
    // Run by the constructor and by clearAllData().
    void commonInit();
    void createProjectTask();

    // Links and change switches.
    VLDocument *m_document = nullptr;
    VLUndoManager *m_undoManager = nullptr;
    VLPlanModes m_modes;
    // The recalculation left the per-day usage records to be rebuilt.
    bool m_usageDetailValuesStale = false;
    // See visibleRowsAreCurrent(); cleared from const notification posting.
    mutable bool m_visibleRowsCurrent = false;

    // Identity, information and options.
    QString m_guid;
    VLProjectInfo m_info;
    VLPlanOptions m_options;

    // Dates and scheduling results.
    VLDateTime m_startDate = 0;
    VLDateTime m_finishDate = 0;
    VLDateTime m_currentDate = 0;
    VLDateTime m_effectiveStartDate = 0;
    VLDateTime m_effectiveFinishDate = 0;
    VLDateTime m_defaultTaskStartDate = 0;
    bool m_finishChanged = false;
    VLDateTime m_effectiveStatusDate = nullDate;

    // Calendars and units.
    VLCalendarList m_calendarList;
    QList<std::shared_ptr<VLCalendar>> &m_calendars = m_calendarList.m_calendars;
    std::shared_ptr<VLCalendar> &m_projectCalendar = m_calendarList.m_projectCalendar;

    // Collections. Each list lives in its collection object, which answers
    // the look-ups; the plan's commands and readers change the lists in
    // place through these names.
    VLTaskOutline m_outline;
    QList<std::shared_ptr<VLTask>> &m_tasks = m_outline.m_tasks;
    QList<std::shared_ptr<VLTask>> &m_visibleTasks = m_outline.m_visibleTasks;
    VLResourceList m_resourceList;
    QList<std::shared_ptr<VLResource>> &m_resources = m_resourceList.m_resources;
    QList<std::shared_ptr<VLResource>> &m_visibleResources = m_resourceList.m_visibleResources;
    VLAssignmentCollection m_assignmentCollection;
    QList<std::shared_ptr<VLAssignment>> &m_assignments = m_assignmentCollection.m_assignments;
    QList<std::shared_ptr<VLAssignment>> m_pseudoAssignments;
    VLLinkCollection m_linkCollection;
    QList<std::shared_ptr<VLLink>> &m_links = m_linkCollection.m_links;
    QList<std::shared_ptr<VLLink>> m_linksToRemove;
    // The scheduling order and its passes; made with the project.
    std::unique_ptr<VLScheduler> m_scheduler;
    // The shared formatters (VLProject.cpp).
    VLPlanFormatters m_formatters;
    // How the plan is shown (views, columns, styles, graphs): not owned.
    VLPlanPresentation *m_presentation;
    QList<std::shared_ptr<VLProjectStateEntry>> m_errors;
    QList<std::shared_ptr<VLProjectStateEntry>> m_warnings;
    QStringList m_loadNotes;
    // The current view's project summary setting the rows were built with.
    bool &m_showsProjectSummary = m_outline.m_showsProjectSummary;
    std::shared_ptr<VLWBSMask> m_wbsMask;
    // Filters (VLProjectViews.cpp); each view's filter name and order live in
    // its display configuration.
    VLFilterMap m_taskFilters;
    VLFilterMap m_resourceFilters;
    QVariantMap m_filterValues;

    // Other fields.
    QString m_lastWarningMessage;
    // The native file read last held no WBS mask: its codes are rebuilt.
    bool m_fileHadNoWbsMask = false;
    bool m_hasTemplate = false;
    quint64 m_lastCalendarUID = 0;
    quint64 m_lastTaskUID = 0;
    quint64 m_lastResourceUID = 0;
    quint64 m_lastAssignmentUID = 0;
    qint64 m_defaultTime = 0;
};
