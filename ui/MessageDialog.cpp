#include "ui/MessageDialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>

#include "desktop/Fonts.h"
#include "desktop/WindowPlacement.h"
#include "ui/KeyTranslation.h"
#include "widgets/Controls.h"
#include "widgets/FaceButton.h"
#include "widgets/SimpleLabel.h"

namespace ui {

namespace {

QImage IconFor(int kind, const QStyle* style)
{
    QStyle::StandardPixmap which;
    switch (kind) {
    case 16: which = QStyle::SP_MessageBoxCritical; break;
    case 48: which = QStyle::SP_MessageBoxWarning; break;
    case 64: which = QStyle::SP_MessageBoxInformation; break;
    case 32: which = QStyle::SP_MessageBoxQuestion; break;
    default: return {};
    }
    return style->standardIcon(which).pixmap(32, 32).toImage();
}

}  // namespace

TForm8::TForm8(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , FButton(new widgets::TFaceButton(this))
    , FLabel(new widgets::TSimpleLabel(this))
    , FIcon(new widgets::TImage(this))
{
    setObjectName(QStringLiteral("Form8"));
    setModal(true);
    setFont(desktop::SideFont());
    setFixedSize(DesignedClientWidth, ClientHeight);
    desktop::CentreOverOwnerAtEachShowing(*this);

    FButton->setObjectName(QStringLiteral("LMDMMButton1"));
    FButton->setGeometry(10, 58, 150, 40);
    FButton->SetText(QStringLiteral("Продолжить"));
    connect(FButton, &widgets::TFaceButton::Clicked, this, &TForm8::LMDMMButton1Click);

    FLabel->setObjectName(QStringLiteral("LMDSimpleLabel1"));
    FLabel->setGeometry(170, 10, 330, 91);
    FLabel->SetMultiLine(true);
    FLabel->SetAlignment(Qt::AlignCenter);
    FLabel->SetPathEllipsis(true);

    FIcon->setObjectName(QStringLiteral("Image1"));
    FIcon->setGeometry(69, 13, 32, 32);
}

void TForm8::SetImageList(const widgets::TImageList* faces)
{
    FButton->SetImageList(faces);
}

QString TForm8::SampleLine(const QString& text)
{
    QString sample;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\r'), start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        const QString line = text.mid(start, end - start);
        if (line.size() + 2 > sample.size())
            sample = line + QStringLiteral("  ");
        if (last)
            break;
        start = end + 2;  // the LF after the CR
    }
    return sample;
}

namespace {

// The left and right frame of a top-level widget as the window system knows
// it now; 0 where it has none or has not framed it yet.
int SideFrames(QWidget& window)
{
    if (window.windowHandle() == nullptr)
        return 0;
    const QMargins margins = window.windowHandle()->frameMargins();
    return std::max(margins.left() + margins.right(), window.frameGeometry().width() - window.geometry().width());
}

}  // namespace

int TForm8::FrameWidth()
{
    // The frame is known from the platform window, which exists before the
    // dialog is first shown only if it is made here.
    if (windowHandle() == nullptr)
        create();
    if (const int own = SideFrames(*this); own > 0)
        return own;
    // A window manager frames a window only when it first shows it, so until
    // then the main window's frame, drawn by the same manager, stands in. A
    // frame of another width is taken into account once the dialog is up.
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    return owner != nullptr ? SideFrames(*owner) : 0;
}

void TForm8::ApplyWidth()
{
    int labelWidth = FSampleWidth;
    int clientWidth = FSampleWidth + 180;
    const int excess = clientWidth + FrameWidth() - MaxOuterWidth;
    if (excess > 0) {
        labelWidth -= excess;
        clientWidth -= excess;
    }
    FLabel->setGeometry(170, 10, labelWidth, 91);
    setFixedSize(clientWidth, ClientHeight);
}

void TForm8::Initialize(const QString& text, const QString& caption, int kind)
{
    setWindowTitle(caption);
    FLabel->SetCaption(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    FSampleWidth = QFontMetrics(FLabel->font()).horizontalAdvance(SampleLine(text));
    ApplyWidth();
    FIcon->SetPicture(IconFor(kind, style()));
}

bool TForm8::event(QEvent* event)
{
    // Once the window manager has framed and placed the dialog, the frame's
    // real width may differ from the one the width was set for; it is known
    // by the time the dialog is placed or activated.
    const bool framed = event->type() == QEvent::Move || event->type() == QEvent::WindowActivate;
    const bool handled = QDialog::event(event);
    if (framed && isVisible())
        ApplyWidth();
    return handled;
}

void TForm8::InitializeAndShow(const QString& text, const QString& caption, int kind)
{
    Initialize(text, caption, kind);
    exec();
    // Closed, the dialog gives back its native window and the picture of its
    // size that the window system keeps it drawn in for as long as the window
    // lives; the next showing makes both again.
    destroy();
}

void TForm8::LMDMMButton1Click()
{
    accept();
}

void TForm8::keyPressEvent(QKeyEvent* event)
{
    // Enter closes; Escape and every other key are ignored.
    if (VirtualKeyFromEvent(*event) == 0x0D)
        accept();
}

}  // namespace ui
