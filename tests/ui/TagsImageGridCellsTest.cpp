// Tags and image cells: their dots, image and buttons at any scale, and the
// menu and open panel through which the user changes a real plan's task
// (one undo step per change).
#include "GridCellDrawing.h"
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLImageGridCell.h"
#include "VLTagsGridCell.h"
#include "VLTaskColumns.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// A task grid of one column whose focused cell is the given row's.
struct TagsImageGrid {
    GridTestPlan plan;
    GridTestTable grid;
    qint64 row = 1;

    TagsImageGrid(const QString &identifier, const QString &cellClass)
    {
        grid.showDocument(&plan.document);
        grid.setColumns({ VLColumnDescription::columnDescription(
            identifier, cellClass, false, 100, 20, 1000, 100, 0, 0, 0) });
        grid.selectCells({ grid.cellIndexForRow(row, 0) });
        grid.reloadData();
        plan.undoManager.runLoopPassEnded();
    }
    VLTask *task() const { return dynamic_cast<VLTask *>(grid.entryAtIndex(row)); }
    QRectF cellRect() const { return grid.rectForCellAtRow(row, 0); }
    // The cell loaded with the row's value, as the grid does before a click.
    template<class Cell> Cell *loadedCell()
    {
        auto *cell = dynamic_cast<Cell *>(grid.dataCellAtIndex(0));
        if (cell) {
            cell->setObjectValue(grid.valueForCellAtRow(row, 0));
            cell->setFocused(true);
        }
        return cell;
    }
};

QStringList tagsImageNames(std::initializer_list<qsizetype> tags)
{
    QStringList names;
    for (const qsizetype tag : tags)
        names.append(VLTagsGridCell::tagColors().at(tag).name());
    return names;
}

QList<qsizetype> tagsImageCheckedItems(const VLTagsGridCell &cell)
{
    QList<qsizetype> checked;
    const QList<QAction *> items = cell.contextMenu()->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->isChecked())
            checked.append(i);
    return checked;
}

} // namespace

// ---- Tags ----

TEST(TagsGridCell, MenuOffersTheSevenTags)
{
    VLTagsGridCell cell;
    EXPECT_EQ(cell.contextMenu()->title(), QStringLiteral("TagsMenu"));
    const QList<QAction *> items = cell.contextMenu()->actions();
    ASSERT_EQ(items.size(), 7);
    const char *titles[] = { "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray" };
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items.at(i)->text(), QString::fromLatin1(titles[i]));
        EXPECT_EQ(items.at(i)->data().toInt(), i);
        EXPECT_FALSE(items.at(i)->icon().isNull());
    }
    EXPECT_FALSE(cell.isEditable());
}

TEST(TagsGridCell, DotsOverlapByHalfAndButtonShrinksBelowScaleOne)
{
    VLTagsGridCell cell;
    cell.setObjectValue(QVariantList { QColor(Qt::red), QStringLiteral("#0000ff"), QColor(10, 20, 30) });
    double radius = 0;
    const QList<QPointF> centers = cell.dotCentersForCellRect(QRectF(10, 20, 100, 17), &radius);
    EXPECT_EQ(radius, 6);
    EXPECT_EQ(centers, (QList<QPointF> { { 19, 28.5 }, { 25, 28.5 }, { 31, 28.5 } }));
    cell.setObjectValue(QStringLiteral("no tags"));
    EXPECT_TRUE(cell.dotCentersForCellRect(QRectF(10, 20, 100, 17), &radius).isEmpty());

    struct Case {
        double scale;
        QRectF button;
    };
    const QRectF cellRect(10, 20, 100, 17);
    for (const Case &testCase : { Case { 1, QRectF(97, 24, 13, 13) }, Case { 2, QRectF(97, 24, 13, 13) },
             Case { 0.5, QRectF(103.5, 30.5, 6.5, 6.5) } }) {
        SCOPED_TRACE(testCase.scale);
        cell.setScaleFactor(testCase.scale);
        EXPECT_EQ(cell.buttonRectForCellRect(cellRect), testCase.button);
        EXPECT_EQ(cell.textRectForCellRect(cellRect).right(), cellRect.right() - 2 - testCase.button.width());
    }
}

