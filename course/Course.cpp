/*
 * Turns the faults found in a course into readable lines and one exception, and holds the limits a
 * document body and a stage must keep. ReadCourse leaves the checking and filling of the stage to
 * CheckCourseOnto and throws if any fault comes back. The two limit checks do not throw: they
 * return a message, or nothing when the limit is kept.
 */
#include "course/Course.h"

#include "course/CourseCheck.h"
#include "course/CourseReading.h"

#include "platform/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace course {

namespace {

QString FaultLines(const std::vector<TCourseFault>& faults)
{
    QStringList lines;
    for (const TCourseFault& fault : faults)
        lines << FaultLine(fault);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// A line number of zero or less and an empty Where are left out, so the text may be the message
// alone.
QString FaultLine(const TCourseFault& fault)
{
    QString line;
    if (fault.Line > 0)
        line = QStringLiteral("строка %1: ").arg(fault.Line);
    if (!fault.Where.isEmpty())
        line += fault.Where + QStringLiteral(": ");
    return line + fault.Message;
}

ECourseError::ECourseError(int line, const QString& what)
    : ECourseError(std::vector<TCourseFault>{{line, what}})
{
}

// The base class is initialised first and builds its text from the faults; only then are they
// moved into the member.
ECourseError::ECourseError(std::vector<TCourseFault> faults)
    : platform::Exception(FaultLines(faults))
    , FFaults(std::move(faults))
{
    Q_ASSERT(!FFaults.empty());
}

namespace {

// The tallest a document can lay out at any width: every character on a line
// of its own at the largest letters of its paragraph, with each paragraph's
// spacing.
qreal HeightBound(const QTextDocument& document)
{
    constexpr qreal PixelsPerPoint = 96.0 / 72.0;
    // A line is at most this many times its letters' size.
    constexpr qreal LineFactor = 1.5;
    // A font sized in pixels reports a point size of -1, hence the floor of one point.
    const qreal defaultSize = std::max(document.defaultFont().pointSizeF(), 1.0) * PixelsPerPoint;
    qreal bound = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty paragraph keeps its letters' size in its own format.
        qreal tallest = std::max(defaultSize, block.charFormat().fontPointSize() * PixelsPerPoint);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            tallest = std::max(tallest, it.fragment().charFormat().fontPointSize() * PixelsPerPoint);
        const QTextBlockFormat format = block.blockFormat();
        // A block's length counts its paragraph separator, so an empty paragraph still takes a
        // line. "abc" at 12 points, with no margins and no larger default font, gives 4 × 16 × 1.5
        // = 96 pixels.
        bound += format.topMargin() + format.bottomMargin() + block.length() * tallest * LineFactor;
    }
    return bound;
}

} // namespace

std::optional<QString> RtfBodyFault(const QByteArray& rtf)
{
    // The size is checked first, so that an oversized body is never parsed.
    if (rtf.size() > MaxRtfBodySize)
        return QStringLiteral("the RTF body of %1 bytes is longer than the %2 bytes a document may hold")
            .arg(rtf.size())
            .arg(MaxRtfBodySize);
    QTextDocument document;
    platform::ReadRtf(rtf, document);
    const qreal height = HeightBound(document);
    // This is the upper bound, not a real layout, so a body may be refused that would come out
    // shorter at the view's width.
    if (height > MaxRtfBodyHeight)
        return QStringLiteral("the RTF body could lay out %1 pixels tall, more than the %2 a document may take")
            .arg(qRound64(height))
            .arg(MaxRtfBodyHeight);
    return std::nullopt;
}

std::optional<QString> StageFitFault(int width, int height)
{
    // A narrow stage does not make the window narrower than the document needs. A window exactly
    // as large as the small screen still fits.
    const int windowWidth = std::max(width, PlayerDocumentWidth) + PlayerRoomBesideStage;
    const int windowHeight = height + PlayerRoomAroundStage;
    if (windowWidth <= SmallScreenWidth && windowHeight <= SmallScreenHeight)
        return std::nullopt;
    return QStringLiteral("the player's window for a stage of %1×%2 takes about %3×%4, more than a %5×%6 screen "
                          "holds")
        .arg(width)
        .arg(height)
        .arg(windowWidth)
        .arg(windowHeight)
        .arg(SmallScreenWidth)
        .arg(SmallScreenHeight);
}

void ReadCourse(const QByteArray& file, TStage& stage)
{
    // All the faults returned travel in one exception, so the caller can show them together.
    std::vector<TCourseFault> faults = CheckCourseOnto(file, stage, nullptr);
    if (!faults.empty())
        throw ECourseError(std::move(faults));
}

} // namespace course
