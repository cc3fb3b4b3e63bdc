/*
 * Checks how the text of a word set becomes a table of five exercises of five words, and what the
 * game then does with that table. Text cases go through ReadWordSet, which yields either the table
 * or a list of faults, and FaultTexts turns those faults into strings to compare in file order.
 * Accepted tables are handed to the trainer with SetWords before lines are built, and the lines
 * are compared with the table's rows. The last tests work on real files and also count the bytes
 * the process reads, to show that unsuitable paths are refused without being read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "trainer/WordSet.h"

namespace trainer {
namespace {

std::vector<std::string> FaultTexts(const TWordSetReading& reading)
{
    std::vector<std::string> texts;
    for (const TWordSetFault& fault : reading.Faults)
        texts.push_back(ToUtf8(fault.Text));
    return texts;
}

const std::string FiveGood = "ДА ОН МЫ ТЫ ВЫ\nЛЕС ДОМ КОТ СОН ДЫМ\nРУКА НОГА ГОРА ЛУЖА ПОЛЕ\n"
                             "ШКОЛА ЛОЖКА КРЫША ГРУША ХОЛОД\nОГУРЕЦ ЗВЕЗДА ПОДЪЕЗД ГНЕЗДО ВОРОНА\n";

// The same words as FiveGood in the same order; a change in one needs the same change in the
// other.
TWordTable::TRows FiveGoodRows()
{
    return {{{u"ДА", u"ОН", u"МЫ", u"ТЫ", u"ВЫ"},
             {u"ЛЕС", u"ДОМ", u"КОТ", u"СОН", u"ДЫМ"},
             {u"РУКА", u"НОГА", u"ГОРА", u"ЛУЖА", u"ПОЛЕ"},
             {u"ШКОЛА", u"ЛОЖКА", u"КРЫША", u"ГРУША", u"ХОЛОД"},
             {u"ОГУРЕЦ", u"ЗВЕЗДА", u"ПОДЪЕЗД", u"ГНЕЗДО", u"ВОРОНА"}}};
}

// Sets a teacher may write in any editor: each gives the same table.
struct TGoodCase {
    const char* Name;
    std::string File;
};

// The leading colons are needed: inside namespace trainer a plain testing means trainer::testing,
// not GoogleTest.
class GoodWordSetTest : public ::testing::TestWithParam<TGoodCase> {};

TEST_P(GoodWordSetTest, GivesTheTableInCapitals)
{
    const TWordSetReading reading = ReadWordSet(GetParam().File);
    // The fault list is compared first, so a refused set prints its reasons; the next check then
    // stops the test before an empty optional is read.
    EXPECT_EQ(FaultTexts(reading), std::vector<std::string>{});
    ASSERT_TRUE(reading.Words.has_value());
    EXPECT_EQ(*reading.Words, TWordTable(FiveGoodRows()));
}

// The third case piles up what the reader must look past: a byte order mark directly before a
// comment sign, comments behind leading blanks, lines of blanks only, runs of spaces and tabs, and
// CRLF line ends. Its comments contain digits and Ё, which would be faults in a word, so they show
// that comment text is not checked for them. The second case stops without a line end, and its
// last word must still be taken.
INSTANTIATE_TEST_SUITE_P(
    Files, GoodWordSetTest,
    ::testing::Values(TGoodCase{"Capitals", FiveGood},
                      TGoodCase{"LowerCaseNoFinalLineEnd",
                                "да он мы ты вы\nлес дом кот сон дым\nрука нога гора лужа поле\n"
                                "школа ложка крыша груша холод\nогурец звезда подъезд гнездо ворона"},
                      TGoodCase{"CommentsBlanksTabsCrLfAndByteOrderMark",
                                "\xEF\xBB\xBF# Набор: слова, цифры 1 2 3 и Ё в комментарии\r\n\r\n"
                                "  \tДа  он\t\tмы ты   вы \t\r\n"
                                "   # ещё комментарий\r\n"
                                "Лес Дом Кот Сон Дым\r\n \t \r\nРУКА НОГА ГОРА ЛУЖА ПОЛЕ\r\n"
                                "ШКОЛА ЛОЖКА КРЫША ГРУША ХОЛОД\r\nОГУРЕЦ ЗВЕЗДА ПОДЪЕЗД ГНЕЗДО ВОРОНА\r\n#\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WordSetTest, RepeatedWordsTheFullStopAndTwentyFourLettersAreWords)
{
    std::string word24;
    for (int i = 0; i < 24; ++i)
        word24 += "Ж";
    // A set may repeat a word within an exercise, and the full stop may be part of a word or a
    // word by itself. The tail of FiveGood brings exercises 3 to 5, which makes five in all.
    const TWordSetReading reading =
        ReadWordSet("ДОМ ДОМ ДОМ Т.Д. .\n" + word24 + " А Б В Г\n" + FiveGood.substr(FiveGood.find("РУКА")));
    EXPECT_EQ(FaultTexts(reading), std::vector<std::string>{});
    ASSERT_TRUE(reading.Words.has_value());
    EXPECT_EQ(reading.Words->Word(1, 4), u"Т.Д.");
    EXPECT_EQ(reading.Words->Word(1, 5), u".");
    // Length is counted in UTF-16 units: each Ж is one unit here but two bytes in the file, so a
    // byte count would give 48.
    EXPECT_EQ(reading.Words->Word(2, 1).size(), 24u);
}

// Broken sets, each with every fault it must be refused for, in the order of
// the file.
struct TBrokenCase {
    const char* Name;
    std::string File;
    std::vector<std::string> Faults;
};

class BrokenWordSetTest : public ::testing::TestWithParam<TBrokenCase> {};

TEST_P(BrokenWordSetTest, IsRefusedWithEveryFault)
{
    const TWordSetReading reading = ReadWordSet(GetParam().File);
    // One fault is enough to withhold the whole table.
    EXPECT_FALSE(reading.Words.has_value());
    EXPECT_EQ(FaultTexts(reading), GetParam().Faults);
}

// Drops the first line with its line end. A broken first line put before it gives five exercises
// again, so the count adds no fault of its own.
const std::string Rest4 = FiveGood.substr(FiveGood.find('\n') + 1);  // exercises 2..5

// Words are parted by spaces and tabs alone, so a no-break space or an inner carriage return stays
// in its word and is a fault. Line numbers count blank and comment lines. Byte positions start at
// 1: four times ДА with a space takes 20 bytes, so the cut byte stands at 21. A line that is not
// UTF-8 counts towards the five exercises unless it is a comment. Surplus exercises give one fault
// at the sixth, stating the total. A word's character faults precede its length fault, and the
// line's word count comes last.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWordSetTest,
    ::testing::Values(
        TBrokenCase{"YoWithTheNoteOnYe",
                    "ГНОМ ЁЛКА МЁД ЁЖ ЁЁ\n" + Rest4,
                    {"строка 1, слово 2 «ЁЛКА»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»",
                     "строка 1, слово 3 «МЁД»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»",
                     "строка 1, слово 4 «ЁЖ»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»",
                     "строка 1, слово 5 «ЁЁ»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»"}},
        TBrokenCase{"LowerCaseYo",
                    "ГНОМ ёлка ДА ДА ДА\n" + Rest4,
                    {"строка 1, слово 2 «ёлка»: буквы «ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»"}},
        // The Latin С and А look like their Russian twins: named as Latin.
        TBrokenCase{"LatinDigitsPunctuation",
                    "CАД А1 ДА, ДА-ДА ДА!\n" + Rest4,
                    {"строка 1, слово 1 «CАД»: латинская буква «C»: на клавиатуре тренажёра только русские буквы",
                     "строка 1, слово 2 «А1»: цифра «1»: цифр на клавиатуре тренажёра нет",
                     "строка 1, слово 3 «ДА,»: знак «,»: из знаков на клавиатуре тренажёра есть только точка",
                     "строка 1, слово 4 «ДА-ДА»: знак «-»: из знаков на клавиатуре тренажёра есть только точка",
                     "строка 1, слово 5 «ДА!»: знак «!»: из знаков на клавиатуре тренажёра есть только точка"}},
        TBrokenCase{"EachCharacterOncePerWord",
                    "ABBA ДА ДА ДА ДА\n" + Rest4,
                    {"строка 1, слово 1 «ABBA»: латинская буква «A»: на клавиатуре тренажёра только русские буквы",
                     "строка 1, слово 1 «ABBA»: латинская буква «B»: на клавиатуре тренажёра только русские буквы"}},
        TBrokenCase{"InvisibleAndForeignCharacters",
                    "ДА\xC2\xA0ОН ДА ДА ДА ДА\nД\xEF\xBB\xBFА Д\rА ДА ДА \xD1\x96\xF0\x9F\x98\x80\n"
                        + FiveGood.substr(FiveGood.find("РУКА")),
                    {"строка 1, слово 1 «ДА\u00A0ОН»: невидимый знак U+00A0: такой клавиши на клавиатуре тренажёра нет",
                     "строка 2, слово 1 «Д\uFEFFА»: невидимый знак U+FEFF: такой клавиши на клавиатуре тренажёра нет",
                     "строка 2, слово 2 «Д\rА»: невидимый знак U+000D: такой клавиши на клавиатуре тренажёра нет",
                     "строка 2, слово 5 «і😀»: знак «і» (U+0456): такой клавиши на клавиатуре тренажёра нет",
                     "строка 2, слово 5 «і😀»: знак «😀» (U+1F600): такой клавиши на клавиатуре тренажёра нет"}},
        TBrokenCase{"WordOfTwentyFiveLetters",
                    "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ ДА ДА ДА ДА\n" + Rest4,
                    {"строка 1, слово 1 «ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ…»: в слове 25 знаков, а в строку упражнения "
                     "помещается слово не длиннее 24"}},
        TBrokenCase{"FewerAndMoreWords",
                    "ДА ДА ДА ДА\n" + Rest4 + "\nА Б В Г Д Е Ж З И Й К\n",
                    {"строка 1: в строке 4 слова, а в упражнении их ровно 5",
                     "строка 7: в строке 11 слов, а в упражнении их ровно 5",
                     "строка 7: шестое упражнение лишнее: в файле 6 упражнений, а в наборе их ровно 5"}},
        TBrokenCase{"OneWordInALine", "ДА\n" + Rest4, {"строка 1: в строке 1 слово, а в упражнении их ровно 5"}},
        TBrokenCase{"FourExercises", "# четыре\n" + Rest4, {"в файле 4 упражнения, а в наборе их ровно 5"}},
        TBrokenCase{"SevenExercises",
                    FiveGood + "# ещё\n" + FiveGood.substr(0, FiveGood.find("РУКА")),
                    {"строка 7: шестое упражнение лишнее: в файле 7 упражнений, а в наборе их ровно 5"}},
        TBrokenCase{"EmptyFile", "", {"в файле 0 упражнений, а в наборе их ровно 5"}},
        TBrokenCase{"OnlyCommentsAndAByteOrderMark",
                    "\xEF\xBB\xBF# набор\n\n#\n",
                    {"в файле 0 упражнений, а в наборе их ровно 5"}},
        // Windows-1251 "ДОМ": every line that is not UTF-8 is told once and
        // still counts as an exercise.
        TBrokenCase{
            "Windows1251",
            "\xC4\xCE\xCC ДА ДА ДА ДА\n# \xEA\xEE\xEC\n" + Rest4,
            {"строка 1: текст не в кодировке UTF-8 (байт 0xC4 на 1-м месте строки); сохраните файл в кодировке UTF-8",
             "строка 2: текст не в кодировке UTF-8 (байт 0xEA на 3-м месте строки); сохраните файл в кодировке UTF-8"}},
        TBrokenCase{
            "OverlongSurrogateAndCutSequence",
            "ДА \xC0\x80 ДА ДА ДА\nДА \xED\xA0\x80 ДА ДА ДА\nДА ДА ДА ДА \xD0\n"
                + FiveGood.substr(FiveGood.find("ШКОЛА")),
            {"строка 1: текст не в кодировке UTF-8 (байт 0xC0 на 6-м месте строки); сохраните файл в кодировке UTF-8",
             "строка 2: текст не в кодировке UTF-8 (байт 0xED на 6-м месте строки); сохраните файл в кодировке UTF-8",
             "строка 3: текст не в кодировке UTF-8 (байт 0xD0 на 21-м месте строки); сохраните файл в кодировке UTF-8"}},
        TBrokenCase{
            "EveryFaultAtOnce",
            "# все ошибки сразу\n"
            "ЁЖ CAT 7 ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ,\n"
            "ДА ДА\n"
            "\xC4\xCE\xCC\n"
            "ДА ДА ДА ДА ДА\nДА ДА ДА ДА ДА\nДА ДА ДА ДА ДА\n",
            {"строка 2, слово 1 «ЁЖ»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»",
             "строка 2, слово 2 «CAT»: латинская буква «C»: на клавиатуре тренажёра только русские буквы",
             "строка 2, слово 2 «CAT»: латинская буква «A»: на клавиатуре тренажёра только русские буквы",
             "строка 2, слово 2 «CAT»: латинская буква «T»: на клавиатуре тренажёра только русские буквы",
             "строка 2, слово 3 «7»: цифра «7»: цифр на клавиатуре тренажёра нет",
             "строка 2, слово 4 «ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ…»: знак «,»: из знаков на клавиатуре тренажёра есть "
             "только точка",
             "строка 2, слово 4 «ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ…»: в слове 26 знаков, а в строку упражнения помещается "
             "слово не длиннее 24",
             "строка 2: в строке 4 слова, а в упражнении их ровно 5",
             "строка 3: в строке 2 слова, а в упражнении их ровно 5",
             "строка 4: текст не в кодировке UTF-8 (байт 0xC4 на 1-м месте строки); сохраните файл в кодировке UTF-8",
             "строка 7: шестое упражнение лишнее: в файле 6 упражнений, а в наборе их ровно 5"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A game on a set of one's own: level 1's fixed lines are built from the
// set's columns 1 and 2 as from the built-in words, never longer than 25.
struct TLevelOneSetCase {
    const char* Name;
    std::u16string Column1, Column2;
    std::u16string Lines[3];
};

// GameFixture already brings GoogleTest's Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class LevelOneOnASetTest : public testing::GameFixture, public ::testing::WithParamInterface<TLevelOneSetCase> {};

// Replaces columns 1 and 2 of exercise 1, the exercise a new game opens with, and leaves the rest
// of the table as it is.
TWordTable TableWithFirstRow(const std::u16string& first, const std::u16string& second)
{
    TWordTable::TRows rows = FiveGoodRows();
    rows[0][0] = first;
    rows[0][1] = second;
    return TWordTable(rows);
}

TEST_P(LevelOneOnASetTest, GivesTheFixedLinesOfItsFirstTwoColumns)
{
    Trainer.SetWords(TableWithFirstRow(GetParam().Column1, GetParam().Column2));
    Trainer.Button6Click();
    for (int n = 1; n <= 3; ++n) {
        const std::u16string& line = Game().GameLines[static_cast<std::size_t>(n)];
        EXPECT_EQ(ToUtf8(line), ToUtf8(GetParam().Lines[n - 1])) << "line " << n;
        // The longest word allowed has 24 letters, and with the space behind it gives exactly 25.
        EXPECT_LE(line.size(), 25u);
    }
    EXPECT_EQ(Game().CursorChar(), GetParam().Column1.front());
}

const std::u16string W24 = u"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";
const std::u16string W20 = u"ЛЛЛЛЛЛЛЛЛЛЛЛЛЛЛЛЛЛЛ";

INSTANTIATE_TEST_SUITE_P(
    Sets, LevelOneOnASetTest,
    ::testing::Values(
        TLevelOneSetCase{"TwoLetterWords",
                         u"ДА",
                         u"ОН",
                         {u"ДА ДА ДА ДА ДА ДА ДА ДА ", u"ОН ОН ОН ОН ОН ОН ОН ОН ", u"ДА ОН ДА ОН ДА ОН ДА ОН "}},
        TLevelOneSetCase{"OneLetterWords",
                         u"А",
                         u"Я",
                         {u"А А А А А А А А А А А А ", u"Я Я Я Я Я Я Я Я Я Я Я Я ", u"А Я А Я А Я А Я А Я А Я "}},
        TLevelOneSetCase{
            "LongestWordFillsALineAlone", W24, u"ДА", {W24 + u" ", u"ДА ДА ДА ДА ДА ДА ДА ДА ", W24 + u" "}},
        TLevelOneSetCase{
            "ShortWordFitsBehindALongOne", W20, u"ЛЕС", {W20 + u" ", u"ЛЕС ЛЕС ЛЕС ЛЕС ЛЕС ЛЕС ", W20 + u" ЛЕС "}},
        TLevelOneSetCase{"SameWordInBothColumns",
                         u"ГНОМ",
                         u"ГНОМ",
                         {u"ГНОМ ГНОМ ГНОМ ГНОМ ГНОМ ", u"ГНОМ ГНОМ ГНОМ ГНОМ ГНОМ ", u"ГНОМ ГНОМ ГНОМ ГНОМ ГНОМ "}}),
    [](const auto& info) { return std::string(info.param.Name); });

class WordSetGameTest : public testing::GameFixture {};

TEST_F(WordSetGameTest, EveryExerciseOfLevelOneComesFromItsOwnRowOfTheSet)
{
    const TWordSetReading reading = ReadWordSet(FiveGood);
    ASSERT_TRUE(reading.Words.has_value());
    Trainer.SetWords(*reading.Words);
    Trainer.Button6Click();
    for (int exercise = 1; exercise <= 5; ++exercise) {
        // Asserted because the checks below use the row of this number; typing an exercise out has
        // to move the game on by one.
        ASSERT_EQ(Game().ExerciseNo, exercise);
        const std::u16string first(reading.Words->Word(exercise, 1));
        // The space is part of the comparison, so a longer word that merely begins with the
        // expected one does not pass.
        EXPECT_EQ(Game().GameLines[1].substr(0, first.size() + 1), first + u" ") << "exercise " << exercise;
        TypeExercise();
    }
    EXPECT_TRUE(Trainer.CheckWin());
    EXPECT_EQ(View.Messages.back().Caption, u"Победа!");
}

// Levels 2 and 3 draw only from columns 1..3 and 1..5 of the exercise's row
// of the set, and every line fits the field.
TEST_F(WordSetGameTest, RandomLevelsDrawOnlyFromTheirColumnsOfTheSet)
{
    TWordTable::TRows rows = FiveGoodRows();
    rows[2][4] = W24;  // a longest word in the last column of exercise 3
    Trainer.SetWords(TWordTable(rows));
    for (int level : {2, 3}) {
        // Level 2 gives 3 columns, level 3 gives 5.
        const int columns = 2 * level - 1;
        std::set<std::u16string> seen;
        for (int round = 0; round < 40; ++round) {
            // Forty rounds visit each of the five exercises eight times.
            const int exercise = round % 5 + 1;
            Trainer.BuildExerciseLines(exercise, level);
            for (int n = 1; n <= level + 2; ++n) {
                const std::u16string& line = Game().GameLines[static_cast<std::size_t>(n)];
                ASSERT_LE(line.size(), 25u) << ToUtf8(line);
                std::size_t start = 0;
                while (start < line.size()) {
                    const std::size_t space = line.find(u' ', start);
                    // Each word, the last one included, carries a space. Without this stop npos +
                    // 1 would wrap to 0 and the loop would start the line over without end.
                    ASSERT_NE(space, std::u16string::npos) << ToUtf8(line);
                    const std::u16string word = line.substr(start, space - start);
                    int column = 0;
                    for (int c = 1; c <= 5; ++c)
                        if (rows[static_cast<std::size_t>(exercise - 1)][static_cast<std::size_t>(c - 1)] == word)
                            column = c;
                    ASSERT_GE(column, 1) << ToUtf8(word) << " is no word of row " << exercise;
                    ASSERT_LE(column, columns) << ToUtf8(word) << " at level " << level;
                    seen.insert(word);
                    start = space + 1;
                }
            }
        }
        // W24 sits in column 5 of exercise 3, out of reach at level 2. At level 3 it must turn up
        // at least once in the eight times five lines built for that exercise.
        EXPECT_EQ(seen.count(W24), level == 3 ? 1u : 0u) << "level " << level;
    }
}

// The ready sets that come with the package: clean, and of the letters of
// their rows of the keyboard alone.
TEST(ReadySetsTest, HoldOnlyTheLettersOfTheirRows)
{
    // KeyY values of the three letter rows in the key table; moving a row there means changing the
    // number here.
    constexpr int Upper = 6, Home = 56, Lower = 106;
    const struct {
        const char* File;
        std::set<int> Rows;
    } sets[] = {{"home-row.words", {Home}},
                {"home-upper-rows.words", {Home, Upper}},
                {"home-lower-rows.words", {Home, Lower}},
                {"all-letters.words", {Home, Upper, Lower}}};
    for (const auto& set : sets) {
        const TWordSetReading reading =
            ReadWordSetFile(std::filesystem::path(PALTSEKHOD_SOURCE_DIR) / "examples" / set.File);
        EXPECT_EQ(FaultTexts(reading), std::vector<std::string>{}) << set.File;
        ASSERT_TRUE(reading.Words.has_value()) << set.File;
        std::set<char16_t> letters;
        for (int e = 1; e <= 5; ++e)
            for (int c = 1; c <= 5; ++c)
                for (char16_t letter : reading.Words->Word(e, c)) {
                    letters.insert(letter);
                    EXPECT_EQ(set.Rows.count(KeyEntry(FindKeyByLetter(letter)).KeyY), 1u)
                        << set.File << ": " << ToUtf8(reading.Words->Word(e, c));
                }
        // Only the set on all three rows has to use the whole alphabet: 33 Russian letters less Ё
        // are 32. Every character of a word is collected, so a full stop would count too.
        if (set.Rows.size() == 3) {
            EXPECT_EQ(letters.size(), 32u) << "all 32 letters";
        }
    }
}

// How many bytes this process has read so far, by the kernel's count.
long long BytesRead()
{
    // Linux lists one name and one number per line here. Reading this file is itself counted, so
    // the difference between two calls includes the small read made by the first.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // Without the file or the entry callers get -1, and two such calls differ by 0.
    return -1;
}

class WordSetFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        Folder = std::filesystem::temp_directory_path() / ("paltsekhod-words-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::filesystem::path Write(const char* name, const std::string& bytes)
    {
        const std::filesystem::path path = Folder / name;
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The faults of the file at `path`, and how many bytes reading it took.
    std::vector<std::string> Faults(const std::filesystem::path& path, long long& read)
    {
        const long long before = BytesRead();
        const TWordSetReading reading = ReadWordSetFile(path);
        read = BytesRead() - before;
        // Table and faults exclude each other: a set is either accepted without a fault or refused
        // with at least one.
        EXPECT_EQ(reading.Words.has_value(), reading.Faults.empty());
        return FaultTexts(reading);
    }

    std::filesystem::path Folder;
};

TEST_F(WordSetFileTest, ReadsAGoodFileAndTheBoundItself)
{
    long long read = 0;
    EXPECT_EQ(Faults(Write("good.words", FiveGood), read), std::vector<std::string>{});
    // A file exactly at the bound is read; one byte more is refused unread.
    std::string padded = FiveGood;
    // The added line ends are blank lines, which the reader skips, so only the size changes.
    padded.resize(MaxWordSetFileSize, '\n');
    EXPECT_EQ(Faults(Write("bound.words", padded), read), std::vector<std::string>{});
    padded.push_back('\n');
    EXPECT_EQ(Faults(Write("over.words", padded), read),
              std::vector<std::string>{
                  "файл слишком большой: 65537 байт, а набор слов занимает не больше 65536 байт (64 КБ)"});
    // Reading the file would have cost over 65000 bytes, so staying below 4096 shows the size was
    // checked first. The margin covers the counting's own reads.
    EXPECT_LT(read, 4096);
}

TEST_F(WordSetFileTest, RefusesWhatIsNoFileWithoutReadingIt)
{
    const std::filesystem::path fifo = Folder / "pipe.words";
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so the kind of
    // path must be found out before it is opened or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = Folder / "huge.words";
    std::filesystem::resize_file(Write("huge.words", ""), 100LL * 1024 * 1024);  // sparse: nothing to read

    // The last path goes through the FIFO as if it were a folder, which is told apart from a plain
    // missing file. /dev/zero never ends, so reading it to its end would not finish.
    const struct {
        std::filesystem::path Path;
        std::string Fault;
    } cases[] = {
        {Folder, "это папка, а не файл набора слов"},
        {fifo, "это канал (FIFO), а не файл набора слов"},
        {"/dev/zero", "это устройство, а не файл набора слов"},
        {huge, "файл слишком большой: 104857600 байт, а набор слов занимает не больше 65536 байт (64 КБ)"},
        {Folder / "missing.words", "такого файла нет"},
        {Folder / "pipe.words" / "x", "такого файла нет: часть пути к нему не папка"},
    };
    for (const auto& c : cases) {
        long long read = 0;
        EXPECT_EQ(Faults(c.Path, read), std::vector<std::string>{c.Fault}) << c.Path;
        // Where the kernel gives no count the bound is left out, and the fault text alone is
        // checked.
        if (BytesRead() >= 0) {
            EXPECT_LT(read, 4096) << c.Path << " was read";
        }
    }
}

}  // namespace
}  // namespace trainer
