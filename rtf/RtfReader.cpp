#include "rtf/RtfReader.h"

#include "rtf/RtfDocumentBuilder.h"
#include "rtf/RtfTokenizer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

namespace platform {
namespace {

// A body beyond this is far past any document of a course; it is refused
// before anything is built.
constexpr qsizetype MaxRtfBytes = 32 * 1024 * 1024;

// Qt's layout applies a paragraph's space before only after another
// paragraph, so the first one's would be lost; the document's top margin
// carries it instead.
void ShowSpaceBeforeTheFirstParagraph(QTextDocument& document)
{
    const qreal before = document.begin().blockFormat().topMargin();
    if (before <= 0)
        return;
    QTextFrame* root = document.rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setTopMargin(format.topMargin() + before);
    root->setFrameFormat(format);
}

void BuildDocument(const QByteArray& rtf, QTextDocument& into, TRtfProblems& problems)
{
    TRtfTokenizer tokenizer(rtf, problems);
    tokenizer.CheckHeader();
    TRtfDocumentBuilder builder(into, problems);
    TRtfToken token;
    while (!builder.Stopped() && tokenizer.Next(token))
        builder.Take(token);
    builder.Finish(rtf.size());
    tokenizer.Finish();
}

}  // namespace

TRtfReadResult ReadRtf(const QByteArray& rtf, QTextDocument& into)
{
    const bool undo = into.isUndoRedoEnabled();
    into.setUndoRedoEnabled(false);  // loading is not an edit the user could undo
    into.clear();
    TRtfReadResult result;
    if (rtf.size() > MaxRtfBytes) {
        result.Problems << QStringLiteral("в RTF %1 байт, больше %2; он не прочитан").arg(rtf.size()).arg(MaxRtfBytes);
    } else {
        TRtfProblems problems(result);
        BuildDocument(rtf, into, problems);
        ShowSpaceBeforeTheFirstParagraph(into);
    }
    into.setUndoRedoEnabled(undo);
    return result;
}

TRtfReadResult LoadRtf(QTextEdit& edit, const QByteArray& rtf)
{
    TRtfReadResult result = ReadRtf(rtf, *edit.document());
    edit.moveCursor(QTextCursor::Start);
    edit.ensureCursorVisible();
    return result;
}

}  // namespace platform
