// Calendars, people, assignments, rates and sharing in one sitting on the
// tests' own plan, each step reached from the document window as a user
// reaches it: Project > Working Times makes the base calendar "Night" from
// seven weekdays and takes holidays from an iCalendar file chosen in the
// file dialog; Project > Resource Working Time gives a resource that base
// and a day of its own; File > Import > People from Address Book reads three
// people from a vCard file chosen in the picker's file dialog, and the one
// named like a resource of the plan asks first; the task table's Assign
// Resources command gives a fixed-work task two of them in the
// new-assignments sheet with the values it proposes, one undo step; the
// assignment inspector changes an assignment's work, the resource
// inspector's cost rate tables editor adds a period; the resources library
// shares every resource's assignments into a folder of calendar files chosen
// in the file dialog, and shares again after a rename: the same files, the
// same event identifiers, no event twice, and the files read cleanly by the
// Python icalendar package.
#include "CalendarsTestSupport.h"
#include "SheetsWindow.h"

#include "VLABPeoplePickerController.h"
#include "VLAssignment.h"
#include "VLAssignmentColumns.h"
#include "VLAssignmentInspectorController.h"
#include "VLAssignmentTableView.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCostRateTablesEditor.h"
#include "VLEditResourceCalendarController.h"
#include "VLEntryInspectorController.h"
#include "VLICalFileCalendarStore.h"
#include "VLLocalizedString.h"
#include "VLManageCalendarsWindowController.h"
#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLMenuWindow.h"
#include "VLNewAssignmentsController.h"
#include "VLNewCalendarPanel.h"
#include "VLPopover.h"
#include "VLResource.h"
#include "VLResourceInspectorController.h"
#include "VLResourceListController.h"
#include "VLResourcePropsViewController.h"
#include "VLSchedulingMessagesController.h"
#include "VLShareAppointmentsSheetController.h"
#include "VLTableView.h"
#include "VLTextField.h"
#include "VLTask.h"
#include "VLTimePicker.h"
#include "VLWorkingTimeEditor.h"
#include "VLWorkingTimeMonthPage.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct EndToEndWindow : SheetsWindow {
    VLResource *resourceNamed(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                return resource.get();
        return nullptr;
    }
    std::shared_ptr<VLResource> sharedResource(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                return resource;
        return nullptr;
    }
    int steps() const
    {
        document->undoManager().runLoopPassEnded();
        return int(document->undoManager().undoCount());
    }
    template<class Page> Page *inspector() const
    {
        auto *entry = dynamic_cast<VLEntryInspectorController *>(window->entryInspector());
        return entry ? dynamic_cast<Page *>(entry->currentInspectorController()) : nullptr;
    }
    // Chooses the file in the open file dialog of that name as its list
    // and OK do.
    static bool chooseInFileDialog(QWidget *under, const char *name, const QString &path)
    {
        auto *dialog = under->findChild<QFileDialog *>(QString::fromLatin1(name));
        if (!dialog || !dialog->isVisible() || dialog->windowModality() != Qt::WindowModal)
            return false;
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
        QCoreApplication::processEvents();
        return true;
    }
};

