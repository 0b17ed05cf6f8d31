// Opens a plan in the document window and saves pictures of it:
// `app_window_screenshot OUTDIR [PLANFILE]` (the tests' own plan by default,
// any plan file the program reads when given). It writes the whole window
// with the registered panels, with the navigation panel on each of its pages,
// with each inspector and library page, and with both sides hidden, each at
// scale 1 and 2 (window-N.png, window-N@2x.png). Runs offscreen; the
// settings go to a temporary folder, not the user's.
#include "WidgetPicture.h"
#include "DocumentWindowTestSupport.h"

#include "VLApplicationStyle.h"
#include "VLFileFormatRegistry.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>

namespace {

void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool savePicture(QWidget *window, const QString &path, qreal ratio)
{
    return saveWidgetPicture(window, path, ratio, Qt::magenta);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_window_screenshot OUTDIR [PLANFILE]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "app_window_screenshot: cannot make %s\n", argv[1]);
        return 1;
    }
    WindowTestServices services;
    VLPlanDocument document;
    VLError error;
    const bool loaded = argc > 2
        ? VLFileFormatRegistry::shared().readProjectFromFile(document.plan(), QString::fromLocal8Bit(argv[2]), QString(), &error)
        : VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error);
    if (!loaded) {
        std::fprintf(stderr, "app_window_screenshot: the plan could not be read: %s\n",
            qPrintable(error.failureReason()));
        return 1;
    }
    VLDocumentWindowController controller(document);
    controller.showWindow();
    controller.window()->setGeometry(40, 40, 1280, 800);
    controller.showView(3);
    settle();

    const auto finish = [&controller] {
        while (controller.isAnimating())
            settle(20);
        settle();
    };
    struct Shot {
        const char *name;
        std::function<void()> arrange;
    };
    const Shot shots[] = {
        { "registered-panels", [] {} },
        { "navigation-views", [&] { controller.showNavigationContainer(); controller.navigationContainer()->setSelectedIndex(0); } },
        { "navigation-messages", [&] { controller.onShowMessages(); } },
        { "inspector-entry", [&] { controller.showEntryInspector(); } },
        { "inspector-format", [&] { controller.showFormatInspector(); } },
        { "library-resources", [&] { controller.libraryContainer()->setSelectedIndex(0); } },
        { "library-columns", [&] { controller.libraryContainer()->setSelectedIndex(2); } },
        { "library-hidden", [&] { controller.hideLibraryContainer(); } },
        { "resource-sheet", [&] { controller.showLibraryContainer(); controller.showView(5); } },
        { "network-stand-in", [&] { controller.showView(2); } },
        { "sides-hidden", [&] { controller.showView(0); controller.hideNavigationContainer(); finish(); controller.hideInspectorContainer(); } },
    };
    int index = 0;
    for (const Shot &shot : shots) {
        shot.arrange();
        finish();
        ++index;
        for (const qreal ratio : { 1.0, 2.0 }) {
            const QString path = QDir(outDir).filePath(QStringLiteral("window-%1-%2%3.png")
                    .arg(index, 2, 10, QLatin1Char('0'))
                    .arg(QLatin1String(shot.name), ratio > 1 ? QStringLiteral("@2x") : QString()));
            if (!savePicture(controller.window(), path, ratio)) {
                std::fprintf(stderr, "app_window_screenshot: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    controller.close();
    return 0;
}
