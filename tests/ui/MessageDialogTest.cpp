// The message dialog: width from the longest line, the 800-pixel limit, the
// icon of each kind, and what closes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

#include "trainer/Content.h"
#include "ui/MessageDialog.h"
#include "widgets/Controls.h"
#include "widgets/FaceButton.h"
#include "widgets/SimpleLabel.h"

namespace ui {
namespace {

// Turns the engine's UTF-16 text into a QString.
QString FromEngine(std::u16string_view text)
{
    // fromStdU16String takes a std::u16string and not a view, so the text is copied into one
    // first.
    return QString::fromStdU16String(std::u16string(text));
}

// One message and the sample line its width must come from. Name becomes the last part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct TWidthCase {
    const char* Name;
    QString Text;
    QString Sample;  // the line plus two spaces whose width sets the dialog's
};

// Feeds each TWidthCase to the layout test below.
class MessageWidthTest : public ::testing::TestWithParam<TWidthCase> {};

TEST_P(MessageWidthTest, LabelTakesTheSampleWidthAndTheWindow180More)
{
    // The reference stays valid for the whole test, because the test framework owns the parameter.
    const TWidthCase& c = GetParam();
    TForm8 dialog;
    dialog.Initialize(c.Text, QStringLiteral("Конец упражнения"), 64);
    EXPECT_EQ(TForm8::SampleLine(c.Text), c.Sample);
    // Measured with the label's own font, so the expected width follows the fonts of the machine
    // and no pixel count is fixed here.
    const int width = QFontMetrics(dialog.Label()->font()).horizontalAdvance(c.Sample);
    EXPECT_EQ(dialog.Label()->geometry(), QRect(170, 10, width, 91));
    // The 180 is the label's left edge at 170 plus a margin of 10 on its right. The height works
    // the same way: 10 above, 91 for the label and 10 below give 111.
    EXPECT_EQ(dialog.size(), QSize(width + 180, 111));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Конец упражнения"));
}

// "Ёжик" and "Лось" both have four characters, and the earlier one is expected, so a later line
// must be longer to replace it. A trailing line break adds an empty line that never wins. An empty
// text still gives two spaces, so the label keeps some width.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageWidthTest,
    ::testing::Values(TWidthCase{"OneLine", QStringLiteral("Всё хорошо"), QStringLiteral("Всё хорошо  ")},
                      TWidthCase{"LongFirstLineOfAMildMessage", FromEngine(trainer::MildMessage(2)),
                                 QStringLiteral("Работай спокойнее, внимательнее и аккуратнее -  ")},
                      TWidthCase{"FirstOfEqualLinesWins", QStringLiteral("Ёжик\r\nЛось\r\nКит"),
                                 QStringLiteral("Ёжик  ")},
                      TWidthCase{"LongestLineLast", QStringLiteral("Кот\r\nСобака"), QStringLiteral("Собака  ")},
                      TWidthCase{"EmptyLastLineChangesNothing", QStringLiteral("Слон\r\n"), QStringLiteral("Слон  ")},
                      TWidthCase{"EmptyText", QString(), QStringLiteral("  ")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MessageDialogTest, FortySixCharacterLineIsMeasuredWithTwoSpaces)
{
    // Section 0 is the text before the first line break, which is the longest line of this
    // message.
    const QString first = FromEngine(trainer::MildMessage(2)).section(QStringLiteral("\r\n"), 0, 0);
    // Stops the test if the engine's wording changes, since the 48 below is just this 46 plus the
    // two spaces.
    ASSERT_EQ(first.size(), 46);
    EXPECT_EQ(TForm8::SampleLine(FromEngine(trainer::MildMessage(2))).size(), 48);
}

TEST(MessageDialogTest, VeryLongLineStopsAtAnOuterWidthOf800AndIsShortenedInTheMiddle)
{
    TForm8 dialog;
    // 7 + 120 + 6 = 133 characters, with distinct words at both ends so that a cut in the middle
    // can be told from a cut at either end.
    const QString line = QStringLiteral("Начало ") + QString(120, QChar(u'ж')) + QStringLiteral(" конец");
    dialog.Initialize(line + QStringLiteral("\r\nвторая"), QStringLiteral("Длинно"), 0);
    // The window has to be on screen before frameGeometry() can include the borders the platform
    // adds.
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.frameGeometry().width(), 800);
    // The limit of 800 counts the borders, so the client area gives way to them. With borders of 2
    // pixels in total the client width is 798 and the label gets 798 - 180 = 618. Without borders
    // the frame is 0 and the label gets 620.
    const int frame = dialog.frameGeometry().width() - dialog.width();
    EXPECT_EQ(dialog.width(), 800 - frame);
    EXPECT_EQ(dialog.Label()->width(), 800 - frame - 180);
    EXPECT_EQ(dialog.Label()->x(), 170);
    const QStringList shown = dialog.Label()->DisplayLines();
    // Stops here if a line is missing, because shown[0] and shown[1] are read below.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Начало"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("конец"))) << shown[0].toStdString();
    EXPECT_LT(shown[0].size(), line.size());
    // Being shorter is not enough: the shortened line must also fit the label in pixels.
    EXPECT_LE(QFontMetrics(dialog.Label()->font()).horizontalAdvance(shown[0]), dialog.Label()->width());
    EXPECT_EQ(shown[1], QStringLiteral("вторая"));

    // A short message afterwards shrinks the window again.
    dialog.Initialize(QStringLiteral("Коротко"), QStringLiteral("Коротко"), 0);
    // The same dialog is used again on purpose: a width limit left over from the long message
    // would show here.
    EXPECT_LT(dialog.width(), 400);
}

TEST(MessageDialogTest, EachKindShowsItsIconAndOtherKindsEmptyIt)
{
    TForm8 dialog;
    // The pictures seen so far. Each new icon is compared with all earlier ones, so two kinds
    // sharing a picture fail whichever positions they have in the list.
    std::vector<QImage> icons;
    for (const int kind : {16, 48, 64, 32}) {
        dialog.Initialize(QStringLiteral("Текст"), QStringLiteral("Значок"), kind);
        const QImage icon = dialog.Icon()->Picture();
        EXPECT_EQ(icon.size(), QSize(32, 32)) << kind;
        for (const QImage& earlier : icons)
            EXPECT_NE(icon, earlier) << kind;
        icons.push_back(icon);
    }
    // 65 is 64 + 1, so a kind tested bit by bit would still show the icon of 64. The kind has to
    // match as a whole.
    for (const int kind : {0, 1, 65}) {
        // An icon is put up first; otherwise an empty picture could just mean that none had been
        // set yet.
        dialog.Initialize(QStringLiteral("Текст"), QStringLiteral("Значок"), 64);
        ASSERT_FALSE(dialog.Icon()->Picture().isNull());
        dialog.Initialize(QStringLiteral("Текст"), QStringLiteral("Значок"), kind);
        EXPECT_TRUE(dialog.Icon()->Picture().isNull()) << kind;
    }
    EXPECT_EQ(dialog.Icon()->geometry(), QRect(69, 13, 32, 32));
}

// Runs the dialog modally and, once it is up, does `act`; reports whether
// the dialog was still open 100 ms later (it is then closed with its button).
bool StaysOpenAfter(TForm8& dialog, const std::function<void()>& act)
{
    // Stays false if `act` closes the dialog, because the second timer then never gets to fire.
    bool open = false;
    // Timers of this call only: they die with it, whenever the dialog closes.
    QTimer first;
    QTimer second;
    first.setSingleShot(true);
    second.setSingleShot(true);
    // Runs inside the dialog's own event loop, 50 ms after the start.
    QObject::connect(&first, &QTimer::timeout, act);
    QObject::connect(&second, &QTimer::timeout, [&] {
        // Reached only if the dialog outlived `act`. The click ends the modal call, which would
        // otherwise go on waiting. For Escape, say, `open` becomes true at 150 ms and the click
        // then closes the dialog.
        open = dialog.isVisible();
        if (open)
            dialog.Button()->Click();
    });
    // Both timers are started before the next call, which returns only when the dialog has closed.
    first.start(50);
    second.start(150);
    dialog.InitializeAndShow(QStringLiteral("Нажми Enter"), QStringLiteral("Клавиши"), 64);
    EXPECT_EQ(dialog.windowHandle(), nullptr) << "closed, the dialog keeps no native window";
    return open;
}

// Hands a key press straight to the widget, whatever has the focus. No release follows, so what
// the key does must happen on the press.
void Press(QWidget& widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QApplication::sendEvent(&widget, &press);
}

TEST(MessageDialogTest, EnterAndTheCloseButtonCloseItOtherKeysDoNot)
{
    QWidget owner;
    // One dialog serves all six runs, so each run after the first also shows that it opens again
    // after being closed.
    TForm8 dialog(&owner);
    EXPECT_FALSE(StaysOpenAfter(dialog, [&] { Press(dialog, Qt::Key_Return); }));
    // A plain QDialog closes at Escape; this one must not.
    EXPECT_TRUE(StaysOpenAfter(dialog, [&] { Press(dialog, Qt::Key_Escape); }));
    EXPECT_TRUE(StaysOpenAfter(dialog, [&] { Press(dialog, Qt::Key_Space, QStringLiteral(" ")); }));
    // 0x0419 is the code point of "Й", the way Qt numbers the keys of letters.
    EXPECT_TRUE(StaysOpenAfter(dialog, [&] { Press(dialog, 0x0419, QStringLiteral("Й")); }));
    // The title bar's close button asks the window to close.
    EXPECT_FALSE(StaysOpenAfter(dialog, [&] { dialog.close(); }));
    EXPECT_FALSE(StaysOpenAfter(dialog, [&] { dialog.Button()->Click(); }));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(dialog.Button()->Text(), QStringLiteral("Продолжить"));
    // The button ends at x = 160, ten pixels before the label at 170, and at y = 98, within the
    // window's height of 111.
    EXPECT_EQ(dialog.Button()->geometry(), QRect(10, 58, 150, 40));
}

}  // namespace
}  // namespace ui
