// The resource and assignment inspectors of the entry inspector page, on the
// tests' own plan in its window: what they show for one or several
// resources or assignments, which controls the kinds of resources leave
// enabled, a typed value going to all of them in one undo step, the values
// they refuse, and the cost rate tables editor's working copies.
#include "TaskInspectorTestSupport.h"

#include "VLAssignment.h"
#include "VLAssignmentInspectorController.h"
#include "VLComboBox.h"
#include "VLCostRateTablesEditor.h"
#include "VLEditResourceCalendarController.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLPopoverTextView.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLResourceInspectorController.h"
#include "VLStepper.h"
#include "VLTableView.h"
#include "VLUserInteraction.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

namespace {

QString errorText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
}

// The window on the resource sheet with the entry inspector shown, and a
// material and a cost resource added to the plan's two work resources.
struct ResourceWindow : InspectorWindow {
    VLResource *material = nullptr;
    VLResource *cost = nullptr;
    ResourceWindow()
    {
        VLProject &plan = this->plan.plan();
        material = plan.createResourceOfType(VLResourceKind::Material).get();
        cost = plan.createResourceOfType(VLResourceKind::Cost).get();
        VLPresentation::of(plan).setCurrentViewName(VLResourceSheetViewName);
        QApplication::processEvents();
        plan.documentUndoManager()->runLoopPassEnded();
    }
    VLResource *resource(const QString &name) const
    {
        for (const auto &resource : plan.document.plan().resources())
            if (resource->name() == name)
                return resource.get();
        return nullptr;
    }
    void selectResources(const QList<VLResource *> &resources)
    {
        grid()->unselectAll();
        bool extend = false;
        for (VLResource *resource : resources) {
            for (qint64 row = 0; row < grid()->entryCount(); ++row) {
                if (grid()->entryAtIndex(row) == resource)
                    grid()->selectRow(row, std::exchange(extend, true));
            }
        }
        QApplication::processEvents();
    }
    VLResourceInspectorController *inspector() const
    {
        return entryInspector() ? dynamic_cast<VLResourceInspectorController *>(entryInspector()->currentInspectorController())
                                : nullptr;
    }
    int steps() const
    {
        plan.document.undoManager().runLoopPassEnded();
        return int(plan.document.undoManager().undoCount());
    }
};

} // namespace

TEST(ResourceInspector, ShowsSharedAndMixedValuesAndEnablesControlsByKind)
{
    struct Case {
        const char *name;
        QStringList resources; // "material" and "cost" stand for the added ones
        bool nameMixed;
        bool typeMixed;
        bool typeEnabled;
        bool maxUnitsEnabled;
        bool overtimeEnabled;
        bool standardRateEnabled;
        bool materialLabelEnabled;
        bool emailEnabled;
        bool costRateTablesEnabled;
    };
    const Case cases[] = {
        { "one work resource with assignments", { "First Resource" }, false, false, false, true, true, true, false, true,
            true },
        { "two work resources", { "First Resource", "Second Resource" }, true, false, false, true, true, true, false,
            true, false },
        { "work and material", { "First Resource", "material" }, true, true, false, false, false, false, false, false,
            false },
        { "one material resource", { "material" }, false, false, true, false, false, true, true, false, true },
        { "one cost resource", { "cost" }, false, false, true, false, false, false, false, false, false },
    };
    ResourceWindow w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<VLResource *> resources;
        for (const QString &name : c.resources)
            resources.append(name == QLatin1String("material") ? w.material
                    : name == QLatin1String("cost")          ? w.cost
                                                              : w.resource(name));
        w.selectResources(resources);
        VLResourceInspectorController *page = w.inspector();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->nameField()->text().isEmpty(), c.nameMixed);
        EXPECT_EQ(page->nameField()->placeholderText().isEmpty(), !c.nameMixed);
        EXPECT_EQ(VLInspectorShowsMultipleItem(page->typePopUp(), VLResourceInspectorController::MultipleTag), c.typeMixed);
        EXPECT_EQ(page->typePopUp()->isEnabled(), c.typeEnabled);
        EXPECT_EQ(page->maxUnitsField()->isEnabled(), c.maxUnitsEnabled);
        EXPECT_EQ(page->overtimeRateField()->isEnabled(), c.overtimeEnabled);
        EXPECT_EQ(page->standardRateField()->isEnabled(), c.standardRateEnabled);
        EXPECT_EQ(page->materialLabelField()->isEnabled(), c.materialLabelEnabled);
        EXPECT_EQ(page->extrasField(VLResourceEmailAddress)->isEnabled(), c.emailEnabled);
        EXPECT_EQ(page->costRateTableButton()->isEnabled(), c.costRateTablesEnabled);
        EXPECT_EQ(page->currentResource() != nullptr, resources.size() == 1);
    }
}

