#include "VLDocumentSignals.h"

#include "VLAssignment.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLCoding.h"
#include "VLColumnDescription.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLFilterDescription.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLink.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"

namespace {

// The configuration a notification names under "VLDisplayConfig": posted as
// the base class by the configurations themselves, as a grid configuration
// by some project commands.
VLContentViewDisplayConfig *VLSignalsConfigOf(const VLNotification &notification)
{
    const QVariant value = notification.userInfo.value(VLDisplayConfigKey);
    if (value.metaType() == QMetaType::fromType<VLContentViewDisplayConfig *>())
        return value.value<VLContentViewDisplayConfig *>();
    if (value.metaType() == QMetaType::fromType<VLGridViewDisplayConfig *>())
        return value.value<VLGridViewDisplayConfig *>();
    return nullptr;
}

VLColumnDescription *VLSignalsColumnOf(const VLNotification &notification)
{
    const QVariant value = notification.userInfo.value(VLColumnDescriptionKey);
    return value.metaType() == QMetaType::fromType<VLColumnDescription *>() ? value.value<VLColumnDescription *>()
                                                                             : nullptr;
}

QString VLSignalsActionOf(const VLNotification &notification)
{
    return notification.userInfo.value(VLActionKey).toString();
}

// An entry as the core's notifications carry it: posted as the entry class
// itself or as its base.
VLEntry *VLSignalsEntryOfVariant(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<VLEntry *>())
        return value.value<VLEntry *>();
    if (type == QMetaType::fromType<VLTask *>())
        return value.value<VLTask *>();
    if (type == QMetaType::fromType<VLResource *>())
        return value.value<VLResource *>();
    if (type == QMetaType::fromType<VLAssignment *>())
        return value.value<VLAssignment *>();
    return nullptr;
}

VLEntry *VLSignalsEntryOf(const VLNotification &notification)
{
    return VLSignalsEntryOfVariant(notification.userInfo.value(VLEntryKey));
}

} // namespace

