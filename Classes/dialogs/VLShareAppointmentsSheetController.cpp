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

#include <QtCore/QDir>
#include <QtCore/QHash>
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

// The events put into one calendar and the identifiers they give entries
// once the calendar is written.
struct PendingCalendar {
    QString identifier;
    QList<std::pair<VLEntry *, QString>> identities;
    int events = 0;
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

void VLShareAppointmentsSheetController::setFolder(const QString &folder)
{
    m_folder = folder;
    const QString shown = QDir::toNativeSeparators(folder);
    m_lblFolder->setText(m_lblFolder->fontMetrics().elidedText(shown, Qt::ElideMiddle, m_lblFolder->minimumWidth()));
    m_lblFolder->setToolTip(shown);
    fillCalendars();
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

void VLShareAppointmentsSheetController::fillCalendars()
{
    m_pbCalendar->clear();
    m_pbCalendar->addItem(localized(QStringLiteral("CalendarAutomatically")));
    m_pbCalendar->insertSeparator(1);
    const VLICalFileCalendarStore store(m_folder);
    for (const VLCalendarInfo &calendar : store.calendars())
        m_pbCalendar->addItem(calendar.title, calendar.identifier);
    m_pbCalendar->setCurrentIndex(0);
}

VLShareAppointmentsSheetController::Result VLShareAppointmentsSheetController::generateEvents(VLProject &project,
    VLCalendarStore &store, int eventKind, int resourceChoice, const std::set<qint64> &selectedResources,
    const QString &chosenResource, const QString &chosenCalendar)
{
    Result result;
    const qint64 minutesPerDay = project.options().minutesPerDay();
    const QString projectTitle = project.info().title();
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
    // another calendar), else into the calendar given, under a new
    // identifier when the store does not know the entry's.
    const auto put = [&](VLEntry *entry, const QString &calendar, bool calendarIsNew, VLCalendarEvent event) {
        const QString known = entry->iCalIdentifier();
        const std::optional<QString> holder = calendarIsNew || known.isEmpty() ? std::nullopt : store.calendarOfEvent(known);
        event.identifier = holder ? known : store.makeEventIdentifier();
        const QString target = holder ? *holder : calendar;
        store.putEvent(target, event);
        PendingCalendar &into = pendingFor(target);
        into.identities.append({ entry, event.identifier });
        ++into.events;
    };

    if (resourceChoice == NoResources) {
        QString calendar = chosenCalendar;
        bool isNew = false;
        if (calendar.isEmpty()) {
            // The plan's calendar is found by its title.
            calendar = calendarTitled(projectTitle);
            if (calendar.isEmpty()) {
                calendar = store.makeCalendar(projectTitle);
                isNew = true;
            }
        }
        pendingFor(calendar);
        for (const auto &task : project.tasks()) {
            if (!task || task->isNull() || task->summary())
                continue;
            VLCalendarEvent event
                = shareEvent(task->name(), task->start(), task->finish(), task->duration(), eventKind, minutesPerDay);
            event.notes = task->notes();
            put(task.get(), calendar, isNew, event);
        }
    } else {
        QList<VLResource *> resources;
        if (resourceChoice == AllResources) {
            resources = project.resourceList().resourcesSortedByName();
        } else if (resourceChoice == SelectedResources) {
            for (const qint64 index : selectedResources)
                if (VLResource *resource = project.resourceList().resourceAtIndex(index))
                    resources.append(resource);
        } else if (VLResource *resource = project.resourceList().resourceWithGuid(chosenResource)) {
            resources.append(resource);
        }
        for (VLResource *resource : std::as_const(resources)) {
            if (!resource || resource->type() == VLResourceKind::Cost || resource->assignments().isEmpty())
                continue;
            QString calendar = chosenCalendar;
            bool isNew = false;
            if (calendar.isEmpty()) {
                const QString title = QStringLiteral("%1 | %2").arg(projectTitle, resource->name());
                if (const auto stored = store.calendarWithIdentifier(resource->iCalIdentifier())) {
                    calendar = stored->identifier;
                    store.setCalendarTitle(calendar, title);
                } else {
                    calendar = calendarTitled(title);
                    if (calendar.isEmpty()) {
                        calendar = store.makeCalendar(title);
                        isNew = true;
                        calendars = store.calendars();
                    }
                    pendingFor(calendar).identities.append({ resource, calendar });
                }
                pendingFor(calendar);
            }
            QList<VLAssignment *> assignments;
            for (const auto &assignment : resource->assignments())
                if (assignment && assignment->task())
                    assignments.append(assignment.get());
            std::stable_sort(assignments.begin(), assignments.end(),
                [](const VLAssignment *a, const VLAssignment *b) { return a->start() < b->start(); });
            for (VLAssignment *assignment : std::as_const(assignments)) {
                VLTask *task = assignment->task();
                // A budget resource's assignment has its task's dates.
                const bool budget = resource->budget();
                VLCalendarEvent event = shareEvent(task->name(), budget ? task->start() : assignment->start(),
                    budget ? task->finish() : assignment->finish(), budget ? task->duration() : assignment->duration(),
                    eventKind, minutesPerDay);
                put(assignment, calendar, isNew, event);
            }
        }
    }

    // Each calendar whole or not at all; what a written calendar holds is
    // remembered on the entries.
    bool remembered = false;
    for (const PendingCalendar &calendar : std::as_const(pending)) {
        QString error;
        if (!store.saveCalendar(calendar.identifier, &error)) {
            result.failed += calendar.events;
            result.errors.append(error);
            continue;
        }
        result.written += calendar.events;
        for (const auto &[entry, identifier] : calendar.identities) {
            if (entry->iCalIdentifier() != identifier) {
                entry->setICalIdentifier(identifier);
                remembered = true;
            }
        }
    }
    if (remembered)
        if (VLDocument *document = project.document())
            document->updateChangeCount(VLDocumentChangeType::Done);
    return result;
}

void VLShareAppointmentsSheetController::applySheet()
{
    VLICalFileCalendarStore store(m_folder);
    const int resourceChoice = m_pbResource->currentIndex() <= SelectedResources ? m_pbResource->currentIndex() : 3;
    m_result = generateEvents(*m_project, store, m_pbEvents->currentIndex(), resourceChoice, m_selectedResources,
        m_pbResource->currentData().toString(), m_pbCalendar->currentData().toString());
    QStringList problems;
    if (m_result.failed > 0)
        problems.append(localized(QStringLiteral("ShareFailed")).arg(m_result.failed).arg(m_result.failed + m_result.written)
            + QStringLiteral("\n\n") + m_result.errors.join(QLatin1Char('\n')));
    if (!store.problems().isEmpty())
        problems.append(localized(QStringLiteral("ShareUnreadable")) + QLatin1Char('\n') + store.problems().mid(0, 5).join(QLatin1Char('\n')));
    if (problems.isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, localized(QStringLiteral("ShareFailedTitle")),
        problems.join(QStringLiteral("\n\n")), QMessageBox::Ok, parentWidget());
    box->setObjectName(QStringLiteral("VLShareFailedAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}
