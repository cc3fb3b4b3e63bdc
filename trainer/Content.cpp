/*
 * Stores the lesson data as constant arrays and answers lookups on them: key code to letter,
 * letter to key entry, exercise and column to word, error count to feedback text. Callers number
 * things from 1 and the accessors turn that into array indices, which leaves 0 free to mean that
 * no key was found. Numbers out of range are treated in two ways: the key accessors throw, while
 * the word and text accessors return an empty view. The views point at string literals, so they
 * stay valid for the whole run.
 */
#include "trainer/Content.h"

namespace trainer {

// The order here fixes the entry numbers: the space bar is entry 1 and Ф, on key 0x41, is entry 2.
// KeyLabelVisible runs in the same order, so an entry moved or inserted here needs the same change
// there. Each letter and each key code occurs once. There is no entry for Ё, so a word containing
// it could not be typed.
const std::array<TKeyboardTranslationItem, KeyCount> KeyboardTranslation = {{
    {0x20, u' ', 18, 56, clFuchsia},  {0x41, u'Ф', 18, 56, clAqua},      {0x42, u'И', 224, 106, clFuchsia},
    {0x43, u'С', 128, 106, clYellow}, {0x44, u'В', 114, 56, clYellow},   {0x45, u'У', 102, 6, clYellow},
    {0x46, u'А', 162, 56, clFuchsia}, {0x47, u'П', 210, 56, clFuchsia},  {0x48, u'Р', 282, 56, clFuchsia},
    {0x49, u'Ш', 366, 6, clYellow},   {0x4A, u'О', 330, 56, clFuchsia},  {0x4B, u'Л', 378, 56, clYellow},
    {0x4C, u'Д', 426, 56, clLime},    {0x4D, u'Ь', 344, 106, clFuchsia}, {0x4E, u'Т', 294, 106, clFuchsia},
    {0x4F, u'Щ', 414, 6, clLime},     {0x50, u'З', 464, 6, clAqua},      {0x51, u'Й', 6, 6, clAqua},
    {0x52, u'К', 150, 6, clFuchsia},  {0x53, u'Ы', 66, 56, clLime},      {0x54, u'Е', 198, 6, clFuchsia},
    {0x55, u'Г', 318, 6, clFuchsia},  {0x56, u'М', 176, 106, clFuchsia}, {0x57, u'Ц', 54, 6, clLime},
    {0x58, u'Ч', 80, 106, clLime},    {0x59, u'Н', 270, 6, clFuchsia},   {0x5A, u'Я', 32, 106, clAqua},
    {0xBA, u'Ж', 474, 56, clAqua},    {0xBC, u'Б', 390, 106, clYellow},  {0xBE, u'Ю', 438, 106, clLime},
    {0xBF, u'.', 486, 106, clAqua},   {0xDB, u'Х', 510, 6, clAqua},      {0xDD, u'Ъ', 558, 6, clAqua},
    {0xDE, u'Э', 522, 56, clAqua},
}};

// Only the space bar carries no printed letter.
const std::array<bool, KeyCount> KeyLabelVisible = {
    false, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
};

namespace {

using Row = std::array<std::u16string_view, WordColumnCount>;
// An initialiser that is too short still compiles and leaves empty views at the end, so raise
// ExerciseCount or WordColumnCount only together with the words.
constexpr std::array<Row, ExerciseCount> ExerciseWords = {{
    {u"ГНОМ", u"МЕДИК", u"ТЫКВА", u"НОЛЬ", u"МЕТЛА"},
    {u"ШУБА", u"СТУЛ", u"КРЫСА", u"ГЛУШЬ", u"БОЕВИК"},
    {u"КЛЮЧ", u"ДЫМКА", u"БРЮКИ", u"ДЕНЬГИ", u"СЫЧУГ"},
    {u"АКЦИЯ", u"ФЛЮГЕР", u"ЧАЩА", u"БЛЮДЦЕ", u"ЯЩИК"},
    {u"ПОЭЗИЯ", u"ХИЖИНА", u"ЖРЕБИЙ", u"ЭСКИЗ", u"ИЗЪЯН"},
}};

using Texts = std::array<std::u16string_view, FeedbackCount>;

constexpr Texts PraiseMessages = {
    u"Молодец!\r\nПродолжай в том же духе.",
    u"Всё в порядке.\r\nОтдохни, прежде чем продолжать дальше.",
    u"Нет ни одной ошибки!\r\nПродолжай оставаться внимательным.",
    u"Отлично!\r\nВнимательность и аккуратность -\r\nзалог успеха.",
    u"Все упражнения надо\r\nвыполнять так же хорошо!",
};

constexpr Texts MildMessages = {
    u"Чтобы ошибок не было совсем,\r\nтребуется немного больше\r\nвнимания.",
    u"Работай спокойнее, внимательнее и аккуратнее -\r\nвсё идет неплохо.",
    u"Ещё чуть-чуть -\r\nи всё получится просто отлично.",
    u"Хорошо, но это упражнение\r\nможно выполнить ещё лучше.",
    u"Если ещё потренироваться,\r\nошибки вообще исчезнут.",
};

constexpr Texts AdviceMessages = {
    u"Многовато ошибок -\r\nстоит действовать помедленнее.",
    u"Если ошибки вызваны усталостью,\r\nпосиди, отдохни и только потом\r\nдвигайся дальше.",
    u"Когда пальцы \"запомнят\"\r\nрасположение клавиш,\r\nошибок будет меньше.",
    u"В другой раз наверняка\r\nполучится намного лучше.",
    u"Исправлять ошибки труднее,\r\nчем избегать их.",
};

// Number 1 gives the first text and 5 the last; 0 or 6 gives an empty view instead of reading
// outside the array.
std::u16string_view Pick(const Texts& texts, int no)
{
    if (no < 1 || no > FeedbackCount)
        return {};
    return texts[static_cast<std::size_t>(no - 1)];
}

}  // namespace

const TKeyboardTranslationItem& KeyEntry(int entryNo)
{
    // Entry 34 reads index 33. For 0 the subtraction gives -1, which the cast turns into a huge
    // index, so at() throws std::out_of_range just as it does for 35.
    return KeyboardTranslation.at(static_cast<std::size_t>(entryNo - 1));
}

bool KeyLabelShown(int entryNo)
{
    return KeyLabelVisible.at(static_cast<std::size_t>(entryNo - 1));
}

std::u16string_view ExerciseWord(int exercise, int column)
{
    // Checked by hand because operator[] below does not check. Exercise 2, column 4 reads row 1,
    // index 3 and gives ГЛУШЬ.
    if (exercise < 1 || exercise > ExerciseCount || column < 1 || column > WordColumnCount)
        return {};
    return ExerciseWords[static_cast<std::size_t>(exercise - 1)][static_cast<std::size_t>(column - 1)];
}

std::u16string_view PraiseMessage(int no)
{
    return Pick(PraiseMessages, no);
}
std::u16string_view MildMessage(int no)
{
    return Pick(MildMessages, no);
}
std::u16string_view AdviceMessage(int no)
{
    return Pick(AdviceMessages, no);
}

std::u16string_view FeedbackMessage(int errors, int no)
{
    // A negative count is treated like no errors.
    if (errors <= 0)
        return PraiseMessage(no);
    if (errors <= 2)
        return MildMessage(no);
    return AdviceMessage(no);
}

std::optional<char16_t> FindLetterByKey(std::uint32_t keyCode)
{
    // A code outside the table ends in nullopt, which TTrainer::JudgeKey treats as a wrong key.
    for (const auto& item : KeyboardTranslation)
        if (static_cast<std::uint32_t>(item.VirtualKey) == keyCode)
            return item.Letter;
    return std::nullopt;
}

int FindKeyByLetter(char16_t letter)
{
    // Letters are compared exactly, so case matters: Ф gives 2, but ф gives 0.
    for (int no = 1; no <= KeyCount; ++no)
        if (KeyEntry(no).Letter == letter)
            return no;
    return 0;
}

}  // namespace trainer
