// Saves pictures of the top of a document window, its toolbar over the
// start of the content: `app_document_toolbar_screenshot OUTDIR`. Each
// picture comes at scale 1, 1.5 and 2 (NAME@1x.png, NAME@1.5x.png,
// NAME@2x.png): the toolbar as a new window shows it; with the navigation
// panel on its views outline (no path control), a zoom off the steps and a
// busy status field with errors and warnings; a narrow window; the toolbar
// locked while text is edited; and the toolbar with the colour and font
// items. Runs offscreen on the tests' own plan; the settings go to a
// temporary folder.
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLContentViewDisplayConfig.h"
#include "VLToolbarStatusView.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>

#include <cstdio>

namespace {

void settle(int milliseconds = 80)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The window's top: the toolbar and a strip of what lies under it.
bool saveTop(QWidget *window, QToolBar *toolbar, const QString &folder, const QString &name)
{
    bool ok = true;
    const int height = toolbar->geometry().bottom() + 40;
    for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
        const QImage whole = widgetPicture(window, ratio, Qt::magenta);
        const QImage top = whole.copy(QRect(0, 0, whole.width(), qRound(height * ratio)));
        const QString path = QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(name, QString::number(ratio)));
        if (!top.save(path, "PNG")) {
            std::fprintf(stderr, "app_document_toolbar_screenshot: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    const QString folder = screenshotOutputFolder(argc, argv, "app_document_toolbar_screenshot OUTDIR");
    if (folder.isEmpty())
        return argc < 2 ? 2 : 1;
    OpenWindow w(false);
    if (!w.plan.loaded) {
        std::fprintf(stderr, "app_document_toolbar_screenshot: the plan could not be read\n");
        return 1;
    }
    w.open();
    VLDocumentWindowController &c = *w.controller;
    c.window()->setGeometry(40, 40, 1280, 760);
    settle();
    const auto finish = [&c] {
        while (c.isAnimating())
            settle(20);
        settle();
    };
    // The toolbar's commands of other parts of the window, where this build
    // has none yet, so that the pictures show the items enabled.
    for (const char *action : { "onFilterClicked", "changeScale", "showProjectOptions",
             "showManageProjectCalendarsSheet", "showPrintPreview", "onShareToolbarButtonClicked", "runFeedbackPanel" }) {
        if (!c.hasCommand(QString::fromLatin1(action)))
            c.registerCommand(QString::fromLatin1(action), [](int) {});
    }
    c.validateToolbarItems();
    bool ok = true;
    c.statusView()->setStatusString(QStringLiteral("Plan scheduled"));
    settle();
    ok &= saveTop(c.window(), c.toolbar(), folder, QStringLiteral("toolbar-default"));

    c.showNavigationContainer();
    finish();
    if (VLContentViewDisplayConfig *config = w.plan.presentation().currentConfig())
        config->setScaleFactor(0.8);
    c.statusView()->setStatusString(QStringLiteral("Scheduling …"), 3, 12, true);
    settle(400);
    ok &= saveTop(c.window(), c.toolbar(), folder, QStringLiteral("toolbar-outline-busy"));

    c.hideNavigationContainer();
    finish();
    c.window()->resize(960, 760);
    settle();
    ok &= saveTop(c.window(), c.toolbar(), folder, QStringLiteral("toolbar-narrow"));

    c.setToolbarItemsEnabled(false);
    settle();
    ok &= saveTop(c.window(), c.toolbar(), folder, QStringLiteral("toolbar-locked"));

    // The colour and font items, which the toolbar allows but does not
    // start with, before the feedback item.
    c.setToolbarItemsEnabled(true);
    c.window()->resize(1280, 760);
    QAction *feedback = c.toolbarItem(QStringLiteral("VLToolbarFeedbackItem"));
    for (const char *identifier : { "VLToolbarShowColorsItem", "VLToolbarShowFontsItem" })
        c.toolbar()->insertAction(feedback, c.itemForItemIdentifier(QString::fromLatin1(identifier)));
    c.validateToolbarItems();
    settle();
    ok &= saveTop(c.window(), c.toolbar(), folder, QStringLiteral("toolbar-colour-font"));
    return ok ? 0 : 1;
}
