// The main window's controls and menu, laid out as the window shows them.
#include "ui/MainWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "desktop/Fonts.h"
#include "desktop/Pictures.h"
#include "desktop/SystemColors.h"
#include "ui/ExerciseField.h"
#include "ui/KeyboardPicture.h"
#include "widgets/BackPanel.h"
#include "widgets/Controls.h"
#include "widgets/FaceButton.h"
#include "widgets/PaintBox.h"
#include "widgets/SegmentedProgress.h"
#include "widgets/SimpleLabel.h"

namespace ui {

namespace {

// Creates a named widget and places it. Qt ownership passes to parent, so the pointer must not be
// deleted by hand, and the geometry counts from the parent's top left corner. T needs a
// constructor that takes only a parent; TPanel also gets its bevels there, so the panels are made
// without this helper.
template <class T>
T* Make(QWidget* parent, const char* name, QRect geometry)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace

// Siblings stack in the order they are created, the later ones on top, so the order of the calls
// below decides what covers what. Backgrounds come first, then images, then the labels that lie
// over them.
void TForm1::BuildControls()
{
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("ClientArea"));
    FClient->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(FClient);

    // Both lambdas below capture this font by reference; they are used only inside this method,
    // while it still exists.
    const QFont side = desktop::SideFont();

    Panel1 = new widgets::TPanel(FClient, widgets::TPanel::TBevel::Raised);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 4, 617, 497);
    // The cover fills all of Panel1. Panel3 and Panel2 are created after it, so they cover parts
    // of it once they are shown.
    Image8 = Make<widgets::TImage>(Panel1, "Image8", {0, 0, 617, 497});
    Image8->SetPicture(desktop::ReadRawPicture(QStringLiteral(":/pictures/cover.rgb32")));
    Panel3 = new widgets::TPanel(Panel1, widgets::TPanel::TBevel::Lowered, widgets::TPanel::TBevel::Lowered);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(4, 26, 609, 259);
    // The paint box leaves a border of 4 pixels on each side: 609 - 2 * 4 = 601 wide and 259 - 2 *
    // 4 = 251 high. PaintBox2 follows the same rule with 159 - 8 = 151, so a panel and its paint
    // box must be resized together.
    PaintBox1 = Make<widgets::TPaintBox>(Panel3, "PaintBox1", {4, 4, 601, 251});
    PaintBox1->setFont(desktop::ExerciseFont());
    Panel2 = new widgets::TPanel(Panel1, widgets::TPanel::TBevel::Lowered, widgets::TPanel::TBevel::Lowered);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(4, 311, 609, 159);
    PaintBox2 = Make<widgets::TPaintBox>(Panel2, "PaintBox2", {4, 4, 601, 151});
    // An explicit hide survives the showing of the main window, so only the cover is seen until
    // code shows these panels.
    Panel3->hide();
    Panel2->hide();

    LMDProgress1 = Make<widgets::TSegmentedProgress>(FClient, "LMDProgress1", {10, 510, 607, 38});

    LMDBackPanel1 = Make<widgets::TBackPanel>(FClient, "LMDBackPanel1", {627, 4, 161, 544});
    // First child of the side panel, so it is the backdrop for everything added to that panel
    // afterwards.
    Shape1 = Make<widgets::TShape>(LMDBackPanel1, "Shape1", {0, 0, 160, 544});
    Shape1->SetBrushColor(desktop::clAppWorkSpace());
    // Three images of 40 pixels stand 50 apart, from x = 10 to 150. Image4 below spans the same
    // width, 10 + 140 = 150.
    Image1 = Make<widgets::TImage>(LMDBackPanel1, "Image1", {10, 10, 40, 40});
    Image2 = Make<widgets::TImage>(LMDBackPanel1, "Image2", {60, 10, 40, 40});
    Image3 = Make<widgets::TImage>(LMDBackPanel1, "Image3", {110, 10, 40, 40});
    Image4 = Make<widgets::TImage>(LMDBackPanel1, "Image4", {10, 60, 140, 40});
    for (widgets::TImage* image : {Image1, Image2, Image3, Image4})
        image->SetTransparent(true);

