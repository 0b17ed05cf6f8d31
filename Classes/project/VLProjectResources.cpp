// The project's resources (the lists and their look-ups are VLResourceList's):
// IDs and the undo record of resource commands; creating, inserting, moving and copying
// resources; removing them with their assignments, and the undo workers.
#include "VLProject.h"
#include "VLProjectSteps.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLResourceUndoDictionary.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLUserInteraction.h"

#include <algorithm>

namespace
{

const QString actionDelete = QStringLiteral("delete");
const QString actionAdd = QStringLiteral("add");

// The message type of the question asked here.
constexpr int VLExternalResourceMessageType = 10;

} // namespace

// The steps of this file's commands.
struct VLProject::ResourceSteps {
    static std::shared_ptr<VLResourceUndoDictionary> resourceUndoDictionary();
    // Records the resource (a copy, or the resource itself) with its
    // assignments and a copy of each of their tasks.
    static void addResource(VLResource *resource, VLResourceUndoDictionary &dictionary, bool copy);
    // Undo takes the resources at the indexes out again.
    static void registerRemoval(VLProject *project, const std::set<qint64> &indexes, const char *actionName);
    // The end of inserting resources at the indexes: outside a batch the rows
    // are filtered again and the plan recalculated; undo takes them out again.
    static void finishInsertingResources(VLProject *project, const std::set<qint64> &indexes);
    // The undo and redo of a move.
    static void _moveResourcesWithUndoDict(VLProject &p, const std::shared_ptr<VLResourceUndoDictionary> &dictionary);
    static QList<std::shared_ptr<VLResource>> _vlCopyResources(
        VLProject &p, const QList<std::shared_ptr<VLResource>> &resources, qint64 row);
    // Asks about each resource in use from the index on, then removes.
    static void _checkResourceInArray(VLProject &p, const QList<std::shared_ptr<VLResource>> &inUse, qint64 index,
        const QList<std::shared_ptr<VLResource>> &resources);
    // Takes the resource's assignments off their tasks and out of the
    // project; the resource and each assignment keep their references.
    static void detachAssignmentsOfResource(VLProject &p, VLResource *resource);
    static void _removeResources(VLProject &p, const QList<std::shared_ptr<VLResource>> &resources);
    // The undo pair of insertion and removal.
    static void _removeResourcesAtIndexes(VLProject &p, const std::set<qint64> &indexes);
    static void _insertResourcesWithUndoDict(VLProject &p, const std::shared_ptr<VLResourceUndoDictionary> &dictionary);
};

// ---- IDs, undo records, change hooks ----

void VLProject::updateResourceIds()
{
    for (qsizetype index = 0; index < m_resources.size(); ++index)
        m_resources.at(index)->setResourceId(index);
}

std::shared_ptr<VLResourceUndoDictionary> VLProject::ResourceSteps::resourceUndoDictionary()
{
    return std::make_shared<VLResourceUndoDictionary>();
}

void VLProject::ResourceSteps::addResource(VLResource *resource, VLResourceUndoDictionary &dictionary, bool copy)
{
    if (!resource)
        return;
    for (const auto &recorded : std::as_const(dictionary.resources)) {
        if (recorded->uid() == resource->uid())
            return;
    }
    std::shared_ptr<VLResource> held;
    if (copy) {
        held = resource->copy();
    } else {
        held = std::dynamic_pointer_cast<VLResource>(resource->weak_from_this().lock());
        if (!held)
            return;
    }
    dictionary.resources.append(held);
    for (const auto &assignment : resource->assignments()) {
        if (!dictionary.assignments.contains(assignment))
            dictionary.assignments.append(assignment);
        VLTask *task = assignment->task();
        if (!task)
            continue;
        const bool recorded = std::any_of(dictionary.tasks.cbegin(), dictionary.tasks.cend(),
            [task](const std::shared_ptr<VLTask> &snapshot) { return snapshot->uid() == task->uid(); });
        if (!recorded)
            dictionary.tasks.append(task->copy());
    }
}

void VLProject::resourceOrderDidChange()
{
    sortVisibleResources(m_presentation->currentViewOrder());
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification, { { VLActionKey, actionDelete } });
}

void VLProject::resourceDidChange(VLResource *, bool needsRecalc)
{
    if (needsRecalc)
        PlanSteps::recalcOutsideBatch(*this, m_modes.isMultipleResources());
}

