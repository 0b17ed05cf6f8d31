// The calendar sheets reached as a user reaches them: Project > Working Times
// opens the manage-calendars sheet on the tests' own plan, Project >
// Resource Working Time the sheet of the resource chosen in the resource
// sheet. A base calendar is made from seven weekdays in the new-calendar
// panel, holidays come from an iCalendar file chosen in the file dialog, a
// resource gets that base and its own working times; each OK is one undo
// step, the schedule follows the calendars, and Undo brings everything back.
// Cancel leaves the calendars as they were; refusals keep the sheet open
// with the reason beside the control.
#include "CalendarsTestSupport.h"
#include "DocumentTestSupport.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDayMatrix.h"
#include "VLEditResourceCalendarController.h"
#include "VLErrorPopover.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLPopoverTextView.h"
#include "VLManageCalendarsWindowController.h"
#include "VLNewCalendarPanel.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimePicker.h"
#include "VLWorkingTimeEditor.h"
#include "VLWorkingTimeMonthPage.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

constexpr qint32 calendarsMonday = 1, calendarsFriday = 5;

// The tests' plan in its window, with the calendar sheets' roads.
struct CalendarsWindow : SamplePlanWindow {
    QTemporaryDir folder;
    bool openFixture() { return open(shell.writeFixturePlan()); }
    bool canUndo() const { return document->undoManager().canUndo(); }
    void chooseMenuItem(const char *name) const
    {
        QAction *item = findMenuItem(window->window()->menuBar()->actions(), QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
        QCoreApplication::processEvents();
    }
    VLManageCalendarsWindowController *manageSheet() const
    {
        return dynamic_cast<VLManageCalendarsWindowController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLManageCalendars")));
    }
    VLEditResourceCalendarController *resourceSheet() const
    {
        return dynamic_cast<VLEditResourceCalendarController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLEditResourceCalendar")));
    }
    void click(QAbstractButton *button) const
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    VLResource *resourceNamed(const QString &name) const
    {
        for (const auto &resource : plan().resources())
            if (resource->name() == name)
                return resource.get();
        return nullptr;
    }
    VLCalendar *calendarNamed(const QString &name) const
    {
        for (const auto &calendar : plan().calendars())
            if (calendar->name() == name)
                return calendar.get();
        return nullptr;
    }
    QString writeFile(const QString &name, const QByteArray &contents) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    // The calendars as the schedule sees them: names, weeks, exceptions and
    // the bases of the resource calendars.
    std::string calendarsState() const { return calendarLines().join(u'\n').toStdString(); }
    QStringList calendarLines() const
    {
        QStringList lines;
        const auto describe = [](const VLCalendar &calendar) {
            QString line = calendar.name() + QStringLiteral(" base=")
                + (calendar.baseCalendar() ? calendar.baseCalendar()->name() : QStringLiteral("-"));
            for (qint32 type = 1; type <= 7; ++type) {
                const VLCalendarWeekday *day = calendar.weekDayWithDayType(type);
                line += QStringLiteral(" %1:%2-%3").arg(day->isWorkingDay()).arg(day->fromTimeAtIndex(0)).arg(day->toTimeAtIndex(0));
            }
            for (const auto &exception : calendar.exceptions())
                line += QStringLiteral(" [%1 %2-%3 %4]")
                            .arg(exception->exceptionName())
                            .arg(exception->fromDate())
                            .arg(exception->toDate())
                            .arg(exception->isWorkingDay());
            return line;
        };
        for (const auto &calendar : plan().calendars())
            lines << describe(*calendar);
        lines << QStringLiteral("project=") + plan().projectCalendar()->name();
        for (const auto &resource : plan().resources())
            if (resource->calendar())
                lines << resource->name() + QStringLiteral(": ") + describe(*resource->calendar());
        return lines;
    }
};

QString calendarsRefusal()
{
    VLErrorPopover *popover = VLErrorPopover::sharedPopover();
    return popover->isShown() ? popover->errorView()->text() : QString();
}

QString calendarsError(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
}

// Two all-day holidays, the second over two days; iCalendar's end is the
// day after the last one.
const QByteArray calendarsHolidays = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velaro tests//EN\r\n"
                                     "BEGIN:VEVENT\r\nUID:h1@tests\r\nDTSTART;VALUE=DATE:20030108\r\n"
                                     "DTEND;VALUE=DATE:20030109\r\nSUMMARY:Feast\r\nEND:VEVENT\r\n"
                                     "BEGIN:VEVENT\r\nUID:h2@tests\r\nDTSTART;VALUE=DATE:20030113\r\n"
                                     "DTEND;VALUE=DATE:20030115\r\nSUMMARY:Fair\r\nEND:VEVENT\r\n"
                                     "END:VCALENDAR\r\n";

} // namespace

