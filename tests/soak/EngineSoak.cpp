// Plays seeded random games against the engine, with no window, and checks the
// game's invariants after every step. Keys are mostly the right ones, so that
// games run to their end, mixed with wrong letters, Enter, Escape, Shift,
// digits and codes no key has; pauses, clock ticks, the level commands and
// "Начать заново" come in between, as far as the window would allow them.
//
//   engine_soak [GAMES [SEED]]     default 3000 games, seed 1
//
// Prints the figures; exits 1 at the first broken invariant, naming the seed,
// game and step to replay it.
#include "trainer/Content.h"
#include "trainer/RNDGen.h"
#include "trainer/Trainer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

using namespace trainer;

// Just the state of the window the engine reads back, and the victory score.
class TSoakView : public ITrainerView {
public:
    void RecreateExerciseView() override {}
    void DrawExerciseLines() override {}
    void MarkNextLetter() override {}
    void DrawTypedLetter() override {}
    void RepaintExerciseField() override {}
    void HideChoiceButtons() override { Buttons.clear(); }
    void ShowChoiceButton(TChoiceButton button) override { Buttons.insert(button); }
    bool ChoiceButtonVisible(TChoiceButton button) const override { return Buttons.count(button) != 0; }
    void ShowStatistics() override {}
    void HideStatistics() override {}
    void SetLabelText(TSideLabel label, std::u16string_view text) override
    {
        if (label == TSideLabel::Letters)
            Letters = std::u16string(text);
    }
    void SetProgressValue(int value) override { Progress = value; }
    void SetMenuEnabled(TMenuCommand item, bool enabled) override { Menu[item] = enabled; }
    void SetPanelVisible(TPlayPanel panel, bool visible) override { Panels[panel] = visible; }
    bool PauseButtonPressed() const override { return PausePressed; }
    void SetPauseButtonPressed(bool pressed) override { PausePressed = pressed; }
    void SetPauseButtonEnabled(bool enabled) override { PauseEnabled = enabled; }
    void SetGameClockEnabled(bool on) override { ClockOn = on; }
    bool SoundOn() const override { return true; }
    void PlayTrainerSound(std::u16string_view) override {}
    void InitializeAndShow(std::u16string_view text, std::u16string_view caption, int) override
    {
        // The caption tells the victory message from the others; Play takes a non-empty text as
        // the end of a won game.
        if (caption == u"Победа!")
            VictoryText = std::u16string(text);
    }
    void CloseMainWindow() override { Closed = true; }

    std::set<TChoiceButton> Buttons;
    // Levels starts enabled so that Act may pick a level from the first step; NewGame waits until
    // the engine enables it through SetMenuEnabled.
    std::map<TMenuCommand, bool> Menu{{TMenuCommand::NewGame, false}, {TMenuCommand::Levels, true}};
    std::map<TPlayPanel, bool> Panels;
    std::u16string Letters = u"0";
    std::u16string VictoryText;
    int Progress = 0;
    bool PausePressed = false;
    bool PauseEnabled = false;
    bool ClockOn = false;
    bool Closed = false;
};

// A finished game adds to just one of Victories, Closes and Abandoned, so those three sum to
// Games.
struct TFigures {
    long long Games = 0;
    long long Steps = 0;
    long long Victories = 0;
    long long Closes = 0;
    long long Abandoned = 0;
};

class TSoak {
public:
    // Each game gets its own random sequence from seed and number, independent of the games before
    // it. With seed 1, game 2 starts from 1000005; neighbouring seeds overlap only once a run
    // passes 1000003 games.
    TSoak(unsigned seed, long long game)
        : FRandom(seed * 1000003ull + static_cast<unsigned long long>(game))
        , FSeed(seed)
        , FGame(game)
    {
        FRnd.SeedFixed();
    }

    // Plays one game from the level choice until a victory, the window closing
    // or the step limit.
    void Play(TFigures& figures)
    {
        TTrainer trainer(FView, FRnd);
        trainer.ShowLevelChoice();
        for (FStep = 0; FStep < MaxSteps; ++FStep) {
            Act(trainer);
            ++figures.Steps;
            // Checked before the two exits, so the step that closes the window or wins is covered
            // as well.
            Check(trainer.Game);
            if (FView.Closed) {
                ++figures.Closes;
                return;
            }
            if (!FView.VictoryText.empty()) {
                CheckVictory(trainer.Game);
                ++figures.Victories;
                return;
            }
        }
        ++figures.Abandoned;
    }

private:
    static constexpr int MaxSteps = 4000;

    int Percent() { return std::uniform_int_distribution<int>(0, 99)(FRandom); }

    void Act(TTrainer& trainer)
    {
        // One draw decides by rising thresholds, and a branch whose control is disabled lets the
        // draw fall to the next. A draw of 1 picks a level if Levels is enabled; otherwise it may
        // become a new game, a pause or a tick, and finally a key.
        const int roll = Percent();
        if (roll < 2 && FView.Menu[TMenuCommand::Levels]) {
            const int level = std::uniform_int_distribution<int>(1, 3)(FRandom);
            level == 1 ? trainer.N11Click() : level == 2 ? trainer.N21Click() : trainer.N31Click();
        } else if (roll < 3 && FView.Menu[TMenuCommand::NewGame] && Percent() < 10) {
            trainer.mnuNewClick();
        } else if (roll < 5 && FView.PauseEnabled) {
            // The button changes state before the click handler runs, since the engine reads the
            // new state through PauseButtonPressed.
            FView.PausePressed = !FView.PausePressed;
            trainer.SpeedButton1Click();
        } else if (roll < 10 && FView.ClockOn) {
            trainer.Timer1Timer();
        } else {
            trainer.FormKeyDown(Key(trainer.Game));
        }
    }