// applyResourceFilter() and sortVisibleResources() are defined with the
// filters and sort orders (VLProjectViews.cpp).

// ---- Creating and inserting ----

void VLProject::ResourceSteps::registerRemoval(
    VLProject *project, const std::set<qint64> &indexes, const char *actionName)
{
    VLUndoManager *manager = project->modes().registerUndo() ? project->documentUndoManager() : nullptr;
    if (!manager)
        return;
    manager->registerUndo(project, [project, indexes]() { _removeResourcesAtIndexes(*project, indexes); });
    if (actionName)
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QLatin1String(actionName)));
}

// The end of inserting resources at the indexes: outside a batch the rows are
// filtered again and the plan recalculated; undo takes them out again.
void VLProject::ResourceSteps::finishInsertingResources(VLProject *project, const std::set<qint64> &indexes)
{
    if (!project->modes().isMultipleResources()) {
        project->applyResourceFilter();
        project->modes().setNeedsRecalc(true);
        project->recalcProjectWithRootTask(nullptr, false);
    }
    registerRemoval(project, indexes, "VLUndoActionInsertResources");
    if (project->modes().notify() && project->document())
        project->postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

std::shared_ptr<VLResource> VLProject::createResourceOfType(VLResourceKind type)
{
    const QString name = m_resourceList.validResourceNameWithName(VLResourceList::defaultResourceName());
    std::shared_ptr<VLResource> resource = VLResource::resourceWithProject(this);
    resource->setName(name);
    resource->setIsNull(false);
    resource->setType(type);
    resource->setResourceId(m_resources.size());
    m_resources.append(resource);
    const std::set<qint64> indexes { resource->resourceId() };
    applyResourceFilter();
    ResourceSteps::registerRemoval(this, indexes, "VLUndoActionNewResource");
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification,
            { { VLResourceKey, QVariant::fromValue(resource.get()) }, { VLActionKey, actionAdd } });
    return resource;
}

std::shared_ptr<VLResource> VLProject::createResource()
{
    return createResourceOfType(VLResourceKind::Work);
}

bool VLProject::createResources(quint64 count, VLResourceKind type, qint64 row)
{
    if (count == 0)
        return false;
    VLUpdateScope batch(this, VLUpdateMode::MultipleResources);
    std::set<qint64> indexes;
    for (quint64 k = 0; k < count; ++k) {
        std::shared_ptr<VLResource> resource = VLResource::resourceWithProject(this);
        resource->setName(m_resourceList.validResourceNameWithName(VLResourceList::defaultResourceName()));
        resource->setIsNull(false);
        resource->setType(type);
        indexes.insert(insertResource(resource, row + qint64(k)));
    }
    updateResourceIds();
    batch.restore();
    ResourceSteps::registerRemoval(this, indexes, "VLUndoActionInsertResources");
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
    return true;
}

qint64 VLProject::insertResource(const std::shared_ptr<VLResource> &resource, qint64 row)
{
    qint64 position = m_resources.size();
    qint64 visibleRow = m_visibleResources.size();
    if (row >= 0 && row < m_visibleResources.size()) {
        position = m_resourceList.indexOfResource(m_visibleResources.at(row).get());
        visibleRow = row;
    }
    resource->setResourceId(position);
    m_resources.insert(position, resource);
    m_visibleResources.insert(visibleRow, resource);
    return position;
}

bool VLProject::addResource(const std::shared_ptr<VLResource> &resource)
{
    m_resources.append(resource);
    resource->setResourceId(m_resources.size() - 1);
    if (!m_modes.isMultipleResources())
        applyResourceFilter();
    ResourceSteps::registerRemoval(this, { resource->resourceId() }, "VLUndoActionNewResource");
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification,
            { { VLResourceKey, QVariant::fromValue(resource.get()) }, { VLActionKey, actionAdd } });
    return true;
}

