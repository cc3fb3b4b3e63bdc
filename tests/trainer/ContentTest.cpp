/*
 * Checks the trainer's fixed data: the keyboard table, the word table and the feedback texts. Key
 * lookups are tested in both directions, by virtual key and by letter, and the whole table is then
 * compared with a copy typed in here, so a slip in one entry shows up as a named failure. Entries,
 * exercises and texts are numbered from 1; a letter without a key gives entry 0, and a number out
 * of range gives an empty text. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>
#include <string>

#include "TestSupport.h"
#include "trainer/Content.h"

namespace trainer {
namespace {

using testing::Utf8;

// Name becomes the suffix of the generated test name, so it must be unique in the list and hold
// only letters, digits or underscores. An empty Letter means that the key types nothing.
struct TKeyCase {
    const char* Name;
    std::uint32_t Key;
    std::optional<char16_t> Letter;
};

class FindLetterByKeyTest : public ::testing::TestWithParam<TKeyCase> {};

// Both sides are optionals, so a key without a letter must give std::nullopt itself; a null
// character or a space would not compare equal to it.
TEST_P(FindLetterByKeyTest, YieldsTheRussianLetterOrNothing)
{
    EXPECT_EQ(FindLetterByKey(GetParam().Key), GetParam().Letter);
}

// The codes are virtual keys, not characters: 0x41 is the A key, while 0x61, the character code of
// a lower-case a, must find nothing. 0x10041 shares its low 16 bits with 0x41, so a lookup that
// narrowed its argument would return Ф and fail here.
INSTANTIATE_TEST_SUITE_P(Keys, FindLetterByKeyTest,
                         ::testing::Values(TKeyCase{"SlashIsFullStop", 0xBF, u'.'}, TKeyCase{"PeriodIsYu", 0xBE, u'Ю'},
                                           TKeyCase{"CommaIsBe", 0xBC, u'Б'}, TKeyCase{"SpaceIsSpace", 0x20, u' '},
                                           TKeyCase{"QIsShortI", 0x51, u'Й'}, TKeyCase{"QuoteIsE", 0xDE, u'Э'},
                                           TKeyCase{"Digit1", 0x31, std::nullopt}, TKeyCase{"F1", 0x70, std::nullopt},
                                           TKeyCase{"Enter", 0x0D, std::nullopt},
                                           TKeyCase{"Backspace", 0x08, std::nullopt},
                                           TKeyCase{"Shift", 0x10, std::nullopt},
                                           TKeyCase{"Control", 0x11, std::nullopt},
                                           TKeyCase{"LowerCaseCodeOfA", 0x61, std::nullopt},
                                           TKeyCase{"HighBitsAreNotIgnored", 0x10041, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(KeyboardTableTest, EveryLetterAndTheFullStopHasOneKeyAndLowerCaseHasNone)
{
    const std::u16string letters = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ.";
    ASSERT_EQ(letters.size(), 33u);
    // Goes full circle: letter to entry number, entry to virtual key, virtual key back to letter.
    // For Ф that is entry 2, key 0x41 and Ф again.
    for (char16_t c : letters) {
        const int entry = FindKeyByLetter(c);
        // An assertion rather than an expectation, so that KeyEntry below is not called with 0,
        // the result for a letter without a key. Entry 1 is ruled out too, as it belongs to the
        // space.
        ASSERT_GT(entry, 1) << Utf8(std::u16string(1, c));
        EXPECT_EQ(KeyEntry(entry).Letter, c);
        EXPECT_EQ(FindLetterByKey(static_cast<std::uint32_t>(KeyEntry(entry).VirtualKey)), c);
    }
    // Lookup does not fold case, and Ё is not replaced by Е: both give the not-found result 0.
    EXPECT_EQ(FindKeyByLetter(u'ф'), 0);
    EXPECT_EQ(FindKeyByLetter(u'Ё'), 0);
    EXPECT_EQ(FindKeyByLetter(u' '), 1);
}

TEST(KeyboardTableTest, EntriesAreUniqueAndOnlyTheSpaceHidesItsLabel)
{
    // Duplicates collapse in a set, so a size equal to the number of entries proves that no
    // virtual key and no letter occurs twice.
    std::set<std::int32_t> keys;
    std::set<char16_t> letters;
    for (int no = 1; no <= KeyCount; ++no) {
        keys.insert(KeyEntry(no).VirtualKey);
        letters.insert(KeyEntry(no).Letter);
        EXPECT_EQ(KeyLabelShown(no), no != 1) << no;
        // The three values are the highlight heights of the three letter rows; the space uses the
        // middle one.
        EXPECT_TRUE(KeyEntry(no).KeyY == 6 || KeyEntry(no).KeyY == 56 || KeyEntry(no).KeyY == 106) << no;
    }
    EXPECT_EQ(keys.size(), 34u);
    EXPECT_EQ(letters.size(), 34u);
    // The space shares its place with Ф; only Ф is ever drawn there.
    EXPECT_EQ(KeyEntry(1).KeyX, KeyEntry(2).KeyX);
    EXPECT_EQ(KeyEntry(1).KeyY, KeyEntry(2).KeyY);
}

// The published key table, typed in row by row: number, virtual key, letter,
// highlight corner, finger zone, label shown.
enum class TFinger { Fuchsia, Aqua, Yellow, Lime };

struct TPublishedKey {
    int No;
    std::int32_t VirtualKey;
    char16_t Letter;
    std::int32_t KeyX;
    std::int32_t KeyY;
    TFinger Finger;
    bool LabelShown;
};

// Finger zone colours as red, green, blue.
std::array<int, 3> Rgb(TFinger finger)
{
    switch (finger) {
    case TFinger::Fuchsia: return {255, 0, 255};
    case TFinger::Aqua: return {0, 255, 255};
    case TFinger::Yellow: return {255, 255, 0};
    case TFinger::Lime: return {0, 255, 0};
    }
    // Reached only by a value outside the four enumerators; the resulting 0, 0, 0 matches none of
    // the zones.
    return {};
}

// Reads the channels through the accessors, so the comparison does not depend on how TColor packs
// them.
std::array<int, 3> Rgb(TColor color)
{
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

TEST(KeyboardTableTest, EveryEntryIsAsPublished)
{
    using enum TFinger;
    const TPublishedKey published[] = {
        {1, 0x20, u' ', 18, 56, Fuchsia, false},  // space bar
        {2, 0x41, u'Ф', 18, 56, Aqua, true},       {3, 0x42, u'И', 224, 106, Fuchsia, true},
        {4, 0x43, u'С', 128, 106, Yellow, true},   {5, 0x44, u'В', 114, 56, Yellow, true},
        {6, 0x45, u'У', 102, 6, Yellow, true},     {7, 0x46, u'А', 162, 56, Fuchsia, true},
        {8, 0x47, u'П', 210, 56, Fuchsia, true},   {9, 0x48, u'Р', 282, 56, Fuchsia, true},
        {10, 0x49, u'Ш', 366, 6, Yellow, true},    {11, 0x4A, u'О', 330, 56, Fuchsia, true},
        {12, 0x4B, u'Л', 378, 56, Yellow, true},   {13, 0x4C, u'Д', 426, 56, Lime, true},
        {14, 0x4D, u'Ь', 344, 106, Fuchsia, true}, {15, 0x4E, u'Т', 294, 106, Fuchsia, true},
        {16, 0x4F, u'Щ', 414, 6, Lime, true},      {17, 0x50, u'З', 464, 6, Aqua, true},
        {18, 0x51, u'Й', 6, 6, Aqua, true},        {19, 0x52, u'К', 150, 6, Fuchsia, true},
        {20, 0x53, u'Ы', 66, 56, Lime, true},      {21, 0x54, u'Е', 198, 6, Fuchsia, true},
        {22, 0x55, u'Г', 318, 6, Fuchsia, true},   {23, 0x56, u'М', 176, 106, Fuchsia, true},
        {24, 0x57, u'Ц', 54, 6, Lime, true},       {25, 0x58, u'Ч', 80, 106, Lime, true},
        {26, 0x59, u'Н', 270, 6, Fuchsia, true},   {27, 0x5A, u'Я', 32, 106, Aqua, true},
        {28, 0xBA, u'Ж', 474, 56, Aqua, true},     // ; :
        {29, 0xBC, u'Б', 390, 106, Yellow, true},  // , <
        {30, 0xBE, u'Ю', 438, 106, Lime, true},    // . >
        {31, 0xBF, u'.', 486, 106, Aqua, true},    // / ?
        {32, 0xDB, u'Х', 510, 6, Aqua, true},      // [ {
        {33, 0xDD, u'Ъ', 558, 6, Aqua, true},      // ] }
        {34, 0xDE, u'Э', 522, 56, Aqua, true},     // ' "
    };
    // Ties the copy to the real table at compile time: adding or removing an entry on one side
    // alone stops the build.
    static_assert(std::size(published) == KeyCount);
    for (const TPublishedKey& want : published) {
        // The checks below fail on the same lines for each entry, so the trace tells which entry
        // was being compared.
        SCOPED_TRACE("entry " + std::to_string(want.No) + " '" + Utf8(std::u16string(1, want.Letter)) + "'");
        const TKeyboardTranslationItem& have = KeyEntry(want.No);
        EXPECT_EQ(have.VirtualKey, want.VirtualKey);
        EXPECT_EQ(have.Letter, want.Letter);
        EXPECT_EQ(have.KeyX, want.KeyX);
        EXPECT_EQ(have.KeyY, want.KeyY);
        // TFinger exists only in this test, so both sides are reduced to red, green and blue
        // before they are compared.
        EXPECT_EQ(Rgb(have.FingerColor), Rgb(want.Finger));
        EXPECT_EQ(KeyLabelShown(want.No), want.LabelShown);
    }
}

TEST(WordTableTest, WordsHaveFourToSixLettersAndTogetherUseEveryLetter)
{
    std::set<char16_t> used;
    for (int e = 1; e <= ExerciseCount; ++e)
        for (int c = 1; c <= WordColumnCount; ++c) {
            const std::u16string_view word = ExerciseWord(e, c);
            EXPECT_GE(word.size(), 4u);
            EXPECT_LE(word.size(), 6u);
            for (char16_t ch : word) {
                // Above 1 means a key other than the space, which also rules out lower case and Ё
                // in a word.
                EXPECT_GT(FindKeyByLetter(ch), 1);
                used.insert(ch);
            }
        }
    // The table has 33 entries besides the space; 32 leaves out one of them, the full stop, which
    // no word needs.
    EXPECT_EQ(used.size(), 32u);
    EXPECT_EQ(ExerciseWord(4, 2), u"ФЛЮГЕР");
    EXPECT_EQ(ExerciseWord(5, 5), u"ИЗЪЯН");
    EXPECT_TRUE(ExerciseWord(6, 1).empty());
}

TEST(FeedbackTest, AllFifteenTextsAreAsPublished)
{
    const std::u16string_view praise[] = {
        u"Молодец!\r\nПродолжай в том же духе.",
        u"Всё в порядке.\r\nОтдохни, прежде чем продолжать дальше.",
        u"Нет ни одной ошибки!\r\nПродолжай оставаться внимательным.",
        u"Отлично!\r\nВнимательность и аккуратность -\r\nзалог успеха.",
        u"Все упражнения надо\r\nвыполнять так же хорошо!",
    };
    const std::u16string_view mild[] = {
        u"Чтобы ошибок не было совсем,\r\nтребуется немного больше\r\nвнимания.",
        u"Работай спокойнее, внимательнее и аккуратнее -\r\nвсё идет неплохо.",
        u"Ещё чуть-чуть -\r\nи всё получится просто отлично.",
        u"Хорошо, но это упражнение\r\nможно выполнить ещё лучше.",
        u"Если ещё потренироваться,\r\nошибки вообще исчезнут.",
    };
    const std::u16string_view advice[] = {
        u"Многовато ошибок -\r\nстоит действовать помедленнее.",
        u"Если ошибки вызваны усталостью,\r\nпосиди, отдохни и только потом\r\nдвигайся дальше.",
        u"Когда пальцы \"запомнят\"\r\nрасположение клавиш,\r\nошибок будет меньше.",
        u"В другой раз наверняка\r\nполучится намного лучше.",
        u"Исправлять ошибки труднее,\r\nчем избегать их.",
    };
    // Texts are numbered from 1 but the arrays start at 0. The arrays hold five texts each, so
    // FeedbackCount must not grow without them.
    for (int no = 1; no <= FeedbackCount; ++no) {
        const auto at = static_cast<std::size_t>(no - 1);
        EXPECT_EQ(Utf8(PraiseMessage(no)), Utf8(praise[at])) << "praise " << no;
        EXPECT_EQ(Utf8(MildMessage(no)), Utf8(mild[at])) << "mild " << no;
        EXPECT_EQ(Utf8(AdviceMessage(no)), Utf8(advice[at])) << "advice " << no;
    }
}

// The error count picks the group and the second argument the text in it: 0 errors praise, 1 and 2
// are mild, 3 or more advise.
TEST(FeedbackTest, TextsGroupByErrorCountAndKeepTheirExactCharacters)
{
    EXPECT_EQ(FeedbackMessage(0, 1), u"Молодец!\r\nПродолжай в том же духе.");
    EXPECT_EQ(FeedbackMessage(1, 2), u"Работай спокойнее, внимательнее и аккуратнее -\r\nвсё идет неплохо.");
    EXPECT_EQ(FeedbackMessage(2, 2), MildMessage(2));
    EXPECT_EQ(FeedbackMessage(3, 3), u"Когда пальцы \"запомнят\"\r\nрасположение клавиш,\r\nошибок будет меньше.");
    EXPECT_EQ(FeedbackMessage(40, 5), AdviceMessage(5));
    // "Когда пальцы " is 13 characters long, so the opening quote has index 13; the eight letters
    // of the quoted word fill 14 to 21 and the closing quote is at 22. Typographic quotes would
    // not be found.
    EXPECT_EQ(AdviceMessage(3).find(u'"'), 13u);
    EXPECT_EQ(AdviceMessage(3).rfind(u'"'), 22u);
    // The 46 characters of the longest line of mild text 2 (the message dialog sizes itself on it).
    EXPECT_EQ(MildMessage(2).find(u"\r\n"), 46u);
    // Numbers just below and just above the valid range 1 to 5 give an empty text.
    EXPECT_TRUE(PraiseMessage(0).empty());
    EXPECT_TRUE(PraiseMessage(6).empty());
}

}  // namespace
}  // namespace trainer
