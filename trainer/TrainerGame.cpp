/*
 * Builds the lines of an exercise, walks them by cursor and computes the victory score. The cursor
 * is 1-based in both line and character, while the strings are 0-based. BuildLine fills a line
 * with words, each followed by a space, and those spaces count in the exercise length like
 * letters.
 */
#include "trainer/TrainerGame.h"

#include "trainer/Content.h"
#include "trainer/RNDGen.h"
#include "trainer/TextFormat.h"
#include "trainer/WordTable.h"

namespace trainer {

char16_t TTrainerGame::CursorChar() const
{
    if (LineNo < 1 || LineNo > MaxLines)
        return 0;
    const std::u16string& line = GameLines[static_cast<std::size_t>(LineNo)];
    if (CharNo < 1 || CharNo > static_cast<std::int32_t>(line.size()))
        return 0;
    return line[static_cast<std::size_t>(CharNo - 1)];
}

std::int32_t TTrainerGame::CountExerciseLength() const
{
    std::int32_t length = 0;
    // The level sets how many lines count: 3 at level 1, 5 at level 3. Lines beyond that may hold
    // older text and are left out.
    for (int n = 1; n <= LineCount() && n <= MaxLines; ++n)
        length += static_cast<std::int32_t>(GameLines[static_cast<std::size_t>(n)].size());
    return length;
}

namespace {

// A word is appended only while the line and the word fit with the space
// that follows: at most 25 characters in all.
bool Fits(const std::u16string& line, std::u16string_view word)
{
    return static_cast<int>(line.size() + word.size()) <= MaxLineLength - 1;
}

void Append(std::u16string& line, std::u16string_view word)
{
    line.append(word);
    line.push_back(u' ');
}

}  // namespace

void BuildLine(std::u16string& line, int lineNo, int exercise, int level, const TWordTable& words, TRNDGen& rnd)
{
    line.clear();
    auto word = [exercise, &words](int column) { return words.Word(exercise, column); };

    if (level == 1) {
        if (lineNo == 1 || lineNo == 2) {
            const std::u16string_view w = word(lineNo);
            // The first word goes in unchecked, so it must itself fit a line. A 4-letter word is
            // added five times: at 20 characters, 20 + 4 is still within 24, and the line ends at
            // 25.
            do
                Append(line, w);
            while (Fits(line, w));
        } else if (lineNo == 3) {
            int column = 1;
            std::u16string_view w = word(column);
            do {
                Append(line, w);
                // Swaps between columns 1 and 2: 3 - 1 is 2, 3 - 2 is 1.
                column = 3 - column;
                w = word(column);
            } while (Fits(line, w));
        }
    } else if (level == 2 || level == 3) {
        // Level 2 draws from the first 3 columns, level 3 from all 5. The word drawn last, which
        // does not fit, ends the line even if a shorter one would.
        const int columns = 2 * level - 1;
        std::u16string_view w = word(rnd.RandomBelow(columns) + 1);
        do {
            Append(line, w);
            w = word(rnd.RandomBelow(columns) + 1);
        } while (Fits(line, w));
    }
}

std::u16string ComputeScore(const TTrainerGame& game)
{
    // Level 2 with 300 hits, 2 errors and 300 seconds gives 150 + 160 + 50 + 1 = 361. Past 5
    // errors the accuracy becomes a share of the hits: 270 hits and 6 errors give 27000 / 300 =
    // 90.
    const std::int32_t base = game.GameLevel * 50 + 50;
    const std::int32_t accuracy = game.EarlierErrors > 5
                                      ? (game.EarlierHits * 100) / (game.EarlierErrors * 5 + game.EarlierHits)
                                      : 200 - game.EarlierErrors * 20;
    const std::int32_t paceDivisor = game.EarlierHits + game.GameSeconds;
    // Never zero at a victory; guarded so that a call out of turn cannot crash.
    const std::int32_t pace = paceDivisor > 0 ? (game.EarlierHits * 100) / paceDivisor : 0;
    return std::u16string(TDecimal(base + accuracy + pace + 1).View());
}

}  // namespace trainer
