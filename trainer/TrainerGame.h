#pragma once
// The state of the one game the main window runs, and the rules that build
// its lines and score it. Plain data and pure functions.

#include <array>
#include <cstdint>
#include <string>

namespace trainer {

class TRNDGen;
class TWordTable;

constexpr int MaxLineLength = 25;
constexpr int MaxLines = 5;

struct TTrainerGame {
    std::int32_t GameLevel = 1;                          // 1..3, chosen at game start
    std::int32_t ExerciseNo = 0;                         // 1..5 while running; 6 once the game is won
    std::array<std::u16string, MaxLines + 1> GameLines;  // lines 1..5; index 0 unused
    std::int32_t LineNo = 0;                             // cursor line, 1-based
    std::int32_t CharNo = 0;                             // cursor character within the line, 1-based
    std::int32_t ExerciseLength = 0;
    std::int32_t ExerciseHits = 0;
    std::int32_t ExerciseErrors = 0;
    std::int32_t EarlierHits = 0;  // of the exercises already passed
    std::int32_t EarlierErrors = 0;
    std::int32_t GameSeconds = 0;
    bool ErrorMarked = false;  // an error is already counted at the cursor

    // The number of lines an exercise of the game's level has.
    int LineCount() const { return GameLevel + 2; }
    // The character at the cursor, or 0 when the cursor is off the lines.
    char16_t CursorChar() const;
    // Characters of lines 1..LineCount(), spaces included.
    std::int32_t CountExerciseLength() const;
};

// Fills `line` with line `lineNo` of exercise `exercise` at `level` from the
// exercise's row of `words`; levels 2 and 3 draw their columns from `rnd`.
void BuildLine(std::u16string& line, int lineNo, int exercise, int level, const TWordTable& words, TRNDGen& rnd);

// The victory score as a decimal string.
std::u16string ComputeScore(const TTrainerGame& game);

}  // namespace trainer