TEST(ResourceInspector, TypedValueGoesToEverySelectedResourceInOneUndoStep)
{
    ResourceWindow w;
    VLResource *first = w.resource(QStringLiteral("First Resource"));
    VLResource *second = w.resource(QStringLiteral("Second Resource"));
    ASSERT_TRUE(first && second);
    const double firstRate = first->standardRate();
    const double secondRate = second->standardRate();
    ASSERT_NE(firstRate, secondRate);
    w.selectResources({ first, second });
    VLResourceInspectorController *page = w.inspector();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->standardRateField()->text().isEmpty());
    const int before = w.steps();

    // Leaving the mixed field untouched writes nothing.
    page->standardRateField()->setFocus();
    page->maxUnitsField()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.steps(), before);

    InspectorWindow::type(page->standardRateField(), QStringLiteral("30"));
    EXPECT_EQ(first->standardRate(), second->standardRate());
    EXPECT_NE(first->standardRate(), firstRate);
    EXPECT_EQ(w.steps(), before + 1);
    EXPECT_FALSE(page->standardRateField()->text().isEmpty()) << "the shared value shows after the commit";

    InspectorWindow::type(page->maxUnitsField(), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(first->maxUnits(), 1.5);
    EXPECT_DOUBLE_EQ(second->maxUnits(), 1.5);
    EXPECT_EQ(w.steps(), before + 2);

    w.plan.document.undoManager().undo();
    w.plan.document.undoManager().undo();
    EXPECT_EQ(first->standardRate(), firstRate);
    EXPECT_EQ(second->standardRate(), secondRate);
    EXPECT_DOUBLE_EQ(first->maxUnits(), 1.0);
}

TEST(ResourceInspector, RefusesValuesItCannotReadWithTheReasonBesideTheField)
{
    struct Case {
        const char *name;
        QLineEdit *(VLResourceInspectorController::*field)() const;
        const char *text;
        const char *errorKey;
    };
    const Case cases[] = {
        { "unreadable rate", &VLResourceInspectorController::standardRateField, "abc", "ValueNotNumber" },
        { "empty rate", &VLResourceInspectorController::overtimeRateField, " ", "ValueNotEmpty" },
        { "negative rate", &VLResourceInspectorController::standardRateField, "-5", "ValueGreaterOrEqualThanZero" },
        { "unreadable max units", &VLResourceInspectorController::maxUnitsField, "lots", "ValueNotNumber" },
        { "negative max units", &VLResourceInspectorController::maxUnitsField, "-20", "ValueGreaterOrEqualThanZero" },
        { "taken name", &VLResourceInspectorController::nameField, "second resource", "ResourceNameAlreadyExists" },
        { "unreadable cost per use", &VLResourceInspectorController::costPerUseField, "x", "ValueNotNumber" },
    };
    ResourceWindow w;
    VLResource *first = w.resource(QStringLiteral("First Resource"));
    ASSERT_TRUE(first);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.selectResources({ first });
        VLResourceInspectorController *page = w.inspector();
        ASSERT_TRUE(page);
        const double rate = first->standardRate();
        const double overtime = first->overtimeRate();
        const double units = first->maxUnits();
        const int before = w.steps();
        InspectorWindow::type((page->*c.field)(), QString::fromLatin1(c.text));
        EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown());
        EXPECT_EQ(VLErrorPopover::sharedPopover()->errorView()->text(), errorText(c.errorKey));
        EXPECT_EQ(first->standardRate(), rate);
        EXPECT_EQ(first->overtimeRate(), overtime);
        EXPECT_EQ(first->maxUnits(), units);
        EXPECT_EQ(first->name(), QStringLiteral("First Resource"));
        EXPECT_EQ(w.steps(), before);
        EXPECT_FALSE(page->areEntriesValid()) << "the page does not let the refused edit go";
        VLErrorPopover::closePopover();
        // Put the shown values back before the next case.
        page->updateData();
    }
}

