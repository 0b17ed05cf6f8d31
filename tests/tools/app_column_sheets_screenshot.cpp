// Saves pictures of the sheets and popovers for columns, sorting, filter
// values and recurring tasks on the tests' own plan: the recurring-tasks
// sheet with each kind of pattern and its work-free question, the sort
// sheet, the filter values sheet, the manage-columns sheet and the two
// column popovers: `app_column_sheets_screenshot OUTDIR`, each at scale 1,
// 1.5 and 2 (NAME@1.png, NAME@1.5.png, NAME@2.png).
#include "DocumentWindowTestSupport.h"
#include "LiveWindowCheck.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLColumnDescription.h"
#include "VLColumnListController.h"
#include "VLColumnPropsController.h"
#include "VLContainerChildView.h"
#include "VLContainerView.h"
#include "VLCreateMultipleTasksController.h"
#include "VLFilterDescription.h"
#include "VLFilterEditSheetController.h"
#include "VLFilterParamSheetController.h"
#include "VLFilterRuleItem.h"
#include "VLGridViewDisplayConfig.h"
#include "VLManageColumnsController.h"
#include "VLPopover.h"
#include "VLPresentation.h"
#include "VLSortGridSheetController.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <cstdio>

namespace {

const char *const columnSheetsProgram = "app_column_sheets_screenshot";

bool columnSheetsSave(QWidget *shown, const QDir &folder, const QString &name)
{
    if (!shown) {
        std::fprintf(stderr, "%s: %s did not open\n", columnSheetsProgram, qPrintable(name));
        return false;
    }
    screenshotSettle();
    const bool saved = saveWidgetAtBothScales(shown, folder, name, columnSheetsProgram);
    // Under a window manager a sheet can be looked at over its window.
    if (auto *sheet = qobject_cast<QDialog *>(shown))
        liveCheck(sheet, sheet->parentWidget(), name);
    return saved;
}

void columnSheetsClose(QDialog *sheet)
{
    if (sheet)
        sheet->reject();
    screenshotSettle(20);
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_column_sheets_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(outDir);
    WindowTestServices services;
    WindowTestPlan plan;
    if (!plan.loaded)
        return 1;
    VLProject &project = plan.plan();
    VLDocumentWindowController controller(plan.document);
    controller.showWindow();
    controller.window()->setGeometry(40, 40, 1100, 700);
    screenshotSettle();
    QWidget *window = controller.window();
    bool ok = true;

    // The recurring-tasks sheet, one picture per kind of pattern.
    const char *kinds[] = { "recurring-none", "recurring-daily", "recurring-weekly", "recurring-monthly", "recurring-yearly" };
    for (int kind = 0; kind < 5; ++kind) {
        auto *sheet = VLCreateMultipleTasksController::runModalSheetWithProject(window, &project, 0);
        if (sheet) {
            sheet->findChild<QComboBox *>(QStringLiteral("periodical"))->setCurrentIndex(kind);
            sheet->findChild<QSpinBox *>(QStringLiteral("occurrences"))->setValue(10);
            sheet->adjustSize();
        }
        ok &= columnSheetsSave(sheet, folder, QString::fromLatin1(kinds[kind]));
        columnSheetsClose(sheet);
    }
    {
        // Daily on calendar days runs over a weekend: the question.
        auto *sheet = VLCreateMultipleTasksController::runModalSheetWithProject(window, &project, 0);
        if (sheet) {
            sheet->findChild<QComboBox *>(QStringLiteral("periodical"))->setCurrentIndex(1);
            sheet->findChild<QSpinBox *>(QStringLiteral("occurrences"))->setValue(10);
            sheet->okButton()->click();
        }
        auto *question = VLSheetController::visibleSheet(window, QStringLiteral("VLRecurringWorkfree"));
        ok &= columnSheetsSave(question, folder, QStringLiteral("recurring-workfree"));
        columnSheetsClose(question);
        columnSheetsClose(sheet);
    }

    auto *sort = VLSortGridSheetController::runModalSheetWithProject(window, &project);
    ok &= columnSheetsSave(sort, folder, QStringLiteral("sort"));
    columnSheetsClose(sort);

    auto filter = std::make_shared<VLFilterDescription>();
    filter->setName(QStringLiteral("VLTaskCustomFilter"));
    filter->setTitle(QStringLiteral("Longer than"));
    filter->setIsCustom(true);
    filter->setFilterType(1);
    filter->setNeedsParamEntry(true);
    filter->rules().append(std::make_shared<VLFilterRuleItem>(QStringLiteral("VLTaskDurationString"), 2, QVariant()));
    filter->rules().append(std::make_shared<VLFilterRuleItem>(QStringLiteral("VLTaskStart"), 3, QVariant()));
    filter->rules().append(std::make_shared<VLFilterRuleItem>(QStringLiteral("VLTaskConstraintType"), 0, QVariant()));
    auto *params = VLFilterParamSheetController::runModalSheetWithProject(window, &project, filter);
    ok &= columnSheetsSave(params, folder, QStringLiteral("filter-values"));
    columnSheetsClose(params);

    // The custom filters sheet with the filter above, its rules shown.
    project.taskFilters().insert(filter->name(), filter);
    auto *filters = VLFilterEditSheetController::runModalSheetWithProject(window, &project);
    if (filters)
        filters->adjustSize();
    ok &= columnSheetsSave(filters, folder, QStringLiteral("filter-edit"));
    columnSheetsClose(filters);

    auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(project).currentConfig());
    auto *manage = VLManageColumnsController::runModalSheetForDisplayConfig(window, config);
    ok &= columnSheetsSave(manage, folder, QStringLiteral("manage-columns"));
    if (manage) {
        // The popover of a shown column, opened from the list.
        manage->showColumnProps(manage->assignedList(), 1);
        VLColumnPropsController *props = VLStandardColumnPropsController::sharedController();
        ok &= columnSheetsSave(props->popoverVisible() ? props->popover()->popoverWindow() : nullptr, folder,
            QStringLiteral("column-popover-standard"));
        // A new custom column and its popover.
        manage->addColumn();
        VLColumnPropsController *custom = VLCustomColumnPropsController::sharedController();
        ok &= columnSheetsSave(custom->popoverVisible() ? custom->popover()->popoverWindow() : nullptr, folder,
            QStringLiteral("column-popover-custom"));
        custom->hidePopover();
    }
    columnSheetsClose(manage);

    // The columns library page, with the task column it made open.
    controller.libraryContainer()->setSelectedIndex(VLLibraryColumnsPage);
    screenshotSettle();
    ok &= columnSheetsSave(controller.libraryContainer(), folder, QStringLiteral("columns-library"));
    auto *page = controller.libraryContainer()->currentChildView()
        ? dynamic_cast<VLColumnListController *>(controller.libraryContainer()->currentChildView()->controller())
        : nullptr;
    if (page) {
        page->filterPopUp()->setCurrentIndex(2);
        emit page->filterPopUp()->activated(2);
        if (VLColumnListItem *item = page->itemForColumn(QStringLiteral("VLTaskDurationString"))) {
            page->selectItem(item);
            page->showColumnProps(item, true);
        }
        screenshotSettle();
        ok &= columnSheetsSave(controller.libraryContainer(), folder, QStringLiteral("columns-library-tasks"));
        ok &= columnSheetsSave(controller.window(), folder, QStringLiteral("columns-library-window"));
        page->hideColumnProps(false);
    }
    return ok ? 0 : 1;
}
