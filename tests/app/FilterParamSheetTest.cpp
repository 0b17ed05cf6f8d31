// The filter parameters sheet, reached by choosing a filter that asks for its
// values from the window's filter menu: the rows it lists, the values it
// keeps per view, what it refuses (an empty value, and a value the filter
// could not read), and that Cancel leaves the view's filter alone.
#include "DocumentTestSupport.h"

#include "VLErrorPopover.h"
#include "VLFilterDescription.h"
#include "VLFilterParamSheetController.h"
#include "VLFilterRuleItem.h"
#include "VLLocalizedString.h"
#include "VLPopoverTextView.h"
#include "VLPresentation.h"
#include "VLTask.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct ParamWindow : SamplePlanWindow {
    std::shared_ptr<VLFilterDescription> filter;

    // A task filter "Duration greater than ?" and a second rule that
    // compares a field with itself, which asks nothing.
    bool openWithFilter()
    {
        if (!open(shell.writeFixturePlan()))
            return false;
        filter = std::make_shared<VLFilterDescription>();
        filter->setName(QStringLiteral("VLTaskCustomFilter"));
        filter->setTitle(QStringLiteral("Longer than"));
        filter->setIsCustom(true);
        filter->setFilterType(1);
        filter->setNeedsParamEntry(true);
        filter->rules().append(std::make_shared<VLFilterRuleItem>(
            QStringLiteral("VLTaskDurationString"), VLFilterRuleItem::IsGreaterThan, QVariant()));
        filter->rules().append(std::make_shared<VLFilterRuleItem>(
            QStringLiteral("VLTaskStart"), VLFilterRuleItem::IsEqual, VLFilterRuleItem::columnValue(QStringLiteral("VLTaskStart"))));
        plan().taskFilters().insert(filter->name(), filter);
        plan().filtersDidChange();
        QCoreApplication::processEvents();
        return true;
    }
    VLFilterParamSheetController *chooseFilter() const
    {
        QAction *menu = findMenuItem(window->window()->menuBar()->actions(), QStringLiteral("VLMenuCurrentFilter"));
        if (!menu || !menu->menu())
            return nullptr;
        for (QAction *item : menu->menu()->actions()) {
            if (item->text() == filter->title()) {
                item->trigger();
                QCoreApplication::processEvents();
                break;
            }
        }
        return dynamic_cast<VLFilterParamSheetController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLFilterParamSheet")));
    }
    void click(QAbstractButton *button) const
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    QStringList shownTasks() const
    {
        QStringList names;
        for (const auto &task : plan().visibleTasks())
            names << task->name();
        return names;
    }
};

QString paramRefusalShown()
{
    VLErrorPopover *popover = VLErrorPopover::sharedPopover();
    return popover->isShown() ? popover->errorView()->text() : QString();
}

} // namespace

TEST(FilterParamSheet, AsksForTheValuesAndAppliesTheFilter)
{
    struct Case {
        const char *name;
        const char *typed;
        bool ok;
        const char *refusal; // VLErrorStrings key
    };
    const Case cases[] = {
        { "three days", "3d", true, nullptr },
        { "empty", "", true, "ValueNotEmpty" },
        { "not a duration", "soon", true, "DurationTextNotValid" },
        { "cancelled", "3d", false, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ParamWindow w;
        ASSERT_TRUE(w.openWithFilter());
        const QStringList before = w.shownTasks();
        VLFilterParamSheetController *sheet = w.chooseFilter();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->parentWidget(), w.window->window());
        ASSERT_EQ(sheet->rowCount(), 1) << "the rule that compares with a field asks nothing";
        auto *value = dynamic_cast<QLineEdit *>(sheet->valueEditor(0));
        ASSERT_TRUE(value) << (sheet->valueEditor(0) ? sheet->valueEditor(0)->metaObject()->className() : "none");
        EXPECT_TRUE(value->text().isEmpty()) << "first use in this view";
        value->setFocus();
        QTest::keyClicks(value, QString::fromLatin1(c.typed));
        w.click(c.ok ? sheet->okButton() : sheet->cancelButton());
        if (c.refusal) {
            ASSERT_TRUE(VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLFilterParamSheet")));
            EXPECT_EQ(paramRefusalShown(), VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(c.refusal)));
            EXPECT_FALSE(w.plan().currentFilter());
            w.click(sheet->cancelButton());
            continue;
        }
        if (!c.ok) {
            EXPECT_FALSE(w.plan().currentFilter()) << "Cancel leaves the view's filter";
            EXPECT_EQ(w.shownTasks(), before);
            continue;
        }
        ASSERT_EQ(w.plan().currentFilter(), w.filter.get());
        const QStringList shown = w.shownTasks();
        EXPECT_LT(shown.size(), before.size());
        for (const auto &task : w.plan().tasks()) {
            if (task->summary() || !shown.contains(task->name()))
                continue;
            EXPECT_GT(task->duration(), 3 * w.plan().options().minutesPerDay()) << qPrintable(task->name());
        }
        // The value is kept for this view: the sheet shows it next time.
        sheet = w.chooseFilter();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(dynamic_cast<QLineEdit *>(sheet->valueEditor(0))->text(), QStringLiteral("3d"));
        w.click(sheet->cancelButton());
    }
}

TEST(FilterParamSheet, OperatorTextsFollowTheFieldKind)
{
    const auto text = [](const char *key) { return VLLocalizedString(QStringLiteral("VLFilterEditSheetStrings"), QString::fromLatin1(key)); };
    const struct {
        qint32 op;
        qint32 dataType;
        const char *key;
    } cases[] = {
        { 2, 1, "OperatorBeginsWith" }, { 2, 6, "OperatorIsGreatherThan" }, { 3, 1, "OperatorContains" },
        { 3, 2, "OperatorIsGreatherThanOrEqualTo" }, { 7, 1, "OperatorContains" }, { 0, 8, "OperatorIsEqual" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLFilterParamSheetController::stringForOperator(c.op, c.dataType), text(c.key)) << c.op << " " << c.dataType;
    EXPECT_TRUE(VLFilterParamSheetController::stringForOperator(9, 1).isEmpty());
}
