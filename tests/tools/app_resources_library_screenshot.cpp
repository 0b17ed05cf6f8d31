// Pictures of the resources library and what it opens, on the tests' own
// plan, for people to look at: `app_resources_library_screenshot OUTDIR`
// writes the side with the library's list, the resource properties popover
// of a work and of a material resource, the people picker over a small
// vCard file, the resource picker, and the sharing sheet, each at scale 1,
// 1.5 and 2. Under a window system (../shared/tools/screenshot.sh) with
// VELARO_LIVE_CHECK set to people-picker, share-sheet, manage-calendars,
// resource-working-time or new-assignments, that one stays up over its
// document window for a while (LiveWindowCheck.h).
#include "DocumentWindowTestSupport.h"
#include "LiveWindowCheck.h"
#include "WidgetPicture.h"

#include "VLABPeoplePickerController.h"
#include "VLApplicationStyle.h"
#include "VLTask.h"
#include "VLTasksView.h"
#include "VLPopover.h"
#include "VLResource.h"
#include "VLResourceListController.h"
#include "VLResourcePickerController.h"
#include "VLResourcePropsViewController.h"
#include "VLShareAppointmentsSheetController.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_resources_library_screenshot OUTDIR\n");
        return 2;
    }
    const char *program = "app_resources_library_screenshot";
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    QTemporaryDir scratch;
    OpenWindow window;
    VLProject &plan = window.plan.plan();
    VLResource *material = plan.createResourceOfType(VLResourceKind::Material).get();
    material->setName(QStringLiteral("Concrete"));
    plan.createResourceOfType(VLResourceKind::Cost)->setName(QStringLiteral("Travel"));
    window.controller->window()->resize(1280, 860);
    VLResourceListController *page = window.controller->showResourcesLibraryPage();
    QApplication::processEvents();
    if (!page) {
        std::fprintf(stderr, "%s: no resources page\n", program);
        return 1;
    }
    page->reloadData();
    bool ok = true;
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    settle();
    ok = saveWidgetAtBothScales(window.controller->inspectorSplitView(), folder, QStringLiteral("resources-library"), program)
        && ok;
    const auto savePopover = [&](VLPopover *popover, const char *name) {
        settle();
        QWidget *shown = popover ? popover->popoverWindow() : nullptr;
        if (!shown) {
            std::fprintf(stderr, "%s: %s is not shown\n", program, name);
            ok = false;
            return;
        }
        ok = saveWidgetAtBothScales(shown, folder, QString::fromLatin1(name), program, Qt::transparent) && ok;
    };
    VLResourcePropsViewController *props = VLResourcePropsViewController::sharedController();
    for (const auto &[name, file] : { std::pair(QStringLiteral("First Resource"), "resource-props-work"),
             std::pair(QStringLiteral("Concrete"), "resource-props-material") }) {
        for (const auto &resource : plan.resources())
            if (resource->name() == name)
                page->selectResource(resource.get());
        page->outlineViewCommand(VLLibraryOutlineDelegate::Command::InsertAfter);
        savePopover(props->popover(), file);
    }
    props->hidePopover();

    QFile book(scratch.filePath(QStringLiteral("people.vcf")));
    if (book.open(QIODevice::WriteOnly)) {
        book.write("BEGIN:VCARD\r\nN:Berg;Anna\r\nEND:VCARD\r\nBEGIN:VCARD\r\nN:Bauer;Tom\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nN:Cruz;Ben\r\nEND:VCARD\r\nBEGIN:VCARD\r\nKIND:org\r\nORG:élan works\r\nEND:VCARD\r\n");
        book.close();
    }
    page->showImportResourcesFromAdressBookPopover();
    if (VLABPeoplePickerController *people = page->peoplePicker()) {
        people->setAddressBookPaths({ book.fileName() });
        savePopover(people->popover(), "people-picker");
        liveCheck(people->popover()->popoverWindow(), window.controller->window(), QStringLiteral("people-picker"));
        if (page->peoplePicker())
            people->hidePopover();
    }
    QList<std::shared_ptr<VLResource>> offered;
    for (const auto &resource : plan.resources())
        if (!resource->isNull())
            offered.append(resource);
    page->showImportResourcesPopover(offered);
    if (VLResourcePickerController *picker = page->resourcePicker()) {
        savePopover(picker->popover(), "resource-picker");
        picker->hidePopover();
    }
    settle();

    auto *sheet = VLShareAppointmentsSheetController::runModalSheet(window.controller->window(), &plan, { 0 });
    if (sheet) {
        sheet->setFolder(scratch.filePath(QStringLiteral("calendars")));
        // The calendars are read on the sharing worker.
        QTest::qWaitFor([sheet] { return !sheet->readingCalendars(); }, 10000);
        settle();
        ok = saveWidgetAtBothScales(sheet, folder, QStringLiteral("share-sheet"), program) && ok;
        QPointer<VLShareAppointmentsSheetController> shown(sheet);
        liveCheck(sheet, window.controller->window(), QStringLiteral("share-sheet"));
        if (shown)
            sheet->cancelButton()->click();
    } else {
        ok = false;
    }
    settle();

    // The sheets of the window's menus, only to be seen over their window.
    struct Live {
        const char *name;
        const char *command;
        const char *kind;
    };
    // Each by the window's command its menu item sends, the new assignments
    // by the task table's.
    const Live sheets[] = { { "manage-calendars", "showManageProjectCalendarsSheet", "VLManageCalendars" },
        { "resource-working-time", "showResourceWorkingTimeSheet", "VLEditResourceCalendar" },
        { "new-assignments", "taskAssignResources", "VLNewAssignments" } };
    for (const Live &live : sheets) {
        if (!liveCheckWanted(QString::fromLatin1(live.name)))
            continue;
        const bool resources = QLatin1String(live.name) == QLatin1String("resource-working-time");
        window.controller->onViewEntryClicked(resources ? VLResourceSheetViewName : VLTaskSheetViewName);
        settle();
        if (VLGridView *grid = window.grid()) {
            for (qint64 row = 0; row < grid->entryCount(); ++row) {
                const VLEntry *entry = grid->entryAtIndex(row);
                const auto *task = dynamic_cast<const VLTask *>(entry);
                const auto *resource = dynamic_cast<const VLResource *>(entry);
                if ((task ? task->name() : resource ? resource->name() : QString())
                    == QLatin1String(resources ? "First Resource" : "Related Task 1a"))
                    grid->selectRow(row, false);
            }
        }
        auto *tasks = dynamic_cast<VLTasksView *>(window.grid());
        if (QLatin1String(live.name) == QLatin1String("new-assignments") && tasks)
            tasks->performAction(QString::fromLatin1(live.command), 0);
        else
            window.controller->performCommand(QString::fromLatin1(live.command));
        settle();
        QWidget *shown = VLSheetController::visibleSheet(window.controller->window(), QString::fromLatin1(live.kind));
        if (!shown)
            std::fprintf(stderr, "%s: %s did not open\n", program, live.name);
        liveCheck(shown, window.controller->window(), QString::fromLatin1(live.name));
    }
    return ok ? 0 : 1;
}
