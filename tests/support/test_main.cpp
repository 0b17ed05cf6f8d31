// Test driver: a GUI application object (offscreen) so that fonts, images and
// the event loop are there for every test. The tests run in the machine's
// time zone, as the program does: what they compare must not depend on it.
#ifdef VELARO_TEST_WIDGETS
#include <QApplication>
using VLTestApplication = QApplication;
#else
#include <QGuiApplication>
using VLTestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VLTestApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velaro3Tests"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
