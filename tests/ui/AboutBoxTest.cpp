// The about box: the splash that fills its bar and closes itself on the
// eleventh tick, the menu's about box with its "ОК" button, and the main
// window's first activation that shows the splash once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "widgets/Controls.h"
#include "widgets/ProgressFill.h"
#include "widgets/SimpleLabel.h"

namespace ui {
namespace {

// Counts how often a window is shown.
class TShowCounter : public QObject {
public:
    int Shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++Shows;
        return false;
    }
};

TEST(AboutBoxTest, SplashFillsTenthsAndClosesItselfOnTheEleventhTick)
{
    TForm4 box;
    ASSERT_TRUE(box.SplashTimer()->isActive());
    EXPECT_EQ(box.SplashTimer()->interval(), 500);
    EXPECT_EQ(box.ProgressFill()->Position(), 0);
    std::vector<int> positions;
    bool openAtTen = false;
    QTimer driver;
    driver.setSingleShot(true);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Neither Escape nor a request to close ends the splash early.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        box.close();
        for (int tick = 1; tick <= 10; ++tick) {
            box.Timer1Timer();
            positions.push_back(box.ProgressFill()->Position());
        }
        openAtTen = box.isVisible() && !box.ProgressFill()->isHidden() && box.OkButton()->isHidden();
        box.Timer1Timer();
    });
    driver.start(0);
    box.ShowSplash();
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_TRUE(openAtTen);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.windowHandle(), nullptr) << "closed, the splash keeps no native window";
    EXPECT_FALSE(box.SplashTimer()->isActive());
    EXPECT_EQ(box.SplashTicks(), 11);
    EXPECT_EQ(box.ProgressFill()->Position(), 100);
}

TEST(AboutBoxTest, AboutShowsTheOkButtonWithoutTheBarEveryTime)
{
    TForm4 box;
    for (int tick = 0; tick < 11; ++tick)
        box.Timer1Timer();
    std::vector<QImage> looks;
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        bool open = false;
        bool stillOpen = false;
        QTimer look;
        QTimer press;
        look.setSingleShot(true);
        press.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [&] {
            open = box.isVisible() && box.ProgressFill()->isHidden() && !box.OkButton()->isHidden();
            // Neither Escape nor a request to close ends it: only "ОК" does.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &escape);
            box.close();
        });
        QObject::connect(&press, &QTimer::timeout, [&] {
            stillOpen = box.isVisible();
            looks.push_back(box.grab().toImage());
            box.OkButton()->click();
        });
        look.start(20);
        press.start(80);
        box.ShowAbout();
        EXPECT_TRUE(open);
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(box.isVisible());
        // Closed, it gives back its native window; shown again, it looks the same.
        EXPECT_EQ(box.windowHandle(), nullptr);
        ASSERT_EQ(looks.size(), static_cast<std::size_t>(time + 1));
        EXPECT_TRUE(looks.back() == looks.front());
        EXPECT_EQ(box.OkButton()->text(), QStringLiteral("ОК"));
        EXPECT_FALSE(box.SplashTimer()->isActive());
    }
}

TEST(AboutBoxTest, SplashWhoseTimeRanOutIsNotShown)
{
    TForm4 box;
    for (int tick = 0; tick < 11; ++tick)
        box.Timer1Timer();
    TShowCounter shows;
    box.installEventFilter(&shows);
    // Should it be shown after all, this closes it so the test cannot hang.
    QTimer::singleShot(300, &box, [&box] { box.done(0); });
    box.ShowSplash();
    EXPECT_EQ(shows.Shows, 0);
}

TEST(AboutBoxTest, LayoutTextsAndFrame)
{
    TForm4 box;
    EXPECT_EQ(box.size(), QSize(472, 298));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(box.TitleLabel()->Caption(), QStringLiteral("Пальцеход"));
    EXPECT_EQ(box.TitleLabel()->SunkenShadow(), 2);
    EXPECT_EQ(box.findChild<widgets::TSimpleLabel*>(QStringLiteral("LMDSimpleLabel2"))->Caption(),
              QStringLiteral("Версия 1.02"));
    EXPECT_EQ(box.ProgressFill()->geometry(), QRect(19, 235, 433, 20));
    EXPECT_EQ(box.OkButton()->geometry(), QRect(167, 229, 139, 33));
    // The emblem stands on the window: its green is not drawn.
    const QImage emblem = box.Emblem()->Picture();
    ASSERT_EQ(emblem.size(), QSize(96, 96));
    EXPECT_EQ(emblem.pixel(0, 95) & 0xFFFFFF, 0x00FF00u);
    const QImage shown = box.Emblem()->grab().toImage();
    EXPECT_EQ(shown.pixel(0, 95), box.palette().color(QPalette::Window).rgb());
}

TEST(AboutBoxTest, FirstActivationShowsTheSplashOnceAndNeverAgain)
{
    trainer::TRNDGen rnd;
    rnd.SeedFixed();
    TForm1 form(rnd, [] { return TScreenInfo{24, 1024, 768}; });
    TForm4 box(&form);
    form.SetAboutBox(&box);
    TShowCounter shows;
    box.installEventFilter(&shows);
    // A quicker splash: 11 ticks of 30 ms.
    box.SplashTimer()->setInterval(30);

    // The real activation of the shown window, then more of them.
    form.show();
    QElapsedTimer clock;
    clock.start();
    while (shows.Shows == 0 && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (box.isVisible() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(shows.Shows, 1);
    EXPECT_EQ(box.SplashTicks(), 11);
    form.activateWindow();
    form.FormActivate();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(shows.Shows, 1);
}

}  // namespace
}  // namespace ui