TEST(CalendarSheets, NightCalendarHolidaysAndAResourceWorkingTimeMoveTheTask)
{
    CalendarsWindow w;
    ASSERT_TRUE(w.openFixture());
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Second Task"));
    ASSERT_TRUE(task);
    const std::string calendarsBefore = w.calendarsState();
    const VLDateTime finishBefore = task->finish();

    // Project > Working Times, then + opens the new-calendar panel.
    w.chooseMenuItem("VLMenuWorkingTimes");
    VLManageCalendarsWindowController *sheet = w.manageSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), w.window->window());
    EXPECT_TRUE(sheet->isModal());
    EXPECT_EQ(sheet->currentCalendar(), w.plan().projectCalendar()) << "the project calendar is shown first";
    w.click(sheet->findChild<QToolButton *>(QStringLiteral("calendarsTableBtnAdd")));
    VLNewCalendarPanel *panel = sheet->newCalendarPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentWidget(), sheet);
    panel->nameField()->setText(QStringLiteral("Night"));
    // Seven weekdays: Monday to Friday 20:00 to midnight, the weekend off.
    VLWorkingTimeWeekdayPage *days = panel->weekdays();
    typeNightWeek(days);
    w.click(panel->findChild<QPushButton *>(QStringLiteral("ok")));
    VLCalendar *night = w.calendarNamed(QStringLiteral("Night"));
    ASSERT_TRUE(night) << qPrintable(calendarsRefusal());
    EXPECT_EQ(sheet->currentCalendar(), night) << "the new calendar is chosen and shown";
    EXPECT_EQ(night->weekDayWithDayType(calendarsMonday)->toTimeAtIndex(0), 1440);
    EXPECT_EQ(night->weekDayWithDayType(calendarsMonday)->workingTime(), 4 * 60);
    EXPECT_TRUE(night->weekDayWithDayType(6)->isWorkfree());
    EXPECT_FALSE(night->weekDayWithDayType(calendarsMonday)->isEdited()) << "the panel's days are the calendar's standard";

    // Holidays from a file chosen in the month page's file dialog.
    const QString ics = w.writeFile(QStringLiteral("holidays.ics"), calendarsHolidays);
    ASSERT_TRUE(sheet->editor()->showPage(1));
    VLWorkingTimeMonthPage *month = sheet->editor()->monthPage();
    QAction *load = month->findChild<QAction *>(QStringLiteral("VLLoadIcsFile"));
    ASSERT_TRUE(load);
    load->trigger();
    auto *files = w.window->window()->findChild<QFileDialog *>(QStringLiteral("VLLoadIcsFilePanel"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->windowModality(), Qt::WindowModal);
    files->selectFile(ics);
    QMetaObject::invokeMethod(files, "accept");
    QCoreApplication::processEvents();
    EXPECT_EQ(month->lastImportProblem(), QString());
    ASSERT_EQ(night->exceptions().size(), 2);
    EXPECT_EQ(night->exceptions().at(0)->fromDate(), makeDate(2003, 1, 8));
    EXPECT_EQ(night->exceptions().at(0)->toDate(), makeDate(2003, 1, 8)) << "the file's end day is not a holiday";
    EXPECT_EQ(night->exceptions().at(1)->toDate(), makeDate(2003, 1, 14));
    EXPECT_EQ(night->exceptions().at(1)->exceptionName(), QStringLiteral("Fair"));
    EXPECT_EQ(month->exceptionsTable()->rowCount(), 2);
    EXPECT_FALSE(w.canUndo() && w.document->undoManager().undoActionName() == VLUndoActionName("VLUndoActionProjectCalendars"))
        << "nothing is a step before OK";

    w.click(sheet->okButton());
    EXPECT_FALSE(w.manageSheet());
    ASSERT_TRUE(w.canUndo());
    EXPECT_EQ(w.document->undoManager().undoActionName(), VLUndoActionName("VLUndoActionProjectCalendars"));
    const std::string calendarsWithNight = w.calendarsState();

    // The first resource gets the base Night and its own Friday off.
    w.choose(QStringLiteral("VLResourceSheet"));
    VLResource *resource = w.resourceNamed(QStringLiteral("First Resource"));
    ASSERT_TRUE(resource);
    w.selectEntries({ resource });
    w.chooseMenuItem("VLMenuResourceWorkingTime");
    VLEditResourceCalendarController *resourceSheet = w.resourceSheet();
    ASSERT_TRUE(resourceSheet);
    EXPECT_EQ(resourceSheet->resource(), resource);
    QComboBox *base = resourceSheet->baseCalendarPopUp();
    const int nightIndex = base->findText(QStringLiteral("Night"));
    ASSERT_GE(nightIndex, 0);
    base->setCurrentIndex(nightIndex);
    emit base->activated(nightIndex);
    EXPECT_EQ(resource->calendar()->baseCalendar(), night);
    resourceSheet->editor()->showPage(0);
    VLWorkingTimeWeekdayPage *weekdays = resourceSheet->editor()->weekdayPage();
    weekdays->selectDayTypes({ calendarsFriday });
    weekdays->workfreeCheckBox()->click();
    EXPECT_TRUE(resource->calendar()->weekDayWithDayType(calendarsFriday)->isWorkfree());
    EXPECT_TRUE(night->weekDayWithDayType(calendarsFriday)->isWorkingDay()) << "the base stays as it is";
    w.click(resourceSheet->okButton());
    EXPECT_FALSE(w.resourceSheet());
    EXPECT_EQ(w.document->undoManager().undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionResourceCalendar")));
    EXPECT_GT(task->finish(), finishBefore) << "four working hours a night: the task ends later";

    // Undo walks both steps back.
    w.undo();
    w.endEvent();
    EXPECT_EQ(w.calendarsState(), calendarsWithNight);
    w.undo();
    w.endEvent();
    EXPECT_EQ(w.calendarsState(), calendarsBefore);
    EXPECT_EQ(task->finish(), finishBefore);
}

TEST(CalendarSheets, CancelPutsEveryCalendarBack)
{
    CalendarsWindow w;
    ASSERT_TRUE(w.openFixture());
    const QStringList before = w.calendarLines();
    w.chooseMenuItem("VLMenuWorkingTimes");
    VLManageCalendarsWindowController *sheet = w.manageSheet();
    ASSERT_TRUE(sheet);
    // Two new calendars, one deleted, one renamed, a weekday changed, a
    // resource rebased and another project calendar chosen.
    for (int i = 0; i < 2; ++i) {
        sheet->onButtonAddCalendarClicked();
        ASSERT_TRUE(sheet->newCalendarPanel());
        w.click(sheet->newCalendarPanel()->findChild<QPushButton *>(QStringLiteral("ok")));
    }
    EXPECT_EQ(w.plan().calendars().size(), 4);
    VLCalendar *nightShift = w.calendarNamed(QStringLiteral("Night Shift"));
    ASSERT_TRUE(nightShift);
    ASSERT_TRUE(sheet->selectCalendar(nightShift));
    sheet->onButtonRemoveCalendarClicked();
    EXPECT_FALSE(w.calendarNamed(QStringLiteral("Night Shift")));
    VLCalendar *standard = w.plan().projectCalendar();
    ASSERT_TRUE(sheet->selectCalendar(standard));
    sheet->editor()->showPage(0);
    sheet->editor()->weekdayPage()->selectDayTypes({ calendarsMonday });
    sheet->editor()->weekdayPage()->workfreeCheckBox()->click();
    EXPECT_TRUE(standard->weekDayWithDayType(calendarsMonday)->isWorkfree());
    VLResource *resource = w.resourceNamed(QStringLiteral("Second Resource"));
    ASSERT_TRUE(sheet->selectCalendar(resource->calendar()));
    QComboBox *base = sheet->baseCalendarPopUp();
    const int other = base->findData(QVariant::fromValue(quintptr(w.plan().calendars().last().get())));
    ASSERT_GE(other, 0);
    emit base->activated(other);
    EXPECT_EQ(resource->calendar()->baseCalendar(), w.plan().calendars().last().get());
    ASSERT_TRUE(sheet->selectCalendar(w.plan().calendars().last().get()));
    sheet->onMakeProjectCalendarClicked();
    EXPECT_EQ(sheet->chosenProjectCalendar(), w.plan().calendars().last().get());

    // Every control of the sheet and of its month page is reached by Tab
    // and has a name for assistive tools.
    sheet->editor()->showPage(1);
    QCoreApplication::processEvents();
    for (QWidget *control : sheet->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(sheet) || control->focusProxy())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(accessible);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }

    w.click(sheet->cancelButton());
    EXPECT_FALSE(w.manageSheet());
    EXPECT_FALSE(w.canUndo());
    // The deleted calendar comes back at the end of the list.
    const QStringList after = w.calendarLines();
    EXPECT_EQ(QSet<QString>(after.begin(), after.end()), QSet<QString>(before.begin(), before.end()));
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(w.plan().calendars().constLast().get(), nightShift);
}