void VLProject::insertResources(const QList<std::shared_ptr<VLResource>> &resources, qint64 row)
{
    if (row > m_resources.size() || row == NSNotFound)
        row = m_resources.size();
    qint64 start = m_resources.size();
    if (row >= 0 && row < m_visibleResources.size()) {
        VLResource *atRow = m_resourceList.resourceAtRow(row);
        if (!atRow)
            return;
        start = atRow->resourceId();
    }
    VLUpdateScope batch(this, VLUpdateMode::MultipleResources);
    std::set<qint64> indexes;
    for (qsizetype i = 0; i < resources.size(); ++i) {
        const std::shared_ptr<VLResource> &resource = resources.at(i);
        if (resource->project() != this) {
            resource->setProject(this);
            resource->setUid(newResourceUID());
            resource->rebuildCalendar();
        }
        resource->setName(m_resourceList.validResourceNameWithName(resource->name()));
        const qint64 position = std::min<qint64>(start + i, m_resources.size());
        m_resources.insert(position, resource);
        indexes.insert(position);
    }
    batch.restore();
    ResourceSteps::finishInsertingResources(this, indexes);
}

// ---- Moving ----

bool VLProject::moveResources(const QList<std::shared_ptr<VLResource>> &resources, qint64 row)
{
    if (resources.isEmpty())
        return false;
    if (row > m_resources.size())
        row = m_resources.size();
    qint64 target = m_resources.size();
    if (row >= 0 && row < m_visibleResources.size()) {
        VLResource *atRow = m_resourceList.resourceAtRow(row);
        const qint64 firstId = resources.first()->resourceId();
        if (!atRow || row == firstId || row == firstId + 1)
            return false;
        target = atRow->resourceId();
    }
    auto dictionary = ResourceSteps::resourceUndoDictionary();
    std::set<qint64> positions;
    for (const auto &resource : resources) {
        resource->setPreDeleteIndexForUndo(resource->resourceId());
        ResourceSteps::addResource(resource.get(), *dictionary, true);
        positions.insert(resource->resourceId());
    }
    VLUpdateScope batch(this, VLUpdateMode::MultipleResources);
    // The moved resources, in the order of their old positions, go just before
    // the resource that stood at the target (or to the end).
    const std::shared_ptr<VLResource> anchor = target < m_resources.size() ? m_resources.at(target) : nullptr;
    QList<std::shared_ptr<VLResource>> moved;
    for (auto it = positions.crbegin(); it != positions.crend(); ++it) {
        if (*it >= 0 && *it < m_resources.size())
            moved.prepend(m_resources.takeAt(*it));
    }
    qint64 insertAt
        = anchor && !moved.contains(anchor) ? m_resourceList.indexOfResource(anchor.get()) : m_resources.size();
    if (insertAt == NSNotFound)
        insertAt = m_resources.size();
    for (const auto &resource : moved)
        m_resources.insert(insertAt++, resource);
    batch.restore();
    if (!m_modes.isMultipleResources())
        applyResourceFilter();
    if (m_modes.registerUndo()) {
        if (VLUndoManager *manager = documentUndoManager()) {
            manager->registerUndo(
                this, [this, dictionary]() { ResourceSteps::_moveResourcesWithUndoDict(*this, dictionary); });
            manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionMoveResources")));
        }
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
    return true;
}

void VLProject::ResourceSteps::_moveResourcesWithUndoDict(
    VLProject &p, const std::shared_ptr<VLResourceUndoDictionary> &dictionary)
{
    auto inverse = resourceUndoDictionary();
    std::set<qint64> positions;
    for (const auto &copy : std::as_const(dictionary->resources)) {
        VLResource *resource = p.resourceList().resourceWithUID(copy->uid());
        if (!resource)
            continue;
        positions.insert(resource->resourceId());
        resource->setPreDeleteIndexForUndo(resource->resourceId());
        addResource(resource, *inverse, true);
    }
    if (!positions.empty()) {
        QList<std::shared_ptr<VLResource>> aside;
        for (auto it = positions.crbegin(); it != positions.crend(); ++it) {
            if (*it >= 0 && *it < p.m_resources.size())
                aside.append(p.m_resources.takeAt(*it));
        }
        QList<std::shared_ptr<VLResource>> copies = dictionary->resources;
        std::stable_sort(copies.begin(), copies.end(),
            [](const std::shared_ptr<VLResource> &a, const std::shared_ptr<VLResource> &b) {
                return a->resourceId() < b->resourceId();
            });
        for (const auto &copy : copies) {
            if (std::shared_ptr<VLResource> resource = VLResourceList::_findResource(copy.get(), aside)) {
                const qint64 position = std::clamp<qint64>(copy->resourceId(), 0, p.m_resources.size());
                p.m_resources.insert(position, resource);
            }
        }
        p.applyResourceFilter();
    }
    if (VLUndoManager *manager = p.documentUndoManager())
        manager->registerUndo(&p, [&p, inverse]() { _moveResourcesWithUndoDict(p, inverse); });
    if (p.m_document)
        p.postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

// ---- Copying ----

bool VLProject::copyResources(const QList<std::shared_ptr<VLResource>> &resources, qint64 row)
{
    return !ResourceSteps::_vlCopyResources(*this, resources, row).isEmpty();
}

QList<std::shared_ptr<VLResource>> VLProject::ResourceSteps::_vlCopyResources(
    VLProject &p, const QList<std::shared_ptr<VLResource>> &resources, qint64 row)
{
    QList<std::shared_ptr<VLResource>> copies;
    if (resources.isEmpty())
        return copies;
    if (row > p.m_resources.size() || row == NSNotFound || row < 0)
        row = p.m_resources.size();
    VLUpdateScope batch(&p, VLUpdateMode::MultipleResources);
    std::set<qint64> indexes;
    for (qsizetype i = 0; i < resources.size(); ++i) {
        const std::shared_ptr<VLResource> &source = resources.at(i);
        std::shared_ptr<VLResource> copy = source->copy();
        copy->removeAllAssignments();
        copy->setName(p.resourceList().validResourceNameWithName(source->name()));
        if (source->project() != &p) {
            copy->setProject(&p);
            if (VLCalendar *base = source->baseCalendar()) {
                VLCalendar *chosen = nullptr;
                VLCalendar *sameName = p.calendarList().calendarWithName(base->name());
                if (sameName && sameName->isEqualToCalendar(*base)) {
                    chosen = sameName;
                } else if (!sameName) {
                    chosen = p.calendarList().calendarWithCalendar(base);
                }
                if (!chosen) {
                    std::shared_ptr<VLCalendar> added = VLCalendar::withCalendar(
                        *base, sameName ? p.calendarList().getValidCalendarName(base->name()) : base->name());
                    added->setProject(&p);
                    added->setUID(p.newCalendarUID());
                    p.addCalendar(added);
                    chosen = added.get();
                }
                if (copy->calendar())
                    copy->calendar()->setProject(&p);
                copy->setBaseCalendar(chosen);
            }
        }
        copy->setUid(p.newResourceUID());
        if (copy->calendar())
            copy->calendar()->setResUID(qint64(copy->uid()));
        const qint64 position = std::min<qint64>(row + i, p.m_resources.size());
        p.m_resources.insert(position, copy);
        copies.append(copy);
        indexes.insert(position);
    }
    batch.restore();
    finishInsertingResources(&p, indexes);
    return copies;
}

void VLProject::validateCopiedOrDraggedResources(const QList<std::shared_ptr<VLResource>> &resources,
    std::function<void(bool, const QList<std::shared_ptr<VLResource>> &)> completionHandler)
{
    auto list = std::make_shared<QList<std::shared_ptr<VLResource>>>(resources);
    std::set<qint64> matched;
    auto toCopy = std::make_shared<std::set<qint64>>();
    QList<std::shared_ptr<VLResource>> existing;
    QStringList names;
    for (qsizetype k = 0; k < list->size(); ++k) {
        const std::shared_ptr<VLResource> &element = list->at(k);
        if (element->project() == this)
            continue;
        VLResource *same = m_resourceList.resourceWithName(element->name());
        if (same && same->resourceType() == element->resourceType()) {
            matched.insert(k);
            existing.append(std::dynamic_pointer_cast<VLResource>(same->weak_from_this().lock()));
            names.append(element->name());
        } else {
            toCopy->insert(k);
        }
    }
    const auto finish = [this, list, toCopy, completionHandler]() {
        if (!toCopy->empty()) {
            QList<std::shared_ptr<VLResource>> sources;
            for (qint64 k : *toCopy)
                sources.append(list->at(k));
            const QList<std::shared_ptr<VLResource>> copies
                = ResourceSteps::_vlCopyResources(*this, sources, m_resources.size());
            qsizetype i = 0;
            for (qint64 k : *toCopy) {
                if (i < copies.size())
                    (*list)[k] = copies.at(i++);
            }
        }
        if (completionHandler)
            completionHandler(true, *list);
    };
    const auto useExisting = [list, matched, existing]() {
        qsizetype i = 0;
        for (qint64 k : matched)
            (*list)[k] = existing.at(i++);
    };
    if (matched.empty()) {
        finish();
        return;
    }
    const QString message = VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLExternalResourceMessage"))
                                .arg(names.join(QStringLiteral(", ")));
    if (!m_options.m_showShedulingMessages) {
        setLastWarningMessage(message);
        useExisting();
        finish();
        return;
    }
    const QStringList options { VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLExternalResourceOption1")),
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLExternalResourceOption2")) };
    VLUserInteraction::current()->askSchedulingQuestion(VLExternalResourceMessageType, message, options,
        [useExisting, finish, matched, toCopy](bool ok, int selectedOption, bool) {
            if (ok && selectedOption == 0)
                useExisting();
            else
                toCopy->insert(matched.cbegin(), matched.cend());
            finish();
        });
}

// ---- Removing ----

void VLProject::removeResourcesAtRows(const std::set<qint64> &rows)
{
    QList<std::shared_ptr<VLResource>> resources;
    for (qint64 row : rows) {
        if (row >= 0 && row < m_visibleResources.size())
            resources.append(m_visibleResources.at(row));
    }
    removeResources(resources);
}

void VLProject::removeResources(const QList<std::shared_ptr<VLResource>> &resources)
{
    if (resources.isEmpty())
        return;
    QList<std::shared_ptr<VLResource>> inUse;
    QList<std::shared_ptr<VLResource>> others;
    for (const auto &resource : resources)
        (resource->assignments().isEmpty() ? others : inUse).append(resource);
    if (inUse.isEmpty()) {
        ResourceSteps::_removeResources(*this, others);
        return;
    }
    ResourceSteps::_checkResourceInArray(*this, inUse, 0, others);
}

void VLProject::ResourceSteps::_checkResourceInArray(VLProject &p, const QList<std::shared_ptr<VLResource>> &inUse,
    qint64 index, const QList<std::shared_ptr<VLResource>> &resources)
{
    if (index >= inUse.size()) {
        if (!resources.isEmpty())
            _removeResources(p, resources);
        return;
    }
    const std::shared_ptr<VLResource> resource = inUse.at(index);
    const bool multiple = inUse.size() > 1;
    const QString title = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLResourceDeleteWarningTitle"))
                              .arg(QStringLiteral("(%1) \"%2\"").arg(resource->resourceId() + 1).arg(resource->name()));
    const QString message = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLResourceDeleteWarningMessage"));
    VLUserInteraction::current()->askDeleteConfirmation(title, message, multiple,
        [&p, inUse, index, resources, resource](int answer) {
            QList<std::shared_ptr<VLResource>> toRemove = resources;
            if (answer == VLUserInteraction::ConfirmYes) {
                toRemove.append(resource);
                _checkResourceInArray(p, inUse, index + 1, toRemove);
            } else if (answer == VLUserInteraction::ConfirmYesToAll) {
                for (const auto &candidate : inUse) {
                    if (!toRemove.contains(candidate))
                        toRemove.append(candidate);
                }
                _checkResourceInArray(p, inUse, inUse.size(), toRemove);
            }
        });
}

void VLProject::ResourceSteps::detachAssignmentsOfResource(VLProject &p, VLResource *resource)
{
    const VLResource::AssignmentList assignments = resource->assignments();
    for (const auto &assignment : assignments) {
        if (VLTask *task = assignment->task()) {
            task->removeAssignment(assignment.get());
            task->assignmentsDidChange(true);
        }
        p.m_assignments.removeIf(
            [&assignment](const std::shared_ptr<VLAssignment> &held) { return held == assignment; });
    }
}

void VLProject::ResourceSteps::_removeResources(VLProject &p, const QList<std::shared_ptr<VLResource>> &resources)
{
    auto dictionary = resourceUndoDictionary();
    VLUpdateScope batch(&p, VLUpdateMode::MultipleResources);
    dictionary->hasOriginalIndexes = true;
    for (const auto &resource : resources) {
        const qint64 position = p.resourceList().indexOfResource(resource.get());
        resource->setPreDeleteIndexForUndo(position);
        if (position != NSNotFound)
            dictionary->originalIndexes.insert(position);
    }
    for (const auto &resource : resources) {
        addResource(resource.get(), *dictionary, false);
        detachAssignmentsOfResource(p, resource.get());
        p.m_presentation->checkResourceUsageGraphsForResourceDeletion(resource.get(), *dictionary);
        p.m_resources.removeIf([&resource](const std::shared_ptr<VLResource> &held) { return held == resource; });
    }
    p.applyResourceFilter();
    batch.restore();
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, false);
    if (p.m_modes.registerUndo()) {
        if (VLUndoManager *manager = p.documentUndoManager()) {
            manager->registerUndo(&p, [&p, dictionary]() { _insertResourcesWithUndoDict(p, dictionary); });
            manager->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionRemoveResources")));
        }
    }
    p.m_presentation->postSummaryGraphCountChangeIfShown(!dictionary->summaryGraphs.isEmpty());
    if (p.m_modes.notify() && p.m_document)
        p.postDocumentNotification(VLNumberOfResourcesDidChangeNotification, { { VLActionKey, actionDelete } });
}

void VLProject::ResourceSteps::_removeResourcesAtIndexes(VLProject &p, const std::set<qint64> &indexes)
{
    auto dictionary = resourceUndoDictionary();
    dictionary->hasOriginalIndexes = true;
    dictionary->originalIndexes = indexes;
    for (qint64 position : indexes) {
        VLResource *resource = p.resourceList().resourceAtIndex(position);
        if (!resource)
            continue;
        resource->setPreDeleteIndexForUndo(position);
        addResource(resource, *dictionary, false);
    }
    VLUpdateScope batch(&p, VLUpdateMode::MultipleResources);
    for (const auto &resource : std::as_const(dictionary->resources)) {
        detachAssignmentsOfResource(p, resource.get());
        p.m_presentation->checkResourceUsageGraphsForResourceDeletion(resource.get(), *dictionary);
        p.m_resources.removeIf([&resource](const std::shared_ptr<VLResource> &held) { return held == resource; });
        p.m_visibleResources.removeIf(
            [&resource](const std::shared_ptr<VLResource> &held) { return held == resource; });
    }
    batch.restore();
    p.updateResourceIds();
    p.m_modes.setNeedsRecalc(true);
    if (VLUndoManager *manager = p.documentUndoManager())
        manager->registerUndo(&p, [&p, dictionary]() { _insertResourcesWithUndoDict(p, dictionary); });
    p.recalcProjectWithRootTask(nullptr, false);
    p.m_presentation->postSummaryGraphCountChangeIfShown(!dictionary->summaryGraphs.isEmpty());
    if (p.m_document)
        p.postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}

void VLProject::ResourceSteps::_insertResourcesWithUndoDict(
    VLProject &p, const std::shared_ptr<VLResourceUndoDictionary> &dictionary)
{
    QList<std::shared_ptr<VLResource>> ordered = dictionary->resources;
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const std::shared_ptr<VLResource> &a, const std::shared_ptr<VLResource> &b) {
            return a->preDeleteIndexForUndo() < b->preDeleteIndexForUndo();
        });
    for (const auto &resource : ordered) {
        if (p.m_resources.contains(resource))
            continue;
        const qint64 position = std::clamp<qint64>(resource->preDeleteIndexForUndo(), 0, p.m_resources.size());
        p.m_resources.insert(position, resource);
    }
    for (const auto &assignment : std::as_const(dictionary->assignments)) {
        if (!p.m_assignments.contains(assignment))
            p.m_assignments.append(assignment);
        if (VLTask *task = assignment->task())
            task->addAssignment(assignment);
        if (VLResource *resource = assignment->resource())
            resource->addAssignment(assignment);
    }
    for (const auto &snapshot : std::as_const(dictionary->tasks)) {
        if (VLTask *task = p.outline().taskWithUID(snapshot->uid()))
            task->updateValues(*snapshot);
    }
    p.m_presentation->putBackSummaryGraphs(dictionary->summaryGraphs);
    p.m_modes.setNeedsRecalc(true);
    p.recalcProjectWithRootTask(nullptr, false);
    p.applyResourceFilter();
    const std::set<qint64> indexes = dictionary->originalIndexes;
    if (VLUndoManager *manager = p.documentUndoManager())
        manager->registerUndo(&p, [&p, indexes]() { _removeResourcesAtIndexes(p, indexes); });
    p.m_presentation->postSummaryGraphCountChangeIfShown(!dictionary->summaryGraphs.isEmpty());
    if (p.m_document)
        p.postDocumentNotification(VLNumberOfResourcesDidChangeNotification);
}
