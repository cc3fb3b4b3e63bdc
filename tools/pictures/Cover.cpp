/*
 * Paints a pale still life of drawing tools, wholly in code, as a 617 x 497 picture. MakeCover has
 * all the tools drawn on one transparent layer, makes a blurred shadow from that layer's alpha,
 * then lays the shadow and the layer, both faded, on white and frames the result. Each tool is
 * drawn about its own origin, and DrawTools shifts and turns it into position. The tool functions
 * leave their pen, brush and font set, so they rely on the save and restore around each call.
 */
#include "tools/pictures/Cover.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <vector>

namespace pictures {

namespace {

constexpr int CoverWidth = 617;
constexpr int CoverHeight = 497;
// Share of each tool's colour that survives against the white paper.
constexpr double Paleness = 0.55;

const QColor Outline(0x3c, 0x46, 0x5a);

// The width is in picture pixels, because the tools are only moved and turned, never scaled.
QPen OutlinePen(double width = 1.2)
{
    return QPen(Outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Shading across a round body lying along the x axis, from y = -r to y = r.
QLinearGradient Cylinder(double r, const QColor& base)
{
    // The gradient changes only with y, so it fits a body of any length, and it turns with the
    // tool. The brightest stop lies a little above the axis: with r = 10, 0.32 falls at y = -10 +
    // 0.32 * 20 = -3.6.
    QLinearGradient shade(QPointF(0, -r), QPointF(0, r));
    shade.setColorAt(0.0, base.darker(125));
    shade.setColorAt(0.22, base.lighter(125));
    shade.setColorAt(0.32, base.lighter(165));
    shade.setColorAt(0.5, base);
    shade.setColorAt(1.0, base.darker(160));
    return shade;
}

// Sized in pixels rather than points, so the numbers keep their fit between the marks whatever the
// resolution of the screen.
QFont ScaleFont(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A transparent ruler with centimetres and millimetres, lying along x.
void DrawRuler(QPainter& painter)
{
    constexpr double length = 498;
    constexpr double width = 60;
    constexpr double cm = 28;
    painter.setPen(OutlinePen());
    painter.setBrush(QColor(0xa9, 0xdc, 0xe6, 215));
    painter.drawRoundedRect(QRectF(0, 0, length, width), 4, 4);
    // The bevelled edge the lines are drawn against.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawRect(QRectF(2, width - 12, length - 4, 8));

    painter.setPen(QPen(Outline, 1.0));
    painter.setFont(ScaleFont(12));
    const double start = 14;
    for (int mm = 0; mm <= 160; ++mm) {
        // A millimetre is 2.8 pixels, so the last mark, 160, stands at 14 + 448 = 462. That leaves
        // room before the hole, whose centre is at 498 - 14 = 484. A longer scale needs a longer
        // ruler.
        const double x = start + mm * cm / 10;
        // Tens are tested first because they are multiples of five too: mark 10 gets 18, mark 15
        // gets 12 and mark 13 gets 7.
        const double tick = mm % 10 == 0 ? 18 : (mm % 5 == 0 ? 12 : 7);
        painter.drawLine(QPointF(x, 0), QPointF(x, tick));
        if (mm % 10 == 0)
            painter.drawText(QRectF(x - 12, 20, 24, 16), Qt::AlignCenter, QString::number(mm / 10));
    }
    painter.setBrush(Qt::white);
    painter.setPen(OutlinePen(1.0));
    painter.drawEllipse(QPointF(length - 14, width / 2 + 6), 5, 5);
}

// A half-round protractor with degrees along its arc, base on the x axis.
void DrawProtractor(QPainter& painter)
{
    constexpr double r = 140;
    constexpr double inner = 62;
    QPainterPath body;
    body.moveTo(-r - 8, 14);
    body.lineTo(-r - 8, 0);
    // Qt counts arc angles anticlockwise from three o'clock, so this starts at the left end and
    // sweeps clockwise over the top to the right. The arc begins just where the line before it
    // ended, at (-148, 0), so no stray edge joins them.
    body.arcTo(QRectF(-r - 8, -r - 8, 2 * (r + 8), 2 * (r + 8)), 180, -180);
    body.lineTo(r + 8, 14);
    body.closeSubpath();
    QPainterPath window;
    window.moveTo(-inner, 0);
    window.arcTo(QRectF(-inner, -inner, 2 * inner, 2 * inner), 180, -180);
    window.closeSubpath();
    painter.setPen(OutlinePen());
    painter.setBrush(QColor(0xf6, 0xe2, 0x96, 215));
    // The window is cut out of the shape, not painted over, so whatever was drawn below shows
    // through it unchanged.
    painter.drawPath(body.subtracted(window));

    painter.setPen(QPen(Outline, 1.0));
    painter.setFont(ScaleFont(11));
    for (int degree = 0; degree <= 180; ++degree) {
        // Degrees run from left to right over the top. The sine is negated because y grows
        // downwards: 0 gives the direction (-1, 0), 90 gives (0, -1) and 180 gives (1, 0).
        const double a = qDegreesToRadians(180.0 - degree);
        const double tick = degree % 10 == 0 ? 16 : (degree % 5 == 0 ? 10 : 6);
        const QPointF direction(std::cos(a), -std::sin(a));
        painter.drawLine(direction * (r + 8), direction * (r + 8 - tick));
        // The labels of 0 and 180 are left out, as they would sit right on the base line.
        if (degree % 10 == 0 && degree > 0 && degree < 180) {
            const QPointF at = direction * (r - 20);
            painter.drawText(QRectF(at.x() - 12, at.y() - 8, 24, 16), Qt::AlignCenter, QString::number(degree));
        }
        // A second mark for each ten, near the window, from radius 66 to 76.
        if (degree % 10 == 0) {
            const QPointF from = direction * (inner + 4);
            painter.drawLine(from, direction * (inner + 14));
        }
    }
    // Base line and centre mark.
    painter.drawLine(QPointF(-r + 4, 0), QPointF(r - 4, 0));
    painter.drawLine(QPointF(0, -10), QPointF(0, 10));
}

// A hexagonal pencil lying along x, its point at x = length.
void DrawPencil(QPainter& painter, const QColor& paint, double length)
{
    constexpr double r = 10;
    // The last 48 units are bare wood and lead, and the paint starts at 24, behind the ferrule.
    // Length must therefore stay above 72; the shortest pencil here, 168, has 96 units of paint.
    const double woodStart = length - 48;
    // Eraser and metal ferrule at the back end.
    painter.setPen(OutlinePen());
    painter.setBrush(Cylinder(r, QColor(0xf2, 0x9c, 0xb0)));
    painter.drawRoundedRect(QRectF(-16, -r + 1, 22, 2 * r - 2), 5, 5);
    painter.setBrush(Cylinder(r, QColor(0xc8, 0xcc, 0xd4)));
    painter.drawRect(QRectF(0, -r, 24, 2 * r));
    painter.setPen(QPen(Outline, 0.8));
    for (double x = 5; x < 24; x += 5)
        painter.drawLine(QPointF(x, -r), QPointF(x, r));

    // Three visible faces of the painted body.
    painter.setPen(Qt::NoPen);
    // Each face is a third of the full height, 20 / 3 or about 6.7, going from light at the top to
    // dark at the bottom.
    painter.setBrush(paint.lighter(130));
    painter.drawRect(QRectF(24, -r, woodStart - 24, r * 2 / 3));
    painter.setBrush(paint);
    painter.drawRect(QRectF(24, -r / 3, woodStart - 24, r * 2 / 3));
    painter.setBrush(paint.darker(135));
    painter.drawRect(QRectF(24, r / 3, woodStart - 24, r * 2 / 3));

    // The sharpened wood with its scalloped edge, then the lead.
    QPainterPath wood;
    wood.moveTo(woodStart, -r);
    wood.quadTo(woodStart + 6, -r / 2, woodStart, 0);
    wood.quadTo(woodStart + 6, r / 2, woodStart, r);
    // The sides narrow from a half-width of 10 to 3, the half-width with which the lead begins, so
    // that the two outlines meet.
    wood.lineTo(length - 12, 3);
    wood.lineTo(length - 12, -3);
    wood.closeSubpath();
    painter.setBrush(QColor(0xf3, 0xd3, 0x9c));
    painter.setPen(OutlinePen());
    painter.drawPath(wood);
    QPainterPath lead;
    lead.moveTo(length - 12, -3);
    lead.lineTo(length, 0);
    lead.lineTo(length - 12, 3);
    lead.closeSubpath();
    painter.setBrush(QColor(0x4a, 0x4d, 0x55));
    painter.drawPath(lead);

    painter.setBrush(Qt::NoBrush);
    // The faces were filled without a pen, so only the two long edges are outlined here and no
    // lines appear between the faces.
    painter.drawLine(QPointF(24, -r), QPointF(woodStart, -r));
    painter.drawLine(QPointF(24, r), QPointF(woodStart, r));
}

// A ballpoint pen with its cap on the back end, lying along x.
void DrawPen(QPainter& painter, const QColor& paint, double length)
{
    constexpr double r = 8;
    // The tip is measured back from length. At 250 the body ends at 210, the grip at 234 and the
    // cone at 246, and the ball reaches 249.
    const double bodyEnd = length - 40;
    // Grip, cone and ball.
    painter.setPen(OutlinePen());
    QPainterPath cone;
    cone.moveTo(bodyEnd + 24, -r + 1);
    cone.lineTo(length - 4, -2);
    cone.lineTo(length - 4, 2);
    cone.lineTo(bodyEnd + 24, r - 1);
    cone.closeSubpath();
    painter.setBrush(Cylinder(r, QColor(0xd4, 0xd8, 0xde)));
    painter.drawPath(cone);
    painter.setBrush(QColor(0x55, 0x58, 0x60));
    painter.drawEllipse(QPointF(length - 3, 0), 2, 2);
    painter.setBrush(Cylinder(r, paint.darker(120)));
    painter.drawRect(QRectF(bodyEnd, -r + 1, 24, 2 * r - 2));
    painter.setPen(QPen(Outline, 0.7));
    for (double x = bodyEnd + 4; x < bodyEnd + 24; x += 4)
        painter.drawLine(QPointF(x, -r + 2), QPointF(x, r - 2));

    // Body and cap, the cap a little wider, with its clip.
    painter.setPen(OutlinePen());
    painter.setBrush(Cylinder(r, paint));
    painter.drawRoundedRect(QRectF(0, -r, bodyEnd, 2 * r), 6, 6);
    // Painted after the body to cover its back end. The shading gets r + 1 so that it spans the
    // cap's own height.
    painter.setBrush(Cylinder(r + 1, paint.darker(110)));
    painter.drawRoundedRect(QRectF(-4, -r - 1, 78, 2 * r + 2), 7, 7);
    painter.setBrush(Cylinder(3, QColor(0xd8, 0xdc, 0xe2)));
    QPainterPath clip;
    clip.moveTo(8, -r - 4);
    // The clip stands 3 above the cap's top edge at -r - 1, and its far end bends down over that
    // edge.
    clip.lineTo(70, -r - 4);
    clip.quadTo(76, -r - 4, 76, -r + 1);
    clip.lineTo(70, -r + 1);
    clip.lineTo(70, -r - 1);
    clip.lineTo(8, -r - 1);
    clip.closeSubpath();
    painter.drawPath(clip);
}

// One leg of the compasses from the hinge at the origin down the y axis.
QPainterPath CompassLeg(double length)
{
    QPainterPath leg;
    // The leg narrows from 16 wide at the hinge to 8 at the tip.
    leg.moveTo(-8, 0);
    leg.lineTo(8, 0);
    leg.lineTo(4, length);
    leg.lineTo(-4, length);
    leg.closeSubpath();
    return leg;
}

// Compasses standing open: hinge at the origin, needle leg and lead leg.
void DrawCompasses(QPainter& painter, double spread, double legLength)
{
    const QColor steel(0xc4, 0xca, 0xd4);
    for (int side : {-1, 1}) {
        painter.save();
        // A positive angle turns clockwise on the screen, which swings a leg hanging down to the
        // left. So side -1, the needle, ends up on the right and the lead on the left. The save
        // and restore let each leg start from upright; without them the second turn would add to
        // the first.
        painter.rotate(side * spread / 2);
        QLinearGradient shade(QPointF(-8, 0), QPointF(8, 0));
        shade.setColorAt(0, steel.darker(130));
        shade.setColorAt(0.4, steel.lighter(135));
        shade.setColorAt(1, steel.darker(120));
        painter.setPen(OutlinePen());
        painter.setBrush(shade);
        painter.drawPath(CompassLeg(legLength));
        if (side < 0) {
            // Needle.
            painter.setPen(QPen(Outline, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, legLength), QPointF(0, legLength + 16));
        } else {
            // Clamp holding the lead.
            painter.setBrush(QColor(0x9a, 0xa2, 0xb0));
            painter.drawRect(QRectF(-7, legLength - 24, 14, 11));
            painter.setBrush(QColor(0x4a, 0x4d, 0x55));
            QPainterPath lead;
            lead.moveTo(-2.5, legLength);
            lead.lineTo(2.5, legLength);
            lead.lineTo(0, legLength + 14);
            lead.closeSubpath();
            painter.drawPath(lead);
        }
        painter.restore();
    }
    // Knurled handle and hinge.
    painter.setPen(OutlinePen());
    painter.setBrush(Cylinder(8, QColor(0x8e, 0x9b, 0xb8)));
    painter.drawRoundedRect(QRectF(-7, -42, 14, 28), 3, 3);
    painter.setPen(QPen(Outline, 0.7));
    for (double y = -38; y < -16; y += 4)
        painter.drawLine(QPointF(-6, y), QPointF(6, y));
    painter.setPen(OutlinePen());
    painter.setBrush(steel.lighter(110));
    // The hinge comes last because it hides the square tops of both legs and the lower end of the
    // handle.
    painter.drawEllipse(QPointF(0, -4), 14, 14);
    painter.setBrush(steel.darker(130));
    painter.drawEllipse(QPointF(0, -4), 4, 4);
}

// A two-coloured eraser seen from above.
void DrawEraser(QPainter& painter)
{
    painter.setPen(OutlinePen());
    painter.setBrush(QColor(0x7c, 0xae, 0xe4));
    painter.drawRoundedRect(QRectF(0, 0, 100, 42), 8, 8);
    QPainterPath pink;
    pink.addRoundedRect(QRectF(0, 0, 100, 42), 8, 8);
    // The same rounded shape is painted again in pink, clipped at x = 58, so the left corners stay
    // round while the border between the colours is straight. The clip has to be gone before the
    // dividing line is drawn, or half of that line's width would be cut off.
    painter.save();
    painter.setClipRect(QRectF(0, 0, 58, 42));
    painter.setBrush(QColor(0xf3, 0x9f, 0xb2));
    painter.drawPath(pink);
    painter.restore();
    painter.drawLine(QPointF(58, 0), QPointF(58, 42));
    // A worn, rounded corner shows it has been used.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawRoundedRect(QRectF(6, 5, 44, 9), 4, 4);
}

// Blurs the picture's alpha into a soft grey shadow.
QImage SoftShadow(const QImage& tools, QPoint offset, int radius, int strength)
{
    const int w = tools.width();
    const int h = tools.height();
    std::vector<int> alpha(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shift is made while copying: with an offset of (5, 7), shadow pixel (x, y) takes
            // the alpha of (x - 5, y - 7), so the shadow falls to the right and below. Pixels
            // whose source lies outside the picture stay 0.
            const int sx = x - offset.x();
            const int sy = y - offset.y();
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                alpha[static_cast<size_t>(y * w + x)] = qAlpha(tools.pixel(sx, sy));
        }
    // Three box passes each way come close to a Gaussian.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    // Each pass averages along the rows and then along the columns. With radius 3 the window is 7
    // pixels wide, and three passes spread the edge by up to 9 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Positions past either end repeat the border pixel, so the sum has 2 * radius + 1
                // terms everywhere and the division holds at the borders too.
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += alpha[static_cast<size_t>(y * w + std::clamp(x + k, 0, w - 1))];
                // Results wait in a separate line, since the next pixels of the row still need the
                // unblurred values of this one.
                line[static_cast<size_t>(x)] = sum / (2 * radius + 1);
            }
            for (int x = 0; x < w; ++x)
                alpha[static_cast<size_t>(y * w + x)] = line[static_cast<size_t>(x)];
        }
        // The same buffer serves the columns, being as long as the larger side of the picture.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += alpha[static_cast<size_t>(std::clamp(y + k, 0, h - 1) * w + x)];
                line[static_cast<size_t>(y)] = sum / (2 * radius + 1);
            }
            for (int y = 0; y < h; ++y)
                alpha[static_cast<size_t>(y * w + x)] = line[static_cast<size_t>(y)];
        }
    }
    // Not premultiplied, so the grey can be stored as it is beside any alpha. Strength is the
    // alpha that a fully covered spot gets: 255 * 70 / 255 = 70.
    QImage shadow(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            shadow.setPixel(x, y, qRgba(0x50, 0x58, 0x70, alpha[static_cast<size_t>(y * w + x)] * strength / 255));
    return shadow;
}

QImage DrawTools()
{
    QImage tools(CoverWidth, CoverHeight, QImage::Format_ARGB32_Premultiplied);
    tools.fill(Qt::transparent);
    QPainter painter(&tools);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Shifting before turning makes the tool turn about its own origin, which lands at the given
    // point; the other way round, the point itself would swing about the picture's corner.
    // Negative angles lift the right end.
    auto place = [&](QPointF at, double angle, const auto& draw) {
        painter.save();
        painter.translate(at);
        painter.rotate(angle);
        draw();
        painter.restore();
    };

    // The order of these calls is the order of stacking: the protractor lies at the bottom and the
    // compasses on top. Ruler and protractor are slightly translucent, so what is drawn before
    // them shows through.
    place(QPointF(192, 214), -5, [&] { DrawProtractor(painter); });
    place(QPointF(58, 262), 9, [&] { DrawPen(painter, QColor(0x3f, 0x74, 0xd8), 250); });
    place(QPointF(74, 300), 5, [&] { DrawPen(painter, QColor(0xe0, 0x4e, 0x4e), 236); });
    place(QPointF(362, 34), 13, [&] { DrawPencil(painter, QColor(0xe8, 0x5a, 0x50), 240); });
    place(QPointF(372, 70), 17, [&] { DrawPencil(painter, QColor(0x4e, 0xb0, 0x62), 228); });
    place(QPointF(178, 356), -5, [&] { DrawPencil(painter, QColor(0xf0, 0xc0, 0x3c), 168); });
    place(QPointF(40, 458), -13, [&] { DrawRuler(painter); });
    place(QPointF(492, 402), -16, [&] { DrawEraser(painter); });

    // With 25 degrees to each side, the needle ends near (564, 335) and the lead near (409, 333),
    // both well inside the picture.
    const QPointF hinge(486, 168);
    const double spread = 50;
    const double legLength = 168;
    place(hinge, 0, [&] { DrawCompasses(painter, spread, legLength); });
    return tools;
}

}  // namespace

