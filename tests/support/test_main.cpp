// Test driver: a GUI application object (offscreen) so that fonts, images and
// the event loop are there for every test, in GMT like the program.
#ifdef VELARO_TEST_WIDGETS
#include <QApplication>
using VLTestApplication = QApplication;
#else
#include <QGuiApplication>
using VLTestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    setenv("TZ", "GMT", 1);
    tzset();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VLTestApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velaro3Tests"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