TEST(CalendarSheets, DeletingAndRenamingAreChecked)
{
    CalendarsWindow w;
    ASSERT_TRUE(w.openFixture());
    w.chooseMenuItem("VLMenuWorkingTimes");
    VLManageCalendarsWindowController *sheet = w.manageSheet();
    ASSERT_TRUE(sheet);
    VLCalendar *standard = w.plan().projectCalendar();
    VLCalendar *nightShift = w.calendarNamed(QStringLiteral("Night Shift"));
    ASSERT_TRUE(nightShift);

    struct Refusal {
        const char *name;
        std::function<VLCalendar *()> calendar;
        const char *message;
    };
    const Refusal refusals[] = {
        { "the project calendar", [&] { return standard; }, "VLProjectCalendarDeleteError" },
        { "a resource calendar", [&] { return w.resourceNamed(QStringLiteral("First Resource"))->calendar(); },
            "VLResourceCalendarDeleteError" },
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        ASSERT_TRUE(sheet->selectCalendar(refusal.calendar()));
        sheet->onButtonRemoveCalendarClicked();
        EXPECT_EQ(calendarsRefusal(), calendarsError(refusal.message));
        EXPECT_EQ(w.plan().calendars().size(), 2);
        VLErrorPopover::closePopover();
    }

    // Two resource calendars rest on Night Shift: their new base is asked.
    for (const char *name : { "First Resource", "Second Resource" })
        w.resourceNamed(QString::fromLatin1(name))->calendar()->setBaseCalendar(nightShift);
    ASSERT_TRUE(sheet->selectCalendar(nightShift));
    sheet->onButtonRemoveCalendarClicked();
    auto *replacement = sheet->findChild<QDialog *>(QStringLiteral("baseCalendarPanel"));
    ASSERT_TRUE(replacement && replacement->isVisible());
    EXPECT_TRUE(replacement->windowTitle().contains(QLatin1Char('2')));
    replacement->accept();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.calendarNamed(QStringLiteral("Night Shift")));
    EXPECT_EQ(w.resourceNamed(QStringLiteral("First Resource"))->calendar()->baseCalendar(), standard);

    // The last base calendar stays.
    ASSERT_TRUE(sheet->selectCalendar(standard));
    sheet->onButtonRemoveCalendarClicked();
    EXPECT_EQ(calendarsRefusal(), calendarsError("VLBaseCalendarDeleteError"));
    VLErrorPopover::closePopover();

    // Names: a change of case alone, a blank name, a taken name.
    sheet->onButtonAddCalendarClicked();
    sheet->newCalendarPanel()->nameField()->setText(QStringLiteral("Plant"));
    w.click(sheet->newCalendarPanel()->findChild<QPushButton *>(QStringLiteral("ok")));
    VLCalendar *plant = w.calendarNamed(QStringLiteral("Plant"));
    ASSERT_TRUE(plant);
    struct Rename {
        const char *typed;
        const char *expected;
    };
    const Rename renames[] = { { "plant", "plant 2" }, { "   ", "plant 2" }, { "Standard", "Standard 2" } };
    for (const Rename &rename : renames) {
        SCOPED_TRACE(rename.typed);
        sheet->renameCurrentCalendar(QString::fromLatin1(rename.typed));
        EXPECT_EQ(plant->name(), QString::fromLatin1(rename.expected));
        EXPECT_EQ(sheet->itemOfCalendar(plant)->text(0), plant->name());
    }
    w.click(sheet->okButton());
    ASSERT_TRUE(w.canUndo());
    w.undo();
    w.endEvent();
    EXPECT_TRUE(w.calendarNamed(QStringLiteral("Night Shift"))) << "Undo brings the deleted calendar back";
    EXPECT_FALSE(w.calendarNamed(QStringLiteral("Standard 2")));
}

