// Reading the help documents' RTF into a QTextDocument, as the help dialog
// does each time it switches documents, and laying the result out at the
// view's width.
#include "rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

#include "bench/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The documents sit in the source tree beside this file's folder.
QByteArray HelpDocument(const char* name)
{
    QFile file(
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../resources/help/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file.fileName()));
        return {};
    }
    return file.readAll();
}

void ReadDocument(benchmark::State& state, const char* name)
{
    const QByteArray rtf = HelpDocument(name);
    QTextDocument document;
    for (auto _ : state) {
        const platform::TRtfReadResult result = platform::ReadRtf(rtf, document);
        benchmark::DoNotOptimize(result);
    }
    if (document.isEmpty())
        state.SkipWithError("the document did not read");
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_ReadReference(benchmark::State& state)
{
    ReadDocument(state, "reference.rtf");
}
BENCHMARK(BM_ReadReference);

void BM_ReadMethodical(benchmark::State& state)
{
    ReadDocument(state, "methodical.rtf");
}
BENCHMARK(BM_ReadMethodical);

// Reading and the layout the view then needs at its width of 371 pixels.
void BM_ReadAndLayOutReference(benchmark::State& state)
{
    const QByteArray rtf = HelpDocument("reference.rtf");
    QTextDocument document;
    for (auto _ : state) {
        static_cast<void>(platform::ReadRtf(rtf, document));  // the problems are not what is measured
        document.setTextWidth(371);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        document.setTextWidth(-1);
    }
}
BENCHMARK(BM_ReadAndLayOutReference);

}  // namespace

int main(int argc, char** argv)
{
    RunQtBenchmarks<QGuiApplication>(argc, argv);
    return 0;
}
