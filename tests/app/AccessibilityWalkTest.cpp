// The document window as a screen reader walks it: with accessibility on,
// every standard view's accessible tree is walked from the window down and
// every object asked for every child (and for some that are not there), its
// texts, role, state and place, every table for every cell, its headers and
// its selection; every button and check box has a name. The objects read
// before stay safe to ask once the view they belong to is gone.
#include "DocumentTestSupport.h"

#include "VLContentView.h"
#include "VLPresentation.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using documenttest::Shell;

namespace {

// What a walk met: the objects it asked, where something was wrong, and the
// ids of the table cells it read, to ask again later.
struct AccessibleWalk {
    std::set<QAccessibleInterface *> seen;
    QStringList unnamed;
    QStringList inconsistent;
    std::vector<QAccessible::Id> cells;
    int tables = 0;
};

QString accessibleDescriptionOf(QAccessibleInterface *iface)
{
    QObject *object = iface->object();
    QObject *parent = object ? object->parent() : nullptr;
    return QStringLiteral("%1 '%2' in %3 '%4' (role %5)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("element"),
            object ? object->objectName() : QString(),
            parent ? QString::fromLatin1(parent->metaObject()->className()) : QString(),
            parent ? parent->objectName() : QString(), QString::number(int(iface->role()), 16));
}

// Asks what a screen reader asks of one object.
void accessibleRead(QAccessibleInterface *iface)
{
    for (const QAccessible::Text text :
        { QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help, QAccessible::Accelerator })
        (void)iface->text(text);
    (void)iface->role();
    (void)iface->state();
    (void)iface->window();
    (void)iface->focusChild();
    const QRect rect = iface->rect();
    if (rect.isValid())
        (void)iface->childAt(rect.center().x(), rect.center().y());
    (void)iface->childAt(-100000, -100000);
}

// Every cell of the table and its headers, cells that are not there, the
// selection and the row and column descriptions.
void accessibleReadTable(QAccessibleInterface *iface, AccessibleWalk &walk)
{
    QAccessibleTableInterface *table = iface->tableInterface();
    ++walk.tables;
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    // A timeline of short periods has very many columns: a walk reads the
    // first ones and the last.
    const int columnLimit = 400;
    for (int row = -1; row <= rows; ++row) {
        (void)table->rowDescription(row);
        (void)table->isRowSelected(row);
        for (int column = -1; column <= columns; ++column) {
            if (column > columnLimit && column < columns - 2)
                column = columns - 2;
            QAccessibleInterface *cell = table->cellAt(row, column);
            const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
            if (!inside) {
                if (cell)
                    walk.inconsistent.append(QStringLiteral("cell outside at %1,%2").arg(row).arg(column));
                continue;
            }
            if (!cell)
                continue;
            accessibleRead(cell);
            walk.cells.push_back(QAccessible::uniqueId(cell));
            QAccessibleTableCellInterface *tableCell = cell->tableCellInterface();
            if (!tableCell) {
                walk.inconsistent.append(QStringLiteral("cell without cell interface at %1,%2").arg(row).arg(column));
                continue;
            }
            if (tableCell->rowIndex() != row || tableCell->columnIndex() != column)
                walk.inconsistent.append(QStringLiteral("cell at %1,%2 says it is elsewhere").arg(row).arg(column));
            (void)tableCell->isSelected();
            (void)tableCell->table();
            for (QAccessibleInterface *header : tableCell->columnHeaderCells())
                accessibleRead(header);
            for (QAccessibleInterface *header : tableCell->rowHeaderCells())
                accessibleRead(header);
        }
    }
    for (int column = -1; column <= std::min(columns, columnLimit); ++column) {
        (void)table->columnDescription(column);
        (void)table->isColumnSelected(column);
    }
    for (QAccessibleInterface *cell : table->selectedCells())
        accessibleRead(cell);
    (void)table->selectedCellCount();
    (void)table->selectedRows();
    (void)table->selectedColumns();
    (void)table->caption();
    (void)table->summary();
}

bool accessibleNeedsName(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return !iface->state().invisible;
    default:
        return false;
    }
}

