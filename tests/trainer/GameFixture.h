#pragma once
// A trainer wired to the recording view, started in the level choice.

#include <gtest/gtest.h>

#include "FakeTrainerView.h"
#include "TestSupport.h"
#include "trainer/Trainer.h"

namespace trainer::testing {

class GameFixture : public ::testing::Test {
protected:
    GameFixture()
        : Rnd(FixedGenerator())
        , Trainer(View, Rnd)
    {
        View.Game = &Trainer.Game;
        Trainer.ShowLevelChoice();
    }

    const TTrainerGame& Game() const { return Trainer.Game; }

    void PressKey(std::uint16_t key) { Trainer.FormKeyDown(key); }
    void TypeCursorChar() { PressKey(KeyFor(Game().CursorChar())); }

    // Types the running exercise to its end, pressing a wrong key (Shift)
    // before each of the first `errors` characters.
    void TypeExercise(int errors = 0)
    {
        const int exercise = Game().ExerciseNo;
        for (int typed = 0; Game().ExerciseNo == exercise; ++typed) {
            if (typed < errors)
                PressKey(0x10);
            TypeCursorChar();
        }
    }

    void Tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            Trainer.Timer1Timer();
    }

    TFakeTrainerView View;
    TRNDGen Rnd;
    TTrainer Trainer;
};

}  // namespace trainer::testing