    std::uint16_t Key(const TTrainerGame& game)
    {
        // Out of 100 draws about 75 give the expected key, 10 a random key from the table, 3
        // Enter, 1 Escape, 3 Shift, 4 a digit and 4 any 16-bit code. With no character at the
        // cursor the first share goes to the random table key, making it 85.
        const int roll = Percent();
        const char16_t expected = game.CursorChar();
        if (roll < 75 && expected != 0)
            return static_cast<std::uint16_t>(KeyEntry(FindKeyByLetter(expected)).VirtualKey);
        if (roll < 85)
            return static_cast<std::uint16_t>(
                KeyEntry(std::uniform_int_distribution<int>(1, KeyCount)(FRandom)).VirtualKey);
        if (roll < 88)
            return VK_RETURN;
        if (roll < 89)
            return VK_ESCAPE;
        if (roll < 92)
            return 0x10;  // Shift
        if (roll < 96)
            return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0x30, 0x39)(FRandom));
        return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 0xFFFF)(FRandom));
    }

    [[noreturn]] void Broken(const char* what) const
    {
        std::fprintf(stderr, "broken: %s (seed %u, game %lld, step %d)\n", what, FSeed, FGame, FStep);
        std::exit(1);
    }

    void Check(const TTrainerGame& game)
    {
        for (const std::int32_t counter : {game.ExerciseHits, game.ExerciseErrors, game.EarlierHits, game.EarlierErrors,
                                           game.GameSeconds, game.ExerciseLength})
            if (counter < 0)
                Broken("a counter went negative");
        // Exercise number 0 means no game has started, so the label and the cursor are not checked
        // then.
        const bool started = game.ExerciseNo != 0;
        if (started && (game.ExerciseNo < 1 || game.ExerciseNo > 6))
            Broken("the exercise number left 1..6");
        // A label of "0" is accepted whatever the hits; any other text must be the sum, so 12 hits
        // now and 30 earlier need "42".
        if (started && FView.Letters != std::u16string(u"0")
            && FView.Letters != Decimal(game.ExerciseHits + game.EarlierHits))
            Broken("the letter counter differs from the hits");

        // Numbers above ExerciseCountPerGame, up to 6, are allowed but have no cursor to check.
        const bool running = started && game.ExerciseNo <= TTrainer::ExerciseCountPerGame;
        if (running) {
            // Must come before the lookup below, which uses LineNo as the index into GameLines.
            if (game.LineNo < 1 || game.LineNo > game.LineCount())
                Broken("the cursor left the exercise's lines");
            const auto length = static_cast<std::int32_t>(game.GameLines[static_cast<std::size_t>(game.LineNo)].size());
            // Columns count from 1, so an empty line has no valid position and fails here.
            if (game.CharNo < 1 || game.CharNo > length)
                Broken("the cursor left its line");
        }

        // One error per position: errors may grow by one until the cursor moves.
        const TPosition position{game.ExerciseNo, game.LineNo, game.CharNo, game.GameLevel};
        // The sum stays level when errors pass from the exercise's counter to the earlier one.
        const std::int32_t errors = game.ExerciseErrors + game.EarlierErrors;
        // A moved cursor or a falling total starts the count afresh. At one position a total going
        // 3, 4, 4 is fine, but 3, 4, 5 brings the count to 2 and fails.
        if (position != FPosition || errors < FErrors) {
            FPosition = position;
            FErrorsAtPosition = 0;
        } else if ((FErrorsAtPosition += errors - FErrors) > 1) {
            Broken("more than one error at one position");
        }
        FErrors = errors;
    }

    void CheckVictory(const TTrainerGame& game)
    {
        const std::u16string& text = FView.VictoryText;
        const auto at = text.find(u": ");
        if (at == std::u16string::npos)
            Broken("a victory without a score");
        // Reads the digits right after the first colon and space; without any digit the score
        // stays 0 and falls below the base.
        long long score = 0;
        for (std::size_t i = at + 2; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            score = score * 10 + (text[i] - u'0');
        // The base for the level and one, plus accuracy 0..200 and pace 0..100.
        const long long base = game.GameLevel * 50 + 50 + 1;
        // For GameLevel 2 the base is 151, so the score may run from 151 to 451.
        if (score < base || score > base + 200 + 100)
            Broken("a victory's score outside its bounds");
    }

    static std::u16string Decimal(long long value)
    {
        std::u16string text;
        for (const char c : std::to_string(value))
            text += static_cast<char16_t>(c);
        return text;
    }

    struct TPosition {
        // Minus one matches no exercise number that passes the range check, so the first Check
        // starts a new count.
        std::int32_t Exercise = -1, Line = -1, Char = -1, Level = -1;
        bool operator==(const TPosition&) const = default;
    };

    // The C++ standard fixes this generator's sequence but not the results of the distributions
    // drawn from it, so a seed is sure to replay the same game only with the same standard
    // library.
    std::mt19937_64 FRandom;
    TRNDGen FRnd;
    TSoakView FView;
    unsigned FSeed;
    long long FGame;
    int FStep = 0;
    TPosition FPosition;
    std::int32_t FErrors = 0;
    int FErrorsAtPosition = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const long long games = argc > 1 ? std::atoll(argv[1]) : 3000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    const auto start = std::chrono::steady_clock::now();
    TFigures figures;
    for (long long game = 0; game < games; ++game) {
        TSoak(seed, game).Play(figures);
        ++figures.Games;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld games, %lld steps: %lld victories, %lld closed, %lld cut at the step limit; %.1f s\n",
                figures.Games, figures.Steps, figures.Victories, figures.Closes, figures.Abandoned, seconds);
    return 0;
}
