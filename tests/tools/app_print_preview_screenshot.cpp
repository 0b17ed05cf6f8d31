// Saves pictures of the print preview on the tests' own plan:
// `app_print_preview_screenshot OUTDIR`. The task sheet's preview with a
// header and footer of print fields, the same while the header is edited
// (the text format bar shown), the settings panel alone, and the paper made
// too small (the error on the sheet and beside the paper), each at scale 1,
// 1.5 and 2 (NAME@1.png, NAME@1.5.png, NAME@2.png). Runs offscreen; the
// settings go to a temporary folder, not the user's.
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewBandViews.h"
#include "VLPrintPreviewPageViews.h"
#include "VLPrintPreviewSettingsPanel.h"
#include "VLPrintPreviewViewController.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintTableView.h"
#include "VLPrintView.h"
#include "VLInspectorOutlineView.h"
#include <QtWidgets/QScrollBar>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

void previewSettle(int milliseconds = 150)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

VLAttributedText tokens(const QStringList &parts)
{
    VLAttributedText text;
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1String("VLPrint")))
            text.appendToken(std::make_shared<VLPrintTokenAttachmentCell>(part));
        else
            text.append(part);
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_print_preview_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;
    WindowTestServices services;
    VLPlanDocument document;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error)) {
        std::fprintf(stderr, "app_print_preview_screenshot: %s\n", qPrintable(error.failureReason()));
        return 1;
    }
    VLDocumentWindowController controller(document);
    controller.showWindow();
    controller.window()->setGeometry(40, 40, 1180, 760);
    controller.showView(3);
    previewSettle();
    const QDir dir(outDir);
    bool ok = true;

    controller.showPrintPreview();
    previewSettle(300);
    VLPrintPreviewViewController *preview = controller.printPreview();
    if (!preview) {
        std::fprintf(stderr, "app_print_preview_screenshot: no preview\n");
        return 1;
    }
    VLPrintInfo &settings = *preview->printInfo();
    settings.setDrawsHeader(true);
    settings.setDrawsFooter(true);
    settings.setText(VLPrintInfo::HeaderLeft, tokens({ QStringLiteral("VLPrintTitle") }));
    settings.setText(VLPrintInfo::HeaderRight,
        tokens({ QStringLiteral("Page "), QStringLiteral("VLPrintPageNumber"), QStringLiteral(" of "),
            QStringLiteral("VLPrintPageCount") }));
    settings.setText(VLPrintInfo::FooterMiddle, tokens({ QStringLiteral("VLPrintSystemDate") }));
    settings.setHeaderHeight(30);
    previewSettle(300);
    ok = saveWidgetAtBothScales(controller.window(), dir, QStringLiteral("print-preview"), "app_print_preview_screenshot")
        && ok;

    // Editing the header's middle field, a token among the text.
    VLPrintPreviewHeaderFooterView *header = preview->centerView()->pageController()->headerView();
    header->selectCell(1);
    header->startEditing();
    if (VLPrintTokenTextView *editor = header->currentEditor()) {
        editor->insertPlainText(QStringLiteral("Plan of "));
        editor->insertToken(QStringLiteral("VLPrintCompany"));
    }
    previewSettle(300);
    ok = saveWidgetAtBothScales(controller.window(), dir, QStringLiteral("print-preview-editing"),
             "app_print_preview_screenshot")
        && ok;
    header->endEditing();

    ok = saveWidgetAtBothScales(preview->settingsPanel()->childView(), dir, QStringLiteral("print-settings-panel"),
             "app_print_preview_screenshot")
        && ok;
    // Its lower half: the bands and the repeating columns of the table.
    if (auto *table = qobject_cast<VLPrintTableView *>(preview->printView())) {
        table->addRepeatingColumn(QStringLiteral("VLTaskName"));
        table->addRepeatingColumn(QStringLiteral("VLTaskStart"));
    }
    if (QScrollBar *bar = preview->settingsPanel()->outlineView()->verticalScrollBar())
        bar->setValue(bar->maximum());
    previewSettle(200);
    ok = saveWidgetAtBothScales(preview->settingsPanel()->childView(), dir, QStringLiteral("print-settings-panel-columns"),
             "app_print_preview_screenshot")
        && ok;

    // The paper too small for the table.
    settings.setPaperSize(QSizeF(40, 40), QStringLiteral("Custom"));
    previewSettle(300);
    ok = saveWidgetAtBothScales(controller.window(), dir, QStringLiteral("print-preview-paper-error"),
             "app_print_preview_screenshot")
        && ok;
    controller.printPreviewOnBtnCancelClicked();
    previewSettle();
    return ok ? 0 : 1;
}
