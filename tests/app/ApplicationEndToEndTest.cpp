// A user's session with the real application: the document controller opens
// a plan as File > Open does, the plan shows in its document window, a
// duration typed into the sheet reschedules the task and its successor and
// marks the window changed, the undo key takes it back, Save As writes a
// native file, and that file opens again as the same plan.
#include "DocumentTestSupport.h"
#include "../core/MSProjectCorpus.h"
#include "VLApplicationPanels.h"
#include "VLTextImportSheetController.h"
#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>

using namespace documenttest;

namespace {

VLGridView *sheetGrid(VLDocumentWindowController &window)
{
    VLContentView *view = window.currentView();
    return view ? view->gridView() : nullptr;
}

qint64 rowOfTask(VLGridView *grid, const QString &name)
{
    for (qint64 r = 0; r < grid->entryCount(); ++r)
        if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(r)); task && task->name() == name)
            return r;
    return VLGridNotFound;
}

} // namespace

TEST(ApplicationEndToEnd, OpenEditUndoSaveAndReopenSamplePlan)
{
    const QString sample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";
    Shell shell;
    Shell::Opened opened = shell.open(sample);
    ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
    VLProjectDocument &document = *opened.document;
    auto *window = dynamic_cast<VLDocumentWindowController *>(document.controller());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    // The foreign file is an untitled plan, unchanged until edited; saved
    // once, it is a native file.
    EXPECT_FALSE(window->window()->isWindowModified());
    const QString saved = shell.path(QStringLiteral("sample.vlp3"));
    VLError error;
    ASSERT_TRUE(document.saveToURL(saved, &error)) << qPrintable(error.failureReason());
    EXPECT_FALSE(window->window()->isWindowModified());
    const QStringList before = planSnapshot(document.plan());

    if (!sheetGrid(*window))
        window->showView(0);
    VLGridView *grid = sheetGrid(*window);
    ASSERT_TRUE(grid);
    qint64 column = grid->indexOfColumnWithIdentifier(VLTaskDuration);
    if (column == VLGridNotFound)
        column = grid->indexOfColumnWithIdentifier(VLTaskDurationString);
    ASSERT_NE(column, VLGridNotFound);
    const qint64 row = rowOfTask(grid, QStringLiteral("Related Task 1a"));
    ASSERT_NE(row, VLGridNotFound);
    VLTask *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row));
    VLTask *successor = taskNamed(document.plan(), QStringLiteral("Related Task 1b"));
    ASSERT_TRUE(task && successor);
    const VLDateTime finish = task->finish();
    const VLDateTime successorStart = successor->start();
    document.undoManager().runLoopPassEnded();

    // Typed as a user types: a click on the cell, the text, Return.
    grid->scrollCellToVisible(grid->cellIndexForRow(row, column));
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->rectForCellAtRow(row, column).center().toPoint());
    QTest::keyClicks(grid, QStringLiteral("4"));
    ASSERT_TRUE(grid->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("d"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    document.undoManager().runLoopPassEnded();
    EXPECT_EQ(task->duration(), 4 * 8 * 60);
    EXPECT_GT(task->finish(), finish);
    EXPECT_GT(successor->start(), successorStart) << "the successor follows its predecessor";
    EXPECT_TRUE(document.hasUnsavedChanges());
    EXPECT_TRUE(window->window()->isWindowModified());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(task->finish(), finish);
    EXPECT_EQ(successor->start(), successorStart);
    EXPECT_EQ(planSnapshot(document.plan()), before);
    EXPECT_FALSE(window->window()->isWindowModified());

    // Save As a second file, close, open it again: the same plan.
    const QString copy = shell.path(QStringLiteral("copy.vlp3"));
    ASSERT_TRUE(document.saveToURL(copy, &error)) << qPrintable(error.failureReason());
    bool closed = false;
    shell.controller->closeDocument(&document, [&closed](bool done) { closed = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    EXPECT_TRUE(shell.controller->documents().isEmpty());

    Shell::Opened reopened = shell.open(copy);
    ASSERT_TRUE(reopened.document) << qPrintable(reopened.error.failureReason());
    EXPECT_EQ(planSnapshot(reopened.document->plan()), before);
    EXPECT_FALSE(reopened.document->hasUnsavedChanges());
}

// Two foreign files in one session: an MPP plan opens in its window with
// every visible task as a row of the sheet, and a CSV list of tasks becomes a
// new plan through the import sheet, shown in a window of its own.
TEST(ApplicationEndToEnd, MppPlanAndCsvListOpenInTheirWindows)
{
    SKIP_WITHOUT_CORPUS();
    Shell shell;
    VLConnectApplicationPanels(*qApp, *shell.controller);
    Shell::Opened mpp = shell.open(mppCorpusPath(QStringLiteral("sample.mpp")));
    ASSERT_TRUE(mpp.document) << qPrintable(mpp.error.failureReason());
    auto *mppWindow = dynamic_cast<VLDocumentWindowController *>(mpp.document->controller());
    ASSERT_TRUE(mppWindow);
    if (!sheetGrid(*mppWindow))
        mppWindow->showView(0);
    VLGridView *grid = sheetGrid(*mppWindow);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->entryCount(), mpp.document->plan().visibleTasks().size());
    EXPECT_GT(grid->entryCount(), 1);

    const QString csv = shell.write(QStringLiteral("list.csv"), "Task Name;Duration\nDraft;3d\nPublish;1d\n");
    const std::shared_ptr<Shell::Opened> opened = shell.startOpen(csv);
    ASSERT_TRUE(QTest::qWaitFor([] { return visibleImportSheet() != nullptr; }, 10000));
    VLTextImportSheetController *sheet = visibleImportSheet();
    // The sheet is carried by the window the user works in.
    ASSERT_TRUE(sheet->parentWidget());
    EXPECT_EQ(sheet->parentWidget()->window(), mppWindow->window());
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 10000));
    ASSERT_TRUE(opened->document) << qPrintable(opened->error.failureReason());
    EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Draft")));
    EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Publish")));
    auto *csvWindow = dynamic_cast<VLDocumentWindowController *>(opened->document->controller());
    ASSERT_TRUE(csvWindow);
    EXPECT_NE(csvWindow->window(), mppWindow->window());
    EXPECT_FALSE(csvWindow->window()->isWindowModified());
    EXPECT_EQ(shell.controller->documents().size(), 2);
    VLReleaseApplicationPanels();
}