TEST(TagsGridCell, DrawsTheDotsInOrderAndTheButtonWhenFocused)
{
    const QRectF cellRect(10, 10, 100, 17);
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        VLTagsGridCell cell;
        cell.setObjectValue(tagsImageNames({ 0, 4 }));
        double radius = 0;
        const QList<QPointF> centers = cell.dotCentersForCellRect(cellRect, &radius);
        QImage image = gridCellDrawn(cell, cellRect, dpr);
        // Red first; blue lies over its right half.
        const QColor first = gridCellPixel(image, centers[0] - QPointF(radius / 2, 0));
        const QColor second = gridCellPixel(image, centers[1] + QPointF(radius / 2, 0));
        EXPECT_GT(first.red(), 200);
        EXPECT_LT(first.blue(), 60);
        EXPECT_GT(second.blue(), 200);
        EXPECT_LT(second.red(), 60);
        EXPECT_EQ(gridCellPixel(image, centers[1] + QPointF(radius + 2, 0)), QColor(Qt::white));
        const QRectF button = cell.buttonRectForCellRect(cellRect);
        EXPECT_FALSE(gridCellHasDarkInk(image, button));
        cell.setFocused(true);
        EXPECT_TRUE(gridCellHasDarkInk(gridCellDrawn(cell, cellRect, dpr), button));
        cell.setIsEnabled(false);
        EXPECT_FALSE(gridCellHasDarkInk(gridCellDrawn(cell, cellRect, dpr), button));
    }
}

TEST(TagsGridCell, MenuChoicesCommitTheTagsInMenuOrder)
{
    TagsImageGrid fixture(VLTaskTags, QStringLiteral("VLTagsGridCell"));
    ASSERT_TRUE(fixture.plan.loaded);
    VLTask *task = fixture.task();
    ASSERT_NE(task, nullptr);
    GridTestTable &grid = fixture.grid;
    const QRectF cellRect = fixture.cellRect();
    const int steps = fixture.plan.undoManager.undoCount();

    struct Step {
        qsizetype item;
        QStringList stored;
    };
    const Step steps_[] = {
        { 4, tagsImageNames({ 4 }) },
        { 0, tagsImageNames({ 0, 4 }) },
        { 3, tagsImageNames({ 0, 3, 4 }) },
        { 0, tagsImageNames({ 3, 4 }) },
    };
    int made = 0;
    for (const Step &step : steps_) {
        SCOPED_TRACE(step.item);
        auto *cell = fixture.loadedCell<VLTagsGridCell>();
        ASSERT_NE(cell, nullptr);
        // Space opens the menu with the task's tags checked.
        ASSERT_TRUE(cell->keyDownWithText(QStringLiteral(" "), cellRect, &grid));
        EXPECT_TRUE(cell->contextMenu()->isVisible());
        QList<qsizetype> checked;
        for (const QString &name : task->tags())
            checked.append(VLTagsGridCell::tagColors().indexOf(QColor::fromString(name)));
        std::sort(checked.begin(), checked.end());
        EXPECT_EQ(tagsImageCheckedItems(*cell), checked);
        cell->contextMenu()->actions().at(step.item)->trigger();
        cell->contextMenu()->hide();
        fixture.plan.undoManager.runLoopPassEnded();
        ++made;
        EXPECT_EQ(task->tags(), step.stored);
        EXPECT_EQ(fixture.plan.undoManager.undoCount(), steps + made);
    }
    fixture.plan.undoManager.undo();
    EXPECT_EQ(task->tags(), tagsImageNames({ 0, 3, 4 }));

    // Switching the last tag off leaves none, and the cell shows no dots.
    task->setValue(tagsImageNames({ 1 }), VLTaskTags, VLChange::Notify, nullptr);
    auto *cell = fixture.loadedCell<VLTagsGridCell>();
    cell->showMenuWithFrame(cellRect, &grid);
    cell->contextMenu()->actions().at(1)->trigger();
    cell->contextMenu()->hide();
    EXPECT_TRUE(task->tags().isEmpty());
    cell->setFocused(false);
    cell->setObjectValue(grid.valueForCellAtRow(fixture.row, 0));
    QImage image = gridCellDrawn(*cell, QRectF(10, 10, 100, 17), 1);
    EXPECT_EQ(gridCellPixel(image, QPointF(19, 18)), QColor(Qt::white));
}

