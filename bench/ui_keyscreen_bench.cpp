// Key to screen: the real main window on the offscreen platform, a game
// started, one correct key sent as the window gets it (a QKeyEvent with the
// character, through keyPressEvent) until the exercise field's paint box has
// painted. Heap allocations are counted per key twice: with the window shown,
// and with it hidden, where Qt paints nothing and what is left is the
// program's own work (key translation, engine, field and keyboard drawing,
// the sound trigger, the labels). The difference is Qt's paint path.
#include "bench/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "trainer/RNDGen.h"
#include "ui/MainWindow.h"
#include "widgets/PaintBox.h"

#include "bench/AllocationCounter.h"

namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    long Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return QObject::eventFilter(watched, event);
    }
};

struct TKeyFigures {
    double AllocationsPerKey = -1;
};
TKeyFigures Shown;
TKeyFigures Hidden;

// A game at level 1 with its pause ended, on a window shown or not.
class TGameWindow {
public:
    explicit TGameWindow(bool shown)
    {
        FRnd.SeedFixed();
        FForm = std::make_unique<ui::TForm1>(
            FRnd,
            [] {
                return ui::TScreenInfo{24, 1024, 768};
            },
            [](const QString&, const QString&) {});
        if (shown)
            FForm->show();
        QApplication::processEvents();
        FForm->Trainer().N11Click();
        QApplication::processEvents();
        // The game starts paused; its first key ends the pause.
        SendCursorKey();
        QApplication::processEvents();
        FForm->findChild<widgets::TPaintBox*>(QStringLiteral("PaintBox1"))->installEventFilter(&Painted);
    }

    // The key of the character at the cursor, as the Russian layout gives it.
    void SendCursorKey()
    {
        const char16_t c = FForm->Game().CursorChar();
        const QChar ch(c);
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : static_cast<int>(QChar(c).toUpper().unicode()),
                        Qt::NoModifier, QString::fromRawData(&ch, 1));
        QApplication::sendEvent(FForm.get(), &press);
    }

    // Back to the start of the exercise before its last line, so that no
    // verdict comes up; the field's picture is drawn afresh.
    void RewindBeforeTheEnd()
    {
        trainer::TTrainerGame& game = FForm->Trainer().Game;
        if (game.LineNo < game.LineCount())
            return;
        game.LineNo = 1;
        game.CharNo = 1;
        FForm->DrawExerciseLines();
        FForm->MarkNextLetter();
        FForm->RepaintExerciseField();
    }

    TPaintCounter Painted;

private:
    trainer::TRNDGen FRnd;
    std::unique_ptr<ui::TForm1> FForm;
};

void RunKeys(benchmark::State& state, bool shown, TKeyFigures& figures)
{
    TGameWindow window(shown);
    long long allocations = 0;
    long keys = 0;
    for (auto _ : state) {
        const long paintsBefore = window.Painted.Count;
        const long long before = Allocations.load();
        window.SendCursorKey();
        allocations += Allocations.load() - before;
        ++keys;
        state.PauseTiming();
        if (shown && window.Painted.Count == paintsBefore) {
            state.SkipWithError("the field's paint box did not paint");
            break;
        }
        // The labels' deferred repaints and the clocks, outside the timing.
        QApplication::processEvents();
        window.RewindBeforeTheEnd();
        state.ResumeTiming();
    }
    figures.AllocationsPerKey = keys > 0 ? static_cast<double>(allocations) / static_cast<double>(keys) : -1;
    state.counters["allocations_per_key"] = benchmark::Counter(figures.AllocationsPerKey);
}

void BM_KeyToScreen(benchmark::State& state)
{
    RunKeys(state, true, Shown);
}
BENCHMARK(BM_KeyToScreen)->Unit(benchmark::kMicrosecond);

void BM_KeyOwnWorkWindowHidden(benchmark::State& state)
{
    RunKeys(state, false, Hidden);
}
BENCHMARK(BM_KeyOwnWorkWindowHidden)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    RunQtBenchmarks<QApplication>(argc, argv);
    if (Shown.AllocationsPerKey >= 0 && Hidden.AllocationsPerKey >= 0)
        std::printf("allocations per key: %.1f in all, %.1f in the program's own code, %.1f in Qt's paint path\n",
                    Shown.AllocationsPerKey, Hidden.AllocationsPerKey,
                    Shown.AllocationsPerKey - Hidden.AllocationsPerKey);
    return 0;
}
