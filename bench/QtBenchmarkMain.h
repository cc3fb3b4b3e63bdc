#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// Runs the benchmarks of a program that needs Qt's GUI: on the offscreen
// platform unless another one is set, with an application object of the kind
// the benchmarks need (QGuiApplication for fonts, QApplication for widgets)
// alive for the whole run.
template <typename TApplication>
void RunQtBenchmarks(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
