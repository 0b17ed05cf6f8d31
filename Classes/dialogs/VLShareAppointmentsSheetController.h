// Shares the plan's schedule with a calendar: one event per task into one
// calendar, or, per resource, one event per assignment into a calendar of
// that resource. Each written event (and each calendar made for a
// resource) is remembered on its task, assignment or resource by its
// identifier, so sharing again updates the same events and calendars.
//
// The calendars are those of a calendar store: iCalendar files in the
// folder the sheet shows (kept in the settings), one a calendar. A calendar
// that cannot be written is left as it was; the sheet then says how many
// events failed, and nothing of that calendar is remembered.
//
// The folder's files may be many and large, so the store is never read or
// written on the interface thread: the sheet lists the calendars once a
// worker has read them (OK waits for that list), and OK's writing runs on
// the same worker after the sheet has closed. OK gives each event's entry
// its identifier at once, so the plan knows it even when the window closes
// before the writing ends; a calendar that could not be written takes its
// new identifiers back when the outcome arrives. One worker for all
// sharing keeps two sharings of one folder from writing over each other.
#pragma once

#include "VLSheetController.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <set>

class QComboBox;
class QLabel;
class QPushButton;
class VLCalendarStore;
class VLProject;
struct VLCalendarInfo;

inline const QString VLSharedCalendarsFolderKey = QStringLiteral("VLSharedCalendarsFolder");

class VLShareAppointmentsSheetController : public VLSheetController
{
public:
    enum EventKind { EventsAutomatically = 0, EventsStandard = 1, EventsAllDay = 2 };
    enum ResourceChoice { NoResources = 0, AllResources = 1, SelectedResources = 2 };

    // Opens the sheet on the window for the plan; selectedResources are
    // indexes in the plan's resource list (may be empty). Nothing without
    // a plan or a window.
    static VLShareAppointmentsSheetController *runModalSheet(
        QWidget *window, VLProject *project, const std::set<qint64> &selectedResources);
    // The folder of shared calendars: the settings' choice, else one in
    // the user's documents.
    static QString calendarsFolder();

    // What one sharing did.
    struct Result {
        int written = 0;
        int failed = 0;
        QStringList errors;
    };
    // Writes the events into the store as the choices say; identifiers stay
    // on the plan's entries only for calendars that were written. All at
    // once, on the calling thread.
    static Result generateEvents(VLProject &project, VLCalendarStore &store, int eventKind, int resourceChoice,
        const std::set<qint64> &selectedResources, const QString &chosenResource, const QString &chosenCalendar);

    // The store of a folder, made on the sharing worker: the folder's
    // iCalendar files unless another maker (a desktop calendar service)
    // is set; an empty maker brings the files back.
    using StoreMaker = std::function<std::unique_ptr<VLCalendarStore>(const QString &folder)>;
    static void setStoreMaker(StoreMaker maker);
    // Whether a sharing has still to write or to reach its entries.
    static bool isSharing();

    QComboBox *eventsPopUp() const { return m_pbEvents; }
    QComboBox *resourcePopUp() const { return m_pbResource; }
    QComboBox *calendarPopUp() const { return m_pbCalendar; }
    QLabel *folderLabel() const { return m_lblFolder; }
    QPushButton *chooseFolderButton() const { return m_btnChooseFolder; }
    // Shows the folder and has its calendars read; the calendar pop-up and
    // OK wait for them.
    void setFolder(const QString &folder);
    bool readingCalendars() const { return m_readingCalendars; }

private:
    VLShareAppointmentsSheetController(QWidget *window, VLProject *project, const std::set<qint64> &selectedResources);
    void fillResources();
    void fillCalendars(const QList<VLCalendarInfo> &calendars);
    void applySheet() override;

    VLProject *m_project;
    std::set<qint64> m_selectedResources;
    QString m_folder;
    QComboBox *m_pbEvents;
    QComboBox *m_pbResource;
    QComboBox *m_pbCalendar;
    QLabel *m_lblFolder;
    QPushButton *m_btnChooseFolder;
    // The latest reading; an earlier one that ends later is not shown.
    quint64 m_readGeneration = 0;
    bool m_readingCalendars = false;
};
