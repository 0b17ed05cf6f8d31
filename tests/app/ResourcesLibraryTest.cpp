// The resources library on the real window: its list by type, the Add,
// Edit and Delete commands with the properties popover, the people picker
// over a vCard file the test writes, the resource picker of File > Import,
// rows dragged onto a task, and sharing assignments with calendar files
// again after a rename (the same identifiers, no duplicate events, read by
// the Python icalendar package).
#include "CalendarsTestSupport.h"
#include "DocumentTestSupport.h"

#include "VLABPeoplePickerController.h"
#include "VLAssignment.h"
#include "VLContentView.h"
#include "VLDocumentWindowController.h"
#include "VLGridView.h"
#include "VLICalFileCalendarStore.h"
#include "VLLocalizedString.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceListController.h"
#include "VLResourceListItem.h"
#include "VLResourcePickerController.h"
#include "VLResourcePropsViewController.h"
#include "VLSchedulingMessagesController.h"
#include "VLShareAppointmentsSheetController.h"
#include "VLStepper.h"
#include "VLTask.h"
#include "VLTasksView.h"
#include "VLCostField.h"
#include "VLTextField.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtGui/QDropEvent>
#include <QtGui/QWindow>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct LibraryWindow : SamplePlanWindow {
    VLResourceListController *page = nullptr;
    bool openFixture()
    {
        if (!open(shell.writeFixturePlan()))
            return false;
        page = window->showResourcesLibraryPage();
        QCoreApplication::processEvents();
        return page && page->childView()->isVisible();
    }
    // The captions of the list: group rows in brackets, then their rows.
    QStringList captions() const
    {
        QStringList list;
        QAbstractItemModel *model = page->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const bool group = model->rowCount(index) > 0;
            list << (group ? QStringLiteral("[%1]") : QStringLiteral("%1")).arg(index.data().toString());
            for (int child = 0; child < model->rowCount(index); ++child)
                list << model->index(child, 0, index).data().toString();
        }
        return list;
    }
    QAction *menuAction(QMenu *menu, const char *name) const
    {
        for (QAction *action : menu->actions())
            if (action->objectName() == QLatin1String(name))
                return action;
        return nullptr;
    }
    // Runs a command of the context menu as the menu does when it opens.
    void runContextCommand(const char *name) const
    {
        emit page->contextMenu()->aboutToShow();
        QAction *action = menuAction(page->contextMenu(), name);
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        QCoreApplication::processEvents();
    }
    void selectResource(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                page->selectResource(resource.get());
    }
    VLResource *resourceNamed(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                return resource.get();
        return nullptr;
    }
    int steps() const
    {
        document->undoManager().runLoopPassEnded();
        return int(document->undoManager().undoCount());
    }
};

#define LIBRARY_WINDOW(w)                                                                                              \
    LibraryWindow w;                                                                                                   \
    ASSERT_TRUE(w.openFixture())

VLSchedulingMessagesController *waitForQuestion()
{
    QTest::qWaitFor([] { return VLSchedulingMessagesController::visibleController() != nullptr; }, 5000);
    return VLSchedulingMessagesController::visibleController();
}

void answerQuestion(VLSchedulingMessagesController *question, int option)
{
    QTest::mouseClick(question->optionButton(option), Qt::LeftButton);
    QTest::mouseClick(question->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(0);
}

} // namespace

