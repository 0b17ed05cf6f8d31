// Formatting the sample plan from its window as a user does, every step
// through the controls a user clicks: a style for the selected tasks chosen
// in the format inspector, that style's bar colour changed through the
// colour picker's swatch matrix and its text font through the font picker
// (in the styles library's editor), one task's own bar style given a shadow
// in the bar style pane after hovering the sample bar, a custom style made
// in the styles library and dropped onto a resource row. The plan is saved
// and opened again with every look; Undo walks each step back, and the
// chart's pixels where the bar is follow. A style dragged from one open
// document onto a row of another is copied there; a drop that names no
// style of an open document is ignored.
#include "DocumentTestSupport.h"

#include "VLBarStyle.h"
#include "VLBarStyleView.h"
#include "VLBarView.h"
#include "VLCellStyle.h"
#include "VLColorMatrix.h"
#include "VLColorPicker.h"
#include "VLContainerView.h"
#include "VLContentView.h"
#include "VLEntryTableView.h"
#include "VLFontPicker.h"
#include "VLFormatBarStyleController.h"
#include "VLFormatInspectorController.h"
#include "VLFormatPopoversController.h"
#include "VLFormatTextStyleController.h"
#include "VLLibraryOutlineView.h"
#include "VLMiniToolbarButton.h"
#include "VLPresentation.h"
#include "VLProjectStyleEnvironment.h"
#include "VLResource.h"
#include "VLShadowPicker.h"
#include "VLSimpleTabHeaderView.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLStylePreviewController.h"
#include "VLStylesListController.h"
#include "VLTask.h"

#include <QtCore/QMimeData>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

// Opens a picker's menu as a click on its arrow does.
void openPickerMenu(VLPickerButton *picker)
{
    QTest::mouseClick(picker, Qt::LeftButton, {}, VLPickerButton::buttonRect(picker->rect()).center());
    QCoreApplication::processEvents();
}

// Chooses an item of a pop-up as a click into its open list does.
void chooseInPopUp(QComboBox *box, int index)
{
    box->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView *list = box->view();
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCoreApplication::processEvents();
}

// The pointer moving over the widget (no button down), as hovering sends it.
void hover(QWidget *widget, const QPointF &at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(widget, &move);
    QCoreApplication::processEvents();
}

// A drag that enters the widget, moves to the point and drops there, as a
// drag from another window ends; whether the widget took the drop.
bool dropOnto(QWidget *target, const QPoint &at, QMimeData *data)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, actions, data, Qt::LeftButton, {});
    drop.setDropAction(move.dropAction());
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

VLStyleManager *stylesOf(const DocumentWindow &w)
{
    return VLPresentation::of(w.plan()).styleManager();
}

// The chart's pixels where the task's bar is.
QImage barPixels(const DocumentWindow &w, const VLTask *task)
{
    QCoreApplication::processEvents();
    VLBarView *bars = w.window->currentView()->barView();
    const QRect rect = bars->mapRectFromCanvas(bars->trackingRectForTaskAtRow(w.rowOf(task))).toAlignedRect();
    EXPECT_FALSE(rect.isEmpty());
    return bars->grab(rect).toImage();
}

QList<VLTask *> plainTasks(const DocumentWindow &w, int count)
{
    QList<VLTask *> tasks;
    for (qint64 row = 0; row < w.grid()->entryCount() && tasks.size() < count; ++row) {
        auto *task = dynamic_cast<VLTask *>(w.grid()->entryAtIndex(row));
        if (task && !task->summary() && !task->milestone() && task->duration() > 0)
            tasks.append(task);
    }
    return tasks;
}

VLStylesListController *showStylesLibrary(const DocumentWindow &w)
{
    w.window->showLibraryContainer();
    w.window->libraryContainer()->setSelectedIndex(VLLibraryStylesPage);
    QCoreApplication::processEvents();
    return w.window->stylesLibrary();
}

// A new custom style of the library, named as typed into its row.
std::shared_ptr<VLStyle> addCustomStyle(const DocumentWindow &w, VLStylesListController *library, const QString &name)
{
    const auto before = stylesOf(w)->customStyles();
    QTest::mouseClick(library->addButton(), Qt::LeftButton);
    w.endEvent();
    if (!library->nameEditor())
        return nullptr;
    library->nameEditor()->selectAll();
    QTest::keyClicks(library->nameEditor(), name);
    QTest::keyClick(library->nameEditor(), Qt::Key_Return);
    w.endEvent();
    library->hideDetailPopover();
    for (const auto &style : stylesOf(w)->customStyles())
        if (!before.contains(style))
            return style;
    return nullptr;
}

