// What changes a plan and what only looks at it, as a user meets it in the
// plan's window: looking (views, rows, selection, scrolling, zoom) leaves a
// saved plan unchanged and Close closes it without a question, while an edit
// marks it and Close asks first; Undo and Redo are offered, and named, only
// with a step to take; the question about unsaved work of an earlier run
// comes up over the window it concerns; and Escape on the template chooser
// at start ends the program instead of leaving it running unseen.
#include "DocumentTestSupport.h"

#include "VLApplicationPanels.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLTaskColumns.h"
#include "VLTemplateChooserViewController.h"
#include "VLTemplateChooserWindowController.h"

#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

using namespace documenttest;

namespace {

// The tests' plan saved as a native file, opened from it in its window as
// File > Open opens it: a plan with nothing to save.
struct SavedPlanWindow {
    Shell shell;
    QString path;
    VLProjectDocument *document = nullptr;
    VLDocumentWindowController *window = nullptr;

    SavedPlanWindow()
    {
        path = shell.path(QStringLiteral("plan.vlp3"));
        Shell::Opened made = shell.open(shell.writeFixturePlan());
        if (!made.document || !made.document->saveToURL(path, nullptr))
            return;
        shell.controller->closeDocument(made.document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool open()
    {
        document = shell.open(path).document;
        window = document ? dynamic_cast<VLDocumentWindowController *>(document->controller()) : nullptr;
        if (!window || !QTest::qWaitForWindowActive(window->window()))
            return false;
        endEvent();
        return !document->hasUnsavedChanges();
    }
    // The end of the event a user's action was: its undo step closes.
    void endEvent() const
    {
        QCoreApplication::processEvents();
        document->undoManager().runLoopPassEnded();
        QCoreApplication::processEvents();
    }
    QWidget *keyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == window->window() ? focus : window->window();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(keyTarget(), key, modifiers);
        endEvent();
    }
    VLGridView *grid() const
    {
        VLContentView *view = window->currentView();
        return view ? view->gridView() : nullptr;
    }
    void clickCell(qint64 row, const QString &column) const
    {
        VLGridView *grid = this->grid();
        const qint64 index = grid->indexOfColumnWithIdentifier(column);
        grid->scrollCellToVisible(grid->cellIndexForRow(row, index));
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->rectForCellAtRow(row, index).center().toPoint());
        endEvent();
    }
    // The Edit menu's item of that name, as the menu shows it.
    QAction *editItem(const char *name) const
    {
        return findMenuItem(window->window()->menuBar()->actions(), QString::fromLatin1(name));
    }
    // Renames the task by typing into its Name cell, as a user does.
    void typeName(const QString &task, const QString &name) const
    {
        VLGridView *grid = this->grid();
        qint64 row = 0;
        while (row < grid->entryCount() && dynamic_cast<VLTask *>(grid->entryAtIndex(row))
                   && static_cast<VLTask *>(grid->entryAtIndex(row))->name() != task)
            ++row;
        clickCell(row, VLTaskNameForDisclosure);
        // The first key starts the cell's editor, which takes the rest.
        QTest::keyClicks(grid, name.left(1));
        QTest::keyClicks(QApplication::focusWidget(), name.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        endEvent();
    }
    QMessageBox *reviewAlert() const
    {
        const QList<QMessageBox *> alerts = Shell::alerts(QStringLiteral("VLReviewUnsavedChanges"));
        return alerts.isEmpty() ? nullptr : alerts.constFirst();
    }
};

#define OPEN_SAVED_PLAN(w)                                                                                             \
    SavedPlanWindow w;                                                                                                 \
    ASSERT_TRUE(w.open()) << "the saved plan did not open unchanged"

bool anyWindowVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget *window) {
        return window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
    });
}

} // namespace

