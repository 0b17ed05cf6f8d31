// Check box, disclosure and task info cells: their geometry at any scale,
// what they draw, and how clicks and keys reach the entry of a real plan
// through the grid (one undo step per toggle) or the grid's hooks.
#include "GridCellDrawing.h"
#include "GridTestTable.h"

#include "VLCheckBoxGridCell.h"
#include "VLColumnDescription.h"
#include "VLDisclosureTextGridCell.h"
#include "VLEntryStateInfoData.h"
#include "VLTaskColumns.h"
#include "VLTaskInfoGridCell.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// A task grid that records what its cells ask of it.
class ControlCellsGrid : public GridTestTable
{
public:
    struct Click {
        VLTextGridCell *cell;
        qint64 row;
        qint64 column;
    };
    QList<Click> buttonClicks;
    QList<QPair<qint64, QRectF>> notesShown;
    bool refuseNewEntries = true;
    int addEntriesCalls = 0;

    void didClickInButtonOfCell(VLTextGridCell *cell, qint64 row, qint64 column) override
    {
        buttonClicks.append({ cell, row, column });
    }
    void showNotesForRow(qint64 row, const QRectF &anchor) override { notesShown.append({ row, anchor }); }
    bool addEntries(qint64, qint64) override
    {
        ++addEntriesCalls;
        return !refuseNewEntries;
    }
    // One column of the cell class, rows as the plan's tasks or 5 plain rows.
    void showSingleColumn(const QString &identifier, const QString &cellClass, quint64 alignment = 0)
    {
        setColumns({ VLColumnDescription::columnDescription(
            identifier, cellClass, false, 100, 20, 1000, 100, 0, alignment, 0) });
    }
    void focusCell(qint64 row, qint64 column)
    {
        selectCells({ cellIndexForRow(row, column) });
        reloadData();
    }
};

// The box (in points) around every pixel darker than the threshold.
QRectF controlCellsInk(const QImage &image, int threshold = 250)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < threshold)
                ink |= QRect(x, y, 1, 1);
    const qreal dpr = image.devicePixelRatio();
    return ink.isEmpty() ? QRectF() : QRectF(QRectF(ink).topLeft() / dpr, QRectF(ink).size() / dpr);
}

QVariant controlCellsInfos(const QList<qint32> &types)
{
    QVariantList infos;
    for (const qint32 type : types)
        infos.append(VLCoding::toVariant(std::make_shared<VLEntryStateInfoData>(type, QStringLiteral("info"))));
    return infos;
}

} // namespace

// ---- Check box ----

TEST(CheckBoxGridCell, BoxFollowsAlignmentAndScale)
{
    struct Case {
        qint32 alignment;
        double scale;
        QRectF box;
    };
    const QRectF cell(10, 20, 60, 17);
    const Case cases[] = {
        { VLLeftTextAlignment, 1, QRectF(13, 22, 9, 9) },
        { VLNaturalTextAlignment, 1, QRectF(13, 22, 9, 9) },
        { VLCenterTextAlignment, 1, QRectF(35, 22, 9, 9) },
        { VLRightTextAlignment, 1, QRectF(57, 22, 9, 9) },
        { VLLeftTextAlignment, 2, QRectF(13, 24, 18, 18) },
        { VLRightTextAlignment, 2, QRectF(48, 24, 18, 18) },
        { VLCenterTextAlignment, 0.5, QRectF(38, 21, 4, 4) },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << testCase.alignment << " scale " << testCase.scale);
        VLCheckBoxGridCell box;
        box.setParagraphStyle({ testCase.alignment, VLLineBreakByClipping });
        box.setScaleFactor(testCase.scale);
        EXPECT_EQ(box.buttonRectForCellRect(cell), testCase.box);
    }
}

TEST(CheckBoxGridCell, TogglesAnyValueToItsNegation)
{
    struct Case {
        QVariant value;
        bool toggled;
    };
    const Case cases[] = { { QVariant(), true }, { true, false }, { false, true }, { 0, true }, { 3, false },
        { QStringLiteral("yes"), true } };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.value.toString().toStdString());
        VLCheckBoxGridCell box;
        box.setObjectValue(testCase.value);
        EXPECT_EQ(box.isChecked(), testCase.value.typeId() != QMetaType::QString && testCase.value.toBool());
        EXPECT_EQ(box.toggleObjectValue(), QVariant(testCase.toggled));
        EXPECT_EQ(box.objectValue(), QVariant(testCase.toggled));
    }
    VLCheckBoxGridCell box;
    EXPECT_FALSE(box.isEditable());
    EXPECT_FALSE(box.isSearchable());
}