// The table row's middle, scrolled into sight.
QPoint rowPoint(const DocumentWindow &w, const VLEntry *entry)
{
    const qint64 row = w.rowOf(entry);
    w.grid()->scrollCellToVisible(w.grid()->cellIndexForRow(row, 1));
    return w.grid()->rectForCellAtRow(row, 1).center().toPoint();
}

// The tab of the style editor that shows the pane, clicked.
void showEditorPane(VLFormatStyleController *pane)
{
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    const qsizetype tab = editor.panesOnOffer().indexOf(pane);
    ASSERT_GE(tab, 0);
    QTest::mouseClick(editor.tabHeaderView()->buttons().at(tab), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(editor.currentPane(), pane);
}

TEST(FormattingEndToEnd, FormatsTheSamplePlanFromItsWindowKeepsEveryLookAndUndoesEachStep)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SamplePlanWindow, w);
    w.choose(VLTaskGanttViewName);
    w.window->showFormatInspector();
    QCoreApplication::processEvents();
    VLFormatInspectorController *inspector = w.window->formatInspector();
    ASSERT_TRUE(inspector);
    const QList<VLTask *> tasks = plainTasks(w, 2);
    ASSERT_EQ(tasks.size(), 2);
    VLTask *first = tasks.at(0);
    w.selectEntries({ tasks.at(0), tasks.at(1) });
    QCoreApplication::processEvents();
    const QString gantt = VLPresentation::of(w.plan()).currentConfig()->name();
    const QImage original = barPixels(w, first);

    // 1. The summary style for both tasks, chosen in the inspector's pop-up.
    QComboBox *entryStyle = inspector->entryStylePopUp();
    ASSERT_TRUE(entryStyle->isEnabled());
    const int summary = entryStyle->findData(VLTaskTypeSummaryKey);
    ASSERT_GT(summary, 0);
    chooseInPopUp(entryStyle, summary);
    w.endEvent();
    for (VLTask *task : tasks)
        EXPECT_EQ(task->customStyleNameForView(gantt), VLTaskTypeSummaryKey);
    const QImage styled = barPixels(w, first);
    EXPECT_NE(styled, original);

    // 2. That style's bar colour, in the styles library's editor: the row
    // double-clicked, Edit, the bar part picked by hovering the sample bar,
    // a swatch of the fill picker's matrix clicked.
    VLStylesListController *library = showStylesLibrary(w);
    ASSERT_TRUE(library);
    const std::shared_ptr<VLStyle> summaryStyle = stylesOf(w)->styleWithName(VLTaskTypeSummaryKey);
    ASSERT_TRUE(summaryStyle);
    library->setFilterIndex(VLStylesListController::AllStyles);
    VLStyleListItem *summaryRow = library->itemForStyleKey(VLTaskTypeSummaryKey);
    ASSERT_TRUE(summaryRow);
    library->selectItem(summaryRow);
    VLLibraryOutlineView *outline = library->outlineView();
    const QModelIndex summaryIndex = outline->currentIndex();
    // The list's first click only brings the keyboard into it.
    const QPoint summaryPoint = outline->visualRect(summaryIndex).center();
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, summaryPoint);
    QTest::mouseDClick(outline->viewport(), Qt::LeftButton, {}, summaryPoint);
    QCoreApplication::processEvents();
    VLStylePreviewController &preview = VLStylePreviewController::sharedController();
    ASSERT_TRUE(preview.popoverVisible());
    EXPECT_EQ(preview.currentStyle(), summaryStyle);
    QTest::mouseClick(preview.editButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    ASSERT_TRUE(preview.isEditing());
    VLFormatBarStyleController *barPane = editor.formatBarStyleController();
    showEditorPane(barPane);
    VLBarStyleView *sample = barPane->barStyleView();
    hover(sample, sample->frameOfElement(2).center());
    EXPECT_EQ(barPane->barPart(), 2);
    EXPECT_EQ(barPane->tabView()->currentIndex(), VLFormatBarStyleController::BarPage);
    const std::shared_ptr<VLBarStyle> summaryBars = std::dynamic_pointer_cast<VLBarStyle>(summaryStyle->barStyle());
    ASSERT_TRUE(summaryBars);
    const int barType = barPane->barType();
    const QColor fillBefore = summaryBars->barFillColorForBarType(barType);
    VLColorPicker *fill = barPane->fillColorPicker();
    ASSERT_TRUE(fill->isEnabled());
    openPickerMenu(fill);
    VLColorMatrix *matrix = fill->cell()->matrix();
    ASSERT_TRUE(matrix->isVisible());
    const int orange = 9 * 3 + 4;
    QTest::mouseClick(matrix, Qt::LeftButton, {}, VLColorMatrix::swatchRectForIndex(orange).center());
    w.endEvent();
    EXPECT_FALSE(matrix->isVisible());
    EXPECT_EQ(summaryBars->barFillColorForBarType(barType), VLColorMatrix::colorAtIndex(orange));
    const QImage recoloured = barPixels(w, first);
    EXPECT_NE(recoloured, styled);

    // 3. Its text font, on the text page: 14 points from the size menu.
    VLFormatTextStyleController *textPane = editor.formatTextStyleController();
    showEditorPane(textPane);
    VLFontPicker *font = textPane->fontPicker();
    ASSERT_TRUE(font->isEnabled());
    const std::optional<QFont> fontBefore = summaryStyle->cellStyle()->font();
    openPickerMenu(font);
    ASSERT_TRUE(font->cell()->menu()->isVisible());
    QAction *fourteen = nullptr;
    for (QAction *size : font->cell()->submenu(VLFontPickerCell::SizeItem)->actions())
        if (size->data().toReal() == 14)
            fourteen = size;
    ASSERT_TRUE(fourteen);
    fourteen->trigger();
    font->cell()->menu()->close();
    w.endEvent();
    ASSERT_TRUE(summaryStyle->cellStyle()->font());
    EXPECT_EQ(summaryStyle->cellStyle()->font()->pointSizeF(), 14);
    QTest::mouseClick(preview.doneButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    preview.hidePopover();
    QCoreApplication::processEvents();

    // 4. The first task's own bar style, from the inspector, with a shadow
    // from the bar pane's shadow picker.
    w.selectEntries({ first });
    QCoreApplication::processEvents();
    QTest::mouseClick(inspector->barUseStyleBox(), Qt::LeftButton);
    w.endEvent();
    const auto own = std::dynamic_pointer_cast<VLBarStyle>(first->barStyleForView(gantt));
    ASSERT_TRUE(own);
    const QImage ownStyle = barPixels(w, first);
    ASSERT_TRUE(inspector->barEditButton()->isEnabled());
    QTest::mouseClick(inspector->barEditButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(editor.currentPane(), barPane);
    EXPECT_EQ(barPane->barStyle(), own);
    // The bar hovered shows its page; the pointer moved off every part
    // shows the whole bar's, where the shadow is.
    hover(sample, sample->frameOfElement(2).center());
    EXPECT_EQ(barPane->tabView()->currentIndex(), VLFormatBarStyleController::BarPage);
    hover(sample, QPointF(2, 2));
    EXPECT_EQ(barPane->tabView()->currentIndex(), VLFormatBarStyleController::WholeBarPage);
    EXPECT_FALSE(own->drawBarShadow());
    VLShadowPicker *shadow = barPane->shadowPicker();
    openPickerMenu(shadow);
    QMenu *shadowMenu = shadow->cell()->menu();
    ASSERT_TRUE(shadowMenu->isVisible());
    // The shadow's editor is the submenu of its item, opened from the keyboard.
    shadowMenu->setActiveAction(shadow->cell()->itemAtIndex(VLShadowPickerCell::ShadowItem));
    QTest::keyClick(shadowMenu, Qt::Key_Right);
    QCoreApplication::processEvents();
    QCheckBox *enable = shadow->cell()->propsViewController()->cbEnableShadow();
    ASSERT_TRUE(enable->isVisible());
    // On its box, not beside its label.
    QTest::mouseClick(enable, Qt::LeftButton, {}, QPoint(6, enable->height() / 2));
    shadowMenu->close();
    w.endEvent();
    EXPECT_TRUE(own->drawBarShadow());
    ASSERT_TRUE(own->barShadow());
    const VLShadow givenShadow = *own->barShadow();
    EXPECT_NE(barPixels(w, first), ownStyle);
    editor.onDoneClicked();
    QCoreApplication::processEvents();

    // 5. A custom style of the library, dropped onto a resource's row of
    // the resource sheet.
    const std::shared_ptr<VLStyle> highlight = addCustomStyle(w, library, QStringLiteral("Highlight"));
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->name(), QStringLiteral("Highlight"));
    w.choose(VLResourceSheetViewName);
    ASSERT_GT(w.grid()->entryCount(), 0);
    auto *resource = dynamic_cast<VLResource *>(w.grid()->entryAtIndex(0));
    ASSERT_TRUE(resource);
    library->selectItem(library->itemForStyleKey(highlight->key()));
    std::unique_ptr<QMimeData> dragged(library->mimeDataForItems({ library->selectedItem() }));
    ASSERT_TRUE(dragged);
    EXPECT_TRUE(dropOnto(w.grid(), rowPoint(w, resource), dragged.get()));
    VLProjectStyleEnvironment::setDraggedStyles({});
    w.endEvent();
    EXPECT_EQ(resource->customStyleNameForView(VLResourceSheetViewName), highlight->key());
    w.choose(VLTaskGanttViewName);

    // Saved, and opened again beside it: every look is there.
    VLError error;
    const QString saved = w.shell.path(QStringLiteral("formatted.vlp3"));
    ASSERT_TRUE(w.document->saveToURL(saved, &error)) << qPrintable(error.failureReason());
    const QString copy = w.shell.path(QStringLiteral("formatted-copy.vlp3"));
    ASSERT_TRUE(QFile::copy(saved, copy));
    Shell::Opened reopened = w.shell.open(copy);
    ASSERT_TRUE(reopened.document) << qPrintable(reopened.error.failureReason());
    {
        const VLProject &plan = reopened.document->plan();
        VLStyleManager *styles = VLPresentation::of(plan).styleManager();
        const VLTask *again = taskNamed(plan, first->name());
        const VLTask *secondAgain = taskNamed(plan, tasks.at(1)->name());
        ASSERT_TRUE(again && secondAgain);
        EXPECT_EQ(again->customStyleNameForView(gantt), VLTaskTypeSummaryKey);
        EXPECT_EQ(secondAgain->customStyleNameForView(gantt), VLTaskTypeSummaryKey);
        const std::shared_ptr<VLStyle> summaryAgain = styles->styleWithName(VLTaskTypeSummaryKey);
        ASSERT_TRUE(summaryAgain);
        const auto barsAgain = std::dynamic_pointer_cast<VLBarStyle>(summaryAgain->barStyle());
        ASSERT_TRUE(barsAgain);
        EXPECT_EQ(barsAgain->barFillColorForBarType(barType), VLColorMatrix::colorAtIndex(orange));
        ASSERT_TRUE(summaryAgain->cellStyle()->font());
        EXPECT_EQ(summaryAgain->cellStyle()->font()->pointSizeF(), 14);
        const auto ownAgain = std::dynamic_pointer_cast<VLBarStyle>(again->barStyleForView(gantt));
        ASSERT_TRUE(ownAgain);
        EXPECT_TRUE(ownAgain->drawBarShadow());
        EXPECT_EQ(ownAgain->barShadow(), givenShadow);
        const std::shared_ptr<VLStyle> highlightAgain = styles->styleWithName(highlight->key());
        ASSERT_TRUE(highlightAgain);
        EXPECT_EQ(highlightAgain->name(), QStringLiteral("Highlight"));
        bool resourceKeepsIt = false;
        for (const auto &r : plan.resources())
            if (r->name() == resource->name())
                resourceKeepsIt = r->customStyleNameForView(VLResourceSheetViewName) == highlight->key();
        EXPECT_TRUE(resourceKeepsIt);
    }

    // Undo, step by step, in the first window.
    QTest::qWaitForWindowActive(w.window->window());
    w.window->window()->activateWindow();
    w.undo(); // the drop
    EXPECT_NE(resource->customStyleNameForView(VLResourceSheetViewName), highlight->key());
    for (int step = 0; step < 3 && stylesOf(w)->styleWithName(highlight->key()); ++step)
        w.undo(); // the name, the new style
    EXPECT_FALSE(stylesOf(w)->styleWithName(highlight->key()));
    // Each picture compared under the selection it was taken with.
    w.selectEntries({ first });
    w.undo(); // the shadow
    EXPECT_FALSE(own->drawBarShadow());
    EXPECT_EQ(barPixels(w, first), ownStyle);
    w.undo(); // the own bar style
    EXPECT_FALSE(first->barStyleForView(gantt));
    w.selectEntries({ tasks.at(0), tasks.at(1) });
    EXPECT_EQ(barPixels(w, first), recoloured);
    w.undo(); // the font
    EXPECT_EQ(summaryStyle->cellStyle()->font(), fontBefore);
    w.undo(); // the colour
    EXPECT_EQ(summaryBars->barFillColorForBarType(barType), fillBefore);
    EXPECT_EQ(barPixels(w, first), styled);
    w.undo(); // the style of both tasks
    for (VLTask *task : tasks)
        EXPECT_TRUE(task->customStyleNameForView(gantt).isEmpty());
    EXPECT_EQ(barPixels(w, first), original);
}

TEST(FormattingEndToEnd, AStyleDraggedOntoAnotherOpenDocumentIsCopiedThereAndStrayDropsAreIgnored)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SamplePlanWindow, source);
    // The second document: a copy of the sample, in its own window.
    const QString copyPath = source.shell.path(QStringLiteral("other.xml"));
    ASSERT_TRUE(QFile::copy(SamplePlanWindow::samplePath(), copyPath));
    Shell::Opened other = source.shell.open(copyPath);
    ASSERT_TRUE(other.document) << qPrintable(other.error.failureReason());
    ASSERT_NE(other.document, source.document);
    auto *otherWindow = dynamic_cast<VLDocumentWindowController *>(other.document->controller());
    ASSERT_TRUE(otherWindow);
    const DocumentWindow into { other.document, otherWindow };
    into.choose(VLTaskSheetViewName);

    VLStylesListController *library = showStylesLibrary(source);
    ASSERT_TRUE(library);
    const std::shared_ptr<VLStyle> highlight = addCustomStyle(source, library, QStringLiteral("Highlight"));
    ASSERT_TRUE(highlight);
    auto bars = std::dynamic_pointer_cast<VLBarStyle>(highlight->barStyle());
    ASSERT_TRUE(bars);
    bars->setBarFillColor(QColor(20, 160, 90), 0);
    source.endEvent();
    VLStyleManager *targetStyles = stylesOf(into);
    const qsizetype customBefore = targetStyles->customStyles().size();
    const QList<VLTask *> rows = plainTasks(into, 2);
    ASSERT_EQ(rows.size(), 2);

    // Drops whose text names no style of an open document change nothing.
    const struct {
        const char *what;
        QByteArray payload;
    } strays[] = {
        { "text from elsewhere", QByteArrayLiteral("no style here") },
        { "an unknown document", VLStylePasteboardString(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), highlight->key()) },
        { "an unknown style", VLStylePasteboardString(source.plan().guid(), QStringLiteral("VLCustomStyleNone")) },
    };
    library->selectItem(library->itemForStyleKey(highlight->key()));
    std::unique_ptr<QMimeData> dragged(library->mimeDataForItems({ library->selectedItem() }));
    ASSERT_TRUE(dragged);
    for (const auto &stray : strays) {
        QMimeData data;
        data.setData(VLEntryStylePBoardType, stray.payload);
        EXPECT_FALSE(dropOnto(into.grid(), rowPoint(into, rows.at(1)), &data)) << stray.what;
        into.endEvent();
        EXPECT_TRUE(rows.at(1)->customStyleNameForView(VLTaskSheetViewName).isEmpty()) << stray.what;
        EXPECT_EQ(targetStyles->customStyles().size(), customBefore) << stray.what;
    }

    // The style itself: a copy of the same look joins the other document
    // and its row takes it; the source keeps its own.
    EXPECT_TRUE(dropOnto(into.grid(), rowPoint(into, rows.at(0)), dragged.get()));
    into.endEvent();
    const QString given = rows.at(0)->customStyleNameForView(VLTaskSheetViewName);
    ASSERT_FALSE(given.isEmpty());
    const std::shared_ptr<VLStyle> copied = targetStyles->styleWithName(given);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, highlight);
    EXPECT_EQ(copied->document(), &into.plan());
    EXPECT_EQ(copied->name(), QStringLiteral("Highlight"));
    EXPECT_TRUE(copied->isEqual(*highlight));
    EXPECT_EQ(targetStyles->customStyles().size(), customBefore + 1);
    EXPECT_EQ(highlight->document(), &source.plan());

    // Once the style is deleted from its document, its drag names nothing.
    library->selectItem(library->itemForStyleKey(highlight->key()));
    library->onButtonRemoveClicked();
    source.endEvent();
    ASSERT_FALSE(stylesOf(source)->styleWithName(highlight->key()));
    EXPECT_FALSE(dropOnto(into.grid(), rowPoint(into, rows.at(1)), dragged.get()));
    EXPECT_TRUE(rows.at(1)->customStyleNameForView(VLTaskSheetViewName).isEmpty());
    VLProjectStyleEnvironment::setDraggedStyles({});

    // Undo in the other document takes the drop back.
    into.window->window()->activateWindow();
    QTest::qWaitForWindowActive(into.window->window());
    into.undo();
    EXPECT_TRUE(rows.at(0)->customStyleNameForView(VLTaskSheetViewName).isEmpty());
}

} // namespace
