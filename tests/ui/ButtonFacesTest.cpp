// The generated faces: the rounded outline on white, the ring that is light
// on one side of a bent line and dark on the other, the inner colour; where
// the main window puts them, and what the face buttons draw from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointF>
#include <QRect>

#include "desktop/SystemColors.h"
#include "ui/ButtonFaces.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "widgets/Controls.h"
#include "widgets/FaceButton.h"
#include "widgets/ImageList.h"

namespace ui {
namespace {

QRgb Rgb(const QColor& c)
{
    return c.rgb();
}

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
    const QColor faceColor = desktop::clCream;
    for (const bool raised : {true, false}) {
        SCOPED_TRACE(raised ? "raised" : "sunken");
        const QImage face = MakeButtonFace(c.Width, c.Height, raised, faceColor);
        ASSERT_EQ(face.size(), QSize(c.Width, c.Height));
        const QRgb upperLeft = Rgb(raised ? desktop::clBtnFace() : desktop::clBtnShadow());
        const QRgb lowerRight = Rgb(raised ? desktop::clBtnShadow() : desktop::clBtnFace());
        for (const QPoint p : c.UpperLeftRing)
            EXPECT_EQ(face.pixel(p), upperLeft) << p.x() << "," << p.y();
        for (const QPoint p : c.LowerRightRing)
            EXPECT_EQ(face.pixel(p), lowerRight) << p.x() << "," << p.y();
        for (const QPoint p : c.Outline)
            EXPECT_EQ(face.pixel(p), Rgb(desktop::clBlack)) << p.x() << "," << p.y();
        for (const QPoint p : c.InnerOutline)
            EXPECT_EQ(face.pixel(p), Rgb(desktop::clBlack)) << p.x() << "," << p.y();
        EXPECT_EQ(face.pixel(c.Width / 2, c.Height / 2), Rgb(faceColor));

        const int w = c.Width;
        const int h = c.Height;
        for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), c.Outside[0],
                               c.Outside[1], c.Outside[2]})
            EXPECT_EQ(face.pixel(p), Rgb(desktop::clWhite)) << p.x() << "," << p.y();
        // The right column and the bottom row lie outside the outline.
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(face.pixel(w - 1, y), Rgb(desktop::clWhite)) << y;
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(face.pixel(x, h - 1), Rgb(desktop::clWhite)) << x;
    }
}

TEST_P(MakeButtonFaceTest, RaisedAndSunkenDifferOnlyInRingAndFace)
{
    const TFaceCase& c = GetParam();
    const QImage raised = MakeButtonFace(c.Width, c.Height, true, desktop::clBtnFace());
    const QImage sunken = MakeButtonFace(c.Width, c.Height, false, desktop::clBtnShadow());
    const QRgb light = Rgb(desktop::clBtnFace());
    const QRgb dark = Rgb(desktop::clBtnShadow());
    int swapped = 0;
    int white = 0;
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            const QRgb r = raised.pixel(x, y);
            const QRgb s = sunken.pixel(x, y);
            if (r == Rgb(desktop::clWhite) || s == Rgb(desktop::clWhite) || r == Rgb(desktop::clBlack)
                || s == Rgb(desktop::clBlack)) {
                EXPECT_EQ(r, s) << x << "," << y;
                white += r == Rgb(desktop::clWhite) ? 1 : 0;
            } else if (r != s) {
                EXPECT_TRUE((r == light && s == dark) || (r == dark && s == light)) << x << "," << y;
                ++swapped;
            }
        }
    // The ring and the inner area both changed, and there is white around.
    EXPECT_GT(swapped, c.Width * 5);
    EXPECT_GT(white, c.Width + c.Height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MakeButtonFaceTest,
                         ::testing::Values(TFaceCase{"Button150x40",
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

// The shape of a face as properties of its pixels, for every size the
// program makes.

// A face drawn as text, one character a pixel, for failure messages.
std::string Picture(const QImage& face, const QColor& faceColor)
{
    std::string text = "\n";
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QRgb p = face.pixel(x, y);
            text += p == Rgb(desktop::clWhite)         ? '.'
                    : p == Rgb(desktop::clBlack)       ? '#'
                    : p == Rgb(desktop::clBtnFace())   ? 'l'
                    : p == Rgb(desktop::clBtnShadow()) ? 'd'
                    : p == Rgb(faceColor)              ? 'o'
                                                       : '?';
        }
        text += '\n';
    }
    return text;
}

// A set of pixels of one image.
class TPixels {
public:
    explicit TPixels(QSize size)
        : FSize(size)
        , FIn(static_cast<size_t>(size.width() * size.height()), false)
    {}
    QSize Size() const { return FSize; }
    bool Has(int x, int y) const { return QRect(QPoint(0, 0), FSize).contains(x, y) && FIn[At(x, y)]; }
    void Add(int x, int y) { FIn[At(x, y)] = true; }
    QRect Bounds() const
    {
        QRect bounds;
        ForEach([&bounds](int x, int y) { bounds |= QRect(x, y, 1, 1); });
        return bounds;
    }
    int Count() const { return static_cast<int>(std::count(FIn.begin(), FIn.end(), true)); }
    template <class F>
    void ForEach(F f) const
    {
        for (int y = 0; y < FSize.height(); ++y)
            for (int x = 0; x < FSize.width(); ++x)
                if (FIn[At(x, y)])
                    f(x, y);
    }
    int Neighbours(int x, int y) const
    {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += (dx != 0 || dy != 0) && Has(x + dx, y + dy) ? 1 : 0;
        return n;
    }

private:
    size_t At(int x, int y) const { return static_cast<size_t>(y * FSize.width() + x); }
    QSize FSize;
    std::vector<bool> FIn;
};

// The black pixels eight-connected to `seed`.
TPixels BlackAround(const QImage& face, QPoint seed)
{
    TPixels ring(face.size());
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!face.rect().contains(p) || ring.Has(p.x(), p.y()) || face.pixel(p) != Rgb(desktop::clBlack))
            continue;
        ring.Add(p.x(), p.y());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                pending.push_back(p + QPoint(dx, dy));
    }
    return ring;
}

