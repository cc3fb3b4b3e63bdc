// The total-time indicator: which light is on after how many ticks, the
// hint with the time, and timers that keep running under modal dialogs.

#include <gtest/gtest.h>

#include <QTimer>

#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "widgets/Controls.h"
#include "widgets/FaceButton.h"
#include "widgets/ImageList.h"

namespace ui {
namespace {

// Builds a main window that behaves the same in each run: the generator gets its fixed seed before
// the form sees it, and the screen's values come from a lambda and not from the real display. The
// tests declare `rnd` before the form, so the generator outlives it.
std::unique_ptr<TForm1> MakeForm(trainer::TRNDGen& rnd)
{
    rnd.SeedFixed();
    return std::make_unique<TForm1>(rnd, [] { return TScreenInfo{24, 1024, 768}; });
}

// Finds a light by its object name. The name has to belong to a TImage below the form, because the
// result is used at once.
const QImage& Shown(const TForm1& form, const char* name)
{
    return form.findChild<widgets::TImage*>(QLatin1String(name))->Picture();
}

// A tick count and the image each light must show after it. The images come in pairs, the unlit
// one first: 0 and 1 for green, 2 and 3 for yellow, 4 and 5 for red.
struct TLightsCase {
    const char* Name;
    int Ticks;
    int Green, Yellow, Red;  // the ImageList2 index each light shows
};

class LightsTest : public ::testing::TestWithParam<TLightsCase> {};

TEST_P(LightsTest, EachLightShowsItsImageAfterTheTicks)
{
    trainer::TRNDGen rnd;
    auto form = MakeForm(rnd);
    // From here on only the calls below count seconds; a real tick would shift the borders being
    // tested.
    form->TotalTimeTimer()->stop();
    const TLightsCase& c = GetParam();
    // Calling the handler directly makes 2500 seconds pass without waiting.
    for (int i = 0; i < c.Ticks; ++i)
        form->Timer3Timer();
    EXPECT_EQ(form->TotalSeconds(), c.Ticks);
    const widgets::TImageList& lights = form->Lights();
    EXPECT_EQ(Shown(*form, "Image1"), lights.Image(c.Green));
    EXPECT_EQ(Shown(*form, "Image2"), lights.Image(c.Yellow));
    EXPECT_EQ(Shown(*form, "Image3"), lights.Image(c.Red));
}

// The cases sit on both sides of each border: green from tick 1 to 900 (15 minutes), yellow from
// 901 to 1200 (20 minutes), red from 1201 on. At most one light is on at a time.
INSTANTIATE_TEST_SUITE_P(
    Ticks, LightsTest,
    ::testing::Values(TLightsCase{"BeforeTheFirstTickAllOff", 0, 0, 2, 4}, TLightsCase{"FirstTickGreen", 1, 1, 2, 4},
                      TLightsCase{"StillGreenAt900", 900, 1, 2, 4}, TLightsCase{"YellowAt901", 901, 0, 3, 4},
                      TLightsCase{"StillYellowAt1200", 1200, 0, 3, 4}, TLightsCase{"RedAt1201", 1201, 0, 2, 5},
                      TLightsCase{"RedStaysOn", 2500, 0, 2, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TotalTimeTest, HintShowsMinutesAndSecondsOnAllThreeLights)
{
    trainer::TRNDGen rnd;
    auto form = MakeForm(rnd);
    form->TotalTimeTimer()->stop();
    // Keep these in ascending order, because one form runs through them and its counter only goes
    // up. 61 seconds give 01:01, and 6000 give 100:00, since minutes are not folded into hours and
    // may take three digits.
    const std::pair<int, QString> expected[] = {{9, QStringLiteral("Общее время - 00:09")},
                                                {61, QStringLiteral("Общее время - 01:01")},
                                                {600, QStringLiteral("Общее время - 10:00")},
                                                {6000, QStringLiteral("Общее время - 100:00")}};
    for (const auto& [ticks, hint] : expected) {
        // Continues from the previous entry: 9 ticks, then 52 more to reach 61, then 539 more to
        // reach 600.
        while (form->TotalSeconds() < ticks)
            form->Timer3Timer();
        for (const char* name : {"Image1", "Image2", "Image3"})
            EXPECT_EQ(form->findChild<QWidget*>(QLatin1String(name))->toolTip(), hint) << name << " " << ticks;
    }
}

TEST(TotalTimeTest, IndicatorRunsFromCreationEverySecond)
{
    trainer::TRNDGen rnd;
    auto form = MakeForm(rnd);
    EXPECT_TRUE(form->TotalTimeTimer()->isActive());
    EXPECT_EQ(form->TotalTimeTimer()->interval(), 1000);
    // Still zero, because no event loop has run since the form was made, so the active timer has
    // had no chance to tick.
    EXPECT_EQ(form->TotalSeconds(), 0);
}

// The indicator and the game clock keep counting while a dialog is modal:
// their intervals are shortened so the test takes a fraction of a second.
TEST(TotalTimeTest, TimersKeepRunningUnderTheMessageDialogAndTheAboutBox)
{
    trainer::TRNDGen rnd;
    auto form = MakeForm(rnd);
    // The dialogs live on the stack although the form is their parent. Being declared after the
    // form they are destroyed first and leave its list of children; in the other order the form
    // would try to delete them.
    TForm8 dialog(form.get());
    form->SetMessageDialog(&dialog);
    TForm4 about(form.get());
    form->SetAboutBox(&about);
    form->findChild<widgets::TFaceButton*>(QStringLiteral("Button6"))->Click();
    auto* gameClock = form->findChild<QTimer*>(QStringLiteral("Timer1"));
    // Stops the test before the pointer is used below.
    ASSERT_NE(gameClock, nullptr);
    // At 5 ms a tick, the 200 ms a dialog stays open leave room for about 40 ticks, far more than
    // the 5 asked for, so a slow machine still passes.
    form->TotalTimeTimer()->setInterval(5);
    gameClock->setInterval(5);
    // A new game starts paused; releasing the pause starts the game clock.
    form->findChild<widgets::TFaceButton*>(QStringLiteral("LMDMMButton1"))->Click();
    ASSERT_TRUE(gameClock->isActive());

    // Serves both dialogs: it closes whichever is visible. Without it the modal calls below would
    // not return.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (dialog.isVisible())
            dialog.Button()->Click();
        if (about.isVisible())
            about.LMDButton1Click();
    });
    closer.setSingleShot(true);

    // Started before the modal call, since nothing after that call runs until the dialog is
    // closed.
    closer.start(200);
    // Both counters are read before the dialog opens, so the comparison covers the time it was up.
    const int seconds = form->TotalSeconds();
    const int gameSeconds = form->Game().GameSeconds;
    dialog.InitializeAndShow(QStringLiteral("Проверка"), QStringLiteral("Часы"), 64);
    EXPECT_GT(form->TotalSeconds(), seconds + 5);
    EXPECT_GT(form->Game().GameSeconds, gameSeconds + 5);

    // A single-shot timer has to be started again for the second dialog.
    closer.start(200);
    const int beforeAbout = form->TotalSeconds();
    // Opens the about box and comes back once the closer has dismissed it.
    form->N6Click();
    EXPECT_GT(form->TotalSeconds(), beforeAbout + 5);
}

}  // namespace
}  // namespace ui
