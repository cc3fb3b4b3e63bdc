#pragma once
// The table an exercise's lines are built from: five rows, one per exercise,
// of five word columns. The built-in ExerciseWords unless a teacher's word
// set takes its place; the rules of the game are the same for both.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "trainer/Content.h"

namespace trainer {

class TWordTable {
public:
    using TRow = std::array<std::u16string, WordColumnCount>;
    using TRows = std::array<TRow, ExerciseCount>;

    // The built-in words.
    TWordTable();
    // Words of upper-case letters of the keyboard table, at most
    // MaxLineLength - 1 of them each, so that every word fits a line with
    // the space after it. ReadWordSet gives only such tables.
    explicit TWordTable(TRows rows)
        : FRows(std::move(rows))
    {}

    // The word in row `exercise` (1..5), column `column` (1..5); empty outside.
    std::u16string_view Word(int exercise, int column) const;

    bool operator==(const TWordTable&) const = default;

private:
    TRows FRows;
};

}  // namespace trainer
