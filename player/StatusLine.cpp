#include "player/StatusLine.h"

#include "desktop/FaultList.h"
#include "desktop/Fonts.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QToolTip>

#include <optional>

namespace player {

namespace {

// What a tooltip's frame and margins take of the screen's height, and where
// it wraps its lines at the latest.
constexpr int TipChrome = 40;
constexpr int TipWidth = 900;

QString Lead(const QString& what)
{
    return what + QStringLiteral(", на экране прежний курс:");
}

QLabel* LineLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The text is cut at the window's edge rather than widen the fixed window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TStatusLine::TStatusLine(QWidget* parent)
    : QWidget(parent)
    , FFault(LineLabel(this))
    , FInfo(LineLabel(this))
{
    setFont(desktop::Arial(12));
    FFault->setCursor(Qt::PointingHandCursor);
    FFault->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FFault, 1);
    layout->addWidget(FInfo, 1);
    // One line high whether or not it says anything, so the window keeps its size.
    setFixedHeight(fontMetrics().height() + 4);
    FFault->hide();
    FInfo->hide();
}

void TStatusLine::SetFault(const QString& what, const QString& faults)
{
    FFault->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(FaultColour)));
    Show(what, Lead(what), QStringLiteral("ошибок"), faults.split(u'\n', Qt::SkipEmptyParts));
}

void TStatusLine::SetWarnings(const QString& what, const QStringList& warnings)
{
    // A course that plays is told apart from one that does not.
    FFault->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(WarningColour)));
    Show(what, what + u':', QStringLiteral("предупреждений"), warnings);
}

void TStatusLine::Show(const QString& what, const QString& lead, const QString& counted, const QStringList& lines)
{
    FFaultLines = lines;
    FFaults = lines.join(u'\n');
    FLead = lead;
    if (lines.isEmpty()) {
        FLine.clear();
        FFault->clear();
        FFault->setToolTip(QString());
        FFault->hide();
        return;
    }
    const QString count = lines.size() > 1 ? QStringLiteral(" (%1: %2)").arg(counted).arg(lines.size()) : QString();
    FLine = what + count + QStringLiteral(": ") + lines.front();
    const QScreen* screen = this->screen();
    const int height = (screen != nullptr ? screen->availableGeometry().height() : 600) - TipChrome;
    const QFontMetrics metrics(QToolTip::font());
    FFault->setToolTip(lead + u'\n'
                       + desktop::FaultsThatFit(lines, metrics, TipWidth, height - metrics.lineSpacing(), nullptr,
                                                QStringLiteral("… и ещё %1 (щелчок покажет все)")));
    FFault->show();
    Fit();
}

QString TStatusLine::FaultShown() const
{
    return FFault->isHidden() ? QString() : FLine;
}

QString TStatusLine::FaultFitted() const
{
    return FFault->isHidden() ? QString() : FFault->text();
}

QString TStatusLine::FaultTip() const
{
    return FFault->toolTip();
}

void TStatusLine::ShowAllFaults()
{
    if (!FFaultLines.isEmpty())
        desktop::AllFaultsView(FLead, FFaultLines, window())->show();
}

std::optional<QString> TStatusLine::PlaceElided(const QFontMetrics& metrics, int room) const
{
    // A fault's line reads "строка N: place: what is wrong", the place being
    // the object, the document with its title and the step; the place ends
    // at the first colon outside a title's quotes.
    const QString& first = FFaultLines.front();
    static const QRegularExpression lineNumber(QStringLiteral("^строка \\d+: "));
    const QRegularExpressionMatch numbered = lineNumber.match(first);
    const qsizetype begin = numbered.hasMatch() ? numbered.capturedLength() : 0;
    qsizetype end = -1;
    int quoted = 0;
    for (qsizetype i = begin; i + 1 < first.size() && end < 0; ++i) {
        if (first[i] == u'«')
            ++quoted;
        else if (first[i] == u'»' && quoted > 0)
            --quoted;
        else if (quoted == 0 && first[i] == u':' && first[i + 1] == u' ')
            end = i;
    }
    if (end <= begin)
        return std::nullopt;
    const QString head = FLine.first(FLine.size() - first.size() + begin);
    const QString message = first.sliced(end);
    const int left = room - metrics.horizontalAdvance(message);
    const auto fits = [&](const QString& line) {
        return !line.isEmpty() && metrics.horizontalAdvance(line + message) <= room;
    };
    // The heading and the line number stay whole where they leave room;
    // else the middle of all that stands before what is wrong goes.
    const QString place =
        head
        + metrics.elidedText(first.sliced(begin, end - begin), Qt::ElideMiddle, left - metrics.horizontalAdvance(head));
    if (place.size() > head.size() && fits(place))
        return place + message;
    const QString before = metrics.elidedText(FLine.first(FLine.size() - message.size()), Qt::ElideMiddle, left);
    if (fits(before))
        return before + message;
    return std::nullopt;
}

void TStatusLine::Fit()
{
    const QFontMetrics metrics(FFault->font());
    const int room = FFault->contentsRect().width();
    if (FLine.isEmpty() || metrics.horizontalAdvance(FLine) <= room) {
        FFault->setText(FLine);
        return;
    }
    // What is wrong is worth more than the whole of where it is: the place
    // gives up its middle first.
    if (const std::optional<QString> placed = PlaceElided(metrics, room)) {
        FFault->setText(*placed);
        return;
    }
    // Cut after the last whole word that leaves room for the mark.
    const QString mark = QStringLiteral(" …");
    qsizetype cut = FLine.size();
    do {
        cut = FLine.lastIndexOf(u' ', cut - 1);
    } while (cut > 0 && metrics.horizontalAdvance(FLine.first(cut) + mark) > room);
    FFault->setText(cut > 0 ? FLine.first(cut) + mark : metrics.elidedText(FLine, Qt::ElideRight, room));
}

bool TStatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FFault && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ShowAllFaults();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TStatusLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Fit();
}

void TStatusLine::SetInfo(const QString& text)
{
    FInfo->setText(text);
    // An empty half leaves the whole line to a fault.
    FInfo->setVisible(!text.isEmpty());
}

QString TStatusLine::Info() const
{
    return FInfo->text();
}

}  // namespace player
