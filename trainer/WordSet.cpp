/*
 * Turns the text of a word set into the rows of a word table, or into a list of Russian messages
 * telling what is wrong with it. ReadWordSetFile checks the kind and size of the file, reads it
 * through ReadRegularFile and hands the bytes to ReadWordSet, where a TReader goes through them
 * line by line. Faults in the text are gathered rather than stopping at the first, so one reading
 * tells them all. A table is given only when there is no fault.
 */
#include "trainer/WordSet.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "trainer/Content.h"
#include "trainer/RegularFile.h"
#include "trainer/TextFormat.h"

namespace trainer {

namespace {

using TCodes = std::u32string;

std::u16string Decimal(std::int64_t value)
{
    // The view points into the temporary TDecimal, so the text is copied before the statement
    // ends.
    return std::u16string(TDecimal(value).View());
}

// A count with its noun in the right Russian form: 1 слово, 3 слова, 5 слов.
std::u16string Counted(std::int64_t n, std::u16string_view one, std::u16string_view few, std::u16string_view many)
{
    // The last two digits matter because 11 to 14 break the rule of the last digit: 21 takes the
    // first form and 22 the second, but 11, 12 and 112 take the third.
    const std::int64_t tens = n % 100;
    const std::int64_t units = n % 10;
    std::u16string_view noun = many;
    if (units == 1 && tens != 11)
        noun = one;
    else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        noun = few;
    return Decimal(n) + u" " + std::u16string(noun);
}

void AppendCode(std::u16string& text, char32_t c)
{
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        // Beyond 16 bits a code is split into a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // ten bits give 0xD83D and lower ten 0xDE00.
        c -= 0x10000;
        text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

std::u16string Hex(char32_t c, int digits)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    std::u16string text;
    // The condition has already lowered `digits`, so in the body it is the index of the digit to
    // write, highest first: 0xD0 with 2 digits gives D, then 0.
    while (digits-- > 0)
        text.push_back(Digits[(c >> (4 * digits)) & 0xF]);
    return text;
}

std::u16string CodeName(char32_t c)
{
    // At least four digits, as code points are usually written: U+00A0, U+1F600, U+10FFFF.
    return u"U+" + Hex(c, c > 0xFFFFF ? 6 : c > 0xFFFF ? 5 : 4);
}

// Characters that show nothing or look like a blank: named by their code.
bool Invisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F)
           || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF
           || (c >= 0xFFF0 && c <= 0xFFFF) || c == 0x1680 || c == 0x180E;
}

char32_t Capital(char32_t c)
{
    // The letters а to я lie in one run at a fixed distance from their capitals; ё lies outside
    // that run and needs its own case.
    if (c >= U'а' && c <= U'я')
        return c - (U'а' - U'А');
    if (c == U'ё')
        return U'Ё';
    return c;
}

// The key letter a written character stands for, or 0 when it has no key.
char16_t KeyLetter(char32_t c)
{
    const char32_t capital = Capital(c);
    // The bound has to come before the cast to 16 bits: U+10410 would otherwise be cut to U+0410
    // and pass for the letter А. The space is turned down because it separates words.
    if (capital == U' ' || capital > 0xFFFF)
        return 0;
    const auto letter = static_cast<char16_t>(capital);
    return FindKeyByLetter(letter) != 0 ? letter : 0;
}

// Why a character that has no key cannot stand in a word.
std::u16string CharacterFault(char32_t c)
{
    std::u16string shown = u"«";
    AppendCode(shown, c);
    shown += u"»";
    // The order of the tests matters: the more particular reasons come first, and control
    // characters must be caught as invisible before the test below 0x7F would print them as they
    // are.
    if (Capital(c) == U'Ё')
        return u"буквы " + shown + u" на клавиатуре тренажёра нет, вместо неё пишут «Е»";
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return u"латинская буква " + shown + u": на клавиатуре тренажёра только русские буквы";
    if (c >= U'0' && c <= U'9')
        return u"цифра " + shown + u": цифр на клавиатуре тренажёра нет";
    if (Invisible(c))
        return u"невидимый знак " + CodeName(c) + u": такой клавиши на клавиатуре тренажёра нет";
    if (c < 0x7F)
        return u"знак " + shown + u": из знаков на клавиатуре тренажёра есть только точка";
    return u"знак " + shown + u" (" + CodeName(c) + u"): такой клавиши на клавиатуре тренажёра нет";
}

