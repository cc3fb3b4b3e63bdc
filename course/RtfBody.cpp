#include "course/RtfBody.h"

#include "course/CourseLimits.h"
#include "rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <atomic>

namespace course {

namespace {

std::atomic<qint64> BodiesRead{0};

// The tallest a document can lay out at any width: every character on a line
// of its own at the largest letters of its paragraph, with each paragraph's
// spacing.
qreal HeightBound(const QTextDocument& document)
{
    constexpr qreal PixelsPerPoint = 96.0 / 72.0;
    // A line is at most this many times its letters' size.
    constexpr qreal LineFactor = 1.5;
    const qreal defaultSize = std::max(document.defaultFont().pointSizeF(), 1.0) * PixelsPerPoint;
    qreal bound = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty paragraph keeps its letters' size in its own format.
        qreal tallest = std::max(defaultSize, block.charFormat().fontPointSize() * PixelsPerPoint);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            tallest = std::max(tallest, it.fragment().charFormat().fontPointSize() * PixelsPerPoint);
        const QTextBlockFormat format = block.blockFormat();
        bound += format.topMargin() + format.bottomMargin() + block.length() * tallest * LineFactor;
    }
    return bound;
}

}  // namespace

TRtfBodyCheck CheckRtfBody(const QByteArray& rtf)
{
    if (rtf.size() > MaxRtfBodySize)
        return {QStringLiteral("текст документа (RTF) в %1 байт длиннее %2 байт, которые может занимать документ")
                    .arg(rtf.size())
                    .arg(MaxRtfBodySize),
                {}};
    QTextDocument document;
    ++BodiesRead;
    TRtfBodyCheck check{std::nullopt, platform::ReadRtf(rtf, document).Problems};
    const qreal height = HeightBound(document);
    if (height > MaxRtfBodyHeight)
        check.Bound =
            QStringLiteral(
                "текст документа (RTF) может занять в высоту %1 пикселей, больше %2, которые может занимать документ")
                .arg(qRound64(height))
                .arg(MaxRtfBodyHeight);
    return check;
}

QString ProblemSummary(const QStringList& problems)
{
    if (problems.size() <= 1)
        return problems.value(0);
    return problems.front() + QStringLiteral(" (и ещё %1)").arg(problems.size() - 1);
}

qint64 RtfBodiesRead()
{
    return BodiesRead;
}

}  // namespace course
