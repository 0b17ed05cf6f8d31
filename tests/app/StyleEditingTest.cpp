// The style editor from the document window on the sample plan: a task's
// own bar style made and edited in the chart's bar popover (opened from
// the format inspector's Edit button), the styles library adding a style
// and giving it to a task by dragging it onto the task's row, and Undo
// bringing back what the chart drew before each step.
#include "DocumentTestSupport.h"

#include "VLAssignmentColumns.h"
#include "VLBarStyle.h"
#include "VLBarStyleView.h"
#include "VLBarView.h"
#include "VLColorPicker.h"
#include "VLContainerView.h"
#include "VLContentView.h"
#include "VLProjectStyleEnvironment.h"
#include "VLEntryTableView.h"
#include "VLFormatBarStyleController.h"
#include "VLFormatInspectorController.h"
#include "VLFormatPopoversController.h"
#include "VLMiniToolbarButton.h"
#include "VLPopover.h"
#include "VLStylePreviewController.h"
#include "VLPresentation.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLStylesListController.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct StyleWindow : SamplePlanWindow {
    QImage chart() const
    {
        QCoreApplication::processEvents();
        return window->currentView()->grab().toImage();
    }
    VLTask *firstPlainTask() const
    {
        for (qint64 row = 0; row < grid()->entryCount(); ++row) {
            auto *task = dynamic_cast<VLTask *>(grid()->entryAtIndex(row));
            if (task && !task->summary() && !task->milestone())
                return task;
        }
        return nullptr;
    }
};

TEST(StyleEditing, TheBarPopoverFromTheFormatInspectorEditsOneTasksBarAndUndoRestoresIt)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(StyleWindow, w);
    w.choose(VLTaskGanttViewName);
    w.window->showFormatInspector();
    QCoreApplication::processEvents();
    VLFormatInspectorController *inspector = w.window->formatInspector();
    ASSERT_TRUE(inspector);
    VLTask *task = w.firstPlainTask();
    ASSERT_TRUE(task);
    w.selectEntries({ task });
    QCoreApplication::processEvents();
    const QString view = VLPresentation::of(w.plan()).currentConfig()->name();

    // The bar gets a style of its own: one undo step; Edit opens the popover.
    EXPECT_FALSE(inspector->barEditButton()->isEnabled());
    inspector->barUseStyleBox()->click();
    w.endEvent();
    ASSERT_TRUE(task->barStyleForView(view));
    ASSERT_TRUE(inspector->barEditButton()->isEnabled());
    inspector->barEditButton()->click();
    QCoreApplication::processEvents();
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    VLBarView *bars = w.window->currentView()->barView();
    ASSERT_TRUE(bars && bars->formatBarPopover());
    ASSERT_TRUE(bars->formatBarPopover()->popover()->isShown());
    EXPECT_EQ(editor.currentPane(), editor.formatBarStyleController());
    EXPECT_TRUE(editor.tabHeaderView()->isHidden());
    VLFormatBarStyleController *pane = editor.formatBarStyleController();
    EXPECT_EQ(pane->barStyle(), task->barStyleForView(view));
    // The chart as the popover opened (it may have scrolled to the bar).
    const QImage opened = w.chart();

    // The bar part, then a red outline: the fill follows as a lighter tint.
    QComboBox *parts = pane->barPartPopUp();
    parts->setCurrentIndex(2);
    Q_EMIT parts->activated(2);
    EXPECT_EQ(pane->tabView()->currentIndex(), VLFormatBarStyleController::BarPage);
    EXPECT_TRUE(pane->barStyleView()->isEditMode());
    VLColorPicker *stroke = pane->strokeColorPicker();
    stroke->setCurrentColor(QColor(200, 0, 0));
    stroke->selectItemAtIndex(2);
    stroke->sendAction();
    w.endEvent();
    auto own = std::dynamic_pointer_cast<VLBarStyle>(task->barStyleForView(view));
    EXPECT_EQ(own->barStrokeColorForBarType(0), QColor(200, 0, 0));
    EXPECT_EQ(own->barFillColorForBarType(0), highlightWithLevel(QColor(200, 0, 0), 0.8));
    const QImage red = w.chart();
    EXPECT_NE(red, opened);

    // A shape from the pop-up, one step more.
    const qint64 shape = own->barShapeStyleForBarType(0);
    pane->barShapePopUp()->setCurrentIndex(3);
    Q_EMIT pane->barShapePopUp()->activated(3);
    w.endEvent();
    EXPECT_EQ(own->barShapeStyleForBarType(0), 3);
    EXPECT_NE(w.chart(), red);

    w.undo();
    EXPECT_EQ(own->barShapeStyleForBarType(0), shape);
    EXPECT_EQ(w.chart(), red);
    w.undo();
    EXPECT_EQ(w.chart(), opened);
    pane->doneButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor.currentPopover());
    w.undo();
    EXPECT_FALSE(task->barStyleForView(view));
}

