#include "ui/AboutBox.h"

#include "paltsekhod/Version.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "desktop/Fonts.h"
#include "desktop/Pictures.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowHints.h"
#include "desktop/WindowPlacement.h"
#include "widgets/Controls.h"
#include "widgets/ProgressFill.h"
#include "widgets/SimpleLabel.h"

namespace ui {

namespace {

widgets::TSimpleLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text, int pixelSize)
{
    auto* label = new widgets::TSimpleLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(desktop::CourierNew(pixelSize));
    label->SetCaption(text);
    // Left-aligned unless a label asks otherwise.
    label->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace

TForm4::TForm4(QWidget* parent)
    // No button on the frame: neither the splash nor the about box can be
    // closed from it (see showEvent for X11's window managers).
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);
    desktop::CentreOverOwnerAtEachShowing(*this);
    QPalette background = palette();
    background.setColor(QPalette::Window, desktop::clBtnFace());
    setPalette(background);

    Image1 = new widgets::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 10, 96, 96);
    Image1->SetPicture(desktop::ReadRawPicture(QStringLiteral(":/pictures/emblem.rgb32")));
    Image1->SetTransparent(true);

    LMDSimpleLabel1 = MakeLabel(this, "LMDSimpleLabel1", {144, 22, 290, 41}, QStringLiteral("Пальцеход"), 32);
    LMDSimpleLabel1->SetSunkenShadow(2);
    LMDSimpleLabel2 = MakeLabel(this, "LMDSimpleLabel2", {144, 72, 123, 24},
                                QStringLiteral("Версия ") + QLatin1String(paltsekhod::Version), 19);
    LMDSimpleLabel3 = MakeLabel(this, "LMDSimpleLabel3", {8, 114, 457, 105},
                                QStringLiteral("Обучающая программа-тренажер для тренировки работы с клавиатурой. "
                                               "Используются все алфавитные клавиши"),
                                19);
    LMDSimpleLabel3->SetMultiLine(true);
    LMDSimpleLabel3->SetAlignment(Qt::AlignCenter);
    LMDSimpleLabel4 = MakeLabel(this, "LMDSimpleLabel4", {10, 272, 452, 19},
                                QStringLiteral("Свободная учебная программа для школ"), 15);

    LMDProgressFill1 = new widgets::TProgressFill(this);
    LMDProgressFill1->setObjectName(QStringLiteral("LMDProgressFill1"));
    LMDProgressFill1->setGeometry(19, 235, 433, 20);

    LMDButton1 = new QPushButton(QStringLiteral("ОК"), this);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    LMDButton1->setGeometry(167, 229, 139, 33);
    LMDButton1->setFont(desktop::CourierNew(19));
    LMDButton1->hide();
    connect(LMDButton1, &QPushButton::clicked, this, &TForm4::LMDButton1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(SplashInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
    Timer1->start();
}

bool TForm4::SplashRunning() const
{
    return Timer1->isActive();
}

void TForm4::ShowSplash()
{
    if (!SplashRunning())
        return;
    exec();
    // Closed, the dialog gives back its native window and the picture of its
    // size that the window system keeps it drawn in for as long as the window
    // lives; the next showing makes both again.
    destroy();
}

void TForm4::ShowAbout()
{
    // Should the splash never have been shown, its clock must not close the
    // about box later.
    Timer1->stop();
    LMDProgressFill1->hide();
    LMDButton1->show();
    LMDButton1->setFocus();
    exec();
    // Closed, the dialog gives back its native window and the picture of its
    // size that the window system keeps it drawn in for as long as the window
    // lives; the next showing makes both again.
    destroy();
}

void TForm4::Timer1Timer()
{
    ++FSplashTicks;
    if (FSplashTicks > 10) {
        Timer1->stop();
        done(QDialog::Accepted);
        return;
    }
    LMDProgressFill1->SetPosition(10 * FSplashTicks);
    LMDProgressFill1->repaint();
}

void TForm4::LMDButton1Click()
{
    accept();
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the box: the splash ends by itself, the about box
    // with its button (which takes Enter and Space while it has the focus).
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TForm4::showEvent(QShowEvent* event)
{
    // Before the window is mapped, so that the window manager frames it
    // without buttons from the start.
    desktop::RequestBorderWithoutButtons(*this);
    QDialog::showEvent(event);
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // Requests to close (Alt+F4, a window manager's or a task bar's command)
    // are refused in both roles: the splash closes itself, the about box only
    // with its button.
    event->ignore();
}

}  // namespace ui
