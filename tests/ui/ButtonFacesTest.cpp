// The generated faces: the rounded outline on white, the ring that is light
// on one side and dark on the other, the inner colour; where the main window
// puts them, and what the face buttons draw from them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "ui/ButtonFaces.h"
#include "ui/Controls.h"
#include "ui/FaceButton.h"
#include "ui/ImageList.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "ui/SystemColors.h"

namespace ui {
namespace {

QRgb Rgb(const QColor& c) { return c.rgb(); }

struct TFaceCase {
    const char* Name;
    int Width;
    int Height;
    QPoint UpperLeftRing[3];   // pixels of the ring on the upper-left side
    QPoint LowerRightRing[3];  // and on the lower-right side
    QPoint Outline[4];         // pixels of the outer black outline
    QPoint InnerOutline[2];    // pixels of the inner black outline
    QPoint Outside[3];         // pixels outside the outline besides the corners
};

class MakeButtonFaceTest : public ::testing::TestWithParam<TFaceCase> {};

TEST_P(MakeButtonFaceTest, RaisedIsLightAtTheUpperLeftAndSunkenTheReverse)
{
    const TFaceCase& c = GetParam();
    const QColor faceColor = clCream;
    for (const bool raised : {true, false}) {
        SCOPED_TRACE(raised ? "raised" : "sunken");
        const QImage face = MakeButtonFace(c.Width, c.Height, raised, faceColor);
        ASSERT_EQ(face.size(), QSize(c.Width, c.Height));
        const QRgb upperLeft = Rgb(raised ? clBtnFace() : clBtnShadow());
        const QRgb lowerRight = Rgb(raised ? clBtnShadow() : clBtnFace());
        for (const QPoint p : c.UpperLeftRing)
            EXPECT_EQ(face.pixel(p), upperLeft) << p.x() << "," << p.y();
        for (const QPoint p : c.LowerRightRing)
            EXPECT_EQ(face.pixel(p), lowerRight) << p.x() << "," << p.y();
        for (const QPoint p : c.Outline)
            EXPECT_EQ(face.pixel(p), Rgb(clBlack)) << p.x() << "," << p.y();
        for (const QPoint p : c.InnerOutline)
            EXPECT_EQ(face.pixel(p), Rgb(clBlack)) << p.x() << "," << p.y();
        EXPECT_EQ(face.pixel(c.Width / 2, c.Height / 2), Rgb(faceColor));

        const int w = c.Width;
        const int h = c.Height;
        for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), c.Outside[0],
                               c.Outside[1], c.Outside[2]})
            EXPECT_EQ(face.pixel(p), Rgb(clWhite)) << p.x() << "," << p.y();
        // The right column and the bottom row lie outside the outline.
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(face.pixel(w - 1, y), Rgb(clWhite)) << y;
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(face.pixel(x, h - 1), Rgb(clWhite)) << x;
    }
}

TEST_P(MakeButtonFaceTest, RaisedAndSunkenDifferOnlyInRingAndFace)
{
    const TFaceCase& c = GetParam();
    const QImage raised = MakeButtonFace(c.Width, c.Height, true, clBtnFace());
    const QImage sunken = MakeButtonFace(c.Width, c.Height, false, clBtnShadow());
    const QRgb light = Rgb(clBtnFace());
    const QRgb dark = Rgb(clBtnShadow());
    int swapped = 0;
    int white = 0;
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            const QRgb r = raised.pixel(x, y);
            const QRgb s = sunken.pixel(x, y);
            if (r == Rgb(clWhite) || s == Rgb(clWhite) || r == Rgb(clBlack) || s == Rgb(clBlack)) {
                EXPECT_EQ(r, s) << x << "," << y;
                white += r == Rgb(clWhite) ? 1 : 0;
            } else if (r != s) {
                EXPECT_TRUE((r == light && s == dark) || (r == dark && s == light)) << x << "," << y;
                ++swapped;
            }
        }
    // The ring and the inner area both changed, and there is white around.
    EXPECT_GT(swapped, c.Width * 5);
    EXPECT_GT(white, c.Width + c.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MakeButtonFaceTest,
    ::testing::Values(
        TFaceCase{"Button150x40",
                  150,
                  40,
                  {{2, 19}, {75, 2}, {120, 2}},
                  {{75, 36}, {146, 19}, {20, 36}},
                  {{75, 0}, {75, 38}, {0, 19}, {148, 19}},
                  {{75, 5}, {75, 33}},
                  {{1, 1}, {148, 1}, {1, 37}}},
        TFaceCase{"Light40x40",
                  40,
                  40,
                  {{2, 19}, {19, 2}, {8, 8}},
                  {{36, 19}, {19, 36}, {30, 30}},
                  {{19, 0}, {19, 38}, {0, 19}, {38, 19}},
                  {{19, 5}, {19, 33}},
                  {{2, 2}, {36, 2}, {2, 36}}}),
    [](const auto& info) { return std::string(info.param.Name); });

