#include "VLShareAppointmentsSheetController.h"

#include "VLAssignment.h"
#include "VLDateTime.h"
#include "VLDocument.h"
#include "VLICalFileCalendarStore.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThreadPool>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimeZone>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

const QString shareTable = QStringLiteral("VLShareAppointmentsSheetStrings");

QDateTime shareWallClock(VLDateTime date)
{
    // Wall-clock minutes of the plan, without a zone.
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(date * 60);
}

// The event of a task or assignment: all-day by the kind (automatic: a day
// of work or more), from its start to its finish.
VLCalendarEvent shareEvent(const QString &title, VLDateTime start, VLDateTime finish, qint64 duration, int kind,
    qint64 minutesPerDay)
{
    VLCalendarEvent event;
    event.title = title;
    event.allDay = kind == VLShareAppointmentsSheetController::EventsAllDay
        || (kind == VLShareAppointmentsSheetController::EventsAutomatically && duration >= minutesPerDay && minutesPerDay > 0);
    if (event.allDay) {
        // A finish at midnight ends the day before.
        const VLDateTime firstDay = stripTime(start);
        event.start = shareWallClock(firstDay);
        event.end = shareWallClock(std::max(stripTime(finish - 1), firstDay));
    } else {
        event.start = shareWallClock(start);
        event.end = shareWallClock(std::max(finish, start));
    }
    return event;
}

// What sharing writes, read from the plan on the interface thread, so that
// the worker that writes it never touches the plan: the calendars with
// their events, each event and calendar naming its entry by an index into
// the entries kept on the interface thread.
struct ShareItem {
    qsizetype entry = -1;
    QString known; // the entry's identifier, given now when it had none
    VLCalendarEvent event;
};
struct ShareGroup {
    // The resource whose own calendar this is; -1 for the tasks' calendar
    // or a calendar the user chose.
    qsizetype owner = -1;
    QString knownCalendar;
    QString title;
    QList<ShareItem> items;
};
struct ShareRequest {
    QString chosenCalendar;
    QList<ShareGroup> groups;
    // The entries that had no identifier and were given one for this
    // sharing, with it: taken back where their calendar is not written.
    QList<std::pair<qsizetype, QString>> given;
};
// What the worker did: the counts, the store's problems and the
// identifiers to remember, by entry index.
struct ShareOutcome {
    VLShareAppointmentsSheetController::Result result;
    QStringList problems;
    QList<std::pair<qsizetype, QString>> identities;
};

// The events put into one calendar and the identifiers they give entries
// once the calendar is written.
struct PendingCalendar {
    QString identifier;
    QList<std::pair<qsizetype, QString>> identities;
    int events = 0;
};

