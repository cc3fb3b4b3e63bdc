#include "player/StatusLine.h"

#include "desktop/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace player {

namespace {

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
    FFault->setStyleSheet(QStringLiteral("color: #b00000"));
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
    const QStringList lines = faults.split(u'\n', Qt::SkipEmptyParts);
    FFaults = lines.join(u'\n');
    if (lines.isEmpty()) {
        FFault->clear();
        FFault->setToolTip(QString());
        FFault->hide();
        return;
    }
    const QString count = lines.size() > 1 ? QStringLiteral(" (ошибок: %1)").arg(lines.size()) : QString();
    FFault->setText(what + count + QStringLiteral(": ") + lines.front());
    FFault->setToolTip(what + QStringLiteral(", на экране прежний курс:\n") + FFaults);
    FFault->show();
}

QString TStatusLine::FaultShown() const
{
    return FFault->isHidden() ? QString() : FFault->text();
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