// Rows of a picker: a heading before each run of one upper-cased initial.
TEST(GroupedPicker, RowsAreGroupedByTheUpperCasedInitial)
{
    struct Case {
        const char *name;
        QStringList captions;
        QStringList rows;
    };
    const Case cases[] = {
        { "lower-case company under the capital", { QStringLiteral("acme"), QStringLiteral("Anna") },
            { QStringLiteral("[A]"), QStringLiteral("acme"), QStringLiteral("Anna") } },
        { "an accented initial is a group of its own", { QStringLiteral("Eva"), QStringLiteral("Émile") },
            { QStringLiteral("[E]"), QStringLiteral("Eva"), QStringLiteral("[É]"), QStringLiteral("Émile") } },
        { "empty captions are left out", { QString(), QStringLiteral("  "), QStringLiteral("bo") },
            { QStringLiteral("[B]"), QStringLiteral("bo") } },
        { "a character beyond the basic plane stays whole", { QStringLiteral("𝒜lpha") },
            { QStringLiteral("[𝒜]"), QStringLiteral("𝒜lpha") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows;
        for (const VLGroupedPickerController::Row &row : VLGroupedPickerController::groupedRows(c.captions)) {
            rows << (row.isGroup ? QStringLiteral("[%1]").arg(row.caption) : row.caption);
            if (!row.isGroup)
                EXPECT_EQ(c.captions.at(row.index), row.caption);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// The list by type and the filter above it; the filter is kept.
TEST(ResourcesLibrary, ListsResourcesByTypeAsTheFilterChooses)
{
    LIBRARY_WINDOW(w);
    w.plan().createResourceOfType(VLResourceKind::Material)->setName(QStringLiteral("Concrete"));
    w.page->reloadData();
    EXPECT_EQ(w.captions(), (QStringList { QStringLiteral("[Work Resources]"), QStringLiteral("First Resource"),
                                QStringLiteral("Second Resource"), QStringLiteral("[Material Resources]"),
                                QStringLiteral("Concrete") }));
    QComboBox *filter = w.page->filterPopUp();
    struct Case {
        int index;
        QStringList captions;
    };
    const Case cases[] = {
        { VLResourceListController::MaterialResources, { QStringLiteral("Concrete") } },
        { VLResourceListController::CostResources, {} },
        { VLResourceListController::WorkResources, { QStringLiteral("First Resource"), QStringLiteral("Second Resource") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        filter->setCurrentIndex(filter->findData(c.index));
        emit filter->activated(filter->currentIndex());
        EXPECT_EQ(w.captions(), c.captions);
        EXPECT_EQ(w.shell.defaults->integerForKey(VLLibraryResourceListCurrentFilterIndexKey), c.index);
    }
}

// Add from the footer's menu: a new cost resource, chosen, in its popover
// with the name field taking the keys; the typed name is one step; Delete
// from the context menu removes it.
TEST(ResourcesLibrary, AddEditAndDeleteFromTheMenus)
{
    LIBRARY_WINDOW(w);
    w.page->filterPopUp()->setCurrentIndex(w.page->filterPopUp()->findData(VLResourceListController::WorkResources));
    const qsizetype count = w.plan().resources().size();
    QList<VLResource *> existing;
    for (const auto &resource : w.plan().resources())
        existing.append(resource.get());
    const int before = w.steps();
    emit w.page->newItemsMenu()->aboutToShow();
    QAction *add = w.menuAction(w.page->newItemsMenu(), "AddCostResource");
    ASSERT_TRUE(add && add->isEnabled());
    add->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.plan().resources().size(), count + 1);
    VLResource *added = nullptr;
    for (const auto &resource : w.plan().resources())
        if (!existing.contains(resource.get()))
            added = resource.get();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->type(), VLResourceKind::Cost);
    EXPECT_EQ(w.page->filterPopUp()->currentData().toInt(), int(VLResourceListController::AllResources));
    EXPECT_EQ(w.page->selectedResources(), QList<VLResource *> { added });
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    ASSERT_TRUE(props->popoverVisible());
    EXPECT_EQ(props->currentResource(), added);
    EXPECT_EQ(props->popover()->popoverWindow()->windowHandle()->transientParent(), w.window->window()->windowHandle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return props->nameField()->hasFocus(); }, 2000));
    // A cost resource has no rates, units or work of its own.
    for (QWidget *control : std::initializer_list<QWidget *> { props->standardRateField(), props->overtimeRateField(),
             props->costPerUseField(), props->maxUnitsField(), props->calendarPopUp() })
        EXPECT_FALSE(control->isEnabled()) << qPrintable(control->objectName());
    const int afterAdd = w.steps();
    EXPECT_EQ(afterAdd, before + 1);

    QTest::keyClick(props->nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(props->nameField(), QStringLiteral("Travel"));
    QTest::keyClick(props->nameField(), Qt::Key_Return);
    EXPECT_EQ(added->name(), QStringLiteral("Travel"));
    EXPECT_EQ(w.steps(), afterAdd + 1);
    EXPECT_TRUE(w.captions().contains(QStringLiteral("Travel")));

    // A name another resource has is refused and keeps the popover on it.
    QTest::keyClick(props->nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(props->nameField(), QStringLiteral("first resource"));
    EXPECT_FALSE(props->endEditing());
    EXPECT_EQ(added->name(), QStringLiteral("Travel"));
    props->nameField()->setText(QStringLiteral("Travel"));
    EXPECT_TRUE(props->endEditing());
    props->onButtonDoneClicked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !props->popoverVisible(); }, 3000));

    w.selectResource(QStringLiteral("Travel"));
    EXPECT_EQ(w.page->selectedResources(), QList<VLResource *> { added });
    w.runContextCommand("DeleteResource");
    EXPECT_EQ(w.plan().resources().size(), count);
    EXPECT_FALSE(w.captions().contains(QStringLiteral("Travel")));
}

// The popover of a work resource edits max units in percent and its
// stepper in tenths; the group row of a work resource has no menu.
TEST(ResourcesLibrary, PropertiesPopoverEditsAWorkResource)
{
    LIBRARY_WINDOW(w);
    VLResource *first = w.resourceNamed(QStringLiteral("First Resource"));
    ASSERT_TRUE(first);
    w.selectResource(first->name());
    w.runContextCommand("EditResource");
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    ASSERT_TRUE(props->popoverVisible());
    EXPECT_TRUE(props->maxUnitsField()->isEnabled());
    EXPECT_FALSE(props->materialLabelField()->isEnabled());
    EXPECT_FALSE(props->budgetCheckBox()->isEnabled()) << "a resource with assignments";
    EXPECT_EQ(props->maxUnitsField()->text(), QStringLiteral("100 %"));
    props->maxUnitsField()->setFocus();
    QTest::keyClick(props->maxUnitsField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(props->maxUnitsField(), QStringLiteral("50"));
    QTest::keyClick(props->maxUnitsField(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(first->maxUnits(), 0.5);
    QTest::keyClick(props->maxUnitsStepper(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(first->maxUnits(), 0.6);
    // Choosing another row moves the popover there.
    w.selectResource(QStringLiteral("Second Resource"));
    EXPECT_EQ(props->currentResource(), w.resourceNamed(QStringLiteral("Second Resource")));
    w.page->cancelOperation();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !props->popoverVisible(); }, 3000));
    EXPECT_EQ(w.window->window()->focusWidget(), w.page->outlineView());
}

// File > Import > People from Address Book shows the library's people
// picker; the people of the chosen vCard file are listed by initial and
// found by the start of a name; Return adds the chosen ones, asking first
// about one named like a work resource of the plan.
TEST(ResourcesLibrary, PeoplePickerAddsPeopleOfAVCardFile)
{
    LIBRARY_WINDOW(w);
    const QString book = w.shell.write(QStringLiteral("people.vcf"),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Resource;First;;;\r\nFN:First Resource\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nEMAIL:anna@example.org\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Cruz;Ben;;;\r\nEND:VCARD\r\n");
    ASSERT_TRUE(w.window->performCommand(QStringLiteral("importResources"), 0));
    VLABPeoplePickerController *picker = w.page->peoplePicker();
    ASSERT_TRUE(picker && picker->popoverVisible());
    picker->setAddressBookPaths({ book });
    EXPECT_EQ(w.shell.defaults->objectForKey(VLAddressBookFilesKey).toStringList(), QStringList { book });
    QStringList rows;
    for (int i = 0; i < picker->list()->count(); ++i)
        rows << picker->list()->item(i)->text();
    EXPECT_EQ(rows, (QStringList { QStringLiteral("B"), QStringLiteral("Berg Anna"), QStringLiteral("C"),
                        QStringLiteral("Cruz Ben"), QStringLiteral("R"), QStringLiteral("Resource First") }));
    QTest::keyClicks(picker->searchField(), QStringLiteral("an"));
    EXPECT_EQ(picker->people().size(), 1) << "Anna by her first name";
    picker->searchField()->clear();

    const qsizetype count = w.plan().resources().size();
    picker->list()->selectAll();
    picker->list()->setFocus();
    QTest::keyClick(picker->list(), Qt::Key_Return);
    VLSchedulingMessagesController *question = waitForQuestion();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->messageText().contains(QStringLiteral("First Resource")));
    answerQuestion(question, 0);
    EXPECT_EQ(w.plan().resources().size(), count + 2);
    EXPECT_TRUE(w.resourceNamed(QStringLiteral("Anna Berg")));
    EXPECT_EQ(w.resourceNamed(QStringLiteral("Anna Berg"))->emailAddress(), QStringLiteral("anna@example.org"));
    EXPECT_TRUE(w.captions().contains(QStringLiteral("Ben Cruz")));
    EXPECT_TRUE(picker->popoverVisible()) << "the picker stays open";
    picker->hidePopover();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.page->peoplePicker(); }, 3000)) << "let go once closed";
}

// Drags out of the library's list and its people picker, dropped on the
// rows of the window's tables as the window system delivers a drag: entering,
// moving over the row, dropping. A resource on a task's row opens the
// new-assignments sheet for the task with the resource, and OK assigns it;
// a resource on the resource sheet inserts a copy at the row; a person on
// the resource sheet becomes a resource there; each change one undo step.
TEST(ResourcesLibrary, RowsAndPeopleDraggedOntoTheWindowsTables)
{
    LIBRARY_WINDOW(w);
    const QString book = w.shell.write(QStringLiteral("people.vcf"),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nEND:VCARD\r\n");
    const auto libraryRow = [&w](const char *name) -> QMimeData * {
        w.selectResource(QString::fromLatin1(name));
        QList<VLLibraryListItem *> dragged;
        for (const QModelIndex &index : w.page->outlineView()->selectionModel()->selectedRows())
            dragged.append(w.page->itemForIndex(index));
        return w.page->mimeDataForItems(dragged);
    };
    const auto person = [&w, &book]() -> QMimeData * {
        if (!w.page->peoplePicker())
            w.page->showImportResourcesFromAdressBookPopover();
        VLABPeoplePickerController *picker = w.page->peoplePicker();
        picker->setAddressBookPaths({ book });
        QListWidget *list = picker->list();
        QModelIndexList people;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == QLatin1String("Berg Anna"))
                people << list->model()->index(row, 0);
        QMimeData *data = list->model()->mimeData(people);
        picker->hidePopover();
        return data;
    };
    struct Case {
        const char *name;
        std::function<QMimeData *()> drag;
        QString view;
        const char *target; // the row's task or resource
        std::function<void()> check;
    };
    VLResource *second = w.resourceNamed(QStringLiteral("Second Resource"));
    ASSERT_TRUE(second);
    const auto namesOfRows = [&w] {
        QStringList names;
        for (qint64 row = 0; row < w.grid()->entryCount(); ++row)
            if (const auto *resource = dynamic_cast<const VLResource *>(w.grid()->entryAtIndex(row)); resource && !resource->isNull())
                names << resource->name();
        return names;
    };
    const Case cases[] = {
        { "a resource on a task's row", [&] { return libraryRow("Second Resource"); }, VLTaskSheetViewName,
            "Related Task 1a",
            [&] {
                VLSheetController *sheet = nullptr;
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return (sheet = VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLNewAssignments"))); },
                    3000));
                QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
                ASSERT_EQ(task->assignments().size(), 1);
                EXPECT_EQ(task->assignments().first()->resource(), second);
            } },
        { "a resource on the resource sheet", [&] { return libraryRow("Second Resource"); }, VLResourceSheetViewName,
            "First Resource",
            [&] {
                const QStringList names = namesOfRows();
                ASSERT_EQ(names.size(), 3);
                EXPECT_TRUE(names.first().startsWith(QLatin1String("Second Resource"))) << "the copy at the row";
                EXPECT_NE(names.first(), QStringLiteral("Second Resource"));
            } },
        { "a person on the resource sheet", person, VLResourceSheetViewName, "Second Resource",
            [&] { EXPECT_TRUE(namesOfRows().contains(QStringLiteral("Anna Berg"))) << qPrintable(namesOfRows().join(u',')); } },
    };
    {
        std::unique_ptr<QMimeData> own(libraryRow("Second Resource"));
        EXPECT_FALSE(w.page->canDropMimeData(own.get())) << "the list is not reordered";
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.choose(c.view);
        std::unique_ptr<QMimeData> data(c.drag());
        ASSERT_TRUE(data);
        qint64 row = -1;
        for (qint64 r = 0; r < w.grid()->entryCount() && row < 0; ++r)
            if (const VLEntry *entry = w.grid()->entryAtIndex(r)) {
                const auto *task = dynamic_cast<const VLTask *>(entry);
                const auto *resource = dynamic_cast<const VLResource *>(entry);
                if ((task ? task->name() : resource ? resource->name() : QString()) == QLatin1String(c.target))
                    row = r;
            }
        ASSERT_GE(row, 0);
        const int steps = w.steps();
        QWidget *table = w.grid();
        const QPoint at = w.grid()->rectForRow(row).center().toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table, &move);
        EXPECT_TRUE(move.isAccepted()) << "the table takes the drag over the row";
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table, &drop);
        EXPECT_TRUE(drop.isAccepted());
        QCoreApplication::processEvents();
        c.check();
        EXPECT_EQ(w.steps(), steps + 1);
    }
}