TEST(StyleEditing, OpeningTheBarPopoverCopiesTheStyleOnceAsOneStep)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(StyleWindow, w);
    w.choose(VLTaskGanttViewName);
    VLTask *task = w.firstPlainTask();
    ASSERT_TRUE(task);
    VLBarView *bars = w.window->currentView()->barView();
    ASSERT_TRUE(bars);
    const QString view = VLPresentation::of(w.plan()).currentConfig()->name();
    VLUndoManager &undo = w.document->undoManager();
    const struct {
        const char *what;
        int steps;
    } openings[] = { { "first opening copies", 1 }, { "second opening reuses", 0 } };
    for (const auto &opening : openings) {
        const int before = undo.undoCount();
        bars->showBarFormatPopoverForTaskAtRow(bars->rowInfoForRow(w.rowOf(task)));
        w.endEvent();
        EXPECT_EQ(undo.undoCount() - before, opening.steps) << opening.what;
        auto own = std::dynamic_pointer_cast<VLBarStyle>(task->barStyleForView(view));
        ASSERT_TRUE(own) << opening.what;
        EXPECT_EQ(own->parent(), nullptr) << opening.what;
        EXPECT_EQ(own->document(), &w.plan()) << opening.what;
        VLFormatPopoversController::sharedController().onDoneClicked();
    }
}

TEST(StyleEditing, AStyleFromTheStylesLibraryDroppedOnATaskRowIsItsStyle)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(StyleWindow, w);
    w.choose(VLTaskSheetViewName);
    w.window->showLibraryContainer();
    w.window->libraryContainer()->setSelectedIndex(VLLibraryStylesPage);
    QCoreApplication::processEvents();
    VLStylesListController *library = w.window->stylesLibrary();
    ASSERT_TRUE(library);
    ASSERT_TRUE(library->childView()->isVisible());
    VLStyleManager *styles = VLPresentation::of(w.plan()).styleManager();
    const qsizetype customBefore = styles->customStyles().size();

    // A new style: its row chosen and its name being edited.
    library->addButton()->click();
    w.endEvent();
    ASSERT_EQ(styles->customStyles().size(), customBefore + 1);
    VLStyleListItem *added = library->selectedItem();
    ASSERT_TRUE(added && added->isCustomStyleItem);
    ASSERT_TRUE(library->nameEditor());
    library->nameEditor()->setText(QStringLiteral("   "));
    EXPECT_FALSE(library->commitRename()); // blanks are no name
    library->nameEditor()->setText(QStringLiteral("Highlight"));
    EXPECT_TRUE(library->commitRename());
    const std::shared_ptr<VLStyle> style = library->selectedItem()->style;
    EXPECT_EQ(style->name(), QStringLiteral("Highlight"));
    library->hideDetailPopover();

    // Dragged onto a task's row in the task sheet.
    VLTask *task = w.firstPlainTask();
    ASSERT_TRUE(task);
    std::unique_ptr<QMimeData> data(library->mimeDataForItems({ library->selectedItem() }));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(VLEntryStylePBoardType), VLStylePasteboardString(w.plan().guid(), style->key()));
    auto *table = dynamic_cast<VLEntryTableView *>(w.grid());
    ASSERT_TRUE(table);
    const qint64 row = w.rowOf(task);
    Qt::DropAction operation = Qt::LinkAction;
    EXPECT_EQ(table->acceptDrop(VLEntryStylePBoardType, data.get(), true, operation, row), VLTableDropMark::OnRow);
    EXPECT_TRUE(table->performDrop(VLEntryStylePBoardType, data.get(), false, false, row));
    VLProjectStyleEnvironment::setDraggedStyles({});
    w.endEvent();
    const QString view = VLPresentation::of(w.plan()).currentConfig()->name();
    EXPECT_EQ(task->customStyleNameForView(view), style->key());
    w.undo();
    EXPECT_NE(task->customStyleNameForView(view), style->key());
}