// Looking at a saved plan is no edit: the window shows no change, nothing
// is offered to undo, and Close (Ctrl+W) closes it without a question.
TEST(DocumentLifecycle, LookingAtASavedPlanLeavesItUnchanged)
{
    const struct {
        const char *name;
        std::function<void(SavedPlanWindow &)> look;
    } cases[] = {
        { "every view by its key",
            [](SavedPlanWindow &w) {
                for (int i = 1; i <= 7; ++i)
                    w.press(Qt::Key(Qt::Key_0 + i), Qt::ControlModifier);
                w.press(Qt::Key_1, Qt::ControlModifier);
            } },
        { "a view from the View menu",
            [](SavedPlanWindow &w) {
                QAction *views = findMenuItem(w.window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentView"));
                ASSERT_TRUE(views && views->menu());
                views->menu()->actions().at(1)->trigger();
                w.endEvent();
                ASSERT_EQ(VLPresentation::of(w.document->plan()).currentViewName(), VLPresentation::standartViewNames().at(1));
            } },
        { "another table",
            [](SavedPlanWindow &w) {
                VLContentViewDisplayConfig *config = VLPresentation::of(w.document->plan()).currentConfig();
                w.window->onTableEntryClicked(config, QStringLiteral("TaskTableCost"));
                w.endEvent();
                ASSERT_EQ(config->currentTableName(), QStringLiteral("TaskTableCost"));
            } },
        { "a click on a row", [](SavedPlanWindow &w) { w.clickCell(2, VLTaskNameForDisclosure); } },
        { "rows selected by keys",
            [](SavedPlanWindow &w) {
                w.clickCell(1, VLTaskNameForDisclosure);
                w.press(Qt::Key_Down, Qt::ShiftModifier);
                w.press(Qt::Key_Down, Qt::ShiftModifier);
                w.press(Qt::Key_Up);
            } },
        { "scrolling",
            [](SavedPlanWindow &w) {
                const QPointF at(40, 40);
                for (const int delta : { -360, 120 }) {
                    QWheelEvent wheel(at, w.grid()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(w.grid(), &wheel);
                    w.endEvent();
                }
            } },
        { "zoom by keys",
            [](SavedPlanWindow &w) {
                w.press(Qt::Key_Equal, Qt::ControlModifier);
                w.press(Qt::Key_Minus, Qt::ControlModifier);
                w.press(Qt::Key_0, Qt::ControlModifier);
            } },
        { "zoom from the toolbar",
            [](SavedPlanWindow &w) {
                ASSERT_TRUE(w.window->performCommand(QStringLiteral("changeScale"), 150));
                w.endEvent();
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OPEN_SAVED_PLAN(w);
        c.look(w);
        EXPECT_FALSE(w.document->hasUnsavedChanges());
        EXPECT_FALSE(w.window->window()->isWindowModified());
        EXPECT_FALSE(w.document->undoManager().canUndo());
        ASSERT_TRUE(w.editItem("VLUndo"));
        EXPECT_FALSE(w.editItem("VLUndo")->isEnabled());

        w.press(Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(w.reviewAlert(), nullptr);
        EXPECT_TRUE(w.shell.controller->documents().isEmpty()) << "Close closes an unchanged plan at once";
        Shell::closeAlerts();
    }
}

// An edit marks the plan changed, and Close (Ctrl+W, Ctrl+F4) asks about it
// in a question over the plan's window: Cancel keeps the window and the
// edit, Don't Save closes.
TEST(DocumentLifecycle, CloseAsksAboutAnEditOverThePlansWindow)
{
    const struct {
        const char *name;
        Qt::Key key;
        QMessageBox::StandardButton answer;
        bool closes;
    } cases[] = {
        { "Ctrl+W, cancelled", Qt::Key_W, QMessageBox::Cancel, false },
        { "Ctrl+W, not saved", Qt::Key_W, QMessageBox::Discard, true },
        { "Ctrl+F4, cancelled", Qt::Key_F4, QMessageBox::Cancel, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OPEN_SAVED_PLAN(w);
        w.typeName(QStringLiteral("Second Task"), QStringLiteral("Renamed"));
        ASSERT_TRUE(taskNamed(w.document->plan(), QStringLiteral("Renamed")));
        EXPECT_TRUE(w.document->hasUnsavedChanges());
        EXPECT_TRUE(w.window->window()->isWindowModified());

        w.press(c.key, Qt::ControlModifier);
        QMessageBox *review = w.reviewAlert();
        ASSERT_TRUE(review) << "Close asks before an edit is lost";
        EXPECT_EQ(review->windowModality(), Qt::WindowModal);
        ASSERT_TRUE(review->windowHandle());
        EXPECT_EQ(review->windowHandle()->transientParent(), w.window->window()->windowHandle());
        ASSERT_TRUE(Shell::answer(review, c.answer));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.shell.controller->documents().isEmpty(), c.closes);
        if (!c.closes) {
            EXPECT_TRUE(w.window->window()->isVisible());
            EXPECT_TRUE(taskNamed(w.document->plan(), QStringLiteral("Renamed")));
        }
        Shell::closeAlerts();
    }
}

// The Edit menu offers Undo and Redo only with a step to take, and names
// the step; the keys do what the items offer.
TEST(DocumentLifecycle, UndoAndRedoAreOfferedAndNamedOnlyWithAStep)
{
    OPEN_SAVED_PLAN(w);
    struct Step {
        const char *name;
        std::function<void()> act;
        bool undo;
        const char *undoTitle;
        bool redo;
        const char *redoTitle;
        const char *taskName;
    };
    const Step steps[] = {
        { "opened", [] {}, false, "Undo", false, "Redo", "Second Task" },
        { "edited", [&w] { w.typeName(QStringLiteral("Second Task"), QStringLiteral("Renamed")); }, true,
            "Undo Change Task Name", false, "Redo", "Renamed" },
        { "undone", [&w] { w.press(Qt::Key_Z, Qt::ControlModifier); }, false, "Undo", true, "Redo Change Task Name",
            "Second Task" },
        { "redone", [&w] { w.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, true, "Undo Change Task Name",
            false, "Redo", "Renamed" },
        { "nothing to redo", [&w] { w.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, true,
            "Undo Change Task Name", false, "Redo", "Renamed" },
    };
    QAction *undo = w.editItem("VLUndo");
    QAction *redo = w.editItem("VLRedo");
    ASSERT_TRUE(undo && redo);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(undo->isEnabled(), step.undo);
        EXPECT_EQ(undo->text(), QString::fromUtf8(step.undoTitle));
        EXPECT_EQ(redo->isEnabled(), step.redo);
        EXPECT_EQ(redo->text(), QString::fromUtf8(step.redoTitle));
        EXPECT_TRUE(taskNamed(w.document->plan(), QString::fromUtf8(step.taskName)));
    }
    // Undone back to the saved plan, it is unchanged again.
    w.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(w.document->hasUnsavedChanges());
    EXPECT_FALSE(w.window->window()->isWindowModified());
}

// Unsaved work left by a run that ended without closing is offered back at
// start in a question the user sees: over the window of the plan named on
// the command line once it shows, or, with no plan shown, in a window of
// its own, application-modal and centred on the screen; never a dialog
// transient for no visible window.
TEST(DocumentLifecycle, TheQuestionAboutEarlierWorkBelongsToAWindowTheUserSees)
{
    for (const bool planNamed : { false, true }) {
        SCOPED_TRACE(planNamed ? "a plan named at start" : "nothing named at start");
        SavedPlanWindow w;
        ASSERT_TRUE(w.open());
        w.typeName(QStringLiteral("Second Task"), QStringLiteral("Unsaved"));
        ASSERT_TRUE(w.document->autosave(nullptr));
        // The run ends without closing; the next one starts.
        w.shell.stop();
        w.shell.start();
        ASSERT_EQ(w.shell.controller->autosavedDocumentPaths().size(), 1);

        w.shell.controller->applicationDidFinishLaunching(planNamed ? QStringList { w.path } : QStringList());
        if (planNamed)
            EXPECT_TRUE(Shell::alerts(QStringLiteral("VLRestoreAutosaveAlert")).isEmpty())
                << "asked before the plan's window shows, the question ends up under it";
        ASSERT_TRUE(QTest::qWaitFor([] { return !Shell::alerts(QStringLiteral("VLRestoreAutosaveAlert")).isEmpty(); }, 30000));
        QMessageBox *box = Shell::alerts(QStringLiteral("VLRestoreAutosaveAlert")).constFirst();
        ASSERT_TRUE(box->windowHandle());
        if (planNamed) {
            VLProjectDocument *shown = w.shell.controller->documentForURL(w.path);
            ASSERT_TRUE(shown && shown->windowForSheet() && shown->windowForSheet()->isVisible());
            EXPECT_EQ(box->windowModality(), Qt::WindowModal);
            EXPECT_EQ(box->windowHandle()->transientParent(), shown->windowForSheet()->windowHandle());
        } else {
            EXPECT_TRUE(w.shell.controller->documents().isEmpty());
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(box->windowType(), Qt::Window) << "a top window, not a dialog of an invisible one";
            EXPECT_EQ(box->windowHandle()->transientParent(), nullptr);
            const QPoint centre = box->screen()->availableGeometry().center();
            EXPECT_LE((box->frameGeometry().center() - centre).manhattanLength(), 4);
        }
        Shell::answer(box, QMessageBox::Discard);
        Shell::closeAlerts();
    }
}

// At start, with no plan open, the template chooser is all the program
// shows: closing it without a pick (Escape, Cancel, the close button) ends
// the program; a pick opens the plan and the program goes on.
TEST(DocumentLifecycle, ClosingTheChooserAtStartEndsTheProgram)
{
    const struct {
        const char *name;
        std::function<void(VLTemplateChooserWindowController *)> close;
        bool quits;
    } cases[] = {
        { "Escape",
            [](VLTemplateChooserWindowController *chooser) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus && focus->window() == chooser ? focus : chooser, Qt::Key_Escape);
            },
            true },
        { "Cancel",
            [](VLTemplateChooserWindowController *chooser) {
                QTest::mouseClick(chooser->viewController()->cancelButton(), Qt::LeftButton);
            },
            true },
        { "close button", [](VLTemplateChooserWindowController *chooser) { chooser->close(); }, true },
        { "Choose",
            [](VLTemplateChooserWindowController *chooser) {
                QTest::mouseClick(chooser->viewController()->chooseButton(), Qt::LeftButton);
            },
            false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever earlier tests left on the screen is not this program's start.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        Shell shell;
        VLConnectApplicationPanels(*qApp, *shell.controller);
        shell.controller->setQuitsAfterLastDocument(true);
        int terminations = 0;
        QObject::connect(shell.controller.get(), &VLDocumentController::applicationWillTerminate, [&terminations] { ++terminations; });
        shell.controller->applicationDidFinishLaunching({});
        VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::instance();
        ASSERT_TRUE(chooser && chooser->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));

        c.close(chooser);
        QCoreApplication::processEvents();
        if (c.quits) {
            ASSERT_TRUE(QTest::qWaitFor([&terminations] { return terminations > 0; }, 5000)) << "left running with no window";
            EXPECT_FALSE(anyWindowVisible());
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(terminations, 0);
            EXPECT_EQ(shell.controller->documents().size(), 1);
        }
        shell.controller->setQuitsAfterLastDocument(false);
        VLReleaseApplicationPanels();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An alert with no plan window to belong to (a file that cannot be opened
// when no plan is open, the question whether to add a template) is a window
// of its own, modal for the application and centred on the screen: shown
// window-modal on no window it would be modal to nothing.
TEST(DocumentLifecycle, AnAlertWithoutAPlanWindowIsAWindowOfItsOwn)
{
    Shell shell;
    QMessageBox *box = VLProjectDocument::presentError(nullptr, QStringLiteral("The file could not be opened."),
        VLError::withReason(QStringLiteral("It is empty.")));
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->windowType(), Qt::Window);
    ASSERT_TRUE(box->windowHandle());
    EXPECT_EQ(box->windowHandle()->transientParent(), nullptr);
    const QPoint centre = box->screen()->availableGeometry().center();
    EXPECT_LE((box->frameGeometry().center() - centre).manhattanLength(), 4);
    Shell::closeAlerts();
}