VLDocumentSignals::VLDocumentSignals(VLDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    const auto emitting = [this](void (VLDocumentSignals::*signal)()) {
        return [this, signal](const VLNotification &) { Q_EMIT(this->*signal)(); };
    };

    // Entries.
    observe(VLTaskDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT taskChanged(dynamic_cast<VLTask *>(VLSignalsEntryOf(notification)));
    });
    observe(VLNumberOfTasksDidChangeNotification, emitting(&VLDocumentSignals::taskListChanged));
    observe(VLResourceDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT resourceChanged(dynamic_cast<VLResource *>(VLSignalsEntryOf(notification)));
    });
    observe(VLNumberOfResourcesDidChangeNotification, [this](const VLNotification &notification) {
        const QVariant resource = notification.userInfo.value(VLResourceKey);
        Q_EMIT resourceListChanged(
            VLSignalsActionOf(notification), dynamic_cast<VLResource *>(VLSignalsEntryOfVariant(resource)));
    });
    observe(VLAssignmentDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT assignmentChanged(dynamic_cast<VLAssignment *>(VLSignalsEntryOf(notification)));
    });
    observe(VLNumberOfAssignmentsDidChangeNotification, emitting(&VLDocumentSignals::assignmentListChanged));
    observe(VLLinksDidChangeNotification, [this](const VLNotification &notification) {
        QList<VLLink *> links;
        for (const QVariant &value : notification.userInfo.value(VLLinksKey).toList()) {
            if (const auto link = VLCoding::fromVariant<VLLink>(value))
                links.append(link.get());
        }
        Q_EMIT linksChanged(links);
    });
    observe(VLEntryStyleDidChangeNotification,
        [this](const VLNotification &notification) { Q_EMIT entryStyleChanged(VLSignalsEntryOf(notification)); });
    observe(VLGridRowHeightDidChangedNotification,
        [this](const VLNotification &notification) { Q_EMIT rowHeightChanged(VLSignalsEntryOf(notification)); });

    // The plan.
    observe(VLCalendarsDidChangeNotification, emitting(&VLDocumentSignals::calendarsChanged));
    observe(VLNumberOfCalendarsDidChangeNotification, emitting(&VLDocumentSignals::calendarListChanged));
    observe(VLProjectInfoDidChangeNotification, emitting(&VLDocumentSignals::projectInfoChanged));
    observe(VLProjectOptionsDidChangeNotification, emitting(&VLDocumentSignals::projectOptionsChanged));
    observe(VLTimelineRangeDidChangedNotification, emitting(&VLDocumentSignals::timelineRangeChanged));

    // Views, tables, columns and filters.
    observe(VLCurrentViewDidChangeNotification, [this](const VLNotification &) {
        const VLProject *project = this->project();
        Q_EMIT currentViewChanged(project ? project->currentViewName() : QString());
    });
    observe(VLNumberOfViewsDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT viewListChanged(VLSignalsActionOf(notification), VLSignalsConfigOf(notification));
    });
    observe(VLCustomViewDidRenameNotification,
        [this](const VLNotification &notification) { Q_EMIT customViewRenamed(VLSignalsConfigOf(notification)); });
    observe(VLDisplayConfigDidChangedNotification, [this](const VLNotification &notification) {
        Q_EMIT displayConfigChanged(
            VLSignalsConfigOf(notification), notification.userInfo.value(VLChangedValueKey).toString());
    });
    observe(VLTimelineFormatDidChangedNotification, [this](const VLNotification &notification) {
        Q_EMIT timelineFormatChanged(notification.userInfo.value(VLChangedValueKey).toString());
    });
    observe(VLCurrentFilterDidChangeNotification, emitting(&VLDocumentSignals::filterChanged));
    observe(VLNumberOfFiltersDidChangeNotification, emitting(&VLDocumentSignals::filterListChanged));
    observe(VLNumberOfTablesDidChangeNotification,
        [this](const VLNotification &notification) { Q_EMIT tableListChanged(VLSignalsConfigOf(notification)); });
    observe(VLCustomTableDidRenameNotification,
        [this](const VLNotification &notification) { Q_EMIT customTableRenamed(VLSignalsConfigOf(notification)); });
    observe(VLNumberOfColumnsDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT columnsChanged(
            VLSignalsConfigOf(notification), VLSignalsActionOf(notification), VLSignalsColumnOf(notification));
    });
    observe(VLOrderOfColumnsDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT columnMoved(VLSignalsConfigOf(notification), VLSignalsColumnOf(notification));
    });
    observe(VLColumnsDidChangeNotification,
        [this](const VLNotification &notification) { Q_EMIT columnChanged(VLSignalsColumnOf(notification)); });
    observe(VLNumberOfCustomColumnsDidChangeNotification, [this](const VLNotification &notification) {
        Q_EMIT customColumnsChanged(VLSignalsActionOf(notification));
    });

    // Styles and summary graphs.
    for (const QString &name : { VLStylesDidChangeNotification, VLCellStyleDidChangeNotification,
             VLBarStyleDidChangeNotification, VLBoxStyleDidChangeNotification, VLColumnStyleDidChangeNotification,
             VLCustomStyleDidRenameNotification, VLHeaderStyleDidChangedNotification,
             VLSummaryTitleStyleDidChangedNotification, VLSummaryLabelStyleDidChangedNotification })
        observe(name, [this](const VLNotification &notification) { Q_EMIT styleChanged(notification.name); });
    observe(VLNumberOfStylesDidChangeNotification, emitting(&VLDocumentSignals::styleListChanged));
    for (const QString &name : { VLNumberOfSummaryGraphsDidChangeNotifictaion, VLSummaryGraphConfigDidChangeNotifictaion,
             VLSummaryGraphHeightDidChangeNotifictaion, VLNumberOfSummaryGraphValuesDidChangeNotifictaion })
        observe(name, emitting(&VLDocumentSignals::summaryGraphsChanged));

    // The undo manager posts with itself as object: only the one of the
    // document's project now counts.
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (const QString &name : { VLUndoManagerDidCloseUndoGroupNotification, VLUndoManagerDidUndoChangeNotification,
             VLUndoManagerDidRedoChangeNotification }) {
        m_observers.push_back(center.addObserver(name, nullptr, [this](const VLNotification &notification) {
            const VLProject *project = this->project();
            if (project && project->undoManager() && notification.object == project->undoManager())
                Q_EMIT undoStateChanged();
        }));
    }
}

VLDocumentSignals::~VLDocumentSignals()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (const quint64 token : m_observers)
        center.removeObserver(token);
}

VLProject *VLDocumentSignals::project() const
{
    return m_document ? m_document->project() : nullptr;
}

void VLDocumentSignals::observe(const QString &name, std::function<void(const VLNotification &)> handler)
{
    // A document that is not there yet has nothing to hear: observing a null
    // sender would hear every document.
    if (!m_document)
        return;
    m_observers.push_back(VLNotificationCenter::defaultCenter().addObserver(name, m_document, std::move(handler)));
}

// The meta-object code needs the complete types of the signals' arguments,
// which this file includes.
#include "moc_VLDocumentSignals.cpp"