// What a ring holds, the ring included: every pixel that a four-connected
// walk from outside the image cannot reach without stepping on the ring.
TPixels Enclosed(const TPixels& ring)
{
    const QRect frame = QRect(QPoint(0, 0), ring.Size()).adjusted(-1, -1, 1, 1);
    TPixels reached(frame.size());
    std::vector<QPoint> pending{frame.topLeft()};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!frame.contains(p) || reached.Has(p.x() + 1, p.y() + 1) || ring.Has(p.x(), p.y()))
            continue;
        reached.Add(p.x() + 1, p.y() + 1);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            pending.push_back(p + step);
    }
    TPixels held(ring.Size());
    for (int y = 0; y < ring.Size().height(); ++y)
        for (int x = 0; x < ring.Size().width(); ++x)
            if (!reached.Has(x + 1, y + 1))
                held.Add(x, y);
    return held;
}

// The number of runs of pixels of `set` on the line of `count` pixels from
// `from` in steps of `step`.
int Runs(const TPixels& set, QPoint from, QPoint step, int count)
{
    int runs = 0;
    bool inRun = false;
    for (QPoint p = from; count > 0; p += step, --count) {
        const bool in = set.Has(p.x(), p.y());
        runs += in && !inRun ? 1 : 0;
        inRun = in;
    }
    return runs;
}

struct TShapeCase {
    const char* Name;
    int Width;
    int Height;
    friend void PrintTo(const TShapeCase& c, std::ostream* os) { *os << c.Name; }
};

class FaceShapeTest : public ::testing::TestWithParam<TShapeCase> {
protected:
    int W() const { return GetParam().Width; }
    int H() const { return GetParam().Height; }
    QImage Face(bool raised = true) const { return MakeButtonFace(W(), H(), raised, desktop::clCream); }
};

TEST_P(FaceShapeTest, BothOutlinesAreClosedOnePixelRingsAroundConvexAreas)
{
    const QImage face = Face();
    const int middle = (H() - 2) / 2;
    const TPixels outer = BlackAround(face, QPoint(0, middle));
    const TPixels inner = BlackAround(face, QPoint(5, middle));
    // The outer rectangle covers 0 .. W - 2, the inner one 5 .. W - 7.
    EXPECT_EQ(outer.Bounds(), QRect(QPoint(0, 0), QPoint(W() - 2, H() - 2))) << Picture(face, desktop::clCream);
    EXPECT_EQ(inner.Bounds(), QRect(QPoint(5, 5), QPoint(W() - 7, H() - 7))) << Picture(face, desktop::clCream);
    int black = 0;
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x)
            black += face.pixel(x, y) == Rgb(desktop::clBlack) ? 1 : 0;
    EXPECT_EQ(outer.Count() + inner.Count(), black)
        << "black only in the two outlines" << Picture(face, desktop::clCream);

    for (const TPixels* ring : {&outer, &inner}) {
        SCOPED_TRACE(ring == &outer ? "outer" : "inner");
        // Connected, and two ring neighbours for every pixel: one closed loop.
        ring->ForEach([&](int x, int y) {
            EXPECT_EQ(ring->Neighbours(x, y), 2) << x << "," << y << Picture(face, desktop::clCream);
        });
        // The loop holds the centre, and what it holds is one run in every
        // row and every column: no dent, no notch.
        const TPixels held = Enclosed(*ring);
        EXPECT_TRUE(held.Has(W() / 2, H() / 2));
        for (int y = 0; y < H(); ++y)
            EXPECT_LE(Runs(held, QPoint(0, y), QPoint(1, 0), W()), 1) << "row " << y << Picture(face, desktop::clCream);
        for (int x = 0; x < W(); ++x)
            EXPECT_LE(Runs(held, QPoint(x, 0), QPoint(0, 1), H()), 1)
                << "column " << x << Picture(face, desktop::clCream);
    }
}