// Share Assignments with Calendar from the library: one calendar file per
// resource, read cleanly; a renamed resource shared again keeps its file,
// its calendar (retitled) and its events' identifiers, without duplicates.
TEST(ResourcesLibrary, SharingAgainAfterARenameKeepsCalendarsAndEvents)
{
    LIBRARY_WINDOW(w);
    QDir folder(w.shell.path(QStringLiteral("calendars")));
    const auto share = [&] {
        w.page->outlineView()->selectAll();
        w.runContextCommand("ShareAppointmentsWithIcal");
        auto *sheet = dynamic_cast<VLShareAppointmentsSheetController *>(
            VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLShareAppointmentsSheet")));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->resourcePopUp()->currentIndex(), int(VLShareAppointmentsSheetController::SelectedResources));
        sheet->setFolder(folder.path());
        sheet->resourcePopUp()->setCurrentIndex(VLShareAppointmentsSheetController::AllResources);
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->okButton()->isEnabled(); }, 10000));
        sheet->okButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(QTest::qWaitFor([] { return !VLShareAppointmentsSheetController::isSharing(); }, 10000));
        EXPECT_TRUE(Shell::alerts(QStringLiteral("VLShareFailedAlert")).isEmpty());
    };
    bool python = false;
    readCalendarFilesWithPython(folder, &python);
    if (!python)
        GTEST_SKIP() << "/usr/bin/python3 with the icalendar package (python3-icalendar) is needed";
    const auto readAll = [&] { return readCalendarFilesWithPython(folder, &python); };

    share();
    const QJsonArray first = readAll();
    ASSERT_EQ(first.size(), 2) << "one calendar for each resource with assignments";
    VLResource *resource = w.resourceNamed(QStringLiteral("First Resource"));
    ASSERT_TRUE(resource);
    const QString calendarId = resource->iCalIdentifier();
    EXPECT_FALSE(calendarId.isEmpty());
    const QString eventId = resource->assignments().first()->iCalIdentifier();
    EXPECT_FALSE(eventId.isEmpty());
    EXPECT_TRUE(w.document->isDocumentEdited());

    resource->setValue(QStringLiteral("Renamed"), VLResourceName, VLChange::RegisterUndo | VLChange::Notify, nullptr);
    share();
    const QJsonArray second = readAll();
    ASSERT_EQ(second.size(), 2) << "no new file for the renamed resource";
    EXPECT_EQ(resource->iCalIdentifier(), calendarId);
    EXPECT_EQ(resource->assignments().first()->iCalIdentifier(), eventId);
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject before = first.at(i).toObject();
        const QJsonObject after = second.at(i).toObject();
        EXPECT_EQ(before.value(QStringLiteral("uids")), after.value(QStringLiteral("uids"))) << "the same events, once each";
        EXPECT_EQ(after.value(QStringLiteral("uids")).toArray().size(), 1);
        names << after.value(QStringLiteral("name")).toString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList { QStringLiteral("Built plan | Renamed"), QStringLiteral("Built plan | Second Resource") }));
}