TEST(CalendarSheets, NewCalendarPanelRefusesAndProposes)
{
    CalendarsWindow w;
    ASSERT_TRUE(w.openFixture());
    const QString proposed = VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLNewCalendarName"));
    for (const QString &taken : { proposed, proposed + QStringLiteral(" 2") }) {
        auto calendar = std::make_shared<VLCalendar>(&w.plan(), taken);
        w.plan().addCalendar(calendar);
    }
    w.chooseMenuItem("VLMenuWorkingTimes");
    VLManageCalendarsWindowController *sheet = w.manageSheet();
    ASSERT_TRUE(sheet);
    sheet->onButtonAddCalendarClicked();
    VLNewCalendarPanel *panel = sheet->newCalendarPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->nameField()->text(), proposed + QStringLiteral(" 3"));

    // A blank name is refused before anything else, even a click on a day.
    panel->nameField()->setText(QStringLiteral("  "));
    VLWeekdayMatrix *matrix = panel->weekdays()->weekdayMatrix();
    const QList<qint32> chosen = panel->weekdays()->selectedDayTypes();
    QTest::mouseClick(matrix, Qt::LeftButton, Qt::NoModifier, matrix->cellFrame(0, 4).center());
    EXPECT_EQ(panel->weekdays()->selectedDayTypes(), chosen);
    EXPECT_EQ(calendarsRefusal(), calendarsError("VLCalendarNameEmpty"));
    w.click(panel->findChild<QPushButton *>(QStringLiteral("ok")));
    EXPECT_TRUE(panel->isVisible());

    // Seven work-free days are refused.
    panel->nameField()->setText(QStringLiteral("Idle"));
    panel->weekdays()->selectDayTypes({ 1, 2, 3, 4, 5 });
    panel->weekdays()->workfreeCheckBox()->click();
    w.click(panel->findChild<QPushButton *>(QStringLiteral("ok")));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(calendarsRefusal(), calendarsError("VLCalendarHasNoWorkingDay"));

    // A copy takes its calendar's days; the weekdays are switched off.
    panel->copyOption()->click();
    EXPECT_FALSE(panel->weekdays()->workfreeCheckBox()->isEnabled());
    EXPECT_TRUE(panel->copyPopUp()->isEnabled());
    panel->copyPopUp()->setCurrentIndex(panel->copyPopUp()->findText(QStringLiteral("Night Shift")));
    w.click(panel->findChild<QPushButton *>(QStringLiteral("ok")));
    EXPECT_FALSE(sheet->newCalendarPanel());
    VLCalendar *copy = w.calendarNamed(QStringLiteral("Idle"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isEqualToCalendar(*w.calendarNamed(QStringLiteral("Night Shift"))));
    VLErrorPopover::closePopover();
    w.click(sheet->cancelButton());
}