void accessibleWalk(QAccessibleInterface *iface, AccessibleWalk &walk)
{
    if (!iface || !iface->isValid() || !walk.seen.insert(iface).second)
        return;
    accessibleRead(iface);
    if (accessibleNeedsName(iface) && iface->text(QAccessible::Name).trimmed().isEmpty())
        walk.unnamed.append(accessibleDescriptionOf(iface));
    if (iface->tableInterface())
        accessibleReadTable(iface, walk);
    const int count = iface->childCount();
    // Qt's own menu bar takes a negative index for a valid one (the bridge
    // to the bus never asks for one); ours are asked for that too.
    QObject *object = iface->object();
    const bool ours = !object || !QByteArray(object->metaObject()->className()).startsWith('Q');
    for (int index = ours ? -1 : 0; index <= count + 1; ++index) {
        QAccessibleInterface *child = iface->child(index);
        if (index < 0 || index >= count) {
            if (child)
                walk.inconsistent.append(accessibleDescriptionOf(iface) + QStringLiteral(" has child %1 of %2").arg(index).arg(count));
            continue;
        }
        if (!child)
            continue;
        if (iface->indexOfChild(child) != index)
            walk.inconsistent.append(accessibleDescriptionOf(iface) + QStringLiteral(": child %1 (%2) is not found again")
                                         .arg(index)
                                         .arg(accessibleDescriptionOf(child)));
        accessibleWalk(child, walk);
    }
}

// Asks again the cells read before: they may have lost their row, column or
// whole table meanwhile.
void accessibleReadAgain(const std::vector<QAccessible::Id> &cells)
{
    for (const QAccessible::Id id : cells) {
        QAccessibleInterface *cell = QAccessible::accessibleInterface(id);
        if (!cell)
            continue;
        accessibleRead(cell);
        (void)cell->parent();
        if (QAccessibleTableCellInterface *tableCell = cell->tableCellInterface()) {
            (void)tableCell->columnHeaderCells();
            (void)tableCell->isSelected();
        }
    }
}

struct AccessibilityOn {
    AccessibilityOn() { QAccessible::setActive(true); }
    ~AccessibilityOn() { QAccessible::setActive(false); }
};

// The file opened as File > Open opens it (the fixture plan when none).
void accessibleWalkAllViews(QString file = QString())
{
    AccessibilityOn on;
    Shell shell;
    if (file.isEmpty())
        file = shell.writeFixturePlan();
    Shell::Opened opened = shell.open(file);
    ASSERT_NE(opened.document, nullptr) << qPrintable(opened.error.failureReason());
    auto *controller = dynamic_cast<VLDocumentWindowController *>(opened.document->controller());
    ASSERT_NE(controller, nullptr);
    QWidget *window = controller->window();
    window->resize(1280, 760);
    const bool active = QTest::qWaitForWindowActive(window);
    const QStringList names = VLPresentation::standartViewNames();
    ASSERT_EQ(names.size(), 7);
    std::vector<QAccessible::Id> cells;
    for (int view = 0; view < names.size(); ++view) {
        SCOPED_TRACE(qPrintable(names[view]));
        // The views' shortcuts, as a user switches; the command itself where
        // the window could not become active.
        if (active)
            QTest::keyClick(window, Qt::Key(Qt::Key_1 + view), Qt::ControlModifier);
        else
            controller->showView(view);
        QCoreApplication::processEvents();
        ASSERT_EQ(VLPresentation::of(opened.document->plan()).currentViewName(), names[view]);
        accessibleReadAgain(cells);
        AccessibleWalk walk;
        accessibleWalk(QAccessible::queryAccessibleInterface(window), walk);
        EXPECT_TRUE(walk.unnamed.isEmpty()) << qPrintable(walk.unnamed.join(QStringLiteral("\n")));
        EXPECT_TRUE(walk.inconsistent.isEmpty()) << qPrintable(walk.inconsistent.mid(0, 20).join(QStringLiteral("\n")));
        EXPECT_GT(walk.seen.size(), 20u);
        cells.insert(cells.end(), walk.cells.begin(), walk.cells.end());
    }
    // The plan gone, the cells read before answer nothing, and no crash.
    opened.document->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    accessibleReadAgain(cells);
}

} // namespace

TEST(AccessibilityWalk, EveryViewOfTheFixturePlanAnswersEveryChildAndCell)
{
    accessibleWalkAllViews();
}

TEST(AccessibilityWalk, EveryViewOfTheSamplePlanAnswersEveryChildAndCell)
{
    const QString sample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";
    accessibleWalkAllViews(sample);
}