TEST(StyleEditing, AddingAndDeletingACustomStyleMovesTheFilterAndTheSelection)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(StyleWindow, w);
    w.window->showLibraryContainer();
    w.window->libraryContainer()->setSelectedIndex(VLLibraryStylesPage);
    QCoreApplication::processEvents();
    VLStylesListController *library = w.window->stylesLibrary();
    ASSERT_TRUE(library);
    VLStyleManager *styles = VLPresentation::of(w.plan()).styleManager();
    ASSERT_TRUE(styles->customStyles().isEmpty());
    const struct {
        const char *what;
        int filter, filterAfterAdd;
        QString selectedAfterDelete; // the key of the row chosen then; empty for none
    } cases[] = {
        { "all styles", VLStylesListController::AllStyles, VLStylesListController::AllStyles, VLAssignmentTypeKey },
        { "task styles", VLStylesListController::TaskStyles, VLStylesListController::CustomStyles, QString() },
    };
    for (const auto &c : cases) {
        library->setFilterIndex(c.filter);
        library->addButton()->click();
        w.endEvent();
        // The name is typed at once, the preview open beside it: the name
        // field keeps the document window's focus and the preview's window
        // takes none (the offscreen platform activates every window shown,
        // so the field is typed into directly).
        auto *name = qobject_cast<QLineEdit *>(w.window->window()->focusWidget());
        ASSERT_TRUE(name && name->objectName() == QStringLiteral("VLStyleNameEditor")) << c.what;
        QWidget *popover = VLStylePreviewController::sharedController().popover()->popoverWindow();
        ASSERT_TRUE(popover) << c.what;
        EXPECT_TRUE(popover->windowFlags() & Qt::WindowDoesNotAcceptFocus) << c.what;
        QTest::keyClicks(name, QStringLiteral("Milestones late"));
        QTest::keyClick(name, Qt::Key_Return);
        w.endEvent();
        EXPECT_EQ(library->filterPopUp()->currentIndex(), c.filterAfterAdd) << c.what;
        VLStyleListItem *added = library->selectedItem();
        ASSERT_TRUE(added && added->isCustomStyleItem) << c.what;
        EXPECT_EQ(added->style->name(), QStringLiteral("Milestones late")) << c.what;
        const QString key = added->identifier;
        EXPECT_TRUE(library->removeButton()->isEnabled()) << c.what;
        library->onButtonRemoveClicked();
        w.endEvent();
        EXPECT_TRUE(styles->customStyles().isEmpty()) << c.what;
        EXPECT_FALSE(library->itemForStyleKey(key)) << c.what;
        VLStyleListItem *selected = library->selectedItem();
        EXPECT_EQ(selected ? selected->identifier : QString(), c.selectedAfterDelete) << c.what;
        // No custom group is left under all styles.
        for (const auto &row : library->items())
            EXPECT_NE(row->identifier, QStringLiteral("VLCustomStyles")) << c.what;
    }
    // Undo brings the deleted style back into the list.
    w.undo();
    EXPECT_EQ(styles->customStyles().size(), 1);
}

} // namespace