// A word as the teacher wrote it, cut short when it is long.
std::u16string Quoted(const TCodes& word)
{
    std::u16string text = u"«";
    // The length is counted in whole codes, so the cut never splits a surrogate pair.
    const std::size_t shown = std::min<std::size_t>(word.size(), MaxWordLength);
    for (std::size_t i = 0; i < shown; ++i)
        AppendCode(text, word[i]);
    if (shown < word.size())
        text += u"…";
    return text + u"»";
}

std::u16string LinePrefix(int line)
{
    return u"строка " + Decimal(line) + u": ";
}

// Decodes strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
// Gives the offset of the first byte that breaks it, or npos.
std::size_t DecodeUtf8(std::string_view bytes, TCodes& codes)
{
    codes.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            codes.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        // C0 and C1 could only begin overlong forms, and F5 and above only codes past U+10FFFF, so
        // they are refused here, as is a continuation byte with no lead before it.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return i;
        }
        for (int k = 1; k < length; ++k) {
            // A sequence cut off by the end of the line, or by a byte that does not continue it,
            // is reported at its lead byte: D0 41 gives the offset of D0.
            if (i + static_cast<std::size_t>(k) >= bytes.size())
                return i;
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return i;
            // Each further byte adds six bits: D0 90 gives 0x10, then 0x10 << 6 | 0x10 = 0x410,
            // the letter А.
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the
        // least code for three bytes, and ED A0 80 to the surrogate 0xD800.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        codes.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return std::string_view::npos;
}

// Only these two separate words. A no-break space stays inside its word, where CheckWord judges it
// like any other character.
bool Blank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

std::vector<TCodes> SplitWords(const TCodes& line)
{
    std::vector<TCodes> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !Blank(line[i]))
            ++i;
        // Nothing lies between the two positions when the line ends in blanks; without this test
        // they would add an empty word.
        if (i > start)
            words.emplace_back(line, start, i - start);
    }
    return words;
}

