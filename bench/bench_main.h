#pragma once
// The main() of a benchmark program: Qt's application object around Google Benchmark's
// run. The benchmarks that lay out text get a GUI application (fonts and their metrics) on
// the offscreen platform unless another is named. `atEnd` runs once the benchmarks are
// done, while the application and the program's registers still stand: what the
// benchmarks kept for all their runs (a generated firm) goes there, never with the
// statics at exit, after the registers it gives back are gone.
#include "bench_size.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <functional>

namespace tarix::bench {

template <class Application = QCoreApplication>
int runBenchmarks(int argc, char **argv, const std::function<void()> &atEnd = {})
{
    if constexpr (std::is_base_of_v<QGuiApplication, Application>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (atEnd)
        atEnd();
    benchmark::Shutdown();
    return 0;
}

} // namespace tarix::bench
