// The messages page of the document window: the errors and warnings of the
// last recalculation in two groups with placeholders, the groups' open state
// kept in the settings, rows growing as the panel narrows, and a double
// click that shows the entry in the current view and selects it.
#include "DocumentWindowTestSupport.h"

#include "VLLibraryOutlineView.h"
#include "VLMessagesController.h"
#include "VLMessagesTableCellView.h"
#include "VLTask.h"
#include "VLUserInteraction.h"

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The status texts of a recalculation reach the window as the application's
// interaction hands them on.
class StatusToWindow : public VLUserInteraction
{
public:
    explicit StatusToWindow(VLDocumentWindowController *window)
        : m_window(window)
        , m_previous(VLUserInteraction::current())
    {
        setCurrent(this);
    }
    ~StatusToWindow() override { setCurrent(m_previous); }
    void askSchedulingQuestion(int, const QString &, const QStringList &, QuestionCompletion completion) override
    {
        completion(true, 0, false);
    }
    void showStatusText(const QString &text, int type) override { m_window->setCurrentStatus(text, type); }
    void beep() override { ++beeps; }
    int beeps = 0;

private:
    VLDocumentWindowController *m_window;
    VLUserInteraction *m_previous;
};

struct MessagesWindow : OpenWindow {
    VLMessagesController *page = nullptr;
    QTreeView *list = nullptr;
    explicit MessagesWindow(bool showNow = true)
        : OpenWindow(false)
    {
        if (showNow)
            show();
    }
    void show()
    {
        defaults().setBool(true, VLNavigationContainerVisibleKey);
        open();
        controller->onShowMessages();
        page = controller->messagesPage();
        list = page->outlineView();
    }
    QStringList lines(int group) const
    {
        QStringList texts;
        const QModelIndex parent = list->model()->index(group, 0);
        for (int row = 0; row < list->model()->rowCount(parent); ++row)
            texts.append(list->model()->index(row, 0, parent).data().toString());
        return texts;
    }
    // Deadlines before their tasks' finishes, one warning each, found by the
    // recalculation an edit starts.
    void missDeadlines(const QList<VLTask *> &tasks)
    {
        for (VLTask *task : tasks)
            task->setDeadline(task->start());
        plan.plan().recalcProjectWithRootTask(nullptr, true);
    }
    void undo()
    {
        plan.document.undoManager().runLoopPassEnded();
        plan.document.undoManager().undo();
    }
    QModelIndex warningLine(const QString &caption) const
    {
        const QModelIndex warnings = list->model()->index(1, 0);
        for (int row = 0; row < list->model()->rowCount(warnings); ++row) {
            const QModelIndex line = list->model()->index(row, 0, warnings);
            if (line.data().toString() == caption)
                return line;
        }
        return {};
    }
    // A double click into the list once it has the keyboard (the first
    // click into a list elsewhere only focuses it).
    void doubleClick(const QModelIndex &index)
    {
        list->setFocus(Qt::OtherFocusReason);
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

QList<VLTask *> plainTasks(VLProject &plan, int count)
{
    QList<VLTask *> tasks;
    for (const auto &task : plan.visibleTasks()) {
        if (!task->summary() && task->duration() > 0 && task.get() != plan.projectTask() && tasks.size() < count)
            tasks.append(task.get());
    }
    return tasks;
}

} // namespace

TEST(MessagesPage, APlanWithoutProblemsShowsBothPlaceholders)
{
    MessagesWindow w;
    ASSERT_NE(w.page, nullptr);
    w.plan.plan().recalcProjectWithRootTask(nullptr, true);
    w.page->reloadData();
    ASSERT_TRUE(w.plan.plan().errors().isEmpty());
    EXPECT_EQ(w.list->model()->rowCount(), 2);
    EXPECT_EQ(w.list->model()->index(0, 0).data().toString(), QStringLiteral("Errors"));
    EXPECT_EQ(w.list->model()->index(1, 0).data().toString(), QStringLiteral("Warnings"));
    EXPECT_EQ(w.lines(0), QStringList { QStringLiteral("No errors") });
    const QModelIndex placeholder = w.list->model()->index(0, 0, w.list->model()->index(0, 0));
    EXPECT_FALSE(w.list->model()->flags(placeholder) & Qt::ItemIsSelectable);
    EXPECT_TRUE(w.list->isExpanded(w.list->model()->index(0, 0)));
    EXPECT_TRUE(w.list->isExpanded(w.list->model()->index(1, 0)));
    const QString view = w.plan.presentation().currentViewName();
    w.doubleClick(placeholder);
    EXPECT_EQ(w.plan.presentation().currentViewName(), view);
}

TEST(MessagesPage, ARecalculationListsItsWarningsAndADoubleClickSelectsTheTaskInTheCurrentView)
{
    MessagesWindow w;
    StatusToWindow status(w.controller.get());
    VLProject &plan = w.plan.plan();
    VLPresentation &presentation = w.plan.presentation();
    const QList<VLTask *> tasks = plainTasks(plan, 2);
    ASSERT_EQ(tasks.size(), 2);
    w.missDeadlines(tasks);
    ASSERT_GE(plan.warnings().size(), 2);
    for (VLTask *task : tasks)
        EXPECT_TRUE(w.lines(1).contains(task->caption())) << task->caption().toStdString();
    const QModelIndex line = w.warningLine(tasks[1]->caption());
    ASSERT_TRUE(line.isValid());
    EXPECT_FALSE(line.data(VLMessagesTableCellView::MessageRole).toString().isEmpty());
    EXPECT_TRUE(w.list->model()->flags(line) & Qt::ItemIsSelectable);

    // Shown where the view can show tasks: a custom copy of the task sheet
    // stays current.
    auto mine = presentation.displayConfigWithStandardView(VLTaskSheetViewName);
    presentation.addCustomView(mine, QStringLiteral("My Sheet"));
    w.controller->onViewEntryClicked(mine->name());
    ASSERT_EQ(presentation.currentViewName(), mine->name());
    w.doubleClick(w.warningLine(tasks[1]->caption()));
    EXPECT_EQ(presentation.currentViewName(), mine->name());
    const std::set<qint64> selected = w.controller->currentView()->selectedTasks();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(plan.visibleTasks().at(qsizetype(*selected.begin())).get(), tasks[1]);

    // From a resource view the Gantt chart comes up with the task selected.
    w.controller->showView(5);
    w.doubleClick(w.warningLine(tasks[0]->caption()));
    EXPECT_EQ(presentation.currentViewName(), VLTaskGanttViewName);
    ASSERT_EQ(w.controller->currentView()->selectedTasks().size(), 1u);
    EXPECT_EQ(plan.visibleTasks().at(qsizetype(*w.controller->currentView()->selectedTasks().begin())).get(), tasks[0]);

    // A task deleted since the line was read (kept alive by the undo step)
    // is shown nowhere: asking for it changes nothing.
    w.controller->showView(3);
    VLGridView *table = w.grid();
    ASSERT_NE(table, nullptr);
    qint64 row = -1;
    for (qint64 r = 0; r < table->entryCount(); ++r) {
        if (table->entryAtIndex(r) == tasks[0])
            row = r;
    }
    ASSERT_GE(row, 0);
    plan.removeTasksAtRows({ row });
    w.controller->showView(5);
    w.controller->onProjectStateEntryClicked(tasks[0]);
    EXPECT_EQ(presentation.currentViewName(), VLResourceSheetViewName);
    w.undo();

    // A double click on a group closes it and opens it again.
    const QModelIndex warnings = w.list->model()->index(1, 0);
    w.doubleClick(warnings);
    EXPECT_FALSE(w.list->isExpanded(warnings));
    w.doubleClick(warnings);
    EXPECT_TRUE(w.list->isExpanded(warnings));
}

TEST(MessagesPage, ARecalculationTellsTheListOnlyOfTheLinesThatChanged)
{
    MessagesWindow w;
    StatusToWindow status(w.controller.get());
    VLProject &plan = w.plan.plan();
    const QList<VLTask *> tasks = plainTasks(plan, 4);
    ASSERT_EQ(tasks.size(), 4);
    w.missDeadlines({ tasks[0], tasks[1], tasks[2] });
    const QModelIndex chosen = w.warningLine(tasks[2]->caption());
    ASSERT_TRUE(chosen.isValid());
    w.list->setCurrentIndex(chosen);
    struct Case {
        const char *name;
        std::function<void()> change;
        int inserted;
        int removed;
    };
    const Case cases[] = {
        { "nothing new", [&] { plan.recalcProjectWithRootTask(nullptr, true); }, 0, 0 },
        { "one warning more", [&] { w.missDeadlines({ tasks[3] }); }, 1, 0 },
        { "one warning less",
            [&] {
                tasks[3]->setDeadline(nullDate);
                plan.recalcProjectWithRootTask(nullptr, true);
            },
            0, 1 },
    };
    QAbstractItemModel *model = w.list->model();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        const auto rows = [](const QSignalSpy &spy) {
            int count = 0;
            for (const QList<QVariant> &signal : spy)
                count += signal.at(2).toInt() - signal.at(1).toInt() + 1;
            return count;
        };
        c.change();
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(rows(inserted), c.inserted);
        EXPECT_EQ(rows(removed), c.removed);
        EXPECT_EQ(w.lines(1).contains(tasks[3]->caption()), c.inserted > 0);
        EXPECT_EQ(w.list->currentIndex().data().toString(), tasks[2]->caption()) << "the chosen line stays chosen";
    }
}