TEST(ResourceInspector, PopUpsCommitTheirIndexAndTheMultipleItemNothing)
{
    ResourceWindow w;
    w.selectResources({ w.material, w.cost });
    VLResourceInspectorController *page = w.inspector();
    ASSERT_TRUE(page);
    QComboBox *type = page->typePopUp();
    ASSERT_TRUE(VLInspectorShowsMultipleItem(type, VLResourceInspectorController::MultipleTag));
    const int before = w.steps();
    type->setCurrentIndex(0);
    emit type->activated(0);
    EXPECT_EQ(w.steps(), before) << "the \"Multiple\" item commits nothing";
    // Below the marker, the work item is the third.
    type->setCurrentIndex(2);
    emit type->activated(2);
    EXPECT_EQ(w.material->type(), VLResourceKind::Work);
    EXPECT_EQ(w.cost->type(), VLResourceKind::Work);
    EXPECT_EQ(w.steps(), before + 1);
}

TEST(ResourceInspector, WorkingTimesButtonOpensTheResourcesCalendarSheet)
{
    ResourceWindow w;
    VLResource *first = w.resource(QStringLiteral("First Resource"));
    ASSERT_TRUE(first);
    w.selectResources({ first });
    VLResourceInspectorController *page = w.inspector();
    ASSERT_TRUE(page);
    auto *button = w.controller->window()->findChild<QPushButton *>(QStringLiteral("VLResourceInspectorEditWorkingTime"));
    ASSERT_TRUE(button && button->isEnabled());
    const int before = w.steps();
    button->click();
    QApplication::processEvents();
    auto *sheet = w.controller->window()->findChild<VLEditResourceCalendarController *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->resource(), first);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), w.controller->window());
    sheet->reject();
    QApplication::processEvents();
    EXPECT_EQ(w.steps(), before) << "a cancelled sheet changes nothing";
}

TEST(CostRateTablesEditor, EditsWorkingCopiesThatOkWritesInOneStepAndCancelDrops)
{
    ResourceWindow w;
    VLResource *first = w.resource(QStringLiteral("First Resource"));
    ASSERT_TRUE(first);
    w.selectResources({ first });
    VLResourceInspectorController *page = w.inspector();
    ASSERT_TRUE(page && page->costRateTableButton()->isEnabled());
    const auto tableSize = [first](int index) { return first->costRateTableAtIndex(quint64(index)).size(); };
    ASSERT_EQ(tableSize(0), 1);

    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        page->costRateTableButton()->click();
        QApplication::processEvents();
        VLCostRateTablesEditor *editor = page->costRateTablesEditor();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
        EXPECT_EQ(editor->parentWidget(), w.controller->window());
        const int before = w.steps();

        // Table A: a second period one day after... a base without date
        // starts at the plan's current date.
        editor->addPeriod();
        ASSERT_EQ(editor->workingTable(0).size(), 2);
        const VLDateTime added = editor->workingTable(0).at(1)->startDate();
        EXPECT_EQ(added, stripTime(w.plan.plan().currentDate()));
        EXPECT_EQ(editor->workingTable(0).at(0)->endDate(), added);
        editor->addPeriod();
        EXPECT_EQ(editor->workingTable(0).at(2)->startDate(), added + 1440);
        // The date of row 2 must come after row 1's.
        const QString sameAsRowOne = editor->cellText(1, VLCostRateTablesEditor::StartDate);
        EXPECT_EQ(editor->refusalForCell(2, VLCostRateTablesEditor::StartDate, sameAsRowOne),
            QStringLiteral("DateValueGreaterThanPreviousValue"));
        EXPECT_EQ(editor->refusalForCell(1, VLCostRateTablesEditor::StandardRate, QStringLiteral("abc")),
            QStringLiteral("ValueNotNumber"));
        EXPECT_EQ(editor->refusalForCell(1, VLCostRateTablesEditor::PerUseCost, QStringLiteral("-1")),
            QStringLiteral("ValueGreaterOrEqualThanZero"));
        // A rate typed per day is kept per minute, shown in days.
        editor->takeCellText(1, VLCostRateTablesEditor::StandardRate, QStringLiteral("80/d"));
        EXPECT_EQ(editor->workingTable(0).at(1)->standardRateFormat(), VLUnitFormat::Days);
        EXPECT_GT(editor->workingTable(0).at(1)->standardRate(), 0.0);
        // The base period stays; deleting the last gives the new last the
        // end of time.
        EXPECT_FALSE(editor->deletePeriod(0));
        VLErrorPopover::closePopover();
        EXPECT_TRUE(editor->deletePeriod(2));
        EXPECT_EQ(editor->workingTable(0).at(1)->endDate(), lastDate);
        // Table C keeps its own edits beside A's.
        editor->selectTable(2);
        editor->addPeriod();
        editor->selectTable(0);
        EXPECT_EQ(editor->workingTable(0).size(), 2);
        EXPECT_EQ(editor->workingTable(2).size(), 2);
        EXPECT_EQ(tableSize(0), 1) << "nothing reaches the resource before OK";

        (ok ? editor->okButton() : editor->cancelButton())->click();
        QApplication::processEvents();
        EXPECT_FALSE(page->costRateTablesEditor());
        EXPECT_EQ(tableSize(0), ok ? 2 : 1);
        EXPECT_EQ(tableSize(2), ok ? 2 : 1);
        EXPECT_EQ(w.steps(), before + (ok ? 1 : 0));
    }
    w.plan.document.undoManager().undo();
    EXPECT_EQ(tableSize(0), 1);
    EXPECT_EQ(tableSize(2), 1);
}