ShareRequest shareRequest(VLProject &project, int eventKind, int resourceChoice, const std::set<qint64> &selectedResources,
    const QString &chosenResource, const QString &chosenCalendar, QList<std::shared_ptr<VLEntry>> *entries)
{
    ShareRequest request;
    request.chosenCalendar = chosenCalendar;
    const qint64 minutesPerDay = project.options().minutesPerDay();
    const QString projectTitle = project.info().title();
    const auto keep = [entries](std::shared_ptr<VLEntry> entry) {
        entries->append(std::move(entry));
        return entries->size() - 1;
    };
    // An event's entry knows its identifier before anything is written: the
    // writing may end after the window that would have told the entry.
    const auto item = [&request, &keep](std::shared_ptr<VLEntry> entry, const VLCalendarEvent &event) {
        VLEntry *raw = entry.get();
        const qsizetype index = keep(std::move(entry));
        QString identifier = raw->iCalIdentifier();
        if (identifier.isEmpty()) {
            identifier = VLCalendarStore::makeEventIdentifier();
            raw->setICalIdentifier(identifier);
            request.given.append({ index, identifier });
        }
        return ShareItem { index, identifier, event };
    };
    if (resourceChoice == VLShareAppointmentsSheetController::NoResources) {
        ShareGroup group;
        group.title = projectTitle;
        for (const auto &task : project.tasks()) {
            if (!task || task->isNull() || task->summary())
                continue;
            VLCalendarEvent event
                = shareEvent(task->name(), task->start(), task->finish(), task->duration(), eventKind, minutesPerDay);
            event.notes = task->notes();
            group.items.append(item(task, event));
        }
        request.groups.append(group);
        return request;
    }
    QList<VLResource *> resources;
    if (resourceChoice == VLShareAppointmentsSheetController::AllResources) {
        resources = project.resourceList().resourcesSortedByName();
    } else if (resourceChoice == VLShareAppointmentsSheetController::SelectedResources) {
        for (const qint64 index : selectedResources)
            if (VLResource *resource = project.resourceList().resourceAtIndex(index))
                resources.append(resource);
    } else if (VLResource *resource = project.resourceList().resourceWithGuid(chosenResource)) {
        resources.append(resource);
    }
    for (VLResource *resource : std::as_const(resources)) {
        if (!resource || resource->type() == VLResourceKind::Cost || resource->assignments().isEmpty())
            continue;
        ShareGroup group;
        group.owner = keep(resource->shared_from_this());
        group.knownCalendar = resource->iCalIdentifier();
        group.title = QStringLiteral("%1 | %2").arg(projectTitle, resource->name());
        QList<std::shared_ptr<VLAssignment>> assignments;
        for (const auto &assignment : resource->assignments())
            if (assignment && assignment->task())
                assignments.append(assignment);
        std::stable_sort(assignments.begin(), assignments.end(),
            [](const auto &a, const auto &b) { return a->start() < b->start(); });
        // A budget resource's assignment has its task's dates.
        const bool budget = resource->budget();
        for (const auto &assignment : std::as_const(assignments)) {
            VLTask *task = assignment->task();
            const VLCalendarEvent event = shareEvent(task->name(), budget ? task->start() : assignment->start(),
                budget ? task->finish() : assignment->finish(), budget ? task->duration() : assignment->duration(),
                eventKind, minutesPerDay);
            group.items.append(item(assignment, event));
        }
        request.groups.append(group);
    }
    return request;
}

// Puts the request's events into the store and saves each calendar whole
// or not at all; touches nothing but the store.
ShareOutcome shareIntoStore(VLCalendarStore &store, const ShareRequest &request, bool tasks)
{
    ShareOutcome outcome;
    QList<VLCalendarInfo> calendars = store.calendars();
    const auto calendarTitled = [&calendars](const QString &title) -> QString {
        for (const VLCalendarInfo &info : std::as_const(calendars))
            if (info.title == title)
                return info.identifier;
        return QString();
    };
    QList<PendingCalendar> pending;
    const auto pendingFor = [&pending](const QString &identifier) -> PendingCalendar & {
        for (PendingCalendar &calendar : pending)
            if (calendar.identifier == identifier)
                return calendar;
        pending.append({ identifier, {}, 0 });
        return pending.last();
    };
    // An event goes where the store has it (also when the user moved it to
    // another calendar), else into the calendar given.
    const auto put = [&](const ShareItem &item, const QString &calendar, bool calendarIsNew) {
        const std::optional<QString> holder = calendarIsNew ? std::nullopt : store.calendarOfEvent(item.known);
        VLCalendarEvent event = item.event;
        event.identifier = item.known;
        const QString target = holder ? *holder : calendar;
        store.putEvent(target, event);
        PendingCalendar &into = pendingFor(target);
        into.identities.append({ item.entry, event.identifier });
        ++into.events;
    };

    for (const ShareGroup &group : request.groups) {
        QString calendar = request.chosenCalendar;
        bool isNew = false;
        if (calendar.isEmpty() && tasks) {
            // The plan's calendar is found by its title.
            calendar = calendarTitled(group.title);
            if (calendar.isEmpty()) {
                calendar = store.makeCalendar(group.title);
                isNew = true;
            }
        } else if (calendar.isEmpty()) {
            if (const auto stored = group.knownCalendar.isEmpty() ? std::nullopt : store.calendarWithIdentifier(group.knownCalendar)) {
                calendar = stored->identifier;
                store.setCalendarTitle(calendar, group.title);
            } else {
                calendar = calendarTitled(group.title);
                if (calendar.isEmpty()) {
                    calendar = store.makeCalendar(group.title);
                    isNew = true;
                    calendars = store.calendars();
                }
                pendingFor(calendar).identities.append({ group.owner, calendar });
            }
        }
        pendingFor(calendar);
        for (const ShareItem &item : group.items)
            put(item, calendar, isNew);
    }

    for (const PendingCalendar &calendar : std::as_const(pending)) {
        QString error;
        if (!store.saveCalendar(calendar.identifier, &error)) {
            outcome.result.failed += calendar.events;
            outcome.result.errors.append(error);
            continue;
        }
        outcome.result.written += calendar.events;
        outcome.identities.append(calendar.identities);
    }
    outcome.problems = store.problems();
    return outcome;
}