TEST(TagsGridCell, ButtonOpensTheMenuOnlyWhenReleasedOnIt)
{
    TagsImageGrid fixture(VLTaskTags, QStringLiteral("VLTagsGridCell"));
    ASSERT_TRUE(fixture.plan.loaded);
    auto *cell = fixture.loadedCell<VLTagsGridCell>();
    ASSERT_NE(cell, nullptr);
    const QRectF cellRect = fixture.cellRect();
    const QPointF onButton = cell->buttonRectForCellRect(cellRect).center();
    EXPECT_FALSE(cell->mouseDownAtPoint(cell->textRectForCellRect(cellRect).center(), cellRect, &fixture.grid));
    EXPECT_TRUE(cell->mouseDownAtPoint(onButton, cellRect, &fixture.grid));
    cell->mouseDraggedToPoint(onButton + QPointF(0, 30));
    EXPECT_FALSE(cell->mouseUpAtPoint(onButton + QPointF(0, 30)));
    EXPECT_FALSE(cell->contextMenu()->isVisible());
    EXPECT_TRUE(cell->mouseDownAtPoint(onButton, cellRect, &fixture.grid));
    EXPECT_TRUE(cell->mouseUpAtPoint(onButton));
    EXPECT_TRUE(cell->contextMenu()->isVisible());
    cell->contextMenu()->hide();
    // Disabled, or on the empty rows, the cell takes neither click nor key.
    cell->setIsEnabled(false);
    EXPECT_TRUE(cell->mouseDownAtPoint(onButton, cellRect, &fixture.grid));
    EXPECT_FALSE(cell->mouseUpAtPoint(onButton));
    cell->setIsEnabled(true);
    cell->setIsPastLastData(true);
    EXPECT_FALSE(cell->keyDownWithText(QStringLiteral("\r"), cellRect, &fixture.grid));
    EXPECT_FALSE(cell->contextMenu()->isVisible());
}

// ---- Image ----

TEST(ImageGridCell, ButtonAndImageGeometry)
{
    VLImageGridCell cell;
    const QRectF cellRect(10, 20, 100, 17);
    EXPECT_EQ(cell.buttonRectForCellRect(cellRect), QRectF(94, 21, 15, 15));
    EXPECT_EQ(cell.textRectForCellRect(cellRect), QRectF(10, 20, 84, 17));
    cell.setScaleFactor(0.5);
    EXPECT_EQ(cell.buttonRectForCellRect(cellRect), QRectF(101, 28, 8, 8));
    cell.setScaleFactor(2);
    EXPECT_EQ(cell.buttonRectForCellRect(cellRect), QRectF(94, 21, 15, 15));
    QImage wide(200, 50, QImage::Format_ARGB32);
    wide.fill(Qt::green);
    cell.setObjectValue(wide);
    EXPECT_EQ(cell.imageRectForCellRect(cellRect), QRectF(10, 20, 68, 17));
    cell.setObjectValue(QStringLiteral("no image"));
    EXPECT_TRUE(cell.imageRectForCellRect(cellRect).isNull());
}

TEST(ImageGridCell, DrawsAWideImageAtRowHeightClippedToTheCell)
{
    const QRectF cellRect(10, 10, 40, 17);
    QImage wide(200, 50, QImage::Format_ARGB32);
    wide.fill(Qt::green);
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        VLImageGridCell cell;
        cell.setObjectValue(wide);
        QImage image = gridCellDrawn(cell, cellRect, dpr);
        EXPECT_EQ(gridCellPixel(image, cellRect.topLeft() + QPointF(1, 1)), QColor(Qt::green));
        EXPECT_EQ(gridCellPixel(image, cellRect.bottomRight() - QPointF(1, 1)), QColor(Qt::green));
        EXPECT_EQ(gridCellPixel(image, cellRect.topRight() + QPointF(1, 1)), QColor(Qt::white));
        EXPECT_EQ(gridCellPixel(image, cellRect.bottomLeft() + QPointF(1, 1)), QColor(Qt::white));
        // The picker button only on the focused cell.
        const QRectF button = cell.buttonRectForCellRect(cellRect);
        EXPECT_FALSE(gridCellHasDarkInk(image, button));
        cell.setFocused(true);
        EXPECT_TRUE(gridCellHasDarkInk(gridCellDrawn(cell, cellRect, dpr), button));
        cell.setIsPastLastData(true);
        EXPECT_EQ(gridCellPixel(gridCellDrawn(cell, cellRect, dpr), cellRect.center()), QColor(Qt::white));
    }
}

