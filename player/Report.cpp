/*
 * Tells the user and a calling script what happens: errors go to stderr and a message box, trace
 * lines to stderr alone. Both kinds of line pass through one writer, which keeps each message to a
 * single line. The trace flag is shared by the whole file, so the message box also consults it and
 * tells a script where its button lies.
 */
#include "player/Report.h"

#include "desktop/FaultList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace player {

namespace {

bool TraceOn = false;

void WriteLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "paltsekhod-course: %s\n", line.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
}

QMessageBox::Icon IconOf(platform::TMessageKind kind)
{
    switch (kind) {
    // An error, like any value the switch does not name, falls out to the critical icon.
    case platform::TMessageKind::Information: return QMessageBox::Information;
    case platform::TMessageKind::Warning: return QMessageBox::Warning;
    case platform::TMessageKind::Error: break;
    }
    return QMessageBox::Critical;
}

class TPlayerMessageBox final : public platform::IMessageBoxService {
public:
    void ShowMessage(const QString& text, platform::TMessageKind kind) override
    {
        const std::unique_ptr<QMessageBox> box = MessageBoxFor(text, kind);
        // Where its ОК lies in the box, for a script that answers it.
        if (Tracing())
            QTimer::singleShot(0, box.get(), [&box] {
                const QAbstractButton* ok = box->button(QMessageBox::Ok);
                Trace(QStringLiteral("message ok %1 %2 %3 %4")
                          .arg(ok->mapTo(box.get(), QPoint(0, 0)).x())
                          .arg(ok->mapTo(box.get(), QPoint(0, 0)).y())
                          .arg(ok->width())
                          .arg(ok->height()));
            });
        box->exec();
    }
};

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, platform::TMessageKind kind)
{
    // "A\nB\nC" gives the heading A and the faults B and C; text without a line break is all
    // heading.
    const qsizetype end = text.indexOf(u'\n');
    const QString heading = end < 0 ? text : text.first(end);
    const QStringList faults = end < 0 ? QStringList() : text.sliced(end + 1).split(u'\n');
    return desktop::FaultBox(IconOf(kind), QApplication::applicationDisplayName(), heading, faults);
}

platform::IMessageBoxService& PlayerMessageBox()
{
    static TPlayerMessageBox box;
    return box;
}

void ReportError(const QString& text)
{
    // Written before the box, which may block until someone answers it.
    WriteLine(text);
    platform::ShowMessage(text, platform::TMessageKind::Error);
}

void SetTracing(bool on)
{
    TraceOn = on;
}

bool Tracing()
{
    return TraceOn;
}

void Trace(const QString& line)
{
    if (TraceOn)
        WriteLine(line);
}

}  // namespace player
