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

} // namespace

TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent), FFault(LineLabel(this)), FInfo(LineLabel(this))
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
}

void TStatusLine::SetFault(const QString& faults)
{
    const QStringList lines = faults.split(u'\n', Qt::SkipEmptyParts);
    QString shown = lines.isEmpty() ? QString() : lines.front();
    if (lines.size() > 1)
        shown += QStringLiteral(" (и ещё %1 — наведите указатель)").arg(lines.size() - 1);
    FFault->setText(shown);
    FFault->setToolTip(lines.join(u'\n'));
    FFault->setVisible(!lines.isEmpty());
}

QString TStatusLine::Fault() const
{
    return FFault->toolTip();
}

void TStatusLine::SetInfo(const QString& text)
{
    FInfo->setText(text);
}

QString TStatusLine::Info() const
{
    return FInfo->text();
}

} // namespace player
