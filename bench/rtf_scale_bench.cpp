// The RTF reader on large documents of three shapes: long runs of alternating
// bold text, many short paragraphs and plain text, at 5, 10, 20 and 50 MB.
// Beside each, the baseline: the same content put into a QTextDocument through
// QTextCursor directly, which is what the document itself costs. Time per MB
// that stays flat as the size grows means the reading is linear.
#include "rtf/RtfReader.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "bench/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

enum class TShape { BoldRuns, Paragraphs, Plain };

constexpr qsizetype MB = 1024 * 1024;

// One unit of content of the shape, as RTF.
QByteArray Unit(TShape shape)
{
    switch (shape) {
    case TShape::BoldRuns: return QByteArrayLiteral("\\b bold\\b0  plain ");
    case TShape::Paragraphs: return QByteArrayLiteral("line\\par\n");
    case TShape::Plain: return QByteArrayLiteral("plain text of a long paragraph ");
    }
    return {};
}

QByteArray Rtf(TShape shape, qsizetype size)
{
    const QByteArray unit = Unit(shape);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\fs24 ";
    rtf.reserve(size + unit.size() + 2);
    while (rtf.size() < size)
        rtf += unit;
    rtf += '}';
    return rtf;
}

// The same content as the reader makes of it, through the cursor.
void PutDirectly(TShape shape, qsizetype size, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    const qsizetype units = size / Unit(shape).size();
    for (qsizetype i = 0; i < units; ++i) {
        switch (shape) {
        case TShape::BoldRuns:
            cursor.insertText(QStringLiteral("bold"), bold);
            cursor.insertText(QStringLiteral(" plain "), plain);
            break;
        case TShape::Paragraphs:
            cursor.insertText(QStringLiteral("line"), plain);
            cursor.insertBlock();
            break;
        case TShape::Plain: cursor.insertText(QStringLiteral("plain text of a long paragraph "), plain); break;
        }
    }
    cursor.endEditBlock();
}

// Processor time, which a busy machine does not inflate as it does wall time;
// the work is all on this thread.
std::clock_t Now()
{
    return std::clock();
}

void Report(benchmark::State& state, qsizetype size, std::clock_t spent)
{
    const double ms = 1000.0 * static_cast<double>(spent) / CLOCKS_PER_SEC;
    state.counters["cpu_ms_per_MB"] = ms / static_cast<double>(state.iterations()) / (static_cast<double>(size) / MB);
}

void Reader(benchmark::State& state, TShape shape)
{
    const qsizetype size = state.range(0) * MB;
    const QByteArray rtf = Rtf(shape, size);
    std::clock_t spent = 0;
    for (auto _ : state) {
        QTextDocument document;
        const std::clock_t start = Now();
        benchmark::DoNotOptimize(platform::ReadRtf(rtf, document));
        spent += Now() - start;
    }
    Report(state, size, spent);
}

void Baseline(benchmark::State& state, TShape shape)
{
    const qsizetype size = state.range(0) * MB;
    std::clock_t spent = 0;
    for (auto _ : state) {
        QTextDocument document;
        const std::clock_t start = Now();
        PutDirectly(shape, size, document);
        spent += Now() - start;
    }
    Report(state, size, spent);
}

#define PALTSEKHOD_RTF_SIZES ->Arg(5)->Arg(10)->Arg(20)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond)

BENCHMARK_CAPTURE(Reader, BoldRuns, TShape::BoldRuns) PALTSEKHOD_RTF_SIZES;
BENCHMARK_CAPTURE(Baseline, BoldRuns, TShape::BoldRuns) PALTSEKHOD_RTF_SIZES;
BENCHMARK_CAPTURE(Reader, Paragraphs, TShape::Paragraphs) PALTSEKHOD_RTF_SIZES;
BENCHMARK_CAPTURE(Baseline, Paragraphs, TShape::Paragraphs) PALTSEKHOD_RTF_SIZES;
BENCHMARK_CAPTURE(Reader, Plain, TShape::Plain) PALTSEKHOD_RTF_SIZES;
BENCHMARK_CAPTURE(Baseline, Plain, TShape::Plain) PALTSEKHOD_RTF_SIZES;

}  // namespace

int main(int argc, char** argv)
{
    RunQtBenchmarks<QGuiApplication>(argc, argv);
    return 0;
}