// Identifiers given for a sharing register no undo but change the document.
void markGiven(VLProject &project, const ShareRequest &request)
{
    if (!request.given.isEmpty())
        if (VLDocument *document = project.document())
            document->updateChangeCount(VLDocumentChangeType::Done);
}

// What a written calendar holds is remembered on the entries. Identifiers
// given for events that were not written are taken back (unless the entry
// has another by now), so that a sharing that fails marks nothing changed.
void rememberShared(VLProject &project, const QList<std::shared_ptr<VLEntry>> &entries, const ShareRequest &request,
    const ShareOutcome &outcome)
{
    QSet<qsizetype> written;
    for (const auto &identity : outcome.identities)
        written.insert(identity.first);
    qsizetype takenBack = 0;
    for (const auto &[index, identifier] : request.given) {
        if (written.contains(index))
            continue;
        VLEntry *entry = index >= 0 && index < entries.size() ? entries.at(index).get() : nullptr;
        if (entry && entry->iCalIdentifier() == identifier)
            entry->setICalIdentifier(QString());
        ++takenBack;
    }
    VLDocument *document = project.document();
    if (document && takenBack > 0 && takenBack == request.given.size())
        document->updateChangeCount(VLDocumentChangeType::Undone);

    bool remembered = false;
    for (const auto &[index, identifier] : outcome.identities) {
        VLEntry *entry = index >= 0 && index < entries.size() ? entries.at(index).get() : nullptr;
        if (entry && entry->iCalIdentifier() != identifier) {
            entry->setICalIdentifier(identifier);
            remembered = true;
        }
    }
    if (remembered && document)
        document->updateChangeCount(VLDocumentChangeType::Done);
}

// One worker for all sharing: readings and writings of the folders run
// one after the other, in the order they were asked for.
QThreadPool &sharingWorker()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

VLShareAppointmentsSheetController::StoreMaker &storeMaker()
{
    static VLShareAppointmentsSheetController::StoreMaker maker;
    return maker;
}

std::unique_ptr<VLCalendarStore> makeStore(const VLShareAppointmentsSheetController::StoreMaker &maker, const QString &folder)
{
    if (maker)
        return maker(folder);
    return std::make_unique<VLICalFileCalendarStore>(folder);
}

int sharingsUnderway = 0;

// Counts a sharing from its start until its watcher is gone, whether it
// finished or its window closed first.
struct SharingUnderway {
    SharingUnderway() { ++sharingsUnderway; }
    ~SharingUnderway() { --sharingsUnderway; }
    SharingUnderway(const SharingUnderway &) = delete;
    SharingUnderway &operator=(const SharingUnderway &) = delete;
};

} // namespace

QString VLShareAppointmentsSheetController::calendarsFolder()
{
    const QString chosen = VLUserDefaults::standardUserDefaults().stringForKey(VLSharedCalendarsFolderKey);
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Shared Calendars"));
}

