// Figures for the engine's hot paths: the random generator's stir and draw,
// building a level-3 exercise, and judging a correct key. Heap allocations
// are counted and reported per iteration for the key path.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "trainer/Content.h"
#include "trainer/RNDGen.h"
#include "trainer/Trainer.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace trainer;

// A window that draws nothing: what is left is the engine's own work.
class TNullView : public ITrainerView {
public:
    void RecreateExerciseView() override {}
    void DrawExerciseLines() override {}
    void MarkNextLetter() override {}
    void DrawTypedLetter() override {}
    void RepaintExerciseField() override {}
    void HideChoiceButtons() override {}
    void ShowChoiceButton(TChoiceButton) override {}
    bool ChoiceButtonVisible(TChoiceButton) const override { return false; }
    void ShowStatistics() override {}
    void HideStatistics() override {}
    void SetLabelText(TSideLabel, std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void SetProgressValue(int) override {}
    void SetMenuEnabled(TMenuCommand, bool) override {}
    void SetPanelVisible(TPlayPanel, bool) override {}
    bool PauseButtonPressed() const override { return false; }
    void SetPauseButtonPressed(bool) override {}
    void SetPauseButtonEnabled(bool) override {}
    void SetGameClockEnabled(bool) override {}
    bool SoundOn() const override { return true; }
    void PlayTrainerSound(std::u16string_view) override {}
    void InitializeAndShow(std::u16string_view, std::u16string_view, int) override {}
    void CloseMainWindow() override {}
};

TRNDGen Seeded()
{
    TRNDGen rnd;
    rnd.SeedFixed();
    return rnd;
}

void BM_Stir(benchmark::State& state)
{
    TRNDGen rnd = Seeded();
    std::uint8_t input = 0;
    for (auto _ : state) {
        rnd.Stir(input++);
        benchmark::DoNotOptimize(rnd.PoolOutput);
    }
}
BENCHMARK(BM_Stir);

void BM_RandomBelow5(benchmark::State& state)
{
    TRNDGen rnd = Seeded();
    for (auto _ : state)
        benchmark::DoNotOptimize(rnd.RandomBelow(5));
}
BENCHMARK(BM_RandomBelow5);

void BM_BuildExerciseLinesLevel3(benchmark::State& state)
{
    TRNDGen rnd = Seeded();
    TNullView view;
    TTrainer trainer(view, rnd);
    int exercise = 0;
    for (auto _ : state) {
        trainer.BuildExerciseLines(exercise % 5 + 1, 3);
        ++exercise;
        benchmark::DoNotOptimize(trainer.Game.GameLines[5].data());
    }
}
BENCHMARK(BM_BuildExerciseLinesLevel3);

void BM_JudgeCorrectKey(benchmark::State& state)
{
    TRNDGen rnd = Seeded();
    TNullView view;
    TTrainer trainer(view, rnd);
    trainer.N11Click();
    const auto key = static_cast<std::uint16_t>(KeyEntry(FindKeyByLetter(trainer.Game.CursorChar())).VirtualKey);
    const long long before = Allocations.load();
    for (auto _ : state) {
        trainer.JudgeKey(key);
        // Back to the first character, so every key is the same correct one.
        trainer.Game.LineNo = 1;
        trainer.Game.CharNo = 1;
    }
    state.counters["allocations_per_key"] =
        benchmark::Counter(static_cast<double>(Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_JudgeCorrectKey);

}  // namespace

BENCHMARK_MAIN();
