// The custom filters sheet, reached from the window's filter menu (Manage
// Custom Filters): a new task filter with its first rule, a rule on the next
// free field, Add off once every field has a rule, a filter without a rule
// that cannot be left, field comparisons, OK as one undo step and Cancel
// putting every filter back.
#include "DocumentTestSupport.h"

#include "VLColumnDescription.h"
#include "VLErrorPopover.h"
#include "VLFilterDescription.h"
#include "VLFilterEditSheetController.h"
#include "VLFilterRuleItem.h"
#include "VLLocalizedString.h"
#include "VLPopoverTextView.h"
#include "VLPresentation.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct FilterSheetWindow : SamplePlanWindow {
    bool openFixture() { return open(shell.writeFixturePlan()); }
    VLFilterEditSheetController *openSheet() const
    {
        QAction *menu = findMenuItem(window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentFilter"));
        if (!menu || !menu->menu() || menu->menu()->actions().isEmpty())
            return nullptr;
        menu->menu()->actions().constLast()->trigger();
        QCoreApplication::processEvents();
        return dynamic_cast<VLFilterEditSheetController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLFilterEditSheet")));
    }
    void click(QAbstractButton *button) const
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    // Titles and rules of the custom filters, by name.
    std::string customFilters() const
    {
        QStringList lines;
        for (const auto &filter : plan().filters()) {
            if (!filter->isCustom())
                continue;
            QString line = filter->name() + u' ' + filter->title();
            for (const auto &rule : filter->rules())
                line += QStringLiteral(" [%1 %2 %3]").arg(rule->columnIdentifier()).arg(rule->op()).arg(rule->value().toString());
            lines << line;
        }
        lines.sort();
        return lines.join(u'\n').toStdString();
    }
};

QString filterSheetRefusal()
{
    VLErrorPopover *popover = VLErrorPopover::sharedPopover();
    return popover->isShown() ? popover->errorView()->text() : QString();
}

void filterSheetAddTaskFilter(VLFilterEditSheetController *sheet)
{
    auto *add = sheet->findChild<QToolButton *>(QStringLiteral("addFilter"));
    ASSERT_TRUE(add && add->menu());
    for (QAction *item : add->menu()->actions())
        if (item->objectName() == QLatin1String("addTaskFilter"))
            item->trigger();
}

} // namespace

TEST(FilterEditSheet, NewTaskFilterWithRulesIsOneUndoStepAndCancelRestores)
{
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        FilterSheetWindow w;
        ASSERT_TRUE(w.openFixture());
        const std::string before = w.customFilters();
        VLFilterEditSheetController *sheet = w.openSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->parentWidget(), w.window->window());
        EXPECT_FALSE(sheet->currentFilter()) << "no custom filter yet";
        filterSheetAddTaskFilter(sheet);
        VLFilterDescription *filter = sheet->currentFilter();
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->name(), QStringLiteral("VLTaskCustomFilter"));
        EXPECT_EQ(filter->title(), VLLocalizedString(QStringLiteral("VLFilterEditSheetStrings"), QStringLiteral("NewFilterTitle")));
        ASSERT_EQ(sheet->ruleCount(), 1);
        const auto offered = sheet->filterableColumns();
        EXPECT_EQ(filter->rules().constFirst()->columnIdentifier(), offered.at(0)->identifier());
        // The next rule takes the next field.
        sheet->addRuleButton()->click();
        ASSERT_EQ(sheet->ruleCount(), 2);
        EXPECT_EQ(filter->rules().at(1)->columnIdentifier(), offered.at(1)->identifier());
        // The second rule: duration greater than 3 days.
        QWidget *second = sheet->ruleEditor(1);
        auto *field = second->findChild<QComboBox *>(QStringLiteral("field"));
        field->setCurrentIndex(field->findData(QStringLiteral("VLTaskDurationString")));
        emit field->activated(field->currentIndex());
        auto *op = second->findChild<QComboBox *>(QStringLiteral("operator"));
        op->setCurrentIndex(op->findData(2));
        emit op->activated(op->currentIndex());
        auto *value = second->findChild<QLineEdit *>(QStringLiteral("textValue"));
        value->setFocus();
        QTest::keyClicks(value, QStringLiteral("3"));
        QTest::keyClick(value, Qt::Key_Tab);
        EXPECT_EQ(filter->rules().at(1)->columnIdentifier(), QStringLiteral("VLTaskDurationString"));
        EXPECT_EQ(filter->rules().at(1)->op(), 2);
        EXPECT_FALSE(filter->rules().at(1)->value().toString().isEmpty()) << "normalised with its unit";
        w.click(ok ? sheet->okButton() : sheet->cancelButton());
        EXPECT_FALSE(VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLFilterEditSheet")));
        if (!ok) {
            EXPECT_EQ(w.customFilters(), before) << "Cancel puts every filter back";
            continue;
        }
        const std::string after = w.customFilters();
        EXPECT_NE(after, before);
        w.undo();
        EXPECT_EQ(w.customFilters(), before) << "one undo step";
    }
}

