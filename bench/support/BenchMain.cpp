// Entry of every benchmark program: an offscreen application, then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "frame/app/session/PlatformLines.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on the platform (no runtime folder) say nothing about the benchmarks.
    frame::PlatformLines::DropPlatformNoise();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