TEST(CheckBoxGridCell, DrawsTheBoxAndTheMarkOfItsState)
{
    const QRectF cell(10, 10, 60, 17);
    for (const double scale : { 1.0, 2.0 }) {
        for (const qreal dpr : { 1.0, 2.0 }) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " ratio " << dpr);
            VLCheckBoxGridCell box;
            box.setScaleFactor(scale);
            const QRectF button = box.buttonRectForCellRect(cell);
            box.setObjectValue(false);
            QImage image = gridCellDrawn(box, cell, dpr);
            const QRectF outline = controlCellsInk(image);
            // The outline is the box, give or take its hairline.
            EXPECT_LE(std::abs(outline.left() - button.left()), 1);
            EXPECT_LE(std::abs(outline.top() - button.top()), 1);
            EXPECT_LE(std::abs(outline.right() - button.right()), 1);
            EXPECT_LE(std::abs(outline.bottom() - button.bottom()), 1);
            // Inside the outline all stays white until the mark is drawn.
            const QRectF inside = button.adjusted(1, 1, -1, -1);
            EXPECT_TRUE(controlCellsInk(image.copy(QRectF(inside.topLeft() * dpr, inside.size() * dpr).toRect()))
                            .isNull());

            box.setObjectValue(true);
            image = gridCellDrawn(box, cell, dpr);
            EXPECT_FALSE(controlCellsInk(image.copy(QRectF(inside.topLeft() * dpr, inside.size() * dpr).toRect()))
                             .isNull());
            EXPECT_TRUE(outline.adjusted(-1, -1, 1, 1).contains(controlCellsInk(image)));

            // The empty rows below the entries show nothing.
            box.setIsPastLastData(true);
            EXPECT_TRUE(controlCellsInk(gridCellDrawn(box, cell, dpr)).isNull());
        }
    }
}

TEST(CheckBoxGridCell, ClickAndKeysToggleTheEntryWithOneUndoStep)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    ControlCellsGrid grid;
    grid.showDocument(&plan.document);
    grid.showSingleColumn(VLTaskEstimated, QStringLiteral("VLCheckBoxGridCell"));
    ASSERT_GT(grid.entryCount(), 2);
    const qint64 row = 1;
    grid.focusCell(row, 0);
    ASSERT_EQ(grid.focusedCell(), (VLGridCoord { 0, row }));
    auto *task = dynamic_cast<VLTask *>(grid.entryAtIndex(row));
    ASSERT_NE(task, nullptr);
    auto *box = dynamic_cast<VLCheckBoxGridCell *>(grid.dataCellAtIndex(0));
    ASSERT_NE(box, nullptr);
    const QRectF cellRect = grid.rectForCellAtRow(row, 0);
    const auto load = [&] { box->setObjectValue(grid.valueForCellAtRow(row, 0)); };

    plan.undoManager.runLoopPassEnded();
    const bool before = task->estimated();
    const int undoSteps = plan.undoManager.undoCount();
    load();
    // A click beside the box does nothing.
    EXPECT_FALSE(box->trackMouseAtPoint(QPointF(cellRect.right() - 2, cellRect.center().y()), cellRect, &grid));
    EXPECT_EQ(task->estimated(), before);
    // A click in the box toggles the entry, undoably.
    EXPECT_TRUE(box->trackMouseAtPoint(box->buttonRectForCellRect(cellRect).center(), cellRect, &grid));
    EXPECT_EQ(task->estimated(), !before);
    plan.undoManager.runLoopPassEnded();
    EXPECT_EQ(plan.undoManager.undoCount(), undoSteps + 1);
    plan.undoManager.undo();
    EXPECT_EQ(task->estimated(), before);

    // Space, Return and Enter toggle; other keys do not.
    struct Key {
        QString text;
        bool toggles;
    };
    const Key keys[] = { { " ", true }, { "\r", true }, { QString(QChar(3)), true }, { "\n", true }, { "x", false } };
    for (const Key &key : keys) {
        SCOPED_TRACE(key.text.toStdString());
        load();
        const bool was = task->estimated();
        EXPECT_EQ(box->keyDownWithText(key.text, cellRect, &grid), key.toggles);
        EXPECT_EQ(task->estimated(), key.toggles ? !was : was);
    }

    // Read-only or disabled boxes leave the entry alone.
    load();
    const bool settled = task->estimated();
    box->setIsReadonly(true);
    EXPECT_FALSE(box->keyDownWithText(QStringLiteral(" "), cellRect, &grid));
    box->setIsReadonly(false);
    box->setIsEnabled(false);
    EXPECT_FALSE(box->trackMouseAtPoint(box->buttonRectForCellRect(cellRect).center(), cellRect, &grid));
    EXPECT_EQ(task->estimated(), settled);
}

