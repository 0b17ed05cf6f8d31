// Pictures of the resource and assignment inspectors and the cost rate
// tables editor in a document window on the tests' own plan, for people to
// look at: `app_resource_inspector_screenshot OUTDIR` writes the inspector
// side with one work resource, two resources of different kinds (mixed
// values), a material resource, one assignment row and two assignment rows
// of the task usage view, and the editor of a resource's rate tables with a
// second period, each at scale 1, 1.5 and 2.
#include "DocumentWindowTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLAssignment.h"
#include "VLCostRateTablesEditor.h"
#include "VLEntryInspectorController.h"
#include "VLInspectorOutlineView.h"
#include "VLResource.h"
#include "VLResourceInspectorController.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folderPath = screenshotOutputFolder(argc, argv, "app_resource_inspector_screenshot OUTDIR");
    if (folderPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir folder(folderPath);
    OpenWindow window;
    VLProject &plan = window.plan.plan();
    VLResource *material = plan.createResourceOfType(VLResourceKind::Material).get();
    window.controller->window()->resize(1280, 860);
    window.controller->showEntryInspector();
    window.controller->hideLibraryContainer();
    window.defaults().setBool(true, QStringLiteral("VLResourceExtrasExpanded"));
    const auto entryRows = [&window](const std::function<bool(VLEntry *)> &wanted, int count) {
        QList<qint64> rows;
        VLGridView *grid = window.grid();
        for (qint64 row = 0; grid && row < grid->entryCount() && rows.size() < count; ++row) {
            if (wanted(grid->entryAtIndex(row)))
                rows.append(row);
        }
        return rows;
    };
    const auto resourceNamed = [](const QString &name) {
        return [name](VLEntry *entry) {
            auto *resource = dynamic_cast<VLResource *>(entry);
            return resource && resource->name() == name;
        };
    };
    const auto isAssignment = [](VLEntry *entry) { return dynamic_cast<VLAssignment *>(entry) != nullptr; };
    struct Shot {
        const char *name;
        const QString &view;
        QList<std::function<bool(VLEntry *)>> entries;
        int count;
    };
    const Shot shots[] = {
        { "resource-inspector-one", VLResourceSheetViewName, { resourceNamed(QStringLiteral("First Resource")) }, 1 },
        { "resource-inspector-mixed", VLResourceSheetViewName,
            { resourceNamed(QStringLiteral("First Resource")), resourceNamed(material->name()) }, 1 },
        { "resource-inspector-material", VLResourceSheetViewName, { resourceNamed(material->name()) }, 1 },
        { "assignment-inspector-one", VLTaskUsageViewName, { isAssignment }, 1 },
        { "assignment-inspector-mixed", VLTaskUsageViewName, { isAssignment }, 2 },
    };
    bool ok = true;
    for (const Shot &shot : shots) {
        VLPresentation::of(plan).setCurrentViewName(shot.view);
        QApplication::processEvents();
        QList<qint64> rows;
        for (const auto &wanted : shot.entries)
            rows += entryRows(wanted, shot.count);
        window.grid()->unselectAll();
        for (qsizetype i = 0; i < rows.size(); ++i)
            window.grid()->selectRow(rows[i], i > 0);
        QApplication::processEvents();
        auto *entry = dynamic_cast<VLEntryInspectorController *>(window.controller->entryInspector());
        if (auto *inspector = entry ? entry->currentInspectorController() : nullptr) {
            inspector->reloadLayout();
            inspector->updateData();
            QApplication::processEvents();
        }
        ok = saveWidgetAtBothScales(window.controller->inspectorSplitView(), folder, QString::fromLatin1(shot.name),
                 "app_resource_inspector_screenshot")
            && ok;
    }

    // The rate tables editor of the first resource, with a second period.
    VLPresentation::of(plan).setCurrentViewName(VLResourceSheetViewName);
    QApplication::processEvents();
    const QList<qint64> first = entryRows(resourceNamed(QStringLiteral("First Resource")), 1);
    window.grid()->unselectAll();
    if (!first.isEmpty())
        window.grid()->selectRow(first.first(), false);
    QApplication::processEvents();
    auto *entry = dynamic_cast<VLEntryInspectorController *>(window.controller->entryInspector());
    auto *page = entry ? dynamic_cast<VLResourceInspectorController *>(entry->currentInspectorController()) : nullptr;
    if (!page) {
        std::fprintf(stderr, "app_resource_inspector_screenshot: no resource inspector\n");
        return 1;
    }
    page->costRateTableButton()->click();
    QApplication::processEvents();
    VLCostRateTablesEditor *editor = page->costRateTablesEditor();
    if (!editor) {
        std::fprintf(stderr, "app_resource_inspector_screenshot: the editor did not open\n");
        return 1;
    }
    editor->addPeriod();
    editor->takeCellText(1, VLCostRateTablesEditor::StandardRate, QStringLiteral("12.50/h"));
    editor->selectTable(0);
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(editor, folder, QStringLiteral("cost-rate-tables-editor"),
             "app_resource_inspector_screenshot")
        && ok;
    editor->cancelButton()->click();
    return ok ? 0 : 1;
}