QImage MakeCover()
{
    const QImage tools = DrawTools();
    QImage cover(CoverWidth, CoverHeight, QImage::Format_RGB32);
    cover.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the picture is
        // converted.
        QPainter painter(&cover);
        // Fading the finished layer, not each tool, keeps overlapping tools from showing through
        // one another more than they already do. Over white, a channel of 60 becomes 60 * 0.55 +
        // 255 * 0.45, about 148.
        painter.setOpacity(Paleness);
        // The shadow goes first so that the tools lie on it. It is faded as well, which brings its
        // strongest alpha from 70 to about 38.
        painter.drawImage(0, 0, SoftShadow(tools, QPoint(5, 7), 3, 70));
        painter.drawImage(0, 0, tools);
        // Full opacity again, or the frame would come out as pale as the tools.
        painter.setOpacity(1.0);
        // The thin dark frame around the picture.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.fillRect(QRect(0, 0, CoverWidth, 2), QColor(0x30, 0x34, 0x3c));
        painter.fillRect(QRect(0, CoverHeight - 2, CoverWidth, 2), QColor(0x30, 0x34, 0x3c));
        painter.fillRect(QRect(0, 0, 2, CoverHeight), QColor(0x30, 0x34, 0x3c));
        painter.fillRect(QRect(CoverWidth - 2, 0, 2, CoverHeight), QColor(0x30, 0x34, 0x3c));
    }
    return cover.convertToFormat(QImage::Format_RGB888);
}

}  // namespace pictures