TEST(CheckBoxGridCell, EmptyRowsTakeNoClicksAndMakeNoEntries)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    ControlCellsGrid grid;
    grid.showDocument(&plan.document);
    grid.showSingleColumn(VLTaskEstimated, QStringLiteral("VLCheckBoxGridCell"));
    const qint64 row = grid.entryCount() + 50;
    grid.focusCell(row, 0);
    auto *box = dynamic_cast<VLCheckBoxGridCell *>(grid.dataCellAtIndex(0));
    ASSERT_NE(box, nullptr);
    const qint64 entries = grid.entryCount();
    const QRectF cellRect = grid.rectForCellAtRow(row, 0);
    box->setObjectValue(grid.valueForCellAtRow(row, 0));
    box->setIsPastLastData(true);
    EXPECT_FALSE(box->trackMouseAtPoint(box->buttonRectForCellRect(cellRect).center(), cellRect, &grid));
    EXPECT_FALSE(box->keyDownWithText(QStringLiteral(" "), cellRect, &grid));
    EXPECT_EQ(grid.addEntriesCalls, 0);
    EXPECT_EQ(grid.entryCount(), entries);
    // A value set on an empty row asks for the entries first and sets
    // nothing when the table refuses.
    grid.setValueForFocusedCell(true);
    EXPECT_EQ(grid.addEntriesCalls, 1);
    EXPECT_EQ(grid.entryCount(), entries);
}

// ---- Disclosure ----

TEST(DisclosureTextGridCell, ReadsMarkerLevelAndName)
{
    struct Case {
        QVariant value;
        QString shown;
        bool button;
        bool open;
        qint64 level;
    };
    const Case cases[] = {
        { QStringLiteral("VLO1000Project"), "Project", true, true, 0 },
        { QStringLiteral("VLC1002Design"), "Design", true, false, 2 },
        { QStringLiteral("VLN1003Task"), "Task", false, false, 3 },
        { QStringLiteral("VLZ1003Task"), "VLZ1003Task", false, false, 0 },
        { QStringLiteral("VLO1002"), "", true, true, 2 },
        { QStringLiteral("VLO100"), "VLO100", false, false, 0 },
        { QStringLiteral("VLOabcdName"), "VLOabcdName", false, false, 0 },
        { 42, "42", false, false, 0 },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.value.toString().toStdString());
        VLDisclosureTextGridCell cell;
        cell.setIndentLevel(7);
        cell.setShowDisclosureButton(true);
        cell.setObjectValue(testCase.value);
        EXPECT_EQ(cell.stringValue(), testCase.shown);
        EXPECT_EQ(cell.showDisclosureButton(), testCase.button);
        if (testCase.button)
            EXPECT_EQ(cell.isOpen(), testCase.open);
        EXPECT_EQ(cell.indentLevel(), testCase.level);
    }
    // A row without a triangle keeps the open state it had; a copy takes all.
    VLDisclosureTextGridCell cell;
    cell.setObjectValue(QStringLiteral("VLO1001Phase"));
    cell.setObjectValue(QStringLiteral("VLN1002Step"));
    EXPECT_TRUE(cell.isOpen());
    auto copied = cell.copy();
    auto *disclosure = dynamic_cast<VLDisclosureTextGridCell *>(copied.get());
    ASSERT_NE(disclosure, nullptr);
    EXPECT_EQ(disclosure->indentLevel(), 2);
    EXPECT_TRUE(disclosure->isOpen());
    EXPECT_EQ(disclosure->stringValue(), QStringLiteral("Step"));
    EXPECT_TRUE(disclosure->wraps());
}

