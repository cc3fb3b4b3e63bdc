// The engine's $00BBGGRR colours as the windows draw them.

#include "ui/TrainerColors.h"
#include "desktop/SystemColors.h"

#include <gtest/gtest.h>

using namespace ui;

// An engine colour and the QColor it must turn into.
struct TColorCase {
    const char* Name;
    trainer::TColor Value;
    QColor Expected;
};

// Feeds each TColorCase to the conversion test.
class ColorFromTColorTest : public ::testing::TestWithParam<TColorCase> {};

// The engine keeps red in the low byte, then green, then blue, so 0x00123456 becomes red 0x56,
// green 0x34 and blue 0x12.
TEST_P(ColorFromTColorTest, ReadsRedFromTheLowByte)
{
    EXPECT_EQ(ColorFromTColor(GetParam().Value), GetParam().Expected);
}

// Mixed has three different bytes, so any swap of channels shows. Purple reads the same from both
// ends and could not reveal red and blue exchanged; Cream could, with red FF and blue F0.
INSTANTIATE_TEST_SUITE_P(Values, ColorFromTColorTest,
                         ::testing::Values(TColorCase{"Aqua", trainer::clAqua, desktop::clAqua},
                                           TColorCase{"Yellow", trainer::clYellow, desktop::clYellow},
                                           TColorCase{"Fuchsia", trainer::clFuchsia, desktop::clFuchsia},
                                           TColorCase{"Lime", trainer::clLime, desktop::clLime},
                                           TColorCase{"Purple", 0x00800080, desktop::clPurple},
                                           TColorCase{"Cream", 0x00F0FBFF, desktop::clCream},
                                           TColorCase{"Mixed", 0x00123456, QColor(0x56, 0x34, 0x12)}),
                         [](const auto& info) { return std::string(info.param.Name); });