// The calendar folder is read and written on the sharing worker, never on
// the interface thread: while the store is held up the sheet says it is
// reading and OK waits, and after OK the identifiers reach the entries only
// once the writing is done.
TEST(ResourcesLibrary, SharingReadsAndWritesTheFolderOffTheInterfaceThread)
{
    LIBRARY_WINDOW(w);
    const QString folder = w.shell.path(QStringLiteral("calendars"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile holidays(QDir(folder).filePath(QStringLiteral("holidays.ics")));
    ASSERT_TRUE(holidays.open(QIODevice::WriteOnly));
    holidays.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Holidays\r\nEND:VCALENDAR\r\n");
    holidays.close();

    QSemaphore gate;
    std::atomic<QThread *> madeOn { nullptr };
    VLShareAppointmentsSheetController::setStoreMaker([&](const QString &path) -> std::unique_ptr<VLCalendarStore> {
        madeOn = QThread::currentThread();
        gate.acquire();
        return std::make_unique<VLICalFileCalendarStore>(path);
    });
    struct Restore {
        QSemaphore &gate;
        ~Restore()
        {
            gate.release(4);
            QTest::qWaitFor([] { return !VLShareAppointmentsSheetController::isSharing(); }, 10000);
            VLShareAppointmentsSheetController::setStoreMaker({});
        }
    } restore { gate };

    w.page->outlineView()->selectAll();
    w.runContextCommand("ShareAppointmentsWithIcal");
    auto *sheet = dynamic_cast<VLShareAppointmentsSheetController *>(
        VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLShareAppointmentsSheet")));
    ASSERT_TRUE(sheet);
    sheet->setFolder(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return madeOn.load() != nullptr; }, 5000));
    EXPECT_NE(madeOn.load(), QThread::currentThread());
    EXPECT_TRUE(sheet->readingCalendars());
    EXPECT_FALSE(sheet->okButton()->isEnabled()) << "OK waits for the calendars";
    EXPECT_FALSE(sheet->calendarPopUp()->isEnabled());
    EXPECT_EQ(sheet->calendarPopUp()->currentText(),
        VLLocalizedString(QStringLiteral("VLShareAppointmentsSheetStrings"), QStringLiteral("ReadingCalendars")));

    gate.release(2); // the folder the sheet opened on, then the one chosen
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->okButton()->isEnabled(); }, 10000));
    EXPECT_TRUE(sheet->calendarPopUp()->isEnabled());
    EXPECT_GE(sheet->calendarPopUp()->findText(QStringLiteral("Holidays")), 0);

    VLResource *first = w.resourceNamed(QStringLiteral("First Resource"));
    ASSERT_TRUE(first);
    const auto event = first->assignments().first();
    ASSERT_TRUE(first->iCalIdentifier().isEmpty() && event->iCalIdentifier().isEmpty());
    madeOn = nullptr;
    sheet->resourcePopUp()->setCurrentIndex(VLShareAppointmentsSheetController::AllResources);
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLShareAppointmentsSheet")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return madeOn.load() != nullptr; }, 5000));
    EXPECT_NE(madeOn.load(), QThread::currentThread());
    EXPECT_TRUE(VLShareAppointmentsSheetController::isSharing());
    // The event's identifier is the plan's from OK on: a window closed now
    // would still have it saved, and the next sharing would replace the
    // event instead of adding another.
    const QString given = event->iCalIdentifier();
    EXPECT_FALSE(given.isEmpty()) << "the event's identifier is given on OK";
    EXPECT_TRUE(w.document->isDocumentEdited());
    EXPECT_TRUE(first->iCalIdentifier().isEmpty()) << "the store names the calendar it makes";

    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([] { return !VLShareAppointmentsSheetController::isSharing(); }, 10000));
    EXPECT_FALSE(first->iCalIdentifier().isEmpty());
    EXPECT_EQ(event->iCalIdentifier(), given);
    QFile written(QDir(folder).filePath(first->iCalIdentifier() + QStringLiteral(".ics")));
    if (written.open(QIODevice::ReadOnly))
        EXPECT_TRUE(written.readAll().contains(("UID:" + given).toUtf8()));
    EXPECT_EQ(QDir(folder).entryList({ QStringLiteral("*.ics") }, QDir::Files).size(), 3)
        << "the holidays and a calendar for each resource with assignments";
    EXPECT_TRUE(Shell::alerts(QStringLiteral("VLShareFailedAlert")).isEmpty());
}

