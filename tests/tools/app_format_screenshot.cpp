// Pictures of the format inspector and the pickers in a document window on
// the tests' own plan, for people to look at: `app_format_screenshot OUTDIR`
// writes the inspector side for the Gantt chart, the task usage, the task
// sheet and the network diagram with a task selected, then the menus of the
// colour, font and shadow pickers open (the shadow's editor and the font's
// size list among them) and the shared colour and font panels, each at scale
// 1, 1.5 and 2. Under a window system, VELARO_LIVE_CHECK=NAME keeps the menu
// of that name up to be looked at (LiveWindowCheck.h).
#include "DocumentWindowTestSupport.h"
#include "LiveWindowCheck.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLColorPanel.h"
#include "VLColorPicker.h"
#include "VLContentView.h"
#include "VLFontPanel.h"
#include "VLFontPicker.h"
#include "VLFormatInspectorController.h"
#include "VLInspectorOutlineView.h"
#include "VLPresentation.h"
#include "VLShadowPicker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>

#include <cstdio>

namespace {

const char program[] = "app_format_screenshot";

void chooseView(VLDocumentWindowController &controller, const QString &viewName)
{
    // As a click on the view's entry in the navigation page chooses it.
    controller.onViewEntryClicked(viewName);
    QApplication::processEvents();
}

// A menu shown below its control, saved, and closed again.
bool saveMenu(QMenu *menu, QWidget *control, const QDir &folder, const QString &name)
{
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
    QApplication::processEvents();
    const bool ok = saveWidgetAtBothScales(menu, folder, name, program);
    liveCheck(menu, control->window(), name);
    menu->close();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString output = screenshotOutputFolder(argc, argv, "app_format_screenshot OUTDIR");
    if (output.isEmpty())
        return 2;
    const QDir folder(output);
    OpenWindow window;
    VLDocumentWindowController &controller = *window.controller;
    controller.window()->resize(1280, 900);
    controller.hideLibraryContainer();
    // Every group open, so that every row shows.
    for (const char *key : { "VLFormatHeaderSettingsExpanded", "VLFormatGraphAreaSettingsExpanded" })
        window.defaults().setBool(true, QString::fromLatin1(key));
    controller.showFormatInspector();
    VLFormatInspectorController *inspector = controller.formatInspector();
    if (!inspector) {
        std::fprintf(stderr, "%s: no format inspector\n", program);
        return 1;
    }
    bool ok = true;
    const struct {
        const char *name;
        QString view;
    } views[] = {
        { "format-inspector-gantt", VLTaskGanttViewName },
        { "format-inspector-usage", VLTaskUsageViewName },
        { "format-inspector-sheet", VLTaskSheetViewName },
        { "format-inspector-network", VLTaskNetworkDiagramViewName },
    };
    for (const auto &view : views) {
        chooseView(controller, view.view);
        if (VLGridView *grid = window.grid())
            grid->selectRow(1, false);
        QApplication::processEvents();
        inspector->reloadLayout();
        inspector->updateData();
        QApplication::processEvents();
        ok = saveWidgetAtBothScales(controller.inspectorSplitView(), folder, QString::fromLatin1(view.name), program) && ok;
    }
    // The lower half of the Gantt chart's page: the cell and bar rows.
    chooseView(controller, VLTaskGanttViewName);
    if (VLGridView *grid = window.grid())
        grid->selectRow(1, false);
    QApplication::processEvents();
    inspector->reloadLayout();
    inspector->updateData();
    QApplication::processEvents();
    if (QScrollBar *bar = inspector->outlineView()->verticalScrollBar())
        bar->setValue(bar->maximum());
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(controller.inspectorSplitView(), folder, QStringLiteral("format-inspector-gantt-lower"),
             program)
        && ok;

    using TextStyle = VLFormatInspectorController::TextStyle;
    VLColorPicker *color = inspector->textColorPicker(TextStyle::Header);
    color->setIsMultiple(false);
    ok = saveMenu(color->cell()->menu(), color, folder, QStringLiteral("picker-colour-menu")) && ok;
    VLFontPicker *font = inspector->fontPicker(TextStyle::Header);
    ok = saveMenu(font->cell()->menu(), font, folder, QStringLiteral("picker-font-menu")) && ok;
    ok = saveMenu(font->cell()->submenu(VLFontPickerCell::SizeItem), font, folder, QStringLiteral("picker-font-sizes"))
        && ok;
    VLShadowPicker *shadow = inspector->shadowPicker(TextStyle::Header);
    VLShadow sample;
    sample.offset = QPointF(2, 2);
    sample.blurRadius = 3;
    shadow->setCurrentShadow(sample);
    ok = saveMenu(shadow->cell()->menu(), shadow, folder, QStringLiteral("picker-shadow-menu")) && ok;
    QMenu *editor = shadow->cell()->itemAtIndex(VLShadowPickerCell::ShadowItem)->menu();
    ok = saveMenu(editor, shadow, folder, QStringLiteral("picker-shadow-editor")) && ok;
    QMenu *colors = shadow->cell()->itemAtIndex(VLShadowPickerCell::ColorItem)->menu();
    ok = saveMenu(colors, shadow, folder, QStringLiteral("picker-shadow-colours")) && ok;

    VLColorPanel::shared().orderFront(controller.window());
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(VLColorPanel::shared().panel(), folder, QStringLiteral("panel-colours"), program) && ok;
    VLFontPanel::shared().orderFront(controller.window());
    QApplication::processEvents();
    ok = saveWidgetAtBothScales(VLFontPanel::shared().panel(), folder, QStringLiteral("panel-fonts"), program) && ok;
    return ok ? 0 : 1;
}