class GeneratedImagesTest : public ::testing::Test {
protected:
    GeneratedImagesTest()
    {
        Rnd.SeedFixed();
        Form = std::make_unique<TForm1>(Rnd, [] { return TScreenInfo{24, 1024, 768}; });
    }
    template <class T>
    T* Find(const char* name) const
    {
        T* w = Form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    trainer::TRNDGen Rnd;
    std::unique_ptr<TForm1> Form;
};

TEST_F(GeneratedImagesTest, ListsHoldTheFacesAndLightsInOrder)
{
    const TImageList& buttons = Form->DrawnButtons();
    EXPECT_EQ(buttons.Description(), QStringLiteral("drawnButtons"));
    ASSERT_EQ(buttons.Count(), 2);
    EXPECT_EQ(buttons.Image(0), MakeButtonFace(150, 40, true, clBtnFace()));
    EXPECT_EQ(buttons.Image(1), MakeButtonFace(150, 40, false, clBtnShadow()));

    const TImageList& lights = Form->Lights();
    const QColor colours[] = {clGreen, clLime, clOlive, clYellow, clMaroon, clRed};
    ASSERT_EQ(lights.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lights.Image(i), MakeButtonFace(40, 40, true, colours[i])) << i;

    for (const char* name : {"Image4", "Image5", "Image6", "Image7"})
        EXPECT_EQ(Find<TImage>(name)->Picture(), MakeButtonFace(140, 40, false, clCream)) << name;
    EXPECT_EQ(Find<TImage>("Image1")->Picture(), lights.Image(0));
    EXPECT_EQ(Find<TImage>("Image2")->Picture(), lights.Image(2));
    EXPECT_EQ(Find<TImage>("Image3")->Picture(), lights.Image(4));

    // Every face button of the main window and of the message dialog draws
    // from the one list.
    for (TFaceButton* b : Form->findChildren<TFaceButton*>())
        EXPECT_EQ(b->ImageList(), &buttons) << b->objectName().toStdString();
    TForm8 dialog(Form.get());
    Form->SetMessageDialog(&dialog);
    EXPECT_EQ(dialog.Button()->ImageList(), &buttons);
}

TEST_F(GeneratedImagesTest, CornersShowTheSidePanelBehindThem)
{
    QWidget* side = Find<QWidget>("LMDBackPanel1");
    const QRgb panel = Rgb(clAppWorkSpace());
    // At start: the top-left corners of a light, the time background and a
    // level button, then a point well inside each.
    QImage shot = side->grab().toImage();
    for (const QPoint corner : {QPoint(10, 10), QPoint(10, 60), QPoint(5, 330), QPoint(149, 99)})
        EXPECT_EQ(shot.pixel(corner), panel) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixel(30, 30), Rgb(clGreen));
    EXPECT_EQ(shot.pixel(20, 80), Rgb(clCream));
    EXPECT_EQ(shot.pixel(20, 350), Rgb(clBtnFace()));

    // In a game: the corners of a statistics background.
    Form->HideChoiceButtons();
    Form->ShowStatistics();
    shot = side->grab().toImage();
    for (const QPoint corner : {QPoint(10, 400), QPoint(149, 439)})
        EXPECT_EQ(shot.pixel(corner), panel) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixel(20, 420), Rgb(clCream));
}

TEST(FaceButtonTest, ShowsTheSunkenFaceWhileHeldAndWhileLatched)
{
    QWidget parent;
    TImageList faces(QSize(150, 40));
    faces.AddMasked(MakeButtonFace(150, 40, true, clBtnFace()), clWhite);
    faces.AddMasked(MakeButtonFace(150, 40, false, clBtnShadow()), clWhite);
    TFaceButton plain(&parent);
    plain.setGeometry(0, 0, 150, 40);
    plain.SetImageList(&faces);
    int clicks = 0;
    QObject::connect(&plain, &TFaceButton::Clicked, [&clicks] { ++clicks; });

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &press);
    EXPECT_EQ(plain.FaceIndex(), 1);
    EXPECT_EQ(plain.grab().toImage().pixel(75, 20), Rgb(clBtnShadow()));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &release);
    EXPECT_EQ(plain.FaceIndex(), 0);
    EXPECT_EQ(plain.grab().toImage().pixel(75, 20), Rgb(clBtnFace()));
    EXPECT_EQ(clicks, 1);
    // A button without a group never latches.
    EXPECT_FALSE(plain.Down());

    TFaceButton pause(&parent);
    pause.SetGroupIndex(1);
    pause.SetAllowAllUp(true);
    pause.Click();
    EXPECT_TRUE(pause.Down());
    EXPECT_EQ(pause.FaceIndex(), 1);
    pause.setEnabled(false);
    EXPECT_EQ(pause.FaceIndex(), 0);
    pause.setEnabled(true);
    pause.Click();
    EXPECT_FALSE(pause.Down());

    // Without release-again a latched button stays down; another button of
    // its group releases it.
    TFaceButton other(&parent);
    other.SetGroupIndex(1);
    pause.SetAllowAllUp(false);
    pause.Click();
    pause.Click();
    EXPECT_TRUE(pause.Down());
    other.Click();
    EXPECT_TRUE(other.Down());
    EXPECT_FALSE(pause.Down());
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace ui
