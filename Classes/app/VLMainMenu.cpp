#include "VLMainMenu.h"

#include "VLAboutPanelController.h"
#include "VLApplicationController.h"
#include "VLDocumentController.h"
#include "VLDocumentWindowController.h"
#include "VLError.h"
#include "VLLocalizedString.h"
#include "VLNewsWindowController.h"
#include "VLPreferencesWindowController.h"
#include "VLProjectDocument.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

QString mainMenuText(const char *key, const char *fallback)
{
    return VLLocalizedString(QStringLiteral("VLMainMenuStrings"), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// Every key the desktop gives the standard command (Close: Ctrl+W and
// Ctrl+F4), not only its first.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key)
{
    return QKeySequence::keyBindings(key);
}

QAction *addCommand(QMenu *menu, const char *key, const char *title, const QList<QKeySequence> &shortcuts,
                    std::function<void()> run)
{
    QAction *action = menu->addAction(mainMenuText(key, title));
    action->setObjectName(QString::fromLatin1(key));
    action->setShortcuts(shortcuts);
    // Every window has its own bar: the keys belong to the window they are in.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, menu, std::move(run));
    return action;
}

QAction *windowAction(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// An item of a menu that sends a command of the window: its string key and
// English title, the action name and tag, and its key if it has one. An
// item without a key is a separator.
struct MainMenuCommand {
    const char *key;
    const char *title;
    const char *action;
    int tag;
    QKeySequence shortcut;
};

void addBoundCommands(QMenu *menu, VLDocumentWindowController *target, const QList<MainMenuCommand> &commands)
{
    for (const MainMenuCommand &command : commands) {
        if (!command.key) {
            menu->addSeparator();
            continue;
        }
        QAction *item = menu->addAction(mainMenuText(command.key, command.title));
        item->setObjectName(QString::fromLatin1(command.key));
        item->setShortcut(command.shortcut);
        item->setShortcutContext(Qt::WindowShortcut);
        if (target)
            target->bindCommand(item, QString::fromLatin1(command.action), command.tag);
    }
}

// An item whose submenu or title follows the plan.
QAction *addOutlet(QMenu *menu, const char *key, const char *title)
{
    QAction *item = menu->addAction(mainMenuText(key, title));
    item->setObjectName(QString::fromLatin1(key));
    return item;
}

QMenu *addSubmenu(QMenu *menu, const char *key, const char *title)
{
    QMenu *submenu = menu->addMenu(mainMenuText(key, title));
    submenu->menuAction()->setObjectName(QString::fromLatin1(key));
    return submenu;
}

void addWindowActions(QMenu *menu, const QList<QAction *> &actions, const QStringList &names)
{
    for (const QString &name : names)
        if (QAction *action = windowAction(actions, name))
            menu->addAction(action);
}

// Asks before the changes since the last save are dropped.
void confirmRevert(VLProjectDocument &document)
{
    if (!document.hasFileURL() || !document.hasUnsavedChanges())
        return;
    QWidget *parent = document.windowForSheet();
    QMessageBox *box = VLProjectDocument::makeAlert(parent, QStringLiteral("VLConfirmRevert"), QMessageBox::Warning,
        mainMenuText("VLRevertQuestion", "Do you want to revert to the version of “%1” saved last?")
            .arg(document.displayName()),
        mainMenuText("VLRevertInformation", "Your current changes will be lost."));
    box->setStandardButtons(QMessageBox::Cancel);
    QPushButton *revert = box->addButton(mainMenuText("VLRevertButton", "Revert"), QMessageBox::DestructiveRole);
    box->setDefaultButton(QMessageBox::Cancel);
    QPointer<VLProjectDocument> guarded(&document);
    QObject::connect(box, &QMessageBox::finished, box, [box, revert, guarded] {
        if (!guarded || box->clickedButton() != static_cast<QAbstractButton *>(revert))
            return;
        VLError error;
        if (!guarded->revertToSaved(&error))
            VLProjectDocument::presentError(guarded->windowForSheet(),
                mainMenuText("VLRevertFailed", "The document “%1” could not be reverted.").arg(guarded->displayName()),
                error);
    });
    VLProjectDocument::showAlert(box);
}

} // namespace

void VLInstallMainMenu(VLProjectDocument &document, QMainWindow *window, const QList<QAction *> &windowActions)
{
    if (!window)
        return;
    QMenuBar *bar = window->menuBar();
    delete VLApplicationController::forWindow(window);
    bar->clear();
    VLProjectDocument *doc = &document;
    auto *target = dynamic_cast<VLDocumentWindowController *>(document.controller());
    auto controller = [] { return VLDocumentController::sharedDocumentController(); };
    VLMainMenuOutlets outlets;
    const MainMenuCommand separator { nullptr, nullptr, nullptr, 0, QKeySequence() };

    QMenu *file = bar->addMenu(mainMenuText("VLMenuFile", "&File"));
    addCommand(file, "VLMenuNew", "&New", standardKeys(QKeySequence::New), [controller] {
        if (VLDocumentController *c = controller())
            c->newDocument();
    });
    addCommand(file, "VLMenuOpen", "&Open…", standardKeys(QKeySequence::Open), [controller] {
        if (VLDocumentController *c = controller())
            c->openDocument();
    });
    if (VLDocumentController *c = controller()) {
        QMenu *recent = c->makeRecentDocumentsMenu(window);
        recent->setTitle(mainMenuText("VLMenuOpenRecent", "Open &Recent"));
        file->addMenu(recent);
    }
    file->addSeparator();
    addCommand(file, "VLMenuClose", "&Close", standardKeys(QKeySequence::Close), [doc] { doc->requestClose(); });
    addCommand(file, "VLMenuSave", "&Save", standardKeys(QKeySequence::Save), [doc] { doc->saveDocument(); });
    addCommand(file, "VLMenuSaveAs", "Save &As…", standardKeys(QKeySequence::SaveAs), [doc] { doc->saveDocumentAs(); });
    addBoundCommands(file, target, { { "VLMenuSaveAsTemplate", "Save as &Template…", "saveAsTemplate", 0, {} } });
    QAction *revert = addCommand(file, "VLMenuRevert", "Re&vert to Saved", {}, [doc] { confirmRevert(*doc); });
    QObject::connect(file, &QMenu::aboutToShow, revert,
                     [revert, doc] { revert->setEnabled(doc->hasFileURL() && doc->hasUnsavedChanges()); });
    file->addSeparator();
    addBoundCommands(addSubmenu(file, "VLMenuImport", "&Import"), target,
        { { "VLMenuImportTasks", "&Tasks…", "importTasks", 0, {} },
            { "VLMenuImportResources", "&Resources…", "importResources", 1, {} },
            { "VLMenuImportPeople", "People from &Address Book…", "importResources", 0, {} },
            { "VLMenuImportProject", "&Project…", "importProject", 0, {} } });
    addBoundCommands(addSubmenu(file, "VLMenuExport", "&Export"), target,
        { { "VLMenuExportXML", "&MS Project XML…", "export", 1, {} }, { "VLMenuExportCSV", "&CSV…", "export", 2, {} },
            { "VLMenuExportICalendar", "i&Calendar…", "export", 3, {} },
            { "VLMenuExportOPML", "&OPML…", "export", 4, {} }, { "VLMenuExportImage", "&Image…", "export", 5, {} },
            { "VLMenuExportPDF", "&PDF…", "export", 6, {} } });
    outlets.menuItemShare = addOutlet(file, "VLMenuShare", "S&hare");
    file->addSeparator();
    addBoundCommands(file, target,
        { { "VLMenuPrintPreview", "&Print Preview…", "showPrintPreview", 0, QKeySequence(QKeySequence::Print) } });
    file->addSeparator();
    addCommand(file, "VLMenuQuit", "&Quit", standardKeys(QKeySequence::Quit), [controller] {
        if (VLDocumentController *c = controller())
            c->terminate();
    });

    QMenu *edit = bar->addMenu(mainMenuText("VLMenuEdit", "&Edit"));
    addWindowActions(edit, windowActions, {QStringLiteral("VLUndo"), QStringLiteral("VLRedo")});
    edit->addSeparator();
    addBoundCommands(edit, target,
        { { "VLMenuCopyStyle", "C&opy Style", "copyStyles", 0, {} },
            { "VLMenuPasteStyle", "Pas&te Style", "pasteStyles", 0, {} } });
    edit->addSeparator();
    addCommand(edit, "VLMenuPreferences", "Pr&eferences…", standardKeys(QKeySequence::Preferences),
               [] { VLPreferencesWindowController::sharedController()->showWindow(); });

    // The standard views keep their keys as the window's own actions; the
    // views menu lists them with those keys.
    QMenu *view = bar->addMenu(mainMenuText("VLMenuView", "&View"));
    outlets.menuItemCurrentView = addOutlet(view, "VLMenuCurrentView", "View");
    outlets.menuItemCurrentScale = addOutlet(view, "VLMenuCurrentScale", "Scale");
    view->addSeparator();
    outlets.menuItemShowHideNavigators = windowAction(windowActions, QStringLiteral("VLToggleNavigation"));
    outlets.menuItemShowHideUtilities = windowAction(windowActions, QStringLiteral("VLToggleInspector"));
    outlets.menuItemShowHideLibraries = windowAction(windowActions, QStringLiteral("VLToggleLibrary"));
    addWindowActions(view, windowActions,
                     {QStringLiteral("VLToggleNavigation"), QStringLiteral("VLToggleInspector"),
                      QStringLiteral("VLToggleLibrary")});
    outlets.menuItemShowHideAuxArea = addCommand(view, "VLMenuToggleAuxArea", "Show or Hide Graphs", {},
        [target] {
            if (target)
                target->toggleAuxAreaVisibility();
        });
    addWindowActions(view, windowActions, {QStringLiteral("VLShowMessages")});
    view->addSeparator();
    addWindowActions(view, windowActions,
                     {QStringLiteral("VLShowProjectInspector"), QStringLiteral("VLShowEntryInspector"),
                      QStringLiteral("VLShowFormatInspector")});
    view->addSeparator();
    addWindowActions(view, windowActions,
                     {QStringLiteral("VLFocusNextPane"), QStringLiteral("VLFocusPreviousPane"),
                      QStringLiteral("VLSaveWorkspaceAsDefault")});

    QMenu *project = bar->addMenu(mainMenuText("VLMenuProject", "&Project"));
    addBoundCommands(project, target,
        { { "VLMenuProjectOptions", "Project &Options…", "showProjectOptions", 0, {} },
            { "VLMenuWorkingTimes", "&Working Times…", "showManageProjectCalendarsSheet", 0, {} },
            { "VLMenuResourceWorkingTime", "&Resource Working Time…", "showResourceWorkingTimeSheet", 0, {} } });
    project->addSeparator();
    outlets.menuItemCurrentFilter = addOutlet(project, "VLMenuCurrentFilter", "Filter");
    outlets.menuItemSort = addOutlet(project, "VLMenuSort", "Sort");
    project->addSeparator();
    outlets.menuItemBaseline = addOutlet(project, "VLMenuBaseline", "Baseline");
    addBoundCommands(project, target, { { "VLMenuSaveBaseline", "Save &Baseline…", "onSaveBaseline", 0, {} } });
    outlets.menuItemSaveBaseline = project->actions().constLast();
    outlets.menuItemClearBaseline = addOutlet(project, "VLMenuClearBaseline", "Clear Baseline");
    addBoundCommands(project, target,
        { separator, { "VLMenuUpdateTasks", "&Update Tasks…", "showUpdateTaskSheet", 0, {} },
            { "VLMenuUpdateProject", "Update &Project…", "showUpdateProjectSheet", 0, {} },
            { "VLMenuMoveProject", "&Move Project…", "moveProject", 0, {} },
            { "VLMenuMoveIncompleteForward", "Move Incomplete Parts &Forward", "moveTaskForwardIncompleteParts", 0, {} },
            { "VLMenuMoveCompletedBack", "Move Completed Parts Bac&k", "moveTaskBackCompletedParts", 0, {} },
            separator, { "VLMenuWBSCodeDefinition", "WBS &Code Definition…", "showWBSCodeDefinitionSheet", 0, {} },
            { "VLMenuRenumberWBS", "&Renumber WBS Codes", "recalcWBSCode", 0, {} } });

    // Insert adds a task as the planning tools on this desktop do; the
    // grid leaves the key alone.
    QMenu *insert = bar->addMenu(mainMenuText("VLMenuInsert", "&Insert"));
    addBoundCommands(insert, target,
        { { "VLMenuNewTask", "&Task", "createNewTask", 0, QKeySequence(Qt::Key_Insert) },
            { "VLMenuNewMilestone", "&Milestone", "createNewMilestone", 0, {} },
            { "VLMenuNewRecurringTask", "&Recurring Task…", "createNewRecurringTask", 0, {} }, separator,
            { "VLMenuNewWorkResource", "&Work Resource", "createNewWorkResource", 0, {} },
            { "VLMenuNewMaterialResource", "M&aterial Resource", "createNewMaterialResource", 0, {} },
            { "VLMenuNewCostResource", "&Cost Resource", "createNewCostResource", 0, {} } });

    QMenu *help = bar->addMenu(mainMenuText("VLMenuHelp", "&Help"));
    addCommand(help, "VLMenuNews", "&News", {}, [] {
        if (VLNewsWindowController *news = VLNewsWindowController::sharedController())
            news->showWindow();
    });
    help->addSeparator();
    addCommand(help, "VLMenuAbout", "&About Velaro", {}, [] {
        VLAboutPanelController *about = VLAboutPanelController::sharedController();
        about->show();
        about->raise();
        about->activateWindow();
    });

    auto *application = new VLApplicationController(document, outlets, bar);
    for (QMenu *menu : { file, edit, view, project, insert, help }) {
        QObject::connect(menu, &QMenu::aboutToShow, application, [application, menu] { application->menuWillOpen(menu); });
        QObject::connect(menu, &QMenu::aboutToHide, application, [application, menu] { application->menuDidClose(menu); });
    }
    application->awakeFromNib();
}