TEST(ImageGridCell, PickedFileBecomesTheTasksImage)
{
    TagsImageGrid fixture(VLTaskImage, QStringLiteral("VLImageGridCell"));
    ASSERT_TRUE(fixture.plan.loaded);
    VLTask *task = fixture.task();
    ASSERT_NE(task, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    QImage source(30, 10, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    ASSERT_TRUE(source.save(picture));
    const QString notAnImage = folder.filePath(QStringLiteral("notes.png"));
    {
        QFile file(notAnImage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    const QRectF cellRect = fixture.cellRect();
    const int steps = fixture.plan.undoManager.undoCount();

    // Space opens the panel; choosing the file puts its image into the task.
    auto *cell = fixture.loadedCell<VLImageGridCell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->keyDownWithText(QStringLiteral(" "), cellRect, &fixture.grid));
    QFileDialog *panel = cell->openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(panel->nameFilters().join(' ').contains(QStringLiteral("*.png")));
    panel->selectFile(picture);
    static_cast<QDialog *>(panel)->accept();
    fixture.plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(task->image().size(), source.size());
    EXPECT_EQ(fixture.plan.undoManager.undoCount(), steps + 1);
    EXPECT_EQ(fixture.grid.valueForCellAtRow(fixture.row, 0).value<QImage>().size(), source.size());

    // Cancel changes nothing; a file that is no image clears the image.
    cell = fixture.loadedCell<VLImageGridCell>();
    cell->pickFile();
    ASSERT_NE(cell->openPanel(), nullptr);
    cell->openPanel()->reject();
    EXPECT_FALSE(task->image().isNull());
    cell->takeImageFromFile(notAnImage);
    EXPECT_TRUE(task->image().isNull());
    fixture.plan.undoManager.runLoopPassEnded();
    fixture.plan.undoManager.undo();
    EXPECT_EQ(task->image().size(), source.size());
}

TEST(ImageGridCell, ClicksOpenPreviewOrPanelOnlyWhereTheyBelong)
{
    TagsImageGrid fixture(VLTaskImage, QStringLiteral("VLImageGridCell"));
    ASSERT_TRUE(fixture.plan.loaded);
    auto *cell = fixture.loadedCell<VLImageGridCell>();
    ASSERT_NE(cell, nullptr);
    const QRectF cellRect = fixture.cellRect();
    const QPointF onImage = cellRect.topLeft() + QPointF(3, 3);
    const QPointF onButton = cell->buttonRectForCellRect(cellRect).center();

    // Without an image a double click does nothing.
    EXPECT_FALSE(cell->mouseDownAtPoint(onImage, 2, cellRect, &fixture.grid));
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    cell->setObjectValue(picture);
    EXPECT_FALSE(cell->mouseDownAtPoint(onImage, 1, cellRect, &fixture.grid));
    EXPECT_EQ(fixture.grid.imagePreview(), nullptr);
    EXPECT_TRUE(cell->mouseDownAtPoint(onImage, 2, cellRect, &fixture.grid));
    ASSERT_NE(fixture.grid.imagePreview(), nullptr);
    EXPECT_TRUE(fixture.grid.imagePreview()->isVisible());
    fixture.grid.imagePreview()->close();

    // The button is held down while pressed; dragged out and released, no
    // panel opens.
    EXPECT_TRUE(cell->mouseDownAtPoint(onButton, 1, cellRect, &fixture.grid));
    EXPECT_TRUE(cell->buttonDown());
    cell->mouseDraggedToPoint(onButton + QPointF(0, 30));
    EXPECT_FALSE(cell->buttonDown());
    EXPECT_FALSE(cell->mouseUpAtPoint(onButton + QPointF(0, 30)));
    EXPECT_EQ(cell->openPanel(), nullptr);
    EXPECT_TRUE(cell->mouseDownAtPoint(onButton, 1, cellRect, &fixture.grid));
    EXPECT_TRUE(cell->mouseUpAtPoint(onButton));
    ASSERT_NE(cell->openPanel(), nullptr);
    cell->openPanel()->reject();
    // Disabled: nothing; while edited, clicks are swallowed.
    cell->setIsEnabled(false);
    EXPECT_FALSE(cell->mouseDownAtPoint(onButton, 1, cellRect, &fixture.grid));
    EXPECT_FALSE(cell->keyDownWithText(QStringLiteral(" "), cellRect, &fixture.grid));
    cell->setIsEnabled(true);
    cell->setInEditing(true);
    EXPECT_TRUE(cell->mouseDownAtPoint(onImage, 1, cellRect, &fixture.grid));
}
