// The one entry point of every benchmark program: the model needs a Qt
// application (fonts and colours), offscreen so that no display is needed.
#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