TEST(DisclosureTextGridCell, IndentAndTriangleFollowTheScale)
{
    struct Case {
        double scale;
        qint64 level;
        double indent;
        double side; // of the triangle
    };
    const Case cases[] = { { 1, 0, 13, 7 }, { 1, 2, 33, 7 }, { 2, 2, 53, 7 }, { 0.5, 2, 16, 3.5 } };
    const QRectF cellRect(10, 20, 200, 17);
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << testCase.scale << " level " << testCase.level);
        VLDisclosureTextGridCell cell;
        cell.setScaleFactor(testCase.scale);
        cell.setObjectValue(QStringLiteral("VLC%1Name").arg(1000 + testCase.level));
        EXPECT_EQ(cell.indent(), testCase.indent);
        const QRectF button = cell.buttonRectForCellRect(cellRect);
        EXPECT_EQ(button, QRectF(10, 21, testCase.indent, 16));
        EXPECT_EQ(cell.textRectForCellRect(cellRect),
            VLTextGridCell().textRectForCellRect(cellRect).adjusted(testCase.indent, 0, 0, 0));
        // Closed points right, open points down; both end 2 points before the
        // text.
        const QRectF closed = cell.disclosureArrowInRect(button, false).boundingRect();
        const QRectF open = cell.disclosureArrowInRect(button, true).boundingRect();
        EXPECT_EQ(closed.size(), QSizeF(testCase.side - 1, testCase.side));
        EXPECT_EQ(open.size(), QSizeF(testCase.side, testCase.side - 1));
        EXPECT_EQ(open.right(), button.right() - 2);
        EXPECT_EQ(closed.top(), button.top() + 2 * testCase.scale);
        cell.setObjectValue(QStringLiteral("VLN1002Name"));
        EXPECT_TRUE(cell.buttonRectForCellRect(cellRect).isNull());
    }
}

TEST(DisclosureTextGridCell, DrawsTheTriangleOnlyForSummaries)
{
    const QRectF cellRect(10, 10, 100, 17);
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        VLDisclosureTextGridCell cell;
        cell.setObjectValue(QStringLiteral("VLC1001"));
        const QRectF button = cell.buttonRectForCellRect(cellRect);
        QImage image = gridCellDrawn(cell, cellRect, dpr);
        const QRectF closed = controlCellsInk(image, 200);
        ASSERT_FALSE(closed.isNull());
        EXPECT_TRUE(button.adjusted(-1, -1, 1, 1).contains(closed));
        EXPECT_GT(closed.height(), closed.width());
        cell.setObjectValue(QStringLiteral("VLO1001"));
        const QRectF open = controlCellsInk(gridCellDrawn(cell, cellRect, dpr), 200);
        EXPECT_GT(open.width(), open.height());
        cell.setObjectValue(QStringLiteral("VLN1001"));
        EXPECT_TRUE(controlCellsInk(gridCellDrawn(cell, cellRect, dpr)).isNull());
    }
}