VLShareAppointmentsSheetController *VLShareAppointmentsSheetController::runModalSheet(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedResources)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLShareAppointmentsSheetController(window, project, selectedResources);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLShareAppointmentsSheetController::VLShareAppointmentsSheetController(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedResources)
    : VLSheetController(window, QStringLiteral("VLShareAppointmentsSheet"), shareTable)
    , m_project(project)
    , m_selectedResources(selectedResources)
    , m_folder(calendarsFolder())
    , m_pbEvents(new QComboBox)
    , m_pbResource(new QComboBox)
    , m_pbCalendar(new QComboBox)
    , m_lblFolder(new QLabel)
    , m_btnChooseFolder(new QPushButton(localized(QStringLiteral("ChooseFolder"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_pbEvents->setObjectName(QStringLiteral("pbEvents"));
    m_pbResource->setObjectName(QStringLiteral("pbResource"));
    m_pbCalendar->setObjectName(QStringLiteral("pbCalendar"));
    m_lblFolder->setObjectName(QStringLiteral("lblFolder"));
    m_btnChooseFolder->setObjectName(QStringLiteral("btnChooseFolder"));
    m_btnChooseFolder->setAutoDefault(false);
    for (const char *key : { "EventsAutomatically", "EventsStandard", "EventsAllDay" })
        m_pbEvents->addItem(localized(QString::fromLatin1(key)));
    m_lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblFolder->setMinimumWidth(260);
    for (QComboBox *box : { m_pbEvents, m_pbResource, m_pbCalendar })
        box->setMinimumWidth(300);
    QFormLayout *form = formLayout();
    form->addRow(localized(QStringLiteral("Events")), m_pbEvents);
    form->addRow(localized(QStringLiteral("Resource")), m_pbResource);
    auto *folderRow = new QWidget;
    auto *folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(m_lblFolder, 1);
    folderLayout->addWidget(m_btnChooseFolder);
    form->addRow(localized(QStringLiteral("Folder")), folderRow);
    form->addRow(localized(QStringLiteral("Calendar")), m_pbCalendar);
    m_pbEvents->setAccessibleName(localized(QStringLiteral("Events")));
    m_pbResource->setAccessibleName(localized(QStringLiteral("Resource")));
    m_pbCalendar->setAccessibleName(localized(QStringLiteral("Calendar")));
    m_btnChooseFolder->setAccessibleName(localized(QStringLiteral("ChooseFolderTitle")));
    QObject::connect(m_btnChooseFolder, &QPushButton::clicked, this, [this] {
        auto *dialog = new QFileDialog(this, localized(QStringLiteral("ChooseFolderTitle")), m_folder);
        dialog->setObjectName(QStringLiteral("VLSharedCalendarsFolderPanel"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setWindowModality(Qt::WindowModal);
        QObject::connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &folder) {
            VLUserDefaults::standardUserDefaults().setObject(folder, VLSharedCalendarsFolderKey);
            setFolder(folder);
        });
        dialog->open();
    });
    fillResources();
    setFolder(m_folder);
}

void VLShareAppointmentsSheetController::setStoreMaker(StoreMaker maker)
{
    storeMaker() = std::move(maker);
}

bool VLShareAppointmentsSheetController::isSharing()
{
    return sharingsUnderway > 0;
}

void VLShareAppointmentsSheetController::setFolder(const QString &folder)
{
    m_folder = folder;
    const QString shown = QDir::toNativeSeparators(folder);
    m_lblFolder->setText(m_lblFolder->fontMetrics().elidedText(shown, Qt::ElideMiddle, m_lblFolder->minimumWidth()));
    m_lblFolder->setToolTip(shown);

    const quint64 generation = ++m_readGeneration;
    m_readingCalendars = true;
    m_pbCalendar->clear();
    m_pbCalendar->addItem(localized(QStringLiteral("ReadingCalendars")));
    m_pbCalendar->setEnabled(false);
    okButton()->setEnabled(false);
    auto *watcher = new QFutureWatcher<QList<VLCalendarInfo>>(this);
    QObject::connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_readGeneration)
            return;
        m_readingCalendars = false;
        fillCalendars(watcher->result());
        m_pbCalendar->setEnabled(true);
        okButton()->setEnabled(true);
    });
    watcher->setFuture(QtConcurrent::run(&sharingWorker(), [maker = storeMaker(), folder] {
        const std::unique_ptr<VLCalendarStore> store = makeStore(maker, folder);
        return store ? store->calendars() : QList<VLCalendarInfo>();
    }));
}

