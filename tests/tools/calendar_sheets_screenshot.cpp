// The calendar sheets on the tests' own plan as a person sees them, at scale
// 1, 1.5 and 2, saved as PNG files in OUTDIR:
// `calendar_sheets_screenshot OUTDIR` writes calendars-manage-weekdays@N.png
// (the manage-calendars sheet on the project calendar), calendars-new@N.png
// (the new-calendar panel), calendars-manage-month@N.png (the month page
// with holidays read from an iCalendar file, one of them chosen),
// calendars-replace-base@N.png (the question for a new base when a calendar
// with resource calendars is deleted), calendars-import-problem@N.png (a
// holiday file that holds nothing) and calendars-resource@N.png (a
// resource's working-time sheet). Runs offscreen.
#include "FixturePlan.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLCalendar.h"
#include "VLEditResourceCalendarController.h"
#include "VLError.h"
#include "VLManageCalendarsWindowController.h"
#include "VLNewCalendarPanel.h"
#include "VLPlanDocument.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLWorkingTimeEditor.h"
#include "VLWorkingTimeMonthPage.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outPath = screenshotOutputFolder(argc, argv, "calendar_sheets_screenshot OUTDIR");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);
    const char *program = "calendar_sheets_screenshot";

    VLPlanDocument document;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error)) {
        std::fprintf(stderr, "%s: the plan did not load\n", program);
        return 1;
    }
    VLProject &plan = document.plan();
    QWidget window;
    window.resize(1100, 760);
    window.show();
    bool ok = true;

    auto *sheet = VLManageCalendarsWindowController::runModalSheetWithProject(&window, &plan);
    if (!sheet)
        return 1;
    sheet->editor()->showPage(0);
    sheet->editor()->weekdayPage()->selectDayTypes({ 1, 2, 3 });
    screenshotSettle();
    ok = saveWidgetAtBothScales(sheet, out, QStringLiteral("calendars-manage-weekdays"), program) && ok;

    sheet->onButtonAddCalendarClicked();
    if (VLNewCalendarPanel *panel = sheet->newCalendarPanel()) {
        panel->weekdays()->selectDayTypes({ 5 });
        panel->weekdays()->workfreeCheckBox()->click();
        panel->adjustSize();
        screenshotSettle();
        ok = saveWidgetAtBothScales(panel, out, QStringLiteral("calendars-new"), program) && ok;
        panel->nameField()->setText(QStringLiteral("Night"));
        panel->accept();
    }

    QTemporaryDir folder;
    const QString ics = folder.filePath(QStringLiteral("holidays.ics"));
    QFile file(ics);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velaro//EN\r\n"
                   "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20030101\r\nDTEND;VALUE=DATE:20030102\r\nSUMMARY:New Year\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20030113\r\nDTEND;VALUE=DATE:20030115\r\nSUMMARY:Fair\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20030129\r\nDTEND;VALUE=DATE:20030130\r\nSUMMARY:Inventory day\r\nEND:VEVENT\r\n"
                   "END:VCALENDAR\r\n");
        file.close();
    }
    sheet->editor()->showPage(1);
    VLWorkingTimeMonthPage *month = sheet->editor()->monthPage();
    month->importHolidayFiles({ ics });
    month->selectExceptionRows({ 1 });
    screenshotSettle();
    ok = saveWidgetAtBothScales(sheet, out, QStringLiteral("calendars-manage-month"), program) && ok;

    const QString empty = folder.filePath(QStringLiteral("empty.ics"));
    QFile emptyFile(empty);
    if (emptyFile.open(QIODevice::WriteOnly)) {
        emptyFile.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
        emptyFile.close();
    }
    month->importHolidayFiles({ empty });
    if (auto *box = window.findChild<QMessageBox *>(QStringLiteral("VLHolidayImportProblem"))) {
        box->adjustSize();
        screenshotSettle();
        ok = saveWidgetAtBothScales(box, out, QStringLiteral("calendars-import-problem"), program) && ok;
        box->close();
    }

    // Both resource calendars on Night Shift, then Night Shift deleted.
    VLCalendar *nightShift = nullptr;
    for (const auto &calendar : plan.calendars())
        if (calendar->name() == QLatin1String("Night Shift"))
            nightShift = calendar.get();
    if (nightShift) {
        for (const auto &resource : plan.resources())
            if (resource->calendar())
                resource->calendar()->setBaseCalendar(nightShift);
        sheet->selectCalendar(nightShift);
        sheet->onButtonRemoveCalendarClicked();
        if (auto *replace = sheet->findChild<QDialog *>(QStringLiteral("baseCalendarPanel"))) {
            replace->adjustSize();
            screenshotSettle();
            ok = saveWidgetAtBothScales(replace, out, QStringLiteral("calendars-replace-base"), program) && ok;
            replace->reject();
        }
    }
    sheet->reject();
    QApplication::processEvents();

    VLResource *resource = nullptr;
    for (const auto &candidate : plan.resources())
        if (candidate->name() == QLatin1String("First Resource"))
            resource = candidate.get();
    if (auto *resourceSheet = VLEditResourceCalendarController::runModalSheetWithResource(&window, resource)) {
        resourceSheet->editor()->showPage(0);
        resourceSheet->editor()->weekdayPage()->selectDayTypes({ 5 });
        resourceSheet->editor()->weekdayPage()->workfreeCheckBox()->click();
        screenshotSettle();
        ok = saveWidgetAtBothScales(resourceSheet, out, QStringLiteral("calendars-resource"), program) && ok;
        resourceSheet->editor()->showPage(1);
        screenshotSettle();
        ok = saveWidgetAtBothScales(resourceSheet, out, QStringLiteral("calendars-resource-month"), program) && ok;
        resourceSheet->reject();
    }
    return ok ? 0 : 1;
}