// A comment or an empty line, judged on the bytes so that a line that is
// not UTF-8 is judged too.
bool CommentOrEmpty(std::string_view line)
{
    // A '#' counts after leading blanks too, but not after a word: there it is read as part of the
    // exercise.
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// Reads one text per object: rows, faults and the exercise count add up in the members and are not
// reset, so ReadWordSet makes a new reader each time.
class TReader {
public:
    TWordSetReading Read(std::string_view bytes)
    {
        // The byte order mark some editors write would otherwise stick to the first word, or hide
        // a '#' that opens the first line.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        int lineNo = 0;
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            std::string_view line = bytes.substr(0, end);
            // The last line may lack its newline; one that has it adds no empty line after it.
            // Every line is numbered, comments and empty ones too, so the numbers match those in
            // an editor.
            bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            ReadLine(++lineNo, line);
        }
        // The number of exercises is known only now, so its fault is added last and the sort below
        // moves it to its place. The sort is stable, so faults of one line keep the order in which
        // they were found.
        CheckExerciseCount();
        TWordSetReading reading;
        // The count of exercises is told at the line of the first one too
        // many, or last when there are too few.
        std::stable_sort(FFaults.begin(), FFaults.end(), [](const TWordSetFault& a, const TWordSetFault& b) {
            return (a.Line == 0 ? INT32_MAX : a.Line) < (b.Line == 0 ? INT32_MAX : b.Line);
        });
        // With no fault there were exactly ExerciseCount clean lines, so every row has been
        // filled. This has to be tested before the list is moved out.
        if (FFaults.empty())
            reading.Words.emplace(FRows);
        reading.Faults = std::move(FFaults);
        return reading;
    }

private:
    void ReadLine(int lineNo, std::string_view line)
    {
        TCodes codes;
        const std::size_t broken = DecodeUtf8(line, codes);
        // The words of a broken line are not judged, and the place of the byte is told counting
        // from 1. A broken comment is a fault as well, but does not count as an exercise.
        if (broken != std::string_view::npos) {
            Fault(lineNo, LinePrefix(lineNo) + u"текст не в кодировке UTF-8 (байт " + u"0x"
                              + Hex(static_cast<unsigned char>(line[broken]), 2) + u" на "
                              + Decimal(static_cast<std::int64_t>(broken) + 1)
                              + u"-м месте строки); сохраните файл в кодировке UTF-8");
            // Still an exercise line for the count, though its words are not read.
            if (!CommentOrEmpty(line))
                CountExercise(lineNo);
            return;
        }
        if (CommentOrEmpty(line))
            return;
        const int exercise = CountExercise(lineNo);
        const std::vector<TCodes> words = SplitWords(codes);
        bool clean = true;
        // CheckWord stands on the left of && so that it runs for each word, even after an earlier
        // one has failed.
        for (std::size_t k = 0; k < words.size(); ++k)
            clean = CheckWord(lineNo, static_cast<int>(k) + 1, words[k]) && clean;
        if (words.size() != WordColumnCount) {
            Fault(lineNo, LinePrefix(lineNo) + u"в строке "
                              + Counted(static_cast<std::int64_t>(words.size()), u"слово", u"слова", u"слов")
                              + u", а в упражнении их ровно 5");
            clean = false;
        }
        // Lines past the last exercise are still checked for faults but have no row to go to. A
        // clean line has exactly WordColumnCount words, which keeps k within the row.
        if (clean && exercise <= ExerciseCount)
            for (std::size_t k = 0; k < words.size(); ++k)
                FRows[static_cast<std::size_t>(exercise - 1)][k] = Letters(words[k]);
    }

    bool CheckWord(int lineNo, int wordNo, const TCodes& word)
    {
        const std::u16string where =
            u"строка " + Decimal(lineNo) + u", слово " + Decimal(wordNo) + u" " + Quoted(word) + u": ";
        bool clean = true;
        TCodes told;
        for (char32_t c : word) {
            // A character without a key is told once per word, however often it occurs there. Its
            // small and capital forms are told apart, since the message shows the character as
            // written.
            if (KeyLetter(c) != 0 || told.find(c) != TCodes::npos)
                continue;
            told.push_back(c);
            Fault(lineNo, where + CharacterFault(c));
            clean = false;
        }
        // BuildLine puts the first word of a line in without checking that it fits, so the length
        // has to be bounded here.
        if (word.size() > static_cast<std::size_t>(MaxWordLength)) {
            Fault(lineNo, where + u"в слове "
                              + Counted(static_cast<std::int64_t>(word.size()), u"знак", u"знака", u"знаков")
                              + u", а в строку упражнения помещается слово не длиннее " + Decimal(MaxWordLength));
            clean = false;
        }
        return clean;
    }

    // Expects a word that CheckWord has passed; any other character would be stored as 0. Small
    // letters come out as capitals: «мама» is kept as «МАМА».
    static std::u16string Letters(const TCodes& word)
    {
        std::u16string letters;
        for (char32_t c : word)
            letters.push_back(KeyLetter(c));
        return letters;
    }

    int CountExercise(int lineNo)
    {
        // Equality rather than "greater" keeps the line of the first exercise too many; later ones
        // leave it alone. The number returned is 1-based and may exceed ExerciseCount, which
        // callers check before using it as a row.
        if (++FExercises == ExerciseCount + 1)
            FFirstExtraLine = lineNo;
        return FExercises;
    }

    // A text with no exercise lines, an empty one included, ends here with a single fault for 0
    // exercises.
    void CheckExerciseCount()
    {
        const std::u16string found = Counted(FExercises, u"упражнение", u"упражнения", u"упражнений");
        if (FExercises > ExerciseCount)
            Fault(FFirstExtraLine, LinePrefix(FFirstExtraLine) + u"шестое упражнение лишнее: в файле " + found
                                       + u", а в наборе их ровно 5");
        else if (FExercises < ExerciseCount)
            Fault(0, u"в файле " + found + u", а в наборе их ровно 5");
    }

    void Fault(int line, std::u16string text) { FFaults.push_back({line, std::move(text)}); }

    TWordTable::TRows FRows;
    int FExercises = 0;
    int FFirstExtraLine = 0;
    std::vector<TWordSetFault> FFaults;
};

