// What the entities (tasks, resources, assignments, links, baselines and
// their timephased data) need of the plan that holds them. The plan lives
// above the entities: they see it only through this interface, which the
// project implements, and never own it. Each method keeps the name the
// project gives it; the groups follow what an entity asks for.
#pragma once

#include "VLAssignmentCollection.h"
#include "VLCalendarList.h"
#include "VLCalendarProject.h"
#include "VLChangeOptions.h"
#include "VLDateTime.h"
#include "VLPlanFormatters.h"
#include "VLPlanModes.h"
#include "VLPlanOptions.h"
#include "VLProjectInfo.h"
#include "VLResourceList.h"
#include "VLTaskOutline.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class VLAssignment;
struct VLAssignmentUndoDictionary;
class VLCalendar;
class VLDocument;
class VLEntryStyleEnvironment;
class VLLink;
class VLProjectStateEntry;
class VLResource;
class VLTask;
class VLUndoManager;
class VLWBSMask;
enum class VLLinkType : qint32;

// Notifications the entities post to the default centre with the document as
// object (postDocumentNotification).
inline const QString VLLinksDidChangeNotification = QStringLiteral("VLLinksDidChange");
// User-info key of VLLinksDidChangeNotification: the links that changed.
inline const QString VLLinksKey = QStringLiteral("VLLinks");
inline const QString VLCalendarsDidChangeNotification = QStringLiteral("VLCalendarsDidChange");

// The stored codes of the kind of value a custom column's cells hold.
enum class VLCustomColumnCellType : qint32 { Text = 0, Date = 1, Duration = 2, Currency = 3, Number = 4, YesNo = 5 };

class VLPlanServices : public VLCalendarProject
{
public:
    // ---- Undo and change posting ----
    // The document the plan belongs to; none for a scratch plan.
    virtual VLDocument *document() const = 0;
    // The undo manager of the document; none for a plan without one (a
    // scratch plan of an import registers nothing).
    virtual VLUndoManager *documentUndoManager() const = 0;
    // Every undo registration of the plan's own commands goes here.
    virtual VLUndoManager *undoManager() const = 0;
    // The object notifications are posted with: the document.
    virtual const void *notificationObject() const = 0;
    // Posts to the default centre with the document as object.
    virtual void postDocumentNotification(const QString &name, const QVariantMap &userInfo = {}) const = 0;
    // An entity changed; with needsRecalc the schedule is due and, unless a
    // batch of such changes runs, recalculated at once.
    virtual void taskDidChange(VLTask *task, bool needsRecalc) = 0;
    virtual void resourceDidChange(VLResource *resource, bool needsRecalc) = 0;
    virtual void assignmentDidChange(VLAssignment *assignment, bool needsRecalc) = 0;
    virtual void linkDidChange(VLLink *link, bool needsRecalc) = 0;
    virtual void calendarsDidChange() = 0;
    // The plan's modes: a file being read (no undo, no notification, no
    // recalculation), leaf bars left to be rebuilt after the read, batches.
    virtual const VLPlanModes &modes() const = 0;

    // ---- Recalculation ----
    // Builds the per-day usage records a recalculation left to the first read.
    virtual void ensureUsageDetailValues() = 0;

    // ---- Identity and ids ----
    virtual QString guid() const = 0;
    virtual quint64 newTaskUID() = 0;
    virtual quint64 newResourceUID() = 0;
    virtual quint64 newAssignmentUID() = 0;
    virtual void taskDidLoad(quint64 taskUid) = 0;
    virtual void resourceUidDidLoad(quint64 uid) = 0;
    virtual void assignmentUidDidLoad(quint64 uid) = 0;

    // ---- Dates ----
    virtual VLDateTime startDate() const = 0;
    virtual VLDateTime finishDate() const = 0;
    virtual VLDateTime currentDate() const = 0;
    virtual VLDateTime defaultTaskStartDate() const = 0;
    virtual VLDateTime effectiveStatusDate() const = 0;

