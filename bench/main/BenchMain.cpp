// The one entry point of every benchmark program: the model needs a Qt
// application (fonts and colours), offscreen so that no display is needed.
#include <benchmark/benchmark.h>

#ifdef VELARO_BENCH_WIDGETS
#include <QtWidgets/QApplication>
using VLBenchApplication = QApplication;
#else
#include <QtGui/QGuiApplication>
using VLBenchApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    VLBenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