// Picks a resource from the add button's menu of the new-assignments sheet
// as the keyboard does: the start of its name into the menu's search field,
// Down to the first one found, Return.
void chooseFromAddMenu(VLNewAssignmentsController *sheet, const QString &typed)
{
    auto *add = sheet->findChild<QToolButton *>(QStringLiteral("addWorkAssignmentTableColumns"));
    ASSERT_TRUE(add);
    bool tracked = false;
    QTimer::singleShot(0, sheet, [sheet, typed, &tracked] {
        VLMenu *menu = sheet->resourceMenu();
        tracked = menu->isTracking();
        QWidget *window = menu->window();
        QTest::keyClicks(window, typed);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(tracked) << "the add button pops up the resource menu";
}

// Each file's event identifiers as this program's own reader finds them.
QMap<QString, QStringList> eventsByFile(const QDir &folder)
{
    QMap<QString, QStringList> events;
    for (const QFileInfo &info : folder.entryInfoList({ QStringLiteral("*.ics") }, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        const auto calendar = VLICalFileCalendarStore::readCalendar(file.readAll(), &error);
        EXPECT_TRUE(calendar) << qPrintable(info.fileName() + QStringLiteral(": ") + error);
        QStringList &uids = events[info.fileName()];
        if (calendar)
            for (const auto &component : calendar->components)
                if (component.name == QLatin1String("VEVENT"))
                    uids.append(component.uid);
    }
    return events;
}

const QByteArray endToEndHolidays = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velaro tests//EN\r\n"
                                    "BEGIN:VEVENT\r\nUID:feast@tests\r\nDTSTART;VALUE=DATE:20030108\r\n"
                                    "DTEND;VALUE=DATE:20030109\r\nSUMMARY:Feast\r\nEND:VEVENT\r\n"
                                    "BEGIN:VEVENT\r\nUID:fair@tests\r\nDTSTART;VALUE=DATE:20030113\r\n"
                                    "DTEND;VALUE=DATE:20030115\r\nSUMMARY:Fair\r\nEND:VEVENT\r\n"
                                    "END:VCALENDAR\r\n";

// Three people; the first is named like a resource of the plan.
const QByteArray endToEndPeople = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Resource;First;;;\r\nFN:First Resource\r\nEND:VCARD\r\n"
                                  "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nEMAIL:anna@example.org\r\nEND:VCARD\r\n"
                                  "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Cruz;Ben;;;\r\nEND:VCARD\r\n";

} // namespace

TEST(CalendarsResourcesEndToEnd, CalendarsPeopleAssignmentsRatesAndSharingFromTheWindow)
{
    EndToEndWindow w;
    ASSERT_TRUE(w.openFixture());
    QWidget *window = w.window->window();
    int steps = w.steps();

    // Project > Working Times: a base calendar "Night" from seven weekdays.
    w.chooseMenuItem("VLMenuWorkingTimes");
    auto *calendars = w.sheet<VLManageCalendarsWindowController>("VLManageCalendars");
    ASSERT_TRUE(calendars);
    w.click(calendars->findChild<QToolButton *>(QStringLiteral("calendarsTableBtnAdd")));
    VLNewCalendarPanel *panel = calendars->newCalendarPanel();
    ASSERT_TRUE(panel);
    // Typed without Return, which would end the panel.
    panel->nameField()->setFocus(Qt::OtherFocusReason);
    panel->nameField()->selectAll();
    QTest::keyClicks(panel->nameField(), QStringLiteral("Night"));
    VLWorkingTimeWeekdayPage *days = panel->weekdays();
    typeNightWeek(days);
    w.click(panel->findChild<QPushButton *>(QStringLiteral("ok")));
    VLCalendar *night = nullptr;
    for (const auto &calendar : w.plan().calendars())
        if (calendar->name() == QLatin1String("Night"))
            night = calendar.get();
    ASSERT_TRUE(night);
    EXPECT_EQ(night->weekDayWithDayType(1)->workingTime(), 4 * 60);
    EXPECT_TRUE(night->weekDayWithDayType(6)->isWorkfree());

    // Its holidays from a file chosen in the month page's file dialog.
    const QString holidays = w.shell.write(QStringLiteral("holidays.ics"), endToEndHolidays);
    ASSERT_TRUE(calendars->editor()->showPage(1));
    QAction *load = calendars->editor()->monthPage()->findChild<QAction *>(QStringLiteral("VLLoadIcsFile"));
    ASSERT_TRUE(load);
    load->trigger();
    ASSERT_TRUE(EndToEndWindow::chooseInFileDialog(window, "VLLoadIcsFilePanel", holidays));
    ASSERT_EQ(night->exceptions().size(), 2);
    EXPECT_EQ(night->exceptions().at(1)->exceptionName(), QStringLiteral("Fair"));
    EXPECT_EQ(night->exceptions().at(1)->toDate(), makeDate(2003, 1, 14)) << "the file's end day is not a holiday";
    w.click(calendars->okButton());
    EXPECT_EQ(w.steps(), ++steps) << "the calendars sheet is one step";

    // Project > Resource Working Time: the first resource on Night, its
    // Friday off.
    w.choose(VLResourceSheetViewName);
    VLResource *first = w.resourceNamed(QStringLiteral("First Resource"));
    ASSERT_TRUE(first);
    w.selectEntries({ first });
    w.chooseMenuItem("VLMenuResourceWorkingTime");
    auto *workingTime = w.sheet<VLEditResourceCalendarController>("VLEditResourceCalendar");
    ASSERT_TRUE(workingTime);
    QComboBox *base = workingTime->baseCalendarPopUp();
    const int nightIndex = base->findText(QStringLiteral("Night"));
    ASSERT_GE(nightIndex, 0);
    base->setCurrentIndex(nightIndex);
    emit base->activated(nightIndex);
    workingTime->editor()->showPage(0);
    workingTime->editor()->weekdayPage()->selectDayTypes({ 5 });
    workingTime->editor()->weekdayPage()->workfreeCheckBox()->click();
    w.click(workingTime->okButton());
    EXPECT_EQ(first->calendar()->baseCalendar(), night);
    EXPECT_TRUE(first->calendar()->weekDayWithDayType(5)->isWorkfree());
    EXPECT_TRUE(night->weekDayWithDayType(5)->isWorkingDay()) << "the base stays as it is";
    EXPECT_EQ(w.steps(), ++steps);

    // File > Import > People from Address Book, the address book chosen in
    // the picker's file dialog.
    const QString people = w.shell.write(QStringLiteral("people.vcf"), endToEndPeople);
    const qsizetype resourcesBefore = w.plan().resources().size();
    w.chooseMenuItem("VLMenuImportPeople");
    VLResourceListController *library = w.window->showResourcesLibraryPage();
    ASSERT_TRUE(library);
    VLABPeoplePickerController *picker = library->peoplePicker();
    ASSERT_TRUE(picker && picker->popoverVisible());
    EXPECT_EQ(picker->popover()->popoverWindow()->windowHandle()->transientParent(), window->windowHandle());
    QTest::mouseClick(picker->chooseButton(), Qt::LeftButton);
    ASSERT_TRUE(EndToEndWindow::chooseInFileDialog(picker->popover()->popoverWindow(), "VLAddressBookPanel", people));
    ASSERT_EQ(picker->people().size(), 3);
    picker->list()->selectAll();
    picker->list()->setFocus();
    QTest::keyClick(picker->list(), Qt::Key_Return);
    // The one named like a resource of the plan: kept as a second one.
    ASSERT_TRUE(QTest::qWaitFor([] { return VLSchedulingMessagesController::visibleController() != nullptr; }, 5000));
    VLSchedulingMessagesController *question = VLSchedulingMessagesController::visibleController();
    EXPECT_TRUE(question->messageText().contains(QStringLiteral("First Resource")));
    EXPECT_FALSE(question->messageText().contains(QStringLiteral("Anna")));
    QTest::mouseClick(question->optionButton(1), Qt::LeftButton);
    QTest::mouseClick(question->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.endEvent();
    EXPECT_EQ(w.plan().resources().size(), resourcesBefore + 3);
    const std::shared_ptr<VLResource> anna = w.sharedResource(QStringLiteral("Anna Berg"));
    const std::shared_ptr<VLResource> ben = w.sharedResource(QStringLiteral("Ben Cruz"));
    ASSERT_TRUE(anna && ben);
    EXPECT_EQ(anna->emailAddress(), QStringLiteral("anna@example.org"));
    int namedFirst = 0;
    for (const auto &resource : w.plan().resources())
        namedFirst += resource->name().startsWith(QLatin1String("First Resource"));
    EXPECT_EQ(namedFirst, 2) << "the second First Resource has a name of its own";
    picker->hidePopover();
    steps = w.steps();

    // The task table's Assign Resources: two people on a fixed-work task.
    w.choose(VLTaskSheetViewName);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    ASSERT_TRUE(task && task->assignments().isEmpty());
    w.selectEntries({ task });
    auto *table = dynamic_cast<VLTableView *>(w.grid());
    ASSERT_TRUE(table);
    emit table->entryMenu()->aboutToShow();
    QAction *assign = findMenuItemForAction(table->entryMenu(), QStringLiteral("taskAssignResources"));
    ASSERT_TRUE(assign && assign->isEnabled());
    assign->trigger();
    QCoreApplication::processEvents();
    auto *assignments = w.sheet<VLNewAssignmentsController>("VLNewAssignments");
    ASSERT_TRUE(assignments);
    EXPECT_EQ(assignments->task(), task);
    const int fixedWork = 2;
    assignments->taskTypeButton()->setCurrentIndex(fixedWork);
    emit assignments->taskTypeButton()->activated(fixedWork);
    chooseFromAddMenu(assignments, QStringLiteral("Anna"));
    chooseFromAddMenu(assignments, QStringLiteral("Ben"));
    VLAssignmentTableView *rows = assignments->workAssignmentsTable();
    ASSERT_EQ(rows->entries().size(), 2);
    EXPECT_EQ(rows->entries().at(0)->resource(), anna.get());
    EXPECT_EQ(rows->entries().at(1)->resource(), ben.get());
    // The proposed values are shown in the rows' empty cells and taken by OK.
    const qint64 workColumn = rows->indexOfColumnWithIdentifier(VLAssignmentEditedWork);
    ASSERT_GE(workColumn, 0);
    QList<double> proposed;
    for (qint64 row = 0; row < 2; ++row) {
        const VLAssignment &assignment = *rows->entries().at(row);
        EXPECT_TRUE(assignment.editedWork().isEmpty());
        EXPECT_GT(assignment.defaultWork(), 0.0);
        EXPECT_TRUE(std::isfinite(assignment.defaultUnits()));
        EXPECT_TRUE(rows->textForCellAtRow(row, workColumn).isEmpty());
        const QString shown = rows->accessibleTextForCell(row, workColumn);
        EXPECT_FALSE(shown.isEmpty()) << "the proposed work is shown, and read out";
        EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(shown, &w.plan(), VLResourceKind::Work), assignment.defaultWork());
        proposed << assignment.defaultWork();
    }
    EXPECT_FALSE(assignments->taskTotalsLabel()->text().isEmpty());
    w.click(assignments->okButton());
    EXPECT_FALSE(w.sheet<VLNewAssignmentsController>("VLNewAssignments"));
    EXPECT_EQ(w.steps(), ++steps) << "the sheet is one undo step";
    EXPECT_EQ(task->taskType(), VLTaskKind::FixedWork);
    ASSERT_EQ(task->assignments().size(), 2);
    std::shared_ptr<VLAssignment> annas;
    for (const auto &assignment : task->assignments()) {
        const qsizetype row = assignment->resource() == anna.get() ? 0 : 1;
        EXPECT_DOUBLE_EQ(assignment->work(), proposed.at(row));
        if (row == 0)
            annas = assignment;
    }
    ASSERT_TRUE(annas);

    // The assignment inspector: Anna's work on the task in the task usage view.
    w.window->showEntryInspector();
    w.choose(VLTaskUsageViewName);
    ASSERT_NE(w.rowOf(annas.get()), VLGridNotFound);
    w.selectEntries({ annas.get() });
    QCoreApplication::processEvents();
    auto *assignmentPage = w.inspector<VLAssignmentInspectorController>();
    ASSERT_TRUE(assignmentPage);
    ASSERT_EQ(assignmentPage->currentAssignment(), annas.get());
    typeAndReturn(assignmentPage->workField(), QStringLiteral("20h"));
    EXPECT_DOUBLE_EQ(annas->work(), 20 * 60.0);
    EXPECT_EQ(w.steps(), ++steps);

    // The resource inspector's cost rate tables: table A of Ben gains a period.
    w.choose(VLResourceSheetViewName);
    w.selectEntries({ ben.get() });
    QCoreApplication::processEvents();
    auto *resourcePage = w.inspector<VLResourceInspectorController>();
    ASSERT_TRUE(resourcePage && resourcePage->costRateTableButton()->isEnabled());
    const qsizetype periods = ben->costRateTableAtIndex(0).size();
    QTest::mouseClick(resourcePage->costRateTableButton(), Qt::LeftButton);
    VLCostRateTablesEditor *rates = VLCostRateTablesEditor::visibleEditor(window);
    ASSERT_TRUE(rates);
    QTest::mouseClick(rates->addButton(), Qt::LeftButton);
    const int period = int(rates->workingTable(0).size()) - 1;
    typeAndReturn(rates->cellField(period, VLCostRateTablesEditor::StandardRate), QStringLiteral("55"));
    w.click(rates->okButton());
    ASSERT_EQ(ben->costRateTableAtIndex(0).size(), periods + 1);
    EXPECT_EQ(w.steps(), ++steps);

    // The library shares every resource's assignments into a folder chosen
    // in the file dialog; after a rename it shares again.
    QDir folder(w.shell.path(QStringLiteral("shared calendars")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    library = w.window->showResourcesLibraryPage();
    const auto share = [&] {
        library->outlineView()->selectAll();
        emit library->contextMenu()->aboutToShow();
        QAction *command = nullptr;
        for (QAction *action : library->contextMenu()->actions())
            if (action->objectName() == QLatin1String("ShareAppointmentsWithIcal"))
                command = action;
        ASSERT_TRUE(command && command->isEnabled());
        command->trigger();
        QCoreApplication::processEvents();
        auto *sheet = w.sheet<VLShareAppointmentsSheetController>("VLShareAppointmentsSheet");
        ASSERT_TRUE(sheet);
        QTest::mouseClick(sheet->chooseFolderButton(), Qt::LeftButton);
        ASSERT_TRUE(EndToEndWindow::chooseInFileDialog(sheet, "VLSharedCalendarsFolderPanel", folder.path()));
        EXPECT_EQ(sheet->folderLabel()->toolTip(), QDir::toNativeSeparators(folder.path()));
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->okButton()->isEnabled(); }, 10000));
        sheet->resourcePopUp()->setCurrentIndex(VLShareAppointmentsSheetController::AllResources);
        w.click(sheet->okButton());
        ASSERT_TRUE(QTest::qWaitFor([] { return !VLShareAppointmentsSheetController::isSharing(); }, 10000));
        EXPECT_TRUE(Shell::alerts(QStringLiteral("VLShareFailedAlert")).isEmpty());
    };
    share();
    const QMap<QString, QStringList> firstShare = eventsByFile(folder);
    // First Resource, Second Resource (the plan's task with two resources),
    // Anna and Ben.
    ASSERT_EQ(firstShare.size(), 3 + 1);
    const QString annaCalendar = anna->iCalIdentifier();
    const QString annaEvent = annas->iCalIdentifier();
    EXPECT_FALSE(annaCalendar.isEmpty());
    EXPECT_FALSE(annaEvent.isEmpty());

    library->selectResource(anna.get());
    emit library->contextMenu()->aboutToShow();
    for (QAction *action : library->contextMenu()->actions())
        if (action->objectName() == QLatin1String("EditResource"))
            action->trigger();
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    ASSERT_TRUE(props->popoverVisible());
    ASSERT_EQ(props->currentResource(), anna.get());
    QTest::keyClick(props->nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(props->nameField(), QStringLiteral("Anna Lind"));
    QTest::keyClick(props->nameField(), Qt::Key_Return);
    EXPECT_EQ(anna->name(), QStringLiteral("Anna Lind"));
    props->onButtonDoneClicked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !props->popoverVisible(); }, 3000));

    share();
    const QMap<QString, QStringList> secondShare = eventsByFile(folder);
    EXPECT_EQ(secondShare, firstShare) << "the same files with the same events";
    EXPECT_EQ(anna->iCalIdentifier(), annaCalendar);
    EXPECT_EQ(annas->iCalIdentifier(), annaEvent);
    QStringList everyEvent;
    for (const QStringList &uids : secondShare)
        everyEvent << uids;
    EXPECT_EQ(everyEvent.removeDuplicates(), 0) << "no event twice";

    bool python = false;
    const QJsonArray read = readCalendarFilesWithPython(folder, &python);
    if (!python)
        GTEST_SKIP() << "/usr/bin/python3 with the icalendar package (python3-icalendar) is needed to read the shared "
                        "files; every other step passed";
    ASSERT_EQ(read.size(), secondShare.size());
    QStringList names;
    for (const QJsonValue &value : read) {
        const QJsonObject calendar = value.toObject();
        QStringList uids;
        for (const QJsonValue &uid : calendar.value(QStringLiteral("uids")).toArray())
            uids << uid.toString();
        EXPECT_EQ(uids, secondShare.value(calendar.value(QStringLiteral("file")).toString()));
        names << calendar.value(QStringLiteral("name")).toString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Built plan | Anna Lind"))) << qPrintable(names.join(u','));
    EXPECT_FALSE(names.contains(QStringLiteral("Built plan | Anna Berg")));
}