    // ---- Calendars ----
    virtual const QList<std::shared_ptr<VLCalendar>> &calendars() const = 0;
    virtual VLCalendar *projectCalendar() const = 0;
    // The calendar list and the project calendar, with the look-ups.
    virtual const VLCalendarList &calendarList() const = 0;

    // ---- Options, units and information ----
    virtual const VLPlanOptions &options() const = 0;
    // Writable for a task's start edit, which leaves the constraints aside
    // while it asks its links for the earliest start.
    virtual VLPlanOptions &options() = 0;
    virtual const VLProjectInfo &info() const = 0;
    virtual VLWBSMask *wbsMask() = 0;

    // ---- Texts' formats (owned by the plan) ----
    virtual const VLPlanFormatters &formatters() const = 0;

    // ---- The current view ----
    virtual QString currentViewName() const = 0;
    // Whether the view on screen shows the project summary row; none
    // without a view.
    virtual std::optional<bool> currentViewShowsProjectSummary() const = 0;
    // The setting the rows were last built with.
    virtual bool showsProjectSummary() const = 0;
    // The cell type of a task or resource custom column
    // (VLCustomColumnCellType), -1 for a name that is no custom column.
    virtual qint32 customColumnCellType(const QString &identifier) const = 0;
    // What the entries' formatting asks of the document around them.
    virtual VLEntryStyleEnvironment *entryStyleEnvironment() = 0;

    // ---- Messages of a recalculation ----
    virtual void addError(const std::shared_ptr<VLProjectStateEntry> &entry) = 0;
    virtual void addWarning(const std::shared_ptr<VLProjectStateEntry> &entry) = 0;
    virtual void setLastWarningMessage(const QString &message) = 0;

    // ---- Looking entities up ----
    // In outline order, the project summary task first.
    virtual const QList<std::shared_ptr<VLTask>> &tasks() const = 0;
    virtual VLTask *projectTask() const = 0;
    // The task list and the visible rows, with the look-ups over them.
    virtual const VLTaskOutline &outline() const = 0;
    virtual const QList<std::shared_ptr<VLResource>> &resources() const = 0;
    // The resource list and the visible rows, with the look-ups and the
    // rules of resource names.
    virtual const VLResourceList &resourceList() const = 0;
    // The assignments, with the look-ups.
    virtual const VLAssignmentCollection &assignmentCollection() const = 0;
    virtual const QList<std::shared_ptr<VLLink>> &links() const = 0;

    // ---- Commands on the plan that an entity's edit runs ----
    virtual bool canCreateLinkFromTask(VLTask *predecessor, VLTask *successor, VLLinkType type, QString *error,
        bool checkExisting, const VLLink *oldLink = nullptr)
        = 0;
    virtual bool removeLink(VLLink *link, VLChangeOptions options) = 0;
    virtual void addLinkToRemove(const std::shared_ptr<VLLink> &link) = 0;
    virtual void _addLinksForUndo(const QList<std::shared_ptr<VLLink>> &links, const QList<qint64> &positions) = 0;
    virtual void updatePredecessorLinksOfTask(
        VLTask *task, const QList<std::shared_ptr<VLLink>> &links, std::function<void(bool changed)> completionHandler)
        = 0;
    virtual void updateSuccessorLinksOfTask(
        VLTask *task, const QList<std::shared_ptr<VLLink>> &links, std::function<void(bool changed)> completionHandler)
        = 0;
    virtual bool updateAssignmentsOfTask(VLTask *task, const QList<std::shared_ptr<VLAssignment>> &assignments,
        std::shared_ptr<VLAssignmentUndoDictionary> *undoDict)
        = 0;
    virtual void _updateAssignmentsForUndo(const std::shared_ptr<VLAssignmentUndoDictionary> &record) = 0;
    virtual void validateCopiedOrDraggedResources(const QList<std::shared_ptr<VLResource>> &resources,
        std::function<void(bool, const QList<std::shared_ptr<VLResource>> &)> completionHandler)
        = 0;
    virtual bool isValidWBSCode(const QString &code, VLTask *task, QString *errorDescription) = 0;
    virtual void setTitle(const QString &title) = 0;
};
