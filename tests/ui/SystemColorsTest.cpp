// Colours: the engine's $00BBGGRR values, and system colours that follow the
// application palette.

#include "ui/SystemColors.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace ui;

struct TColorCase {
    const char* Name;
    trainer::TColor Value;
    QColor Expected;
};

class ColorFromTColorTest : public ::testing::TestWithParam<TColorCase> {};

TEST_P(ColorFromTColorTest, ReadsRedFromTheLowByte)
{
    EXPECT_EQ(ColorFromTColor(GetParam().Value), GetParam().Expected);
}

// Mixed shows the byte order best, since its three bytes differ: 0x56 is red, 0x34 green and 0x12
// blue. Purple has equal red and blue and would pass even with the two swapped.
INSTANTIATE_TEST_SUITE_P(Values, ColorFromTColorTest,
    ::testing::Values(TColorCase{"Aqua", trainer::clAqua, clAqua},
                      TColorCase{"Yellow", trainer::clYellow, clYellow},
                      TColorCase{"Fuchsia", trainer::clFuchsia, clFuchsia},
                      TColorCase{"Lime", trainer::clLime, clLime},
                      TColorCase{"Purple", 0x00800080, clPurple},
                      TColorCase{"Cream", 0x00F0FBFF, clCream},
                      TColorCase{"Mixed", 0x00123456, QColor(0x56, 0x34, 0x12)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SystemColors, FollowTheApplicationPalette)
{
    // The palette belongs to the whole application, so it is kept here and put back for the tests
    // that follow. The checks in between are EXPECTs, which do not leave the function before that
    // happens.
    const QPalette saved = QApplication::palette();
    QPalette scheme = saved;
    // Every role gets a colour of its own, so a function reading the wrong role shows up.
    scheme.setColor(QPalette::Button, QColor(10, 20, 30));
    scheme.setColor(QPalette::Dark, QColor(40, 50, 60));
    scheme.setColor(QPalette::Mid, QColor(70, 80, 90));
    scheme.setColor(QPalette::Highlight, QColor(100, 110, 120));
    scheme.setColor(QPalette::WindowText, QColor(130, 140, 150));
    QApplication::setPalette(scheme);
    EXPECT_EQ(clBtnFace(), QColor(10, 20, 30));
    EXPECT_EQ(clBtnShadow(), QColor(40, 50, 60));
    EXPECT_EQ(clAppWorkSpace(), QColor(70, 80, 90));
    EXPECT_EQ(clActiveCaption(), QColor(100, 110, 120));
    // The active caption and the highlight are both expected to come from the Highlight role.
    EXPECT_EQ(clHighlight(), QColor(100, 110, 120));
    EXPECT_EQ(clWindowText(), QColor(130, 140, 150));
    QApplication::setPalette(saved);
    // The old colour must return as well, which a value remembered from the first call would not
    // do.
    EXPECT_EQ(clBtnFace(), saved.color(QPalette::Active, QPalette::Button));
}