TEST(AssignmentInspector, ShowsSharedAndMixedValuesOfAssignmentRowsAndCommitsToAll)
{
    InspectorWindow w;
    VLProject &plan = w.plan.plan();
    VLPresentation::of(plan).setCurrentViewName(VLTaskUsageViewName);
    QApplication::processEvents();
    VLGridView *table = w.grid();
    ASSERT_TRUE(table);
    QList<qint64> rows;
    for (qint64 row = 0; row < table->entryCount(); ++row) {
        if (dynamic_cast<VLAssignment *>(table->entryAtIndex(row)))
            rows.append(row);
    }
    ASSERT_GE(rows.size(), 2);
    auto *a = static_cast<VLAssignment *>(table->entryAtIndex(rows[0]));
    auto *b = static_cast<VLAssignment *>(table->entryAtIndex(rows[1]));
    ASSERT_NE(a->units(), b->units());

    const auto page = [&w] {
        return w.entryInspector() ? dynamic_cast<VLAssignmentInspectorController *>(
                                        w.entryInspector()->currentInspectorController())
                                  : nullptr;
    };
    table->selectRow(rows[0], false);
    QApplication::processEvents();
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->currentAssignment(), a);
    EXPECT_EQ(page()->resourceComboBox()->currentText(), a->resource()->name());
    EXPECT_TRUE(page()->resourceComboBox()->isEnabled());
    EXPECT_TRUE(page()->unitsField()->isEnabled());
    EXPECT_FALSE(page()->costField()->isEnabled()) << "a work assignment's cost is computed";
    // The resource list leaves out the task's other resource.
    for (const VLResource *offered : page()->resources())
        EXPECT_NE(offered, b->resource());

    table->selectRow(rows[1], true);
    QApplication::processEvents();
    EXPECT_EQ(page()->currentAssignment(), nullptr);
    EXPECT_TRUE(page()->unitsField()->text().isEmpty());
    EXPECT_FALSE(page()->unitsField()->placeholderText().isEmpty());
    EXPECT_FALSE(page()->resourceComboBox()->isEnabled());
    EXPECT_EQ(page()->unitsStepper()->value(), 0);

    plan.documentUndoManager()->runLoopPassEnded();
    const qint64 before = plan.documentUndoManager()->undoCount();
    InspectorWindow::type(page()->unitsField(), QStringLiteral("75%"));
    EXPECT_DOUBLE_EQ(a->units(), 0.75);
    EXPECT_DOUBLE_EQ(b->units(), 0.75);
    plan.documentUndoManager()->runLoopPassEnded();
    EXPECT_EQ(plan.documentUndoManager()->undoCount(), before + 1);

    // The complete box sets 100 % and back to 0 on all.
    page()->completeCheckBox()->click();
    EXPECT_EQ(a->percentWorkComplete(), 100);
    EXPECT_EQ(b->percentWorkComplete(), 100);
    page()->completeCheckBox()->click();
    EXPECT_EQ(a->percentWorkComplete(), 0);

    // A typed percentage the field cannot read is refused.
    InspectorWindow::type(page()->percentCompleteField(), QStringLiteral("half"));
    EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown());
    EXPECT_EQ(VLErrorPopover::sharedPopover()->errorView()->text(), errorText("ValueNotNumber"));
    VLErrorPopover::closePopover();
}