// Where mirror images of a pixel disagree, as "x,y" for failure messages.
std::string Listed(const std::vector<QPoint>& points)
{
    std::string text;
    for (size_t i = 0; i < points.size() && i < 12; ++i)
        text += std::to_string(points[i].x()) + "," + std::to_string(points[i].y()) + " ";
    return text;
}

TEST_P(FaceShapeTest, TheShapeIsSymmetricAboutItsCentreLines)
{
    const QImage face = Face();
    // Light and dark are the one ring here; which side is which is not
    // symmetric.
    const auto kind = [&face](int x, int y) {
        const QRgb p = face.pixel(x, y);
        return p == Rgb(desktop::clBtnShadow()) ? Rgb(desktop::clBtnFace()) : p;
    };
    // The rectangles end one pixel before the image's right column and
    // bottom row, so their centre lines are x = (W - 2) / 2, y = (H - 2) / 2.
    std::vector<QPoint> acrossVertical;
    std::vector<QPoint> acrossHorizontal;
    std::vector<QPoint> acrossDiagonal;
    for (int y = 0; y <= H() - 2; ++y)
        for (int x = 0; x <= W() - 2; ++x) {
            if (kind(x, y) != kind(W() - 2 - x, y))
                acrossVertical.push_back({x, y});
            if (kind(x, y) != kind(x, H() - 2 - y))
                acrossHorizontal.push_back({x, y});
            if (W() == H() && kind(x, y) != kind(y, x))
                acrossDiagonal.push_back({x, y});
        }
    EXPECT_TRUE(acrossVertical.empty()) << Listed(acrossVertical) << Picture(face, desktop::clCream);
    EXPECT_TRUE(acrossHorizontal.empty()) << Listed(acrossHorizontal) << Picture(face, desktop::clCream);
    EXPECT_TRUE(acrossDiagonal.empty()) << "a light is round" << Listed(acrossDiagonal)
                                        << Picture(face, desktop::clCream);
}

// The bent line that splits the ring, from below the bottom edge to the
// right edge; a point is on its upper-left side when a ray from it to the
// left crosses the line an even number of times.
class TSplitLine {
public:
    TSplitLine(int w, int h)
        : FPoints{{h / 2.0, (6 * h) / 5 - 1.0}, {h / 4.0, (3 * h) / 4.0}, {h / 2.0, 5.0}, {double(w), 5.0}}
    {}

    bool UpperLeft(QPointF p) const
    {
        int crossings = 0;
        for (size_t i = 0; i + 1 < FPoints.size(); ++i) {
            const QPointF a = FPoints[i];
            const QPointF b = FPoints[i + 1];
            if ((a.y() > p.y()) != (b.y() > p.y())) {
                const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                crossings += x < p.x() ? 1 : 0;
            }
        }
        return crossings % 2 == 0;
    }

    double Distance(QPointF p) const
    {
        double nearest = std::numeric_limits<double>::max();
        for (size_t i = 0; i + 1 < FPoints.size(); ++i) {
            const QPointF a = FPoints[i];
            const QPointF ab = FPoints[i + 1] - a;
            const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            const QPointF d = p - (a + t * ab);
            nearest = std::min(nearest, std::hypot(d.x(), d.y()));
        }
        return nearest;
    }

private:
    std::vector<QPointF> FPoints;
};

