#include "VLMainMenu.h"

#include "VLAboutPanelController.h"
#include "VLDocumentController.h"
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

QAction *addCommand(QMenu *menu, const char *key, const char *title, const QKeySequence &shortcut,
                    std::function<void()> run)
{
    QAction *action = menu->addAction(mainMenuText(key, title));
    action->setObjectName(QString::fromLatin1(key));
    action->setShortcut(shortcut);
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
    box->open();
}

} // namespace

void VLInstallMainMenu(VLProjectDocument &document, QMainWindow *window, const QList<QAction *> &windowActions)
{
    if (!window)
        return;
    QMenuBar *bar = window->menuBar();
    bar->clear();
    VLProjectDocument *doc = &document;
    auto controller = [] { return VLDocumentController::sharedDocumentController(); };

    QMenu *file = bar->addMenu(mainMenuText("VLMenuFile", "&File"));
    addCommand(file, "VLMenuNew", "&New", QKeySequence::New, [controller] {
        if (VLDocumentController *c = controller())
            c->newDocument();
    });
    addCommand(file, "VLMenuOpen", "&Open…", QKeySequence::Open, [controller] {
        if (VLDocumentController *c = controller())
            c->openDocument();
    });
    if (VLDocumentController *c = controller()) {
        QMenu *recent = c->makeRecentDocumentsMenu(window);
        recent->setTitle(mainMenuText("VLMenuOpenRecent", "Open &Recent"));
        file->addMenu(recent);
    }
    file->addSeparator();
    addCommand(file, "VLMenuClose", "&Close", QKeySequence::Close, [doc] { doc->requestClose(); });
    addCommand(file, "VLMenuSave", "&Save", QKeySequence::Save, [doc] { doc->saveDocument(); });
    addCommand(file, "VLMenuSaveAs", "Save &As…", QKeySequence::SaveAs, [doc] { doc->saveDocumentAs(); });
    QAction *revert = addCommand(file, "VLMenuRevert", "Re&vert to Saved", QKeySequence(), [doc] { confirmRevert(*doc); });
    QObject::connect(file, &QMenu::aboutToShow, revert,
                     [revert, doc] { revert->setEnabled(doc->hasFileURL() && doc->hasUnsavedChanges()); });
    file->addSeparator();
    addCommand(file, "VLMenuQuit", "&Quit", QKeySequence::Quit, [controller] {
        if (VLDocumentController *c = controller())
            c->terminate();
    });

    QMenu *edit = bar->addMenu(mainMenuText("VLMenuEdit", "&Edit"));
    addWindowActions(edit, windowActions, {QStringLiteral("VLUndo"), QStringLiteral("VLRedo")});
    edit->addSeparator();
    addCommand(edit, "VLMenuPreferences", "Pr&eferences…", QKeySequence::Preferences,
               [] { VLPreferencesWindowController::sharedController()->showWindow(); });

    QMenu *view = bar->addMenu(mainMenuText("VLMenuView", "&View"));
    for (QAction *action : windowActions) {
        // The standard views are the window's actions named after them.
        if (!action->objectName().startsWith(QLatin1String("VL")))
            view->addAction(action);
    }
    view->addSeparator();
    addWindowActions(view, windowActions,
                     {QStringLiteral("VLToggleNavigation"), QStringLiteral("VLToggleInspector"),
                      QStringLiteral("VLToggleLibrary"), QStringLiteral("VLShowMessages")});
    view->addSeparator();
    addWindowActions(view, windowActions,
                     {QStringLiteral("VLShowProjectInspector"), QStringLiteral("VLShowEntryInspector"),
                      QStringLiteral("VLShowFormatInspector")});
    view->addSeparator();
    addWindowActions(view, windowActions,
                     {QStringLiteral("VLFocusNextPane"), QStringLiteral("VLFocusPreviousPane"),
                      QStringLiteral("VLSaveWorkspaceAsDefault")});

    QMenu *help = bar->addMenu(mainMenuText("VLMenuHelp", "&Help"));
    addCommand(help, "VLMenuNews", "&News", QKeySequence(), [] {
        if (VLNewsWindowController *news = VLNewsWindowController::sharedController())
            news->showWindow();
    });
    help->addSeparator();
    addCommand(help, "VLMenuAbout", "&About Velaro", QKeySequence(), [] {
        VLAboutPanelController *about = VLAboutPanelController::sharedController();
        about->show();
        about->raise();
        about->activateWindow();
    });
}
