#include <gtest/gtest.h>

#include "trainer/Content.h"
#include "ui/KeyTranslation.h"

#include <QKeyEvent>
#include <QString>
#include <Qt>

#include <cstdint>
#include <utility>

namespace ui {
namespace {

struct TX11Case {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    std::uint32_t KeyCode;
    std::uint16_t VirtualKey;
};

class X11KeyTest : public ::testing::TestWithParam<TX11Case> {};

TEST_P(X11KeyTest, PhysicalKeyGivesTheUsKeysCode)
{
    EXPECT_EQ(VirtualKeyFromX11KeyCode(GetParam().KeyCode), GetParam().VirtualKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, X11KeyTest,
                         ::testing::Values(TX11Case{"A", 38, 0x41}, TX11Case{"Q", 24, 0x51},
                                           TX11Case{"Semicolon", 47, 0xBA}, TX11Case{"Apostrophe", 48, 0xDE},
                                           TX11Case{"Comma", 59, 0xBC}, TX11Case{"Period", 60, 0xBE},
                                           TX11Case{"Slash", 61, 0xBF}, TX11Case{"BracketLeft", 34, 0xDB},
                                           TX11Case{"BracketRight", 35, 0xDD}, TX11Case{"Space", 65, 0x20},
                                           TX11Case{"Enter", 36, 0x0D}, TX11Case{"Escape", 9, 0x1B},
                                           TX11Case{"Digit1", 10, 0x31}, TX11Case{"Digit0", 19, 0x30},
                                           TX11Case{"LeftShift", 50, 0x10},
                                           TX11Case{"KeypadOneIsNotDigitOne", 87, 0x61}, TX11Case{"Unknown", 250, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

std::string Utf8(char16_t c)
{
    return QString(QChar(c)).toStdString();
}

// Synthetic events carry no scan code and no layout: the character decides.
TEST(QtKeyTest, EveryCharacterOfTheKeyTableFindsItsKeyWithoutAScanCode)
{
    for (int no = 1; no <= trainer::KeyCount; ++no) {
        const auto& entry = trainer::KeyEntry(no);
        // Qt's key code of a space, a full stop or an upper-case letter is
        // the character's code point.
        const QKeyEvent event(QEvent::KeyPress, entry.Letter, Qt::NoModifier, 0, 0, 0, QString(QChar(entry.Letter)));
        EXPECT_EQ(VirtualKeyFromEvent(event), entry.VirtualKey) << "entry " << no << " '" << Utf8(entry.Letter) << "'";
    }
}

// Where each letter of the key table sits on a PC keyboard, as the X key code
// of that physical key: the Russian layout's rows from the top.
constexpr std::pair<char16_t, std::uint32_t> PhysicalKeys[] = {
    {u'Й', 24}, {u'Ц', 25}, {u'У', 26}, {u'К', 27}, {u'Е', 28}, {u'Н', 29}, {u'Г', 30}, {u'Ш', 31}, {u'Щ', 32},
    {u'З', 33}, {u'Х', 34}, {u'Ъ', 35}, {u'Ф', 38}, {u'Ы', 39}, {u'В', 40}, {u'А', 41}, {u'П', 42}, {u'Р', 43},
    {u'О', 44}, {u'Л', 45}, {u'Д', 46}, {u'Ж', 47}, {u'Э', 48}, {u'Я', 52}, {u'Ч', 53}, {u'С', 54}, {u'М', 55},
    {u'И', 56}, {u'Т', 57}, {u'Ь', 58}, {u'Б', 59}, {u'Ю', 60}, {u'.', 61}, {u' ', 65}};

// On X and Wayland the event's scan code is this key code, and it decides
// before the character does.
TEST(X11KeyTableTest, EveryKeyOfTheKeyTableIsFoundFromItsPhysicalKey)
{
    int found = 0;
    for (int no = 1; no <= trainer::KeyCount; ++no) {
        const auto& entry = trainer::KeyEntry(no);
        for (const auto& [letter, keyCode] : PhysicalKeys)
            if (letter == entry.Letter) {
                ++found;
                EXPECT_EQ(VirtualKeyFromX11KeyCode(keyCode), entry.VirtualKey)
                    << "entry " << no << " '" << Utf8(entry.Letter) << "', key code " << keyCode;
            }
    }
    EXPECT_EQ(found, trainer::KeyCount) << "every entry has its physical key";
}

TEST(QtKeyTest, TheCommaSharesTheFullStopsKeyAndLatinLettersKeepTheirUsKeys)
{
    // On the Russian layout comma and full stop share the key that carries the slash on a US
    // keyboard, hence one code for all three.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Comma, false), 0xBF);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Period, false), 0xBF);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        EXPECT_EQ(VirtualKeyFromQtKey(key, false), key) << static_cast<char>(key);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Slash, false), 0xBF);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_1, false), 0x31);
    // The second argument marks the keypad: it moves the digit to 0x61 but leaves Enter at 0x0D.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_1, true), 0x61);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Return, false), 0x0D);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Enter, true), 0x0D);
    EXPECT_EQ(VirtualKeyFromQtKey(0x0401, false), 0);  // Ё has no key of its own here
}

}  // namespace
}  // namespace ui