TEST(CalendarSheets, ResourceSheetCancelAndUndoOfABaseChange)
{
    CalendarsWindow w;
    ASSERT_TRUE(w.openFixture());
    w.choose(QStringLiteral("VLResourceSheet"));
    VLResource *resource = w.resourceNamed(QStringLiteral("Second Resource"));
    ASSERT_TRUE(resource);
    VLCalendar *former = resource->calendar()->baseCalendar();
    VLCalendar *nightShift = w.calendarNamed(QStringLiteral("Night Shift"));
    ASSERT_NE(former, nightShift);
    w.selectEntries({ resource });

    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        w.chooseMenuItem("VLMenuResourceWorkingTime");
        VLEditResourceCalendarController *sheet = w.resourceSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->sheetTitle().contains(resource->name()));
        QComboBox *base = sheet->baseCalendarPopUp();
        EXPECT_TRUE(base->itemText(base->findData(QVariant::fromValue(quintptr(w.plan().projectCalendar()))))
                        .endsWith(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLProjectStandartCalendarSuffix"))));
        const int index = base->findText(QStringLiteral("Night Shift"));
        emit base->activated(index);
        EXPECT_EQ(resource->calendar()->baseCalendar(), nightShift);
        w.click(ok ? sheet->okButton() : sheet->cancelButton());
        EXPECT_EQ(resource->calendar()->baseCalendar(), ok ? nightShift : former);
        EXPECT_EQ(w.canUndo(), ok);
    }
    w.undo();
    w.endEvent();
    EXPECT_EQ(resource->calendar()->baseCalendar(), former);
    w.document->undoManager().redo();
    w.endEvent();
    EXPECT_EQ(resource->calendar()->baseCalendar(), nightShift);
}
