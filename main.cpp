// Velaro: the program's entry point. It sets up the application object and
// its look, starts the document controller and hands it the files named on
// the command line once the event loop runs.
#include "VLApplicationPanels.h"
#include "VLApplicationStyle.h"
#include "VLDocumentController.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velaro3"));
    QApplication::setOrganizationName(QStringLiteral("Velaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velaro"));
    QApplication::setApplicationVersion(QStringLiteral(VELARO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velaro.Velaro3"));
    // The installed icon of the desktop's theme, else the one built in.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.velaro.Velaro3"),
        QIcon(QStringLiteral(":/icons/org.velaro.Velaro3.svg"))));
    // The document controller ends the program with its last document
    // window, once that window's unsaved changes were reviewed; a file
    // still being read or the template chooser keeps it running.
    QApplication::setQuitOnLastWindowClosed(false);
    // One look for the stock widgets and the program's own controls.
    VLApplicationStyle::install(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QObject::tr("Plans projects: tasks, resources, schedules and Gantt charts."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QObject::tr("Plans or task lists to open."),
        QStringLiteral("[FILE…]"));
    parser.process(app);

    VLDocumentController controller;
    controller.setQuitsAfterLastDocument(true);
    VLConnectApplicationPanels(app, controller);
    const QStringList files = parser.positionalArguments();
    QTimer::singleShot(0, &controller, [&controller, files] { controller.applicationDidFinishLaunching(files); });
    const int status = app.exec();
    VLReleaseApplicationPanels();
    return status;
}