    // Makes a label in the side font. The parent is a parameter because both the side panel and
    // LMDBackPanel3 get labels this way.
    auto label = [&](QWidget* parent, const char* name, QRect geometry, const QString& text) {
        auto* l = Make<widgets::TSimpleLabel>(parent, name, geometry);
        l->setFont(side);
        l->SetCaption(text);
        return l;
    };
    // Lies inside the rectangle of Image4 and is drawn over it because it is created later.
    LMDSimpleLabel1 = label(LMDBackPanel1, "LMDSimpleLabel1", {40, 70, 80, 21}, QStringLiteral("00:00"));
    Label1 = label(LMDBackPanel1, "Label1", {40, 110, 81, 20}, QStringLiteral("Время"));

    LMDMMButton1 = Make<widgets::TFaceButton>(LMDBackPanel1, "LMDMMButton1", {5, 175, 150, 40});
    LMDMMButton1->setFont(side);
    LMDMMButton1->SetText(QStringLiteral("Пауза"));
    LMDMMButton1->SetGroupIndex(1);
    LMDMMButton1->SetAllowAllUp(true);
    // Takes no clicks until other code enables it. The slot connected below is SpeedButton1Click,
    // whose name does not follow the button's.
    LMDMMButton1->setEnabled(false);
    connect(LMDMMButton1, &widgets::TFaceButton::Clicked, this, &TForm1::SpeedButton1Click);

    // The text sits on the bottom edge at y = 220 + 101 = 321, so added lines grow upward, away
    // from LMDBackPanel3, which starts at 330.
    Label5 = label(LMDBackPanel1, "Label5", {10, 220, 141, 101}, QStringLiteral("Выбери игру"));
    Label5->SetMultiLine(true);
    Label5->SetAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    // Holds three sets of controls in the same space: Button6 to Button8, Button2 with Button3,
    // and the images with their labels. Only the first set is left visible here. Code that shows
    // one set must hide the others, or they overlap.
    LMDBackPanel3 = Make<widgets::TBackPanel>(LMDBackPanel1, "LMDBackPanel3", {3, 330, 155, 202});
    LMDBackPanel3->SetColor(desktop::clAppWorkSpace());
    // While the panel is transparent its colour is not painted, and Shape1 shows through.
    LMDBackPanel3->SetTransparent(true);

    // The handler is a pointer to a TForm1 method without arguments, so each button gets its own
    // slot.
    auto button = [&](const char* name, QRect geometry, const QString& text, void (TForm1::*handler)()) {
        auto* b = Make<widgets::TFaceButton>(LMDBackPanel3, name, geometry);
        b->setFont(side);
        b->SetText(text);
        connect(b, &widgets::TFaceButton::Clicked, this, handler);
        return b;
    };
    Button6 = button("Button6", {2, 0, 150, 40}, QStringLiteral("1"), &TForm1::Button6Click);
    Button7 = button("Button7", {2, 50, 150, 40}, QStringLiteral("2"), &TForm1::Button7Click);
    Button8 = button("Button8", {2, 100, 150, 40}, QStringLiteral("3"), &TForm1::Button8Click);
    // Button2 and Button3 have exactly the rectangles of Button6 and Button7 and, being newer,
    // would cover them if they were not hidden.
    Button2 = button("Button2", {2, 0, 150, 40}, QStringLiteral("Да"), &TForm1::Button2Click);
    Button3 = button("Button3", {2, 50, 150, 40}, QStringLiteral("Нет"), &TForm1::Button3Click);
    Button2->hide();
    Button3->hide();

