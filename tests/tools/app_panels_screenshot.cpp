// Pictures of the template chooser window and the preferences window, for
// people to look at: `app_panels_screenshot OUTDIR` writes
// template-chooser@1x.png, template-chooser@2x.png, preferences@1x.png,
// preferences@2x.png and template-sheet@1x.png. Runs offscreen with the
// tests' scripted document controller: its own settings and a user templates
// folder holding two templates the program writes.
#include "WidgetPicture.h"
#include "TemplateTestServices.h"

#include "VLApplicationStyle.h"
#include "VLPreferencesWindowController.h"
#include "VLTemplateChooserViewController.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTemplates.h"

#include <QtCore/QDir>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cstdio>

namespace {

QImage samplePreview()
{
    QImage image(900, 600, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 900, 600);
    gradient.setColorAt(0, QColor(230, 240, 252));
    gradient.setColorAt(1, QColor(250, 250, 250));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(0, 99, 225), QColor(46, 160, 67), QColor(214, 120, 0)};
    for (int row = 0; row < 9; ++row) {
        painter.setBrush(colours[row % 3]);
        painter.drawRoundedRect(QRectF(60 + row * 70, 50 + row * 58, 180, 30), 6, 6);
    }
    return image;
}

bool saveAtScale(QWidget *window, qreal ratio, const QString &path)
{
    if (!saveWidgetPicture(window, path, ratio, Qt::magenta)) {
        std::fprintf(stderr, "app_panels_screenshot: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString outDir = screenshotOutputFolder(argc, argv, "app_panels_screenshot OUTDIR");
    if (outDir.isEmpty())
        return argc < 2 ? 2 : 1;

    TemplateTestServices services;
    for (const QString &name : {QStringLiteral("Office Move"), QStringLiteral("Product Launch with a Long Name"),
                               QStringLiteral("Quarterly_Review_For_All_Regional_Offices_And_Partners_2027")}) {
        const QString source = services.scratchPath(name + QStringLiteral(".vlt3"));
        if (!writeTestTemplate(source, samplePreview())
            || VLTemplates::takeOverTemplateFile(source, services.userTemplatesPath()).isEmpty()) {
            std::fprintf(stderr, "app_panels_screenshot: could not make the sample templates\n");
            return 1;
        }
    }

    bool ok = true;
    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    chooser->resize(860, 620);
    QApplication::processEvents();
    ok = saveAtScale(chooser, 1, QDir(outDir).filePath(QStringLiteral("template-chooser@1x.png"))) && ok;
    ok = saveAtScale(chooser, 2, QDir(outDir).filePath(QStringLiteral("template-chooser@2x.png"))) && ok;
    VLTemplateChooserWindowController::closeChooser();

    VLPreferencesWindowController preferences;
    preferences.showWindow();
    preferences.adjustSize();
    QApplication::processEvents();
    ok = saveAtScale(&preferences, 1, QDir(outDir).filePath(QStringLiteral("preferences@1x.png"))) && ok;
    ok = saveAtScale(&preferences, 2, QDir(outDir).filePath(QStringLiteral("preferences@2x.png"))) && ok;

    // The chooser as the preferences' sheet, with its header.
    preferences.rbUseTemplate->click();
    preferences.btnChangeTemplate->click();
    if (VLTemplateChooserSheetController *sheet = VLTemplateChooserSheetController::instance()) {
        sheet->resize(860, 620);
        QApplication::processEvents();
        ok = saveAtScale(sheet, 1, QDir(outDir).filePath(QStringLiteral("template-sheet@1x.png"))) && ok;
        sheet->onCancelButtonClicked();
    }
    QApplication::processEvents();
    return ok ? 0 : 1;
}
