// The built-in Windows-1251 table against the system's converter (ICU
// through Qt), byte by byte and character by character.
#include "rtf/Windows1251.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

using namespace platform;

namespace {

TEST(Windows1251, EveryByteDecodesAsTheSystemConverterHasIt)
{
    QStringDecoder system("windows-1251", QStringConverter::Flag::Stateless);
    ASSERT_TRUE(system.isValid());
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString expected = system.decode(QByteArrayView(&c, 1));
        // All 256 bytes must decode, 0x98 included, though Windows-1251 assigns it no character.
        ASSERT_FALSE(system.hasError()) << byte;
        EXPECT_EQ(FromWindows1251(QByteArrayView(&c, 1)), expected) << "byte " << byte;
        all.append(c);
    }
    // A run of them, as stored texts hold them.
    QStringDecoder run("windows-1251", QStringConverter::Flag::Stateless);
    // The run begins with a zero byte, so the length must come from the view and not from a
    // terminator.
    EXPECT_EQ(FromWindows1251(all), run.decode(all));
    EXPECT_EQ(FromWindows1251(QByteArrayView("\xcf\xf0\xe8\xe2\xe5\xf2")), QStringLiteral("Привет"));
    EXPECT_TRUE(FromWindows1251(QByteArrayView()).isEmpty());
}

TEST(Windows1251, EveryCharacterEncodesWhereTheSystemConverterEncodesIt)
{
    int withByte = 0;
    // Lone surrogates are in this range too; int lets the loop get past 0xFFFF, where a char16_t
    // would wrap to 0.
    for (int code = 0; code < 0x10000; ++code) {
        const QChar c(static_cast<char16_t>(code));
        // A fresh encoder for each character, so that an error from one is not still reported for
        // the next.
        QStringEncoder system("windows-1251", QStringConverter::Flag::Stateless);
        const QByteArray expected = system.encode(QStringView(&c, 1));
        const std::optional<QByteArray> got = ToWindows1251(QStringView(&c, 1));
        if (system.hasError()) {
            EXPECT_FALSE(got.has_value()) << "U+" << std::hex << code << " has no byte";
        } else {
            ASSERT_TRUE(got.has_value()) << "U+" << std::hex << code;
            EXPECT_EQ(*got, expected) << "U+" << std::hex << code;
            ++withByte;
        }
    }
    EXPECT_EQ(withByte, 256) << "one character for each byte";
}

TEST(Windows1251, TextsRoundTripAndACharacterWithoutAByteRefusesTheWhole)
{
    const QString text = QStringLiteral("Ёжик № 5 — «ёлка» €");
    const std::optional<QByteArray> bytes = ToWindows1251(text);
    ASSERT_TRUE(bytes.has_value());
    // One byte for each UTF-16 unit, the punctuation and the Ё outside the main block of letters
    // included.
    EXPECT_EQ(bytes->size(), text.size());
    EXPECT_EQ(FromWindows1251(*bytes), text);

    EXPECT_FALSE(ToWindows1251(QStringLiteral("abc中")).has_value());
    EXPECT_FALSE(ToWindows1251(QStringLiteral("a\U0001F600")).has_value()) << "a surrogate pair";
    // The x is no hex digit, so it ends the escape: the text is the high surrogate D800 followed
    // by a plain letter.
    EXPECT_FALSE(ToWindows1251(QStringView(u"\xd800x")).has_value()) << "a lone surrogate";
    // Empty text is a success with no bytes, distinct from the nullopt of a refusal.
    EXPECT_EQ(ToWindows1251(QStringView()), QByteArray());
}

}  // namespace
