#include "PanelsTestSupport.h"
#include "VLPredicateEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QList<VLPredicateColumn> predicateTestColumns()
{
    return {
        {QStringLiteral("VLTaskName"), QStringLiteral("Name"), 1},
        {QStringLiteral("VLTaskInfo"), QStringLiteral("Info"), 0},
        {QStringLiteral("VLTaskDuration"), QStringLiteral("Duration"), 2},
        {QStringLiteral("VLTaskCost"), QStringLiteral("Cost"), 5},
        {QStringLiteral("VLTaskStartDate"), QStringLiteral("Start"), 6},
        {QStringLiteral("VLTaskMilestone"), QStringLiteral("Milestone"), 7},
        {QStringLiteral("VLTaskType"), QStringLiteral("Type"), 8},
    };
}

// Picks an item of a closed pop-up with the keyboard, as a user would.
void chooseWithKeys(QComboBox *popUp, int index)
{
    QTest::keyClick(popUp, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(popUp, Qt::Key_Down);
}

QList<int> itemCodes(const QComboBox *popUp)
{
    QList<int> codes;
    for (int i = 0; i < popUp->count(); ++i)
        codes.append(popUp->itemData(i).toInt());
    return codes;
}

struct PredicateEditorFixture {
    PredicateEditorFixture()
    {
        editor.setColumns(predicateTestColumns());
        editor.setAction([this] { ++changes; });
        editor.resize(editor.sizeHint().expandedTo(QSize(600, 0)));
        editor.show();
    }
    VLPredicateEditor editor;
    int changes = 0;
};

TEST(PredicateEditor, ChoosingAFieldOffersItsOperatorsAndValueEditor)
{
    struct Case {
        const char *name;
        int fieldIndex; // among the offered fields
        QString column;
        QList<int> operators;
        const char *editorClass;
        QVariant value;
    } cases[] = {
        {"text", 0, "VLTaskName", {0, 1, 6, 7}, "QLineEdit", QVariant()},
        {"duration", 1, "VLTaskDuration", {0, 1, 2, 3, 4, 5}, "QLineEdit", QVariant()},
        {"decimal", 2, "VLTaskCost", {0, 1, 2, 3, 4, 5}, "QLineEdit", QVariant()},
        {"date", 3, "VLTaskStartDate", {0, 1, 2, 3, 4, 5}, "QDateEdit", QDate::currentDate()},
        {"flag starts set", 4, "VLTaskMilestone", {}, "QCheckBox", true},
        {"list waits for a pick", 5, "VLTaskType", {0, 1}, "QComboBox", QVariant()},
    };
    for (const Case &c : cases) {
        PredicateEditorFixture f;
        ASSERT_EQ(f.editor.fieldPopUp(0)->count(), 6) << "the field without a data type is not offered";
        chooseWithKeys(f.editor.fieldPopUp(0), c.fieldIndex);
        EXPECT_EQ(itemCodes(f.editor.operatorPopUp(0)), c.operators) << c.name;
        EXPECT_TRUE(f.editor.valueEditor(0)->inherits(c.editorClass)) << c.name;
        const VLPredicateRule expected{c.column, 0, c.value};
        EXPECT_EQ(f.editor.predicate().rules, QList<VLPredicateRule>{expected}) << c.name;
    }
}

TEST(PredicateEditor, EditingARowChangesThePredicate)
{
    struct Case {
        const char *name;
        int fieldIndex;
        int operatorIndex;
        std::function<void(QWidget *)> edit;
        VLPredicateRule expected;
    } cases[] = {
        {"text contains", 0, 3, [](QWidget *w) { QTest::keyClicks(w, QStringLiteral("Design")); },
         {QStringLiteral("VLTaskName"), 7, QStringLiteral("Design")}},
        {"number is greater", 2, 2, [](QWidget *w) { QTest::keyClicks(w, QStringLiteral("12.5")); },
         {QStringLiteral("VLTaskCost"), 2, QStringLiteral("12.5")}},
        {"flag cleared", 4, -1, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); },
         {QStringLiteral("VLTaskMilestone"), 0, false}},
        {"list value picked", 5, 1, [](QWidget *w) { chooseWithKeys(static_cast<QComboBox *>(w), 2); },
         {QStringLiteral("VLTaskType"), 1, 2}},
    };
    for (const Case &c : cases) {
        PredicateEditorFixture f;
        chooseWithKeys(f.editor.fieldPopUp(0), c.fieldIndex);
        if (c.operatorIndex >= 0)
            chooseWithKeys(f.editor.operatorPopUp(0), c.operatorIndex);
        f.changes = 0;
        c.edit(f.editor.valueEditor(0));
        EXPECT_EQ(f.editor.predicate().rules.value(0), c.expected) << c.name;
        EXPECT_GT(f.changes, 0) << c.name;
    }
}

