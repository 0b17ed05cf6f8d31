// The cell of user-defined columns: its type picks the inner cell that draws,
// parses and takes the input; settings reach the inner cell; a copy has an
// inner cell of its own; a type without a class leaves a cell that shows
// and takes nothing. On a grid a custom check-box column toggles a task's
// value with a click.
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLCustomGridCell.h"
#include "VLDatePickerGridCell.h"
#include "VLScrollView.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <QtCore/QLocale>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class CustomGridCellLocale
{
public:
    CustomGridCellLocale()
        : m_saved(QLocale())
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }
    ~CustomGridCellLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

std::unique_ptr<VLCustomGridCell> customGridCellMake()
{
    std::unique_ptr<VLTextGridCell> cell = VLTextGridCell::cellWithClassName(QStringLiteral("VLCustomGridCell"));
    auto *custom = dynamic_cast<VLCustomGridCell *>(cell.get());
    if (!custom)
        return nullptr;
    cell.release();
    return std::unique_ptr<VLCustomGridCell>(custom);
}

// Whether drawing the cell into an empty image changes a pixel.
bool customGridCellDrawsSomething(VLTextGridCell &cell)
{
    QImage image(120, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QImage blank = image;
    QPainter painter(&image);
    cell.drawWithFrame(QRectF(0, 0, 120, 20), nullptr, painter);
    painter.end();
    return image != blank;
}

} // namespace

TEST(CustomGridCell, TypeSelectsTheInnerCell)
{
    CustomGridCellLocale locale;
    struct Case {
        qint32 type;
        const char *innerClass; // none for no inner cell
        QVariant value;
        QString typed;
        QVariant parsed; // invalid: the text is refused
    };
    const Case cases[] = {
        { 0, "VLWrappingTextGridCell", QStringLiteral("Some text"), QStringLiteral("typed"), QStringLiteral("typed") },
        { 2, "VLDurationTextGridCell", QStringLiteral("3 days"), QStringLiteral("2d"), QStringLiteral("2d") },
        { 3, "VLCurrencyTextGridCell", 12, QStringLiteral("3.50"), 3.5 },
        { 4, "VLDecimalTextGridCell", 1234.5, QStringLiteral("2.25"), 2.25 },
        { 5, "VLCheckBoxGridCell", 1, QString(), QVariant() },
        { -1, nullptr, QStringLiteral("x"), QStringLiteral("x"), QVariant() },
        { 6, nullptr, QStringLiteral("x"), QStringLiteral("x"), QVariant() },
        { 9, nullptr, QStringLiteral("x"), QStringLiteral("x"), QVariant() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        auto cell = customGridCellMake();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellType(), -1);
        EXPECT_EQ(cell->cell(), nullptr);
        cell->setIdentifier(QStringLiteral("VLTaskCustomColumn7"));
        cell->setObjectValue(QStringLiteral("before"));
        cell->setCellType(c.type);
        EXPECT_EQ(cell->cellType(), c.type);
        EXPECT_FALSE(cell->objectValue().isValid()) << "a new type clears the value";
        if (!c.innerClass) {
            // Shows nothing, takes nothing, refuses every entry; its own
            // settings still answer.
            EXPECT_EQ(cell->cell(), nullptr);
            cell->setObjectValue(c.value);
            EXPECT_FALSE(customGridCellDrawsSomething(*cell));
            EXPECT_FALSE(cell->isEditable());
            QVariant parsed = QStringLiteral("untouched");
            QString error;
            EXPECT_FALSE(cell->isEntryAcceptable(c.typed, &parsed, &error));
            EXPECT_TRUE(error.isEmpty());
            EXPECT_FALSE(cell->trackMouse(QRectF(0, 0, 120, 20), nullptr));
            EXPECT_FALSE(cell->keyDown(QRectF(0, 0, 120, 20), nullptr));
            EXPECT_EQ(cell->textRectForCellRect(QRectF(0, 0, 120, 20)), QRectF());
            EXPECT_EQ(cell->identifier(), QStringLiteral("VLTaskCustomColumn7"));
            EXPECT_EQ(cell->stringValue(), c.value.toString());
            continue;
        }
        ASSERT_NE(cell->cell(), nullptr);
        EXPECT_EQ(cell->cell()->className(), QString::fromLatin1(c.innerClass));
        EXPECT_EQ(cell->cell()->identifier(), QStringLiteral("VLTaskCustomColumn7")) << "settings taken over";
        // Values reach the inner cell, which shows them in its own format.
        cell->setObjectValue(c.value);
        EXPECT_EQ(cell->cell()->objectValue(), c.value);
        EXPECT_EQ(cell->stringValue(), cell->cell()->stringValue());
        EXPECT_TRUE(customGridCellDrawsSomething(*cell));
        if (c.type == 3)
            EXPECT_EQ(cell->stringValue(), QStringLiteral("$12.00")) << "the currency cell keeps its formatter";
        if (c.parsed.isValid()) {
            QVariant parsed;
            QString error;
            EXPECT_TRUE(cell->isEntryAcceptable(c.typed, &parsed, &error));
            EXPECT_EQ(parsed, c.parsed);
        } else {
            EXPECT_FALSE(cell->isEditable()) << "a check box is not edited as text";
        }
    }
}

