#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "trainer/Content.h"

namespace trainer {
namespace {

using testing::Utf8;

struct TKeyCase {
    const char* Name;
    std::uint32_t Key;
    std::optional<char16_t> Letter;
};

class FindLetterByKeyTest : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(FindLetterByKeyTest, YieldsTheRussianLetterOrNothing)
{
    EXPECT_EQ(FindLetterByKey(GetParam().Key), GetParam().Letter);
}

INSTANTIATE_TEST_SUITE_P(Keys, FindLetterByKeyTest,
                         ::testing::Values(TKeyCase{"SlashIsFullStop", 0xBF, u'.'}, TKeyCase{"PeriodIsYu", 0xBE, u'Ю'},
                                           TKeyCase{"CommaIsBe", 0xBC, u'Б'}, TKeyCase{"SpaceIsSpace", 0x20, u' '},
                                           TKeyCase{"QIsShortI", 0x51, u'Й'}, TKeyCase{"QuoteIsE", 0xDE, u'Э'},
                                           TKeyCase{"Digit1", 0x31, std::nullopt}, TKeyCase{"F1", 0x70, std::nullopt},
                                           TKeyCase{"Enter", 0x0D, std::nullopt}, TKeyCase{"Backspace", 0x08, std::nullopt},
                                           TKeyCase{"Shift", 0x10, std::nullopt}, TKeyCase{"Control", 0x11, std::nullopt},
                                           TKeyCase{"LowerCaseCodeOfA", 0x61, std::nullopt},
                                           TKeyCase{"HighBitsAreNotIgnored", 0x10041, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(KeyboardTableTest, EveryLetterAndTheFullStopHasOneKeyAndLowerCaseHasNone)
{
    const std::u16string letters = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ.";
    ASSERT_EQ(letters.size(), 33u);
    for (char16_t c : letters) {
        const int entry = FindKeyByLetter(c);
        ASSERT_GT(entry, 1) << Utf8(std::u16string(1, c));
        EXPECT_EQ(KeyEntry(entry).Letter, c);
        EXPECT_EQ(FindLetterByKey(static_cast<std::uint32_t>(KeyEntry(entry).VirtualKey)), c);
    }
    EXPECT_EQ(FindKeyByLetter(u'ф'), 0);
    EXPECT_EQ(FindKeyByLetter(u'Ё'), 0);
    EXPECT_EQ(FindKeyByLetter(u' '), 1);
}

TEST(KeyboardTableTest, EntriesAreUniqueAndOnlyTheSpaceHidesItsLabel)
{
    std::set<std::int32_t> keys;
    std::set<char16_t> letters;
    for (int no = 1; no <= KeyCount; ++no) {
        keys.insert(KeyEntry(no).VirtualKey);
        letters.insert(KeyEntry(no).Letter);
        EXPECT_EQ(KeyLabelShown(no), no != 1) << no;
        EXPECT_TRUE(KeyEntry(no).KeyY == 6 || KeyEntry(no).KeyY == 56 || KeyEntry(no).KeyY == 106) << no;
    }
    EXPECT_EQ(keys.size(), 34u);
    EXPECT_EQ(letters.size(), 34u);
    // The space shares its place with Ф; only Ф is ever drawn there.
    EXPECT_EQ(KeyEntry(1).KeyX, KeyEntry(2).KeyX);
    EXPECT_EQ(KeyEntry(1).KeyY, KeyEntry(2).KeyY);
    EXPECT_EQ(KeyEntry(18).FingerColor, clAqua);  // Й: left little finger
    EXPECT_EQ(KeyEntry(5).FingerColor, clYellow);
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
                EXPECT_GT(FindKeyByLetter(ch), 1);
                used.insert(ch);
            }
        }
    EXPECT_EQ(used.size(), 32u);
    EXPECT_EQ(ExerciseWord(4, 2), u"ФЛЮГЕР");
    EXPECT_EQ(ExerciseWord(5, 5), u"ИЗЪЯН");
    EXPECT_TRUE(ExerciseWord(6, 1).empty());
}

TEST(FeedbackTest, TextsGroupByErrorCountAndKeepTheirExactCharacters)
{
    EXPECT_EQ(FeedbackMessage(0, 1), u"Молодец!\r\nПродолжай в том же духе.");
    EXPECT_EQ(FeedbackMessage(1, 2), u"Работай спокойнее, внимательнее и аккуратнее -\r\nвсё идет неплохо.");
    EXPECT_EQ(FeedbackMessage(2, 2), MildMessage(2));
    EXPECT_EQ(FeedbackMessage(3, 3), u"Когда пальцы \"запомнят\"\r\nрасположение клавиш,\r\nошибок будет меньше.");
    EXPECT_EQ(FeedbackMessage(40, 5), AdviceMessage(5));
    EXPECT_EQ(AdviceMessage(3).find(u'"'), 13u);
    EXPECT_EQ(AdviceMessage(3).rfind(u'"'), 22u);
    // The 46 characters of the longest line of mild text 2 (the message dialog sizes itself on it).
    EXPECT_EQ(MildMessage(2).find(u"\r\n"), 46u);
    EXPECT_TRUE(PraiseMessage(0).empty());
    EXPECT_TRUE(PraiseMessage(6).empty());
}

}  // namespace
}  // namespace trainer