TEST(PredicateEditor, RowsAreAddedBelowAndRemovedButOneStays)
{
    PredicateEditorFixture f;
    QTest::keyClicks(f.editor.valueEditor(0), QStringLiteral("first"));
    QTest::mouseClick(f.editor.addButton(0), Qt::LeftButton);
    QTest::mouseClick(f.editor.addButton(0), Qt::LeftButton);
    QTest::keyClicks(f.editor.valueEditor(2), QStringLiteral("last"));
    ASSERT_EQ(f.editor.rowCount(), 3);
    const QString name = QStringLiteral("VLTaskName");
    EXPECT_EQ(f.editor.predicate().rules,
              (QList<VLPredicateRule>{{name, 0, QStringLiteral("first")}, {name, 0, {}}, {name, 0, QStringLiteral("last")}}));

    QTest::mouseClick(f.editor.removeButton(1), Qt::LeftButton);
    QTest::mouseClick(f.editor.removeButton(0), Qt::LeftButton);
    EXPECT_EQ(f.editor.predicate().rules, (QList<VLPredicateRule>{{name, 0, QStringLiteral("last")}}));
    EXPECT_FALSE(f.editor.removeButton(0)->isEnabled());

    // Tab runs through a row inserted in between in the order shown.
    f.editor.addRow(-1);
    ASSERT_TRUE(activatePanelWindow(f.editor));
    f.editor.fieldPopUp(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.editor.valueEditor(0));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.editor.fieldPopUp(1));
    f.editor.removeRow(0);
    f.editor.removeRow(0);
    EXPECT_EQ(f.editor.rowCount(), 1);
}

TEST(PredicateEditor, ShowsAPredicateAndHandsItBack)
{
    struct Case {
        const char *name;
        VLPredicate shown;
        VLPredicate expected;
    } cases[] = {
        {"any of two rules",
         {false, {{"VLTaskStartDate", 4, QDate(2026, 3, 2)}, {"VLTaskMilestone", 0, false}}},
         {false, {{"VLTaskStartDate", 4, QDate(2026, 3, 2)}, {"VLTaskMilestone", 0, false}}}},
        {"field not offered moves to the first", {true, {{"VLTaskInfo", 1, QStringLiteral("x")}}},
         {true, {{"VLTaskName", 0, {}}}}},
        {"no rules shows one fresh rule", {true, {}}, {true, {{"VLTaskName", 0, {}}}}},
    };
    for (const Case &c : cases) {
        PredicateEditorFixture f;
        f.editor.setPredicate(c.shown);
        EXPECT_EQ(f.editor.predicate(), c.expected) << c.name;
        EXPECT_EQ(f.changes, 0) << c.name << ": loading is not a user's change";
    }
}

TEST(PredicateEditor, RowEditorsSitSideBySideAtEveryWidth)
{
    PredicateEditorFixture f;
    f.editor.addRow(0);
    f.editor.addRow(1);
    // Rows with operators of different lengths, and a flag rule without one.
    chooseWithKeys(f.editor.fieldPopUp(1), 3);
    chooseWithKeys(f.editor.fieldPopUp(2), 4);
    for (int width : {f.editor.minimumSizeHint().width(), 900}) {
        f.editor.resize(width, f.editor.sizeHint().height());
        QApplication::processEvents();
        for (int row = 0; row < f.editor.rowCount(); ++row) {
            const QList<QWidget *> parts = {f.editor.fieldPopUp(row), f.editor.operatorPopUp(row),
                                            f.editor.valueEditor(row)->parentWidget(), f.editor.removeButton(row),
                                            f.editor.addButton(row)};
            for (int i = 1; i < parts.size(); ++i) {
                const QRect left(parts[i - 1]->mapTo(&f.editor, QPoint()), parts[i - 1]->size());
                const QRect right(parts[i]->mapTo(&f.editor, QPoint()), parts[i]->size());
                EXPECT_LE(left.right(), right.left()) << "width " << width << " row " << row << " part " << i;
                EXPECT_TRUE(f.editor.rect().contains(right)) << "width " << width << " row " << row << " part " << i;
                // Every row's editors line up under the first row's.
                const QWidget *above = i == 2 ? f.editor.valueEditor(0)->parentWidget() : nullptr;
                if (above)
                    EXPECT_EQ(right.left(), above->mapTo(&f.editor, QPoint()).x()) << "width " << width << " row " << row;
            }
        }
    }
}

} // namespace