void VLShareAppointmentsSheetController::fillResources()
{
    m_pbResource->clear();
    m_pbResource->addItem(localized(QStringLiteral("NoResources")));
    m_pbResource->addItem(localized(QStringLiteral("AllResources")));
    m_pbResource->addItem(localized(QStringLiteral("SelectedResources")));
    m_pbResource->insertSeparator(3);
    auto *model = static_cast<QStandardItemModel *>(m_pbResource->model());
    bool anyListed = false;
    // Work and material resources with assignments, each type by name.
    for (const auto &[type, heading] : { std::pair(VLResourceKind::Work, "WorkResources"), std::pair(VLResourceKind::Material, "MaterialResources") }) {
        QList<VLResource *> listed;
        for (VLResource *resource : m_project->resourceList().resourcesSortedByName())
            if (resource && !resource->isNull() && resource->type() == type && !resource->assignments().isEmpty())
                listed.append(resource);
        if (listed.isEmpty())
            continue;
        anyListed = true;
        m_pbResource->addItem(localized(QString::fromLatin1(heading)));
        model->item(m_pbResource->count() - 1)->setEnabled(false);
        for (VLResource *resource : std::as_const(listed))
            m_pbResource->addItem(QStringLiteral("    ") + resource->name(), resource->guid());
    }
    model->item(AllResources)->setEnabled(anyListed);
    model->item(SelectedResources)->setEnabled(!m_selectedResources.empty());
    m_pbResource->setCurrentIndex(m_selectedResources.empty() ? NoResources : SelectedResources);
}

void VLShareAppointmentsSheetController::fillCalendars(const QList<VLCalendarInfo> &calendars)
{
    m_pbCalendar->clear();
    m_pbCalendar->addItem(localized(QStringLiteral("CalendarAutomatically")));
    m_pbCalendar->insertSeparator(1);
    for (const VLCalendarInfo &calendar : calendars)
        m_pbCalendar->addItem(calendar.title, calendar.identifier);
    m_pbCalendar->setCurrentIndex(0);
}

VLShareAppointmentsSheetController::Result VLShareAppointmentsSheetController::generateEvents(VLProject &project,
    VLCalendarStore &store, int eventKind, int resourceChoice, const std::set<qint64> &selectedResources,
    const QString &chosenResource, const QString &chosenCalendar)
{
    QList<std::shared_ptr<VLEntry>> entries;
    const ShareRequest request
        = shareRequest(project, eventKind, resourceChoice, selectedResources, chosenResource, chosenCalendar, &entries);
    markGiven(project, request);
    const ShareOutcome outcome = shareIntoStore(store, request, resourceChoice == NoResources);
    rememberShared(project, entries, request, outcome);
    return outcome.result;
}

void VLShareAppointmentsSheetController::applySheet()
{
    const int resourceChoice = m_pbResource->currentIndex() <= SelectedResources ? m_pbResource->currentIndex() : 3;
    auto entries = std::make_shared<QList<std::shared_ptr<VLEntry>>>();
    const ShareRequest request = shareRequest(*m_project, m_pbEvents->currentIndex(), resourceChoice, m_selectedResources,
        m_pbResource->currentData().toString(), m_pbCalendar->currentData().toString(), entries.get());
    markGiven(*m_project, request);
    // The watcher lives with the window: a window closed before the
    // writing ends takes the rest of the remembering with it, and the plan
    // with it; the events' identifiers are on their entries already.
    QWidget *window = parentWidget();
    VLProject *project = m_project;
    auto *watcher = new QFutureWatcher<ShareOutcome>(window);
    auto underway = std::make_shared<SharingUnderway>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, window, project, entries, request, underway] {
        watcher->deleteLater();
        const ShareOutcome outcome = watcher->result();
        rememberShared(*project, *entries, request, outcome);
        const auto text = [](const char *key) { return VLLocalizedString(shareTable, QString::fromLatin1(key)); };
        QStringList problems;
        if (outcome.result.failed > 0)
            problems.append(text("ShareFailed").arg(outcome.result.failed).arg(outcome.result.failed + outcome.result.written)
                + QStringLiteral("\n\n") + outcome.result.errors.join(QLatin1Char('\n')));
        if (!outcome.problems.isEmpty())
            problems.append(text("ShareUnreadable") + QLatin1Char('\n') + outcome.problems.mid(0, 5).join(QLatin1Char('\n')));
        if (problems.isEmpty())
            return;
        auto *box = new QMessageBox(QMessageBox::Warning, text("ShareFailedTitle"), problems.join(QStringLiteral("\n\n")),
            QMessageBox::Ok, window);
        box->setObjectName(QStringLiteral("VLShareFailedAlert"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    });
    const bool tasks = resourceChoice == NoResources;
    watcher->setFuture(QtConcurrent::run(&sharingWorker(), [maker = storeMaker(), folder = m_folder, request, tasks] {
        const std::unique_ptr<VLCalendarStore> store = makeStore(maker, folder);
        return store ? shareIntoStore(*store, request, tasks) : ShareOutcome();
    }));
}