TEST(MessagesPage, AClosedGroupStaysClosedAcrossReloadsAndWindows)
{
    {
        MessagesWindow w;
        w.list->collapse(w.list->model()->index(1, 0));
        EXPECT_FALSE(w.defaults().boolForKey(VLProjectWarningsExpandedKey));
        EXPECT_TRUE(w.defaults().boolForKey(VLProjectErrorsExpandedKey));
        w.page->reloadData();
        EXPECT_FALSE(w.list->isExpanded(w.list->model()->index(1, 0)));
        EXPECT_TRUE(w.list->isExpanded(w.list->model()->index(0, 0)));
    }
    MessagesWindow fresh(false);
    fresh.defaults().setBool(false, VLProjectErrorsExpandedKey);
    fresh.show();
    EXPECT_FALSE(fresh.list->isExpanded(fresh.list->model()->index(0, 0)));
    EXPECT_TRUE(fresh.list->isExpanded(fresh.list->model()->index(1, 0)));
}

TEST(MessagesPage, LongMessagesWrapIntoTallerRowsAsThePanelNarrows)
{
    const QFont font = QApplication::font();
    const QString text = QStringLiteral("The task cannot finish before its deadline because its predecessors finish late.");
    struct Case {
        int width;
    };
    int previous = 0;
    for (const int width : { 400, 250, 150, 90 }) {
        const int height = VLMessagesTableCellView::viewHeight(text, width, font);
        if (previous)
            EXPECT_GE(height, previous) << width;
        previous = height;
    }
    EXPECT_GT(VLMessagesTableCellView::viewHeight(text, 90, font), VLMessagesTableCellView::viewHeight(text, 400, font));
    EXPECT_EQ(VLMessagesTableCellView::viewHeight(QString(), 250, font), QFontMetrics(font).height() + 1 + 3 + 5);
}

TEST(MessagesPage, TheListIsReachedByTabAndNamed)
{
    MessagesWindow w;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w.list);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Tree);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    EXPECT_NE(w.list->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_FALSE(w.controller->navigationContainer()->tabBarView()->tabItems().value(1)->toolTip().isEmpty());
}
