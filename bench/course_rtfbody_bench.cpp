// How long the player's document view takes to show an RTF body, from loading
// it to the end of its lay-out, for the worst content the RTF reader takes:
// huge letters, tables, one long paragraph, many short ones and runs that
// change size at every letter. The window answers nothing meanwhile, so the
// time of the slowest body a course may hold (refused=0 at the sizes up to
// course::MaxRtfBodySize) is what a pupil waits at most when a document is
// shown. Some of the refused ones take minutes: run them one at a time with
// --benchmark_filter.
#include "course/CourseLimits.h"
#include "course/RtfBody.h"
#include "course/StageFit.h"
#include "rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include "bench/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

enum class TShape { HugeLetters, HugeParagraphs, Table, OneParagraph, ShortParagraphs, SizeRuns };

QByteArray Unit(TShape shape)
{
    switch (shape) {
    case TShape::HugeLetters: return QByteArrayLiteral("W ");
    case TShape::HugeParagraphs: return QByteArrayLiteral("W\\par\n");
    case TShape::Table:
        return QByteArrayLiteral("\\trowd\\cellx900\\cellx1800\\cellx2700 a\\cell b\\cell c\\cell\\row\n");
    case TShape::OneParagraph: return QByteArrayLiteral("word ");
    case TShape::ShortParagraphs: return QByteArrayLiteral("x\\par\n");
    case TShape::SizeRuns: return QByteArrayLiteral("{\\fs3276 W}{\\fs2 w}");
    }
    return {};
}

QByteArray Rtf(TShape shape, qsizetype size, int halfPoints)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\fs" + QByteArray::number(halfPoints) + ' ';
    const QByteArray unit = Unit(shape);
    while (rtf.size() + unit.size() + 1 <= size)
        rtf += unit;
    rtf += '}';
    return rtf;
}

void Show(benchmark::State& state, TShape shape)
{
    const qsizetype size = state.range(0) * 1024;
    const QByteArray rtf = Rtf(shape, size, static_cast<int>(state.range(1)));
    std::clock_t spent = 0;
    for (auto _ : state) {
        // The player's document view at its least width, 280 pixels high.
        QTextEdit view;
        view.setReadOnly(true);
        view.resize(course::PlayerDocumentWidth, 280);
        view.show();
        const std::clock_t start = std::clock();
        platform::LoadRtf(view, rtf);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
        spent += std::clock() - start;
    }
    state.counters["cpu_ms"] =
        1000.0 * static_cast<double>(spent) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(rtf.size());
    state.counters["refused"] = course::CheckRtfBody(rtf).Bound.has_value() ? 1 : 0;
}

// Sizes in KB up to four times the limit, and font sizes in half-points: the
// largest the reader takes (1638 pt) and 12 pt.
void Sizes(benchmark::internal::Benchmark* benchmark, std::initializer_list<int> halfPoints)
{
    for (int hp : halfPoints)
        for (qsizetype kb : {qsizetype(4), qsizetype(16), qsizetype(64), course::MaxRtfBodySize / 1024,
                             4 * course::MaxRtfBodySize / 1024})
            benchmark->Args({kb, hp});
    benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Show, HugeLetters, TShape::HugeLetters)->Apply([](auto* b) { Sizes(b, {3276, 288}); });
BENCHMARK_CAPTURE(Show, HugeParagraphs, TShape::HugeParagraphs)->Apply([](auto* b) { Sizes(b, {3276, 288}); });
BENCHMARK_CAPTURE(Show, Table, TShape::Table)->Apply([](auto* b) { Sizes(b, {24}); });
BENCHMARK_CAPTURE(Show, OneParagraph, TShape::OneParagraph)->Apply([](auto* b) { Sizes(b, {24}); });
BENCHMARK_CAPTURE(Show, ShortParagraphs, TShape::ShortParagraphs)->Apply([](auto* b) { Sizes(b, {24}); });
BENCHMARK_CAPTURE(Show, SizeRuns, TShape::SizeRuns)->Apply([](auto* b) { Sizes(b, {24}); });

}  // namespace

int main(int argc, char** argv)
{
    RunQtBenchmarks<QApplication>(argc, argv);
    return 0;
}
