#include "player/Report.h"

#include "platform/MessageBox.h"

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

}  // namespace

void ReportError(const QString& text)
{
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