TEST(DisclosureTextGridCell, ClickOnTheTriangleReachesTheGridOnRelease)
{
    ControlCellsGrid grid;
    grid.showSingleColumn(QStringLiteral("Name"), QStringLiteral("VLDisclosureTextGridCell"));
    grid.setRowHeights(QList<quint32>(5, 17));
    auto *cell = dynamic_cast<VLDisclosureTextGridCell *>(grid.dataCellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    const qint64 row = 2;
    const QRectF cellRect = grid.rectForCellAtRow(row, 0);
    cell->setObjectValue(QStringLiteral("VLC1001Summary"));
    const QRectF button = cell->buttonRectForCellRect(cellRect);
    const QPointF inButton = button.center();
    const QPointF outside = cellRect.center() + QPointF(0, 40);

    // Pressed and released on the triangle: the grid hears of the row.
    EXPECT_TRUE(cell->mouseDownAtPoint(inButton, cellRect, &grid));
    EXPECT_TRUE(cell->isTrackingButton());
    EXPECT_TRUE(cell->mouseUpAtPoint(inButton));
    ASSERT_EQ(grid.buttonClicks.size(), 1);
    EXPECT_EQ(grid.buttonClicks[0].cell, cell);
    EXPECT_EQ(grid.buttonClicks[0].row, row);
    EXPECT_EQ(grid.buttonClicks[0].column, 0);
    // Dragged out and released outside: swallowed, nothing happens.
    EXPECT_TRUE(cell->mouseDownAtPoint(inButton, cellRect, &grid));
    cell->mouseDraggedToPoint(outside);
    EXPECT_TRUE(cell->mouseUpAtPoint(outside));
    EXPECT_EQ(grid.buttonClicks.size(), 1);
    // A press in the text goes on to the grid's selection and editing.
    EXPECT_FALSE(cell->mouseDownAtPoint(cell->textRectForCellRect(cellRect).center(), cellRect, &grid));
    EXPECT_FALSE(cell->isTrackingButton());
    // A disabled cell tracks the click but expands nothing.
    cell->setIsEnabled(false);
    EXPECT_TRUE(cell->mouseDownAtPoint(inButton, cellRect, &grid));
    EXPECT_FALSE(cell->mouseUpAtPoint(inButton));
    EXPECT_EQ(grid.buttonClicks.size(), 1);
    // Without a triangle the indent swallows the click.
    cell->setIsEnabled(true);
    cell->setObjectValue(QStringLiteral("VLN1001Task"));
    EXPECT_TRUE(cell->mouseDownAtPoint(QPointF(cellRect.x() + 3, cellRect.center().y()), cellRect, &grid));
    EXPECT_FALSE(cell->isTrackingButton());
}

TEST(DisclosureTextGridCell, SummaryRowsOfAPlanShowATriangle)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    GridTestTable grid;
    grid.showDocument(&plan.document);
    grid.setColumns({ VLColumnDescription::columnDescription(VLTaskNameForDisclosure,
        QStringLiteral("VLDisclosureTextGridCell"), false, 150, 20, 1000, 150, 0, 0, 0) });
    VLTextGridCell *cell = grid.dataCellAtIndex(0);
    auto *disclosure = dynamic_cast<VLDisclosureTextGridCell *>(cell);
    ASSERT_NE(disclosure, nullptr);
    int summaries = 0;
    for (qint64 row = 0; row < grid.entryCount(); ++row) {
        auto *task = dynamic_cast<VLTask *>(grid.entryAtIndex(row));
        ASSERT_NE(task, nullptr);
        cell->setObjectValue(grid.valueForCellAtRow(row, 0));
        EXPECT_EQ(disclosure->showDisclosureButton(), task->summary()) << "row " << row;
        EXPECT_EQ(cell->stringValue(), task->name()) << "row " << row;
        summaries += task->summary() ? 1 : 0;
    }
    EXPECT_GT(summaries, 0);
}

// ---- Task info ----

TEST(TaskInfoGridCell, ShowsOneIconPerKindWithNotesFound)
{
    struct Case {
        const char *name;
        QList<qint32> types;
        qsizetype icons;
        quint64 notes;
    };
    const Case cases[] = {
        { "two warnings and notes", { VLEntryStateInfoWarning, VLEntryStateInfoWarning, VLEntryStateInfoNotes }, 2,
            1 },
        { "notes first", { VLEntryStateInfoNotes, VLEntryStateInfoConstraint, VLEntryStateInfoNotes }, 2, 0 },
        { "no notes", { VLEntryStateInfoError, VLEntryStateInfoConstraint }, 2, VLTaskInfoGridCell::noNotes },
        { "nothing", {}, 0, VLTaskInfoGridCell::noNotes },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        VLTaskInfoGridCell cell;
        cell.setObjectValue(controlCellsInfos({ VLEntryStateInfoNotes }));
        cell.setObjectValue(controlCellsInfos(testCase.types));
        EXPECT_EQ(cell.images().size(), testCase.icons);
        EXPECT_EQ(cell.notesIndex(), testCase.notes);
    }
    VLTaskInfoGridCell cell;
    cell.setObjectValue(controlCellsInfos({ VLEntryStateInfoNotes }));
    cell.setObjectValue(QStringLiteral("plain"));
    EXPECT_TRUE(cell.images().isEmpty());
    EXPECT_EQ(cell.notesIndex(), VLTaskInfoGridCell::noNotes);
    cell.setObjectValue(controlCellsInfos({ VLEntryStateInfoError }));
    EXPECT_EQ(cell.stringValue(), QString());
    EXPECT_EQ(cell.copy()->className(), QStringLiteral("VLTaskInfoGridCell"));
    EXPECT_EQ(dynamic_cast<VLTaskInfoGridCell &>(*cell.copy()).images().size(), 1);
    EXPECT_FALSE(cell.isEditable());
}

