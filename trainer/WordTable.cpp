/*
 * Copies the built-in words into strings the table owns, so lookups by 1-based row and column read
 * only its own rows.
 */
#include "trainer/WordTable.h"

namespace trainer {

TWordTable::TWordTable()
{
    for (int exercise = 1; exercise <= ExerciseCount; ++exercise)
        for (int column = 1; column <= WordColumnCount; ++column)
            FRows[static_cast<std::size_t>(exercise - 1)][static_cast<std::size_t>(column - 1)] =
                ExerciseWord(exercise, column);
}

std::u16string_view TWordTable::Word(int exercise, int column) const
{
    // Checked before the subtraction below, where 0 would give -1 and wrap to a huge std::size_t.
    if (exercise < 1 || exercise > ExerciseCount || column < 1 || column > WordColumnCount)
        return {};
    // The view borrows the table's string and must not outlive it.
    return FRows[static_cast<std::size_t>(exercise - 1)][static_cast<std::size_t>(column - 1)];
}

}  // namespace trainer
