// Opens the export sheet on a plan (the sample plan, or PLANFILE) in its
// Gantt view and saves each tab as a person sees it, at scale 1 and 2, as
// PNG files in OUTDIR: `app_export_screenshot OUTDIR [PLANFILE]` writes
// export-<tab>@N.png for xml, csv, ics, opml, img and pdf, plus
// export-addfields@N.png and export-advanced@N.png (the CSV tab's panels),
// and save-image-panel@N.png (a picture's save panel with its format menu).
// Runs offscreen.
#include "WidgetPicture.h"
#include "VLApplicationStyle.h"
#include "VLError.h"
#include "VLExportPropsController.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLSaveImageAccessoryView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outPath = screenshotOutputFolder(argc, argv, "app_export_screenshot OUTDIR [PLANFILE]");
    if (outPath.isEmpty())
        return argc < 2 ? 2 : 1;
    const QDir out(outPath);
    const QString planFile = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                      : QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
    VLPlanDocument document;
    QFile file(planFile);
    if (file.open(QIODevice::ReadOnly)) {
        VLError error;
        if (!VLProjectFiles::loadXMLFile(document.plan(), file.readAll(), &error))
            std::fprintf(stderr, "app_export_screenshot: %s not read, an empty plan is shown\n", qPrintable(planFile));
    } else {
        std::fprintf(stderr, "app_export_screenshot: %s absent, an empty plan is shown\n", qPrintable(planFile));
    }
    QWidget window;
    window.resize(1100, 800);
    window.show();
    VLPresentation &presentation = VLPresentation::of(document.plan());
    std::shared_ptr<VLContentViewDisplayConfig> made;
    VLContentViewDisplayConfig *config = presentation.displayConfigForViewWithName(VLTaskGanttViewName);
    if (!config) {
        made = presentation.displayConfigWithStandardView(VLTaskGanttViewName);
        config = made.get();
    }
    VLExportPropsController sheet(&window, &document.plan(), config, true, nullptr);
    sheet.initSheetWithTab(VLExportPropsController::XMLTab);
    sheet.open();

    bool ok = true;
    const auto save = [&](QWidget *widget, const QString &name) {
        QApplication::processEvents();
        widget->adjustSize();
        for (const qreal scale : { 1.0, 2.0 }) {
            const QString path = out.filePath(name + QStringLiteral("@%1.png").arg(int(scale)));
            if (!saveWidgetPicture(widget, path, scale, Qt::magenta)) {
                std::fprintf(stderr, "app_export_screenshot: cannot write %s\n", qPrintable(path));
                ok = false;
            }
        }
    };
    const char *names[] = { "xml", "csv", "ics", "opml", "img", "pdf" };
    for (int tab = VLExportPropsController::XMLTab; tab <= VLExportPropsController::PDFTab; ++tab) {
        sheet.tabHeader()->onButtonClicked(tab - 1);
        save(&sheet, QStringLiteral("export-") + QString::fromLatin1(names[tab - 1]));
    }
    sheet.tabHeader()->onButtonClicked(VLExportPropsController::CSVTab - 1);
    sheet.onBtnAddColumnsClicked();
    save(sheet.addFieldsPanel(), QStringLiteral("export-addfields"));
    sheet.addFieldsPanel()->reject();
    sheet.onButtonAdvancedClicked();
    save(sheet.advancedPanel(), QStringLiteral("export-advanced"));
    sheet.advancedPanel()->reject();
    sheet.reject();

    // A picture's save panel with its format menu below, PNG chosen.
    QFileDialog panel;
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setDirectory(QDir::tempPath());
    if (VLSaveImageAccessoryView *accessory = VLSaveImageAccessoryView::addToPanel(&panel))
        accessory->formatMenu()->setCurrentIndex(accessory->formatMenu()->findData(4));
    panel.resize(720, 460);
    panel.show();
    save(&panel, QStringLiteral("save-image-panel"));
    return ok ? 0 : 1;
}
