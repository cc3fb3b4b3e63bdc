/*
 * Finds a virtual-key code for a key event in two stages. VirtualKeyFromEvent first looks up the
 * native scan code in a fixed table, which ignores the layout, and falls back to the
 * character-based Qt key when there is no usable scan code or no table entry. Zero means "no key"
 * throughout, which is what lets one stage hand over to the next.
 */
#include "ui/KeyTranslation.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <utility>

#include "trainer/Content.h"

namespace ui {

namespace {

// X key codes of a PC keyboard and the virtual-key codes of their US keys.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 99> X11Keys = {{
    {9, 0x1B},   {10, 0x31},  {11, 0x32},  {12, 0x33},  {13, 0x34},  {14, 0x35},  {15, 0x36},  {16, 0x37},  {17, 0x38},
    {18, 0x39},  {19, 0x30},  {20, 0xBD},  {21, 0xBB},  {22, 0x08},  {23, 0x09},  {24, 0x51},  {25, 0x57},  {26, 0x45},
    {27, 0x52},  {28, 0x54},  {29, 0x59},  {30, 0x55},  {31, 0x49},  {32, 0x4F},  {33, 0x50},  {34, 0xDB},  {35, 0xDD},
    {36, 0x0D},  {37, 0x11},  {38, 0x41},  {39, 0x53},  {40, 0x44},  {41, 0x46},  {42, 0x47},  {43, 0x48},  {44, 0x4A},
    {45, 0x4B},  {46, 0x4C},  {47, 0xBA},  {48, 0xDE},  {49, 0xC0},  {50, 0x10},  {51, 0xDC},  {52, 0x5A},  {53, 0x58},
    {54, 0x43},  {55, 0x56},  {56, 0x42},  {57, 0x4E},  {58, 0x4D},  {59, 0xBC},  {60, 0xBE},  {61, 0xBF},  {62, 0x10},
    {63, 0x6A},  {64, 0x12},  {65, 0x20},  {66, 0x14},  {67, 0x70},  {68, 0x71},  {69, 0x72},  {70, 0x73},  {71, 0x74},
    {72, 0x75},  {73, 0x76},  {74, 0x77},  {75, 0x78},  {76, 0x79},  {79, 0x67},  {80, 0x68},  {81, 0x69},  {82, 0x6D},
    {83, 0x64},  {84, 0x65},  {85, 0x66},  {86, 0x6B},  {87, 0x61},  {88, 0x62},  {89, 0x63},  {90, 0x60},  {91, 0x6E},
    {94, 0xE2},  {95, 0x7A},  {96, 0x7B},  {104, 0x0D}, {105, 0x11}, {106, 0x6F}, {108, 0x12}, {110, 0x24}, {111, 0x26},
    {112, 0x21}, {113, 0x25}, {114, 0x27}, {115, 0x23}, {116, 0x28}, {117, 0x22}, {118, 0x2D}, {119, 0x2E}, {133, 0x5B},
}};

// The table holds X key codes, so it may be used only where scan codes follow that numbering. On
// Windows, for instance, the A key has scan code 30, which the table would read as U (0x55). The
// prefix test also accepts platform names such as "wayland-egl".
bool NativeCodesArePhysical()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

// Key code 24 gives 0x51, the US Q key, even when the active layout types "Й" there. Left and
// right modifiers share a code: 50 and 62 both give 0x10.
std::uint16_t VirtualKeyFromX11KeyCode(std::uint32_t keyCode)
{
    for (const auto& [x, vk] : X11Keys)
        if (x == keyCode)
            return vk;
    return 0;
}

std::uint16_t VirtualKeyFromQtKey(int key, bool keypad)
{
    // Must come before the plain digit test, because Qt uses the same key value for both: Key_5
    // gives 0x65 on the number block and 0x35 in the top row.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(0x60 + (key - Qt::Key_0));
    // Qt's values for these keys are the upper-case ASCII codes, which are also their virtual-key
    // codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::uint16_t>(key);
    // Qt gives a Cyrillic letter key as the letter's upper-case code point.
    if (key >= 0x0410 && key <= 0x042F) {
        // Entry 0 means that no key types the letter, so it must be ruled out before KeyEntry is
        // asked. "Ё" (0x0401) lies outside the tested range and ends as 0.
        const int entry = trainer::FindKeyByLetter(static_cast<char16_t>(key));
        return entry ? static_cast<std::uint16_t>(trainer::KeyEntry(entry).VirtualKey) : 0;
    }
    switch (key) {
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    // The trainer's full stop, and the comma it shares a key with in the
    // Russian layout, sit on the US "/" key; the US full-stop and comma keys
    // type Ю and Б there.
    case Qt::Key_Period:
    case Qt::Key_Comma: return 0xBF;
    // These are the shifted characters of the US comma and full-stop keys, so they name those
    // keys: "<" gives 0xBC, although a bare comma gives 0xBF.
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Equal: return 0xBB;
    case Qt::Key_QuoteLeft: return 0xC0;
    case Qt::Key_Backslash: return 0xDC;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    default: break;
    }
    // Both numberings run without gaps from F1 to F12, so the offset carries over: F5 gives 0x70 +
    // 4 = 0x74, as in the table.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<std::uint16_t>(0x70 + (key - Qt::Key_F1));
    return 0;
}

std::uint16_t VirtualKeyFromEvent(const QKeyEvent& event)
{
    // A synthesised event may have scan code 0 and goes straight to the Qt key. So does a code
    // missing from the table, such as 77, since its result of 0 fails the inner test.
    if (event.nativeScanCode() != 0 && NativeCodesArePhysical()) {
        if (const std::uint16_t vk = VirtualKeyFromX11KeyCode(event.nativeScanCode()))
            return vk;
    }
    return VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace ui
