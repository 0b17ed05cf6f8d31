// Velaro: the program's entry point. The application shell that owns documents
// and their windows replaces the plain main window below once it exists.
#include "VLApplicationStyle.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velaro3"));
    QApplication::setOrganizationName(QStringLiteral("Velaro"));
    QApplication::setApplicationVersion(QStringLiteral(VELARO_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);
    // One look for the stock widgets and the program's own controls.
    VLApplicationStyle::install(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velaro"));
    auto *label = new QLabel(QObject::tr("Velaro %1").arg(QApplication::applicationVersion()), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