TEST_P(FaceShapeTest, TheRingIsSplitAlongTheBentLine)
{
    const TSplitLine line(W(), H());
    for (const bool raised : {true, false}) {
        SCOPED_TRACE(raised ? "raised" : "sunken");
        const QImage face = Face(raised);
        const QRgb upperLeft = Rgb(raised ? desktop::clBtnFace() : desktop::clBtnShadow());
        const QRgb lowerRight = Rgb(raised ? desktop::clBtnShadow() : desktop::clBtnFace());
        std::vector<QPoint> wrong;
        int seen[2] = {0, 0};
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x) {
                const QRgb p = face.pixel(x, y);
                // The line's own pixels and those beside it may go either way.
                if ((p != upperLeft && p != lowerRight) || line.Distance(QPointF(x, y)) <= 1.0)
                    continue;
                const bool side = line.UpperLeft(QPointF(x, y));
                ++seen[side ? 1 : 0];
                if (p != (side ? upperLeft : lowerRight))
                    wrong.push_back({x, y});
            }
        EXPECT_TRUE(wrong.empty()) << "on the wrong side of the line: " << Listed(wrong)
                                   << Picture(face, desktop::clCream);
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FaceShapeTest,
                         ::testing::Values(TShapeCase{"Button150x40", 150, 40}, TShapeCase{"Counter140x40", 140, 40},
                                           TShapeCase{"Light40x40", 40, 40}),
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
    const widgets::TImageList& buttons = Form->DrawnButtons();
    EXPECT_EQ(buttons.Description(), QStringLiteral("drawnButtons"));
    ASSERT_EQ(buttons.Count(), 2);
    EXPECT_EQ(buttons.Image(0), MakeButtonFace(150, 40, true, desktop::clBtnFace()));
    EXPECT_EQ(buttons.Image(1), MakeButtonFace(150, 40, false, desktop::clBtnShadow()));

    const widgets::TImageList& lights = Form->Lights();
    const QColor colours[] = {desktop::clGreen,  desktop::clLime,   desktop::clOlive,
                              desktop::clYellow, desktop::clMaroon, desktop::clRed};
    ASSERT_EQ(lights.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lights.Image(i), MakeButtonFace(40, 40, true, colours[i])) << i;

    for (const char* name : {"Image4", "Image5", "Image6", "Image7"})
        EXPECT_EQ(Find<widgets::TImage>(name)->Picture(), MakeButtonFace(140, 40, false, desktop::clCream)) << name;
    EXPECT_EQ(Find<widgets::TImage>("Image1")->Picture(), lights.Image(0));
    EXPECT_EQ(Find<widgets::TImage>("Image2")->Picture(), lights.Image(2));
    EXPECT_EQ(Find<widgets::TImage>("Image3")->Picture(), lights.Image(4));

    // Every face button of the main window and of the message dialog draws
    // from the one list.
    for (widgets::TFaceButton* b : Form->findChildren<widgets::TFaceButton*>())
        EXPECT_EQ(b->ImageList(), &buttons) << b->objectName().toStdString();
    TForm8 dialog(Form.get());
    Form->SetMessageDialog(&dialog);
    EXPECT_EQ(dialog.Button()->ImageList(), &buttons);
}

TEST_F(GeneratedImagesTest, CornersShowTheSidePanelBehindThem)
{
    QWidget* side = Find<QWidget>("LMDBackPanel1");
    const QRgb panel = Rgb(desktop::clAppWorkSpace());
    // At start: the top-left corners of a light, the time background and a
    // level button, then a point well inside each.
    QImage shot = side->grab().toImage();
    for (const QPoint corner : {QPoint(10, 10), QPoint(10, 60), QPoint(5, 330), QPoint(149, 99)})
        EXPECT_EQ(shot.pixel(corner), panel) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixel(30, 30), Rgb(desktop::clGreen));
    EXPECT_EQ(shot.pixel(20, 80), Rgb(desktop::clCream));
    EXPECT_EQ(shot.pixel(20, 350), Rgb(desktop::clBtnFace()));

    // In a game: the corners of a statistics background.
    Form->HideChoiceButtons();
    Form->ShowStatistics();
    shot = side->grab().toImage();
    for (const QPoint corner : {QPoint(10, 400), QPoint(149, 439)})
        EXPECT_EQ(shot.pixel(corner), panel) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixel(20, 420), Rgb(desktop::clCream));
}

TEST(FaceButtonTest, ShowsTheSunkenFaceWhileHeldAndWhileLatched)
{
    QWidget parent;
    widgets::TImageList faces(QSize(150, 40));
    faces.AddMasked(MakeButtonFace(150, 40, true, desktop::clBtnFace()), desktop::clWhite);
    faces.AddMasked(MakeButtonFace(150, 40, false, desktop::clBtnShadow()), desktop::clWhite);
    widgets::TFaceButton plain(&parent);
    plain.setGeometry(0, 0, 150, 40);
    plain.SetImageList(&faces);
    int clicks = 0;
    QObject::connect(&plain, &widgets::TFaceButton::Clicked, [&clicks] { ++clicks; });

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &press);
    EXPECT_EQ(plain.FaceIndex(), 1);
    EXPECT_EQ(plain.grab().toImage().pixel(75, 20), Rgb(desktop::clBtnShadow()));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &release);
    EXPECT_EQ(plain.FaceIndex(), 0);
    EXPECT_EQ(plain.grab().toImage().pixel(75, 20), Rgb(desktop::clBtnFace()));
    EXPECT_EQ(clicks, 1);
    // A button without a group never latches.
    EXPECT_FALSE(plain.Down());

    widgets::TFaceButton pause(&parent);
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
    widgets::TFaceButton other(&parent);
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