TEST(CustomGridCell, SettingsReachTheInnerCellAndANewTypeReplacesIt)
{
    auto cell = customGridCellMake();
    ASSERT_TRUE(cell);
    cell->setCellType(5);
    cell->setObjectValue(1);
    VLTextGridCell *box = cell->cell();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectValue(), QVariant(1));

    // Settings the grid gives the custom cell are the inner cell's when it
    // works.
    cell->setFocused(true);
    cell->setSelected(true);
    cell->setScaleFactor(2);
    cell->setFrame(QRectF(10, 0, 80, 20));
    cell->setIsPastLastData(true);
    VLTextGridCell *prepared = cell->preparedCell();
    ASSERT_EQ(prepared, box);
    EXPECT_TRUE(prepared->focused());
    EXPECT_TRUE(prepared->selected());
    EXPECT_EQ(prepared->scaleFactor(), 2);
    EXPECT_EQ(prepared->frame(), QRectF(10, 0, 80, 20));
    EXPECT_TRUE(prepared->isPastLastData());

    // Check box, then currency: the value set before is gone.
    cell->setCellType(3);
    ASSERT_NE(cell->cell(), nullptr);
    EXPECT_EQ(cell->cell()->className(), QStringLiteral("VLCurrencyTextGridCell"));
    EXPECT_FALSE(cell->objectValue().isValid());
    EXPECT_FALSE(cell->cell()->objectValue().isValid());
    EXPECT_TRUE(cell->cell()->focused()) << "the new inner cell starts from the settings";
    EXPECT_EQ(cell->cell()->scaleFactor(), 2);
}

TEST(CustomGridCell, SetCellKeepsTheTypeAndCopiesAreIndependent)
{
    auto cell = customGridCellMake();
    ASSERT_TRUE(cell);
    cell->setCellType(5);
    // A text cell put in directly while the type stays 5.
    cell->setCell(VLTextGridCell::cellWithClassName(QStringLiteral("VLTextGridCell")));
    EXPECT_EQ(cell->cellType(), 5);
    ASSERT_NE(cell->cell(), nullptr);
    EXPECT_EQ(cell->cell()->className(), QStringLiteral("VLTextGridCell"));
    EXPECT_TRUE(cell->isEditable()) << "behaves as a text cell";
    QVariant parsed;
    QString error;
    EXPECT_TRUE(cell->isEntryAcceptable(QStringLiteral("free text"), &parsed, &error));
    EXPECT_EQ(parsed, QVariant(QStringLiteral("free text")));

    // A copy gets an inner cell of its own, of the type's class, with the
    // value.
    cell->setCellType(4);
    cell->setObjectValue(2.5);
    std::unique_ptr<VLTextGridCell> copied = cell->copy();
    auto *copy = dynamic_cast<VLCustomGridCell *>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->cellType(), 4);
    ASSERT_NE(copy->cell(), nullptr);
    EXPECT_NE(copy->cell(), cell->cell());
    EXPECT_EQ(copy->cell()->className(), QStringLiteral("VLDecimalTextGridCell"));
    EXPECT_EQ(copy->objectValue(), QVariant(2.5));
    EXPECT_EQ(copy->stringValue(), cell->stringValue());
    copy->setObjectValue(7.0);
    copy->setFocused(true);
    copy->preparedCell();
    EXPECT_EQ(cell->cell()->objectValue(), QVariant(2.5)) << "the original's inner cell is untouched";
    EXPECT_FALSE(cell->preparedCell()->focused());
}

