// Pictures of the style editor in a document window on the tests' own plan,
// for people to look at: `app_style_editor_screenshot OUTDIR` writes the
// bar popover of a task (each page of its bar pane), the box popover of the
// network diagram, the styles library, its preview popover and the whole
// style editor in it with its text, bar and box tabs, each at scale 1, 1.5
// and 2.
#include "DocumentWindowTestSupport.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLBarView.h"
#include "VLContainerView.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLFormatBarStyleController.h"
#include "VLFormatPopoversController.h"
#include "VLNetworkView.h"
#include "VLPopover.h"
#include "VLPresentation.h"
#include "VLSimpleTabHeaderView.h"
#include "VLStylePreviewController.h"
#include "VLStylesListController.h"
#include "VLTask.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSplitter>

#include <cstdio>

namespace {

const char program[] = "app_style_editor_screenshot";

bool savePopover(VLPopover *popover, const QDir &folder, const QString &name)
{
    QApplication::processEvents();
    QWidget *window = popover ? popover->popoverWindow() : nullptr;
    if (!window) {
        std::fprintf(stderr, "%s: %s not shown\n", program, qPrintable(name));
        return false;
    }
    return saveWidgetAtBothScales(window, folder, name, program);
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString output = screenshotOutputFolder(argc, argv, "app_style_editor_screenshot OUTDIR");
    if (output.isEmpty())
        return 2;
    const QDir folder(output);
    OpenWindow window;
    VLDocumentWindowController &controller = *window.controller;
    controller.window()->resize(800, 780);
    bool ok = true;

    controller.onViewEntryClicked(VLTaskGanttViewName);
    QApplication::processEvents();
    VLBarView *bars = controller.currentView() ? controller.currentView()->barView() : nullptr;
    if (!bars) {
        std::fprintf(stderr, "%s: no Gantt chart\n", program);
        return 1;
    }
    bars->showBarFormatPopoverForTaskAtRow(bars->rowInfoForRow(1));
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    VLFormatBarStyleController *pane = editor.formatBarStyleController();
    const struct {
        const char *name;
        int part;
    } parts[] = { { "bar-pane-whole-bar", 0 }, { "bar-pane-bar", 2 }, { "bar-pane-ending", 3 }, { "bar-pane-text", 8 } };
    for (const auto &part : parts) {
        pane->setBarPart(part.part);
        ok = savePopover(bars->formatBarPopover()->popover(), folder, QString::fromLatin1(part.name)) && ok;
    }
    editor.onDoneClicked();

    controller.onViewEntryClicked(VLTaskNetworkDiagramViewName);
    QApplication::processEvents();
    if (auto *network = dynamic_cast<VLContentViewNetworkView *>(controller.currentView())) {
        network->networkView()->showBoxFormatPopoverForTask(dynamic_cast<VLTask *>(network->networkView()->entryAtIndex(1)));
        ok = savePopover(network->networkView()->formatBoxPopover()->popover(), folder, QStringLiteral("box-pane")) && ok;
        editor.onDoneClicked();
    }

    controller.onViewEntryClicked(VLTaskGanttViewName);
    controller.showLibraryContainer();
    controller.libraryContainer()->setSelectedIndex(VLLibraryStylesPage);
    QApplication::processEvents();
    VLStylesListController *library = controller.stylesLibrary();
    if (!library) {
        std::fprintf(stderr, "%s: no styles library\n", program);
        return 1;
    }
    library->onButtonAddClicked();
    library->commitRename();
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(controller.inspectorSplitView(), folder, QStringLiteral("styles-library"), program) && ok;
    VLStylePreviewController &preview = VLStylePreviewController::sharedController();
    ok = savePopover(preview.popover(), folder, QStringLiteral("style-preview")) && ok;
    preview.onButtonEditClicked();
    const char *const tabs[] = { "style-editor-text", "style-editor-bar", "style-editor-box" };
    for (int tab = 0; tab < editor.panesOnOffer().size() && tab < 3; ++tab) {
        editor.tabHeaderView()->onButtonClicked(tab);
        ok = savePopover(preview.popover(), folder, QString::fromLatin1(tabs[tab])) && ok;
    }
    editor.onDoneClicked();
    preview.hidePopover();
    return ok ? 0 : 1;
}