TWordSetReading FileFault(std::u16string text)
{
    TWordSetReading reading;
    reading.Faults.push_back({0, std::move(text)});
    return reading;
}

// A size within the bound, such as 0, means that the true size is not known; the message then says
// only that the file is larger than the bound.
std::u16string SizeFault(std::uintmax_t size)
{
    std::u16string text = u"файл слишком большой: ";
    text += size > MaxWordSetFileSize ? Counted(static_cast<std::int64_t>(size), u"байт", u"байта", u"байт")
                                      : u"больше " + Decimal(MaxWordSetFileSize) + u" байт";
    return text + u", а набор слов занимает не больше " + Decimal(MaxWordSetFileSize) + u" байт ("
           + Decimal(MaxWordSetFileSize / 1024) + u" КБ)";
}

std::u16string OpenFault(const std::error_code& error)
{
    // Comparing with std::errc goes by the meaning of the error, so codes of the system and
    // generic categories both match.
    if (error == std::errc::no_such_file_or_directory)
        return u"такого файла нет";
    if (error == std::errc::permission_denied)
        return u"нет права читать этот файл";
    if (error == std::errc::not_a_directory)
        return u"такого файла нет: часть пути к нему не папка";
    std::u16string text = u"файл не прочитан: ошибка " + Decimal(error.value()) + u" (";
    // The system's message may come in a local encoding, so each byte beyond ASCII is replaced by
    // a question mark instead of being misread as a character.
    for (char c : error.message())
        text.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?');
    return text + u")";
}

// No value means a regular file, which may be read. Kinds without a message of their own share the
// general one.
std::optional<std::u16string> KindFault(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular: return std::nullopt;
    case file_type::directory: return u"это папка, а не файл набора слов";
    case file_type::fifo: return u"это канал (FIFO), а не файл набора слов";
    case file_type::character:
    case file_type::block: return u"это устройство, а не файл набора слов";
    case file_type::socket: return u"это сокет, а не файл набора слов";
    default: return u"это не обычный файл, а набор слов читается только из обычного файла";
    }
}

}  // namespace

TWordSetReading ReadWordSet(std::string_view bytes)
{
    return TReader().Read(bytes);
}

TWordSetReading ReadWordSetFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The overload with an error code reports failure without throwing. It follows symbolic links,
    // so a link to a regular file is accepted. Checking before the open refuses folders and
    // devices by kind without touching their contents.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error)
        return FileFault(OpenFault(error));
    if (const std::optional<std::u16string> fault = KindFault(status.type()))
        return FileFault(*fault);
    // Measuring first lets the message name the exact size. A failure here is passed over, because
    // the read below is bounded in any case.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > MaxWordSetFileSize)
        return FileFault(SizeFault(size));

    // What is opened is looked at again: a file swapped for a FIFO since.
    const TRegularFile file = ReadRegularFile(path, MaxWordSetFileSize);
    if (file.Error)
        return FileFault(OpenFault(file.Error));
    // Must come before the bytes are used: another kind leaves them empty without setting Error,
    // and would be reported as a set with no exercises.
    if (const std::optional<std::u16string> fault = KindFault(file.Type))
        return FileFault(*fault);
    // The byte past the bound tells a file that has grown since it was measured.
    if (file.Bytes.size() > MaxWordSetFileSize)
        return FileFault(SizeFault(0));
    return ReadWordSet(file.Bytes);
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    // Two bytes per unit suits Russian text, whose letters take two bytes each in UTF-8; it is
    // only a first guess and the string grows if needed.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair into one code and steps over its second half: 0xD83D 0xDE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The upper bits go into the lead byte and six into each byte after it: the letter А,
            // 0x410, becomes D0 90.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace trainer