// A calendar that cannot be written keeps none of the identifiers OK gave
// for its events: the entries are as before (one that had its identifier
// keeps it), the document is not marked changed, and the alert says how
// many events failed.
TEST(ResourcesLibrary, ASharingThatFailsTakesBackTheIdentifiersItGave)
{
    LIBRARY_WINDOW(w);
    struct UnwritableStore : VLICalFileCalendarStore {
        using VLICalFileCalendarStore::VLICalFileCalendarStore;
        bool saveCalendar(const QString &, QString *error) override
        {
            *error = QStringLiteral("The disk is full.");
            return false;
        }
    };
    VLShareAppointmentsSheetController::setStoreMaker(
        [](const QString &path) -> std::unique_ptr<VLCalendarStore> { return std::make_unique<UnwritableStore>(path); });
    struct Restore {
        ~Restore() { VLShareAppointmentsSheetController::setStoreMaker({}); }
    } restore;

    VLResource *first = w.resourceNamed(QStringLiteral("First Resource"));
    VLResource *second = w.resourceNamed(QStringLiteral("Second Resource"));
    ASSERT_TRUE(first && second && !first->assignments().isEmpty() && !second->assignments().isEmpty());
    const auto fresh = first->assignments().first();
    const auto known = second->assignments().first();
    known->setICalIdentifier(QStringLiteral("KNOWN-EVENT"));
    const bool editedBefore = w.document->isDocumentEdited();

    w.page->outlineView()->selectAll();
    w.runContextCommand("ShareAppointmentsWithIcal");
    auto *sheet = dynamic_cast<VLShareAppointmentsSheetController *>(
        VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLShareAppointmentsSheet")));
    ASSERT_TRUE(sheet);
    sheet->setFolder(w.shell.path(QStringLiteral("calendars")));
    sheet->resourcePopUp()->setCurrentIndex(VLShareAppointmentsSheetController::AllResources);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->okButton()->isEnabled(); }, 10000));
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([] { return !VLShareAppointmentsSheetController::isSharing(); }, 10000));

    EXPECT_TRUE(fresh->iCalIdentifier().isEmpty()) << "the identifier given on OK is taken back";
    EXPECT_EQ(known->iCalIdentifier(), QStringLiteral("KNOWN-EVENT"));
    EXPECT_TRUE(first->iCalIdentifier().isEmpty() && second->iCalIdentifier().isEmpty());
    EXPECT_EQ(w.document->isDocumentEdited(), editedBefore);
    const QList<QMessageBox *> alerts = Shell::alerts(QStringLiteral("VLShareFailedAlert"));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first()->text().contains(QStringLiteral("The disk is full.")));
    EXPECT_EQ(alerts.first()->parentWidget(), w.window->window());
    alerts.first()->close();
}