    // Three rows, 70 pixels apart: each has an image, a value 10 pixels below the image's top and
    // a caption 40 below it. The last caption ends at 180 + 22 = 202, the full height of the
    // panel.
    Image5 = Make<widgets::TImage>(LMDBackPanel3, "Image5", {7, 0, 140, 40});
    Image6 = Make<widgets::TImage>(LMDBackPanel3, "Image6", {7, 70, 140, 40});
    Image7 = Make<widgets::TImage>(LMDBackPanel3, "Image7", {7, 140, 140, 40});
    for (widgets::TImage* image : {Image5, Image6, Image7})
        image->SetTransparent(true);
    LMDSimpleLabel2 = label(LMDBackPanel3, "LMDSimpleLabel2", {40, 10, 80, 21}, QStringLiteral("0"));
    LMDSimpleLabel3 = label(LMDBackPanel3, "LMDSimpleLabel3", {17, 80, 120, 21}, QStringLiteral("0"));
    LMDSimpleLabel4 = label(LMDBackPanel3, "LMDSimpleLabel4", {40, 150, 80, 21}, QStringLiteral("0"));
    Label2 = label(LMDBackPanel3, "Label2", {7, 40, 140, 20}, QStringLiteral("Набрано букв"));
    Label6 = label(LMDBackPanel3, "Label6", {7, 110, 140, 20}, QStringLiteral("Скорость"));
    Label7 = label(LMDBackPanel3, "Label7", {7, 180, 140, 22}, QStringLiteral("Ошибок"));
    // The list type is spelled out because images and labels have different pointer types, from
    // which no common element type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Image5, Image6, Image7, LMDSimpleLabel2, LMDSimpleLabel3,
                                                      LMDSimpleLabel4, Label2, Label6, Label7})
        w->hide();
}

// Entries appear in the order they are added. Each menu owns the actions and separators it
// creates, so the fields only refer to them.
void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Adds a named entry to a menu. A null handler leaves the entry unconnected, which N8 needs
    // because it gets a connection of its own below.
    auto action = [this](QMenu* menu, const char* name, const QString& caption, void (TForm1::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (handler != nullptr)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };

    N1 = bar->addMenu(QStringLiteral("Настройка"));
    N1->setObjectName(QStringLiteral("N1"));
    N4 = N1->addMenu(QStringLiteral("Тренажер клавиатуры"));
    N4->setObjectName(QStringLiteral("N4"));
    // The ampersand makes the digit the entry's access key: with this menu open, pressing 1 picks
    // N11.
    N11 = action(N4, "N11", QStringLiteral("Сложность &1"), &TForm1::N11Click);
    N21 = action(N4, "N21", QStringLiteral("Сложность &2"), &TForm1::N21Click);
    N31 = action(N4, "N31", QStringLiteral("Сложность &3"), &TForm1::N31Click);
    mnuNew = action(N1, "mnuNew", QStringLiteral("Начать заново"), &TForm1::mnuNewClick);
    mnuNew->setEnabled(false);
    N1->addSeparator()->setObjectName(QStringLiteral("N7"));
    N8 = action(N1, "N8", QStringLiteral("Звук включен"), nullptr);
    N8->setCheckable(true);
    // Setting the tick emits toggled but not triggered, so this start value does not run N8Click.
    N8->setChecked(true);
    // A checkable action ticks itself before it reports the choice. N8Click
    // does the switching, also when a macro calls it by name, so the menu's
    // own toggle is taken back first.
    connect(N8, &QAction::triggered, this, [this](bool checked) {
        // With the entry ticked, a choice arrives with checked false; this line ticks it again,
        // and N8Click then finds the state from before the choice. As setChecked does not emit
        // triggered, the lambda is not entered again.
        N8->setChecked(!checked);
        N8Click();
    });
    mnuExit = action(N1, "mnuExit", QStringLiteral("Выход"), &TForm1::mnuExitClick);

    N3 = bar->addMenu(QStringLiteral("Справка"));
    N3->setObjectName(QStringLiteral("N3"));
    N9 = action(N3, "N9", QStringLiteral("Методические указания"), &TForm1::N9Click);
    N2 = action(N3, "N2", QStringLiteral("Справка"), &TForm1::N2Click);
    // The shortcut works while the main window is active, even with the menu closed.
    N2->setShortcut(QKeySequence(Qt::Key_F1));
    N3->addSeparator()->setObjectName(QStringLiteral("N5"));
    N6 = action(N3, "N6", QStringLiteral("О программе"), &TForm1::N6Click);
}

}  // namespace ui