TEST(TaskInfoGridCell, IconsFollowTheScaleAndRowHeight)
{
    struct Case {
        double scale;
        double height;
        QRectF second;
    };
    const Case cases[] = {
        { 1, 17, QRectF(22, 21, 11, 11) },
        { 2, 34, QRectF(33, 21, 22, 22) },
        { 2, 17, QRectF(26, 21, 15, 15) }, // capped by the row height
        { 0.5, 17, QRectF(17, 21, 6, 6) },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << testCase.scale << " height " << testCase.height);
        VLTaskInfoGridCell cell;
        cell.setScaleFactor(testCase.scale);
        EXPECT_EQ(cell.iconRect(1, QRectF(10, 20, 80, testCase.height)), testCase.second);
    }
}

TEST(TaskInfoGridCell, DrawsTheIconsInsideTheCell)
{
    const QRectF cellRect(10, 10, 16, 17);
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        VLTaskInfoGridCell cell;
        cell.setObjectValue(controlCellsInfos({ VLEntryStateInfoWarning, VLEntryStateInfoNotes }));
        ASSERT_FALSE(cell.images().at(0).isNull());
        const QRectF ink = controlCellsInk(gridCellDrawn(cell, cellRect, dpr));
        ASSERT_FALSE(ink.isNull());
        // Clipped to the cell: the second icon is cut at its right edge.
        EXPECT_TRUE(cellRect.contains(ink));
        EXPECT_GT(ink.right(), cell.iconRect(1, cellRect).left());
        cell.setIsPastLastData(true);
        EXPECT_TRUE(controlCellsInk(gridCellDrawn(cell, cellRect, dpr)).isNull());
    }
}

TEST(TaskInfoGridCell, DoubleClickOnTheNotesIconShowsTheRowsNotes)
{
    ControlCellsGrid grid;
    grid.showSingleColumn(QStringLiteral("Info"), QStringLiteral("VLTaskInfoGridCell"));
    grid.setRowHeights(QList<quint32>(5, 17));
    auto *cell = dynamic_cast<VLTaskInfoGridCell *>(grid.dataCellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    const qint64 row = 3;
    const QRectF cellRect = grid.rectForCellAtRow(row, 0);
    cell->setObjectValue(controlCellsInfos({ VLEntryStateInfoWarning, VLEntryStateInfoWarning, VLEntryStateInfoNotes }));
    const QRectF notes = cell->iconRect(1, cellRect);
    const QPointF onWarning = cell->iconRect(0, cellRect).center();

    EXPECT_FALSE(cell->mouseDownAtPoint(notes.center(), 1, cellRect, &grid));
    EXPECT_FALSE(cell->mouseDownAtPoint(onWarning, 2, cellRect, &grid));
    EXPECT_TRUE(grid.notesShown.isEmpty());
    EXPECT_TRUE(cell->mouseDownAtPoint(notes.center(), 2, cellRect, &grid));
    ASSERT_EQ(grid.notesShown.size(), 1);
    EXPECT_EQ(grid.notesShown[0].first, row);
    EXPECT_EQ(grid.notesShown[0].second, notes);
    // Disabled: nothing; while edited the click is swallowed.
    cell->setIsEnabled(false);
    EXPECT_FALSE(cell->mouseDownAtPoint(notes.center(), 2, cellRect, &grid));
    cell->setIsEnabled(true);
    cell->setInEditing(true);
    EXPECT_TRUE(cell->mouseDownAtPoint(onWarning, 1, cellRect, &grid));
    EXPECT_EQ(grid.notesShown.size(), 1);
}