TEST(FilterEditSheet, AFilterWithoutRulesCannotBeLeftAndAddStopsAtTheLastField)
{
    FilterSheetWindow w;
    ASSERT_TRUE(w.openFixture());
    VLFilterEditSheetController *sheet = w.openSheet();
    ASSERT_TRUE(sheet);
    filterSheetAddTaskFilter(sheet);
    ASSERT_EQ(sheet->ruleCount(), 1);
    // Removing the last rule: OK and another new filter are refused.
    sheet->ruleEditor(0)->findChild<QPushButton *>(QStringLiteral("removeRule"))->click();
    EXPECT_EQ(sheet->ruleCount(), 0);
    const QString reason = VLLocalizedString(QStringLiteral("VLFilterEditSheetStrings"), QStringLiteral("AtLeastOneRuleIsRequired"));
    w.click(sheet->okButton());
    ASSERT_EQ(VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLFilterEditSheet")), sheet);
    EXPECT_EQ(filterSheetRefusal(), reason);
    VLFilterDescription *current = sheet->currentFilter();
    filterSheetAddTaskFilter(sheet);
    EXPECT_EQ(sheet->currentFilter(), current) << "the filter without a rule stays current";

    // Rules on every field: Add turns off instead of reading past the list.
    const qsizetype fields = sheet->filterableColumns().size();
    for (qsizetype i = 0; i < fields; ++i)
        sheet->addRuleButton()->click();
    EXPECT_EQ(sheet->ruleCount(), fields);
    EXPECT_EQ(sheet->nextFieldIndex(), fields);
    EXPECT_FALSE(sheet->addRuleButton()->isEnabled());
    EXPECT_FALSE(sheet->ruleEditor(0)->findChild<QPushButton *>(QStringLiteral("addRule"))->isEnabled());
    sheet->addRule();
    EXPECT_EQ(sheet->ruleCount(), fields);
    w.click(sheet->cancelButton());
}

TEST(FilterEditSheet, ARuleComparesWithAnotherFieldOfItsKind)
{
    FilterSheetWindow w;
    ASSERT_TRUE(w.openFixture());
    VLFilterEditSheetController *sheet = w.openSheet();
    ASSERT_TRUE(sheet);
    filterSheetAddTaskFilter(sheet);
    QWidget *rule = sheet->ruleEditor(0);
    auto *field = rule->findChild<QComboBox *>(QStringLiteral("field"));
    field->setCurrentIndex(field->findData(QStringLiteral("VLTaskStart")));
    emit field->activated(field->currentIndex());
    auto *kind = rule->findChild<QComboBox *>(QStringLiteral("valueType"));
    kind->setCurrentIndex(1);
    emit kind->activated(1);
    const VLFilterRuleItem *item = sheet->currentFilter()->rules().constFirst().get();
    ASSERT_TRUE(item->valueIsColumn());
    auto *other = rule->findChild<QComboBox *>(QStringLiteral("valueField"));
    for (int i = 0; i < other->count(); ++i) {
        const auto &columns = sheet->columns();
        const auto found = std::find_if(columns.begin(), columns.end(),
            [&](const auto &column) { return column->identifier() == other->itemData(i).toString(); });
        ASSERT_NE(found, columns.end());
        EXPECT_EQ((*found)->filterDataType(), 6) << "dates compare with dates only";
    }
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    EXPECT_FALSE(item->value().isValid()) << "back to a constant: no value yet";
    w.click(sheet->cancelButton());
}