// A date column edits through a date picker of its own: the copy's picker
// is another one, and the view's dates-with-time setting reaches whichever
// picker the cell holds, also one made after the setting.
TEST(CustomGridCell, DateTypeHasADatePickerOfItsOwn)
{
    CustomGridCellLocale locale;
    auto cell = customGridCellMake();
    ASSERT_TRUE(cell);
    cell->setShowsDatesWithTime(false);
    cell->setCellType(1);
    auto *picker = dynamic_cast<VLDatePickerGridCell *>(cell->cell());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->showsTime());
    cell->setShowsDatesWithTime(true);
    EXPECT_TRUE(picker->showsTime());

    const QVariant day = QVariant(QDateTime(QDate(2021, 3, 15), QTime(9, 30), Qt::UTC));
    cell->setObjectValue(day);
    const QString shown = cell->stringValue();
    EXPECT_EQ(shown, picker->stringValue());
    QVariant parsed;
    QString error;
    ASSERT_TRUE(cell->isEntryAcceptable(QStringLiteral("03/15/2021 09:30 AM"), &parsed, &error)) << qPrintable(error);
    EXPECT_EQ(parsed, day);
    EXPECT_FALSE(cell->isEntryAcceptable(QStringLiteral("next week"), &parsed, &error));

    std::unique_ptr<VLTextGridCell> copied = cell->copy();
    auto *copy = dynamic_cast<VLCustomGridCell *>(copied.get());
    ASSERT_NE(copy, nullptr);
    auto *copyPicker = dynamic_cast<VLDatePickerGridCell *>(copy->cell());
    ASSERT_NE(copyPicker, nullptr);
    EXPECT_NE(copyPicker, picker);
    EXPECT_TRUE(copyPicker->showsTime());
    copy->setObjectValue(QVariant(QDateTime(QDate(2022, 1, 3), QTime(8, 0), Qt::UTC)));
    copy->preparedCell();
    EXPECT_EQ(cell->cell()->objectValue(), day) << "the original's picker is untouched";
}

TEST(CustomGridCell, CheckBoxColumnTogglesTheTaskOnAGrid)
{
    GridTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    const auto column = VLPresentation::of(*plan.project).addNewTaskCustomColumn();
    ASSERT_TRUE(column);
    column->setCellType(5);
    VLScrollView scrollView;
    auto *grid = new GridTestTable;
    grid->showDocument(&plan.document);
    grid->setColumns({ VLColumnDescription::columnDescription(VLTaskName, QStringLiteral("VLTextGridCell"), false,
                           120, 20, 1000, 120, 0, 0, 0),
        column });
    scrollView.resize(500, 300);
    scrollView.setDocumentView(grid);
    scrollView.show();
    grid->setFocus();
    plan.undoManager.runLoopPassEnded();

    auto *custom = dynamic_cast<VLCustomGridCell *>(grid->dataCellAtIndex(1));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->cellType(), 5) << "the grid gives the cell its column's type";
    ASSERT_NE(custom->cell(), nullptr);
    EXPECT_EQ(custom->cell()->className(), QStringLiteral("VLCheckBoxGridCell"));

    const qint64 row = 1;
    VLEntry *task = grid->entryAtIndex(row);
    ASSERT_NE(task, nullptr);
    const QString identifier = column->identifier();
    EXPECT_FALSE(task->valueForColumn(identifier).toBool());
    const QRectF cellRect = grid->rectForCellAtRow(row, 1);
    const QPoint box = custom->buttonRectForCellRect(cellRect).center().toPoint();
    ASSERT_TRUE(cellRect.contains(box));
    QTest::mouseClick(grid, Qt::LeftButton, {}, box); // selects
    EXPECT_FALSE(task->valueForColumn(identifier).toBool());
    QTest::mouseClick(grid, Qt::LeftButton, {}, box); // the box takes it
    EXPECT_TRUE(task->valueForColumn(identifier).toBool());
    EXPECT_FALSE(grid->isEditing());
    plan.undoManager.runLoopPassEnded();
    plan.undoManager.undo();
    EXPECT_FALSE(task->valueForColumn(identifier).toBool());

    // Space toggles the focused box too.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(task->valueForColumn(identifier).toBool());

    // A type without a class: the column shows and takes nothing.
    column->setCellType(9);
    grid->columnDescriptionDidChange(1);
    EXPECT_EQ(custom->cellType(), 9);
    EXPECT_EQ(custom->cell(), nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, box);
    QTest::mouseDClick(grid, Qt::LeftButton, {}, box);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(task->valueForColumn(identifier).toBool());
}
