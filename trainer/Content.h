#pragma once
// The fixed content of the trainer: the keyboard table, the word table and the
// feedback texts. Constant data; nothing here changes while the program runs.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace trainer {

// A colour as the numeric $00BBGGRR value the window layer converts from.
using TColor = std::uint32_t;

constexpr TColor clFuchsia = 0x00FF00FF;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clLime = 0x0000FF00;

constexpr int RedOf(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// One key of the trainer.
struct TKeyboardTranslationItem {
    std::int32_t VirtualKey;  // Windows virtual-key code of the US key at that place
    char16_t Letter;          // what the key types in the Russian layout, upper case
    std::int32_t KeyX;        // top-left corner of the key's highlight on the keyboard picture
    std::int32_t KeyY;
    TColor FingerColor;  // colour of the finger zone the key belongs to
};

constexpr int KeyCount = 34;
constexpr int ExerciseCount = 5;
constexpr int WordColumnCount = 5;
constexpr int FeedbackCount = 5;

// Entries are numbered 1..34; the arrays hold them at index 0..33, so use
// KeyEntry(n) and KeyLabelShown(n) with the entry number.
extern const std::array<TKeyboardTranslationItem, KeyCount> KeyboardTranslation;
extern const std::array<bool, KeyCount> KeyLabelVisible;

const TKeyboardTranslationItem& KeyEntry(int entryNo);
bool KeyLabelShown(int entryNo);

// The word in row `exercise` (1..5), column `column` (1..5).
std::u16string_view ExerciseWord(int exercise, int column);

// Feedback texts, numbered 1..5; line breaks are CR LF.
std::u16string_view PraiseMessage(int no);
std::u16string_view MildMessage(int no);
std::u16string_view AdviceMessage(int no);

// The feedback text numbered `no` of the group that fits `errors`:
// none -> praise, one or two -> mild, three or more -> advice.
std::u16string_view FeedbackMessage(int errors, int no);

// The letter of the first entry whose VirtualKey is `keyCode`, or nothing.
std::optional<char16_t> FindLetterByKey(std::uint32_t keyCode);

// The number (1..34) of the first entry whose Letter is `letter`, or 0.
int FindKeyByLetter(char16_t letter);

}  // namespace trainer
