/*
 * Opens the help dialog through the main window's menu commands and checks the window, its two
 * documents, scrolling, keys and closing. Each command blocks while the modal dialog is up, so
 * Run() queues a callback first, which notes what the dialog shows, lets the test act and then
 * presses the button. Further tests read the dialog's stored form again, whole, with an object
 * added or cut in half, and catch the error messages with a recorder in place of the message box.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

#include "common/QtSlots.h"
#include "courseware/DocSet.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "platform/MessageBox.h"
#include "platform/PublishedMethods.h"
#include "ui/HelpDialog.h"
#include "ui/MainWindow.h"
#include "widgets/FaceButton.h"

namespace ui {
namespace {

TScreenInfo GoodScreen()
{
    return {24, 1024, 768};
}

// Collects the texts and returns at once, so an expected error opens no window that would wait for
// a user. It takes effect through a TMessageBoxScope.
class TRecordingMessageBox : public platform::IMessageBoxService {
public:
    void ShowMessage(const QString& text, platform::TMessageKind) override { Messages.append(text); }
    QStringList Messages;
};

// What the dialog showed while it was open.
struct TShown {
    QString Title;
    QString FirstLine;
    // The negative defaults match none of the values the tests expect, so a run whose callback
    // never fired cannot pass for a good one.
    int SelIndex = -2;
    int Scroll = -1;
    bool Visible = false;
};

class HelpDialogTest : public ::testing::Test {
protected:
    // The dialog is made and handed over at once here, without deferral. Help is declared after
    // Form and is therefore destroyed before it.
    HelpDialogTest()
    {
        Rnd.SeedFixed();
        Form = std::make_unique<TForm1>(Rnd, GoodScreen, [](const QString&, const QString&) {});
        Help = std::make_unique<TForm7>(Form.get());
        Form->SetHelpDialog(Help.get());
    }

    QAction* Action(const char* name) const { return Form->findChild<QAction*>(QLatin1String(name)); }
    QTextEdit& View() const { return *Help->RichEdit(); }
    QScrollBar& Scroll() const { return *View().verticalScrollBar(); }

    // Runs a menu command; While runs inside the modal dialog, which is then
    // closed with "ОК".
    TShown Run(const char* action, const std::function<void()>& whileOpen = {})
    {
        TShown shown;
        // Has to be queued before the command is triggered, as trigger() does not return while the
        // dialog is open. The captured locals stay alive because Run waits for that return.
        QTimer::singleShot(0, Help.get(), [&] {
            shown.Visible = Help->isVisible();
            shown.Title = Help->windowTitle();
            shown.FirstLine = View().document()->firstBlock().text();
            shown.SelIndex = Help->Docs().SelIndex();
            // Read before `whileOpen` runs, so it is the position at which the dialog opened, not
            // the one the test scrolls to.
            shown.Scroll = Scroll().value();
            // Calling an empty std::function throws, and the argument may be left out.
            if (whileOpen)
                whileOpen();
            // Runs even after a failed ASSERT in `whileOpen`, which leaves only that function;
            // without the click the command would never return.
            Help->Button()->Click();
        });
        Action(action)->trigger();
        EXPECT_FALSE(Help->isVisible()) << "the command returns once the dialog is closed";
        EXPECT_EQ(Help->windowHandle(), nullptr) << "closed, the dialog keeps no native window";
        return shown;
    }

    void Key(QWidget* target, int qtKey, const QString& text = {})
    {
        // sendEvent delivers directly to the target, whatever has the focus, and returns after the
        // event is handled, so the effect can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }

    trainer::TRNDGen Rnd;
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TForm7> Help;
};

TEST_F(HelpDialogTest, TheStoredFormGivesTheDesignedWindowAndBothDocuments)
{
    // The stored form carries the title of the second document although the first is shown; the
    // menu commands set the matching title.
    EXPECT_EQ(Help->windowTitle(), QStringLiteral("Методические указания"));
    EXPECT_EQ(Help->pos(), QPoint(192, 108));
    EXPECT_EQ(Help->size(), QSize(391, 376));
    EXPECT_EQ(View().geometry(), QRect(10, 10, 371, 301));
    EXPECT_TRUE(View().isReadOnly());
    EXPECT_EQ(View().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Help->Button()->Text(), QStringLiteral("ОК"));
    EXPECT_EQ(Help->Button()->ImageList(), &Form->DrawnButtons());

    const courseware::TDocs& docs = Help->Docs();
    ASSERT_EQ(docs.Count(), 2);
    EXPECT_EQ(docs.SelIndex(), 0);
    EXPECT_EQ(docs.RichEdit(), &View());
    // Showing document 0 at start-up must not count as a step in the history.
    EXPECT_TRUE(docs.DocList().History().empty());
    EXPECT_EQ(View().document()->firstBlock().text(), QStringLiteral("Назначение"))
        << "the view shows document 0 from start-up on";
}

TEST_F(HelpDialogTest, TheReferenceTextKeepsItsFormatting)
{
    QTextCursor heading(View().document()->firstBlock());
    // charFormat() describes the character before the cursor, so the cursor steps past the first
    // letter to read its format.
    heading.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(heading.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(heading.charFormat().fontFamilies().toStringList().contains(QStringLiteral("Arial")));

    const QTextBlock paragraph = View().document()->firstBlock().next();
    EXPECT_GT(paragraph.blockFormat().leftMargin(), 0) << "paragraphs are indented";

    // The last word, the button's name, is bold dark blue.
    const QString plain = View().toPlainText().trimmed();
    ASSERT_TRUE(plain.endsWith(QStringLiteral("Пауза.")));
    QTextCursor last(View().document());
    // Searched in the untrimmed text so that the offset is a position in the document; the 1 puts
    // the cursor behind the word's first letter, whose format is then read.
    last.setPosition(View().toPlainText().lastIndexOf(QStringLiteral("Пауза")) + 1);
    EXPECT_EQ(last.charFormat().foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(last.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(HelpDialogTest, F1ShowsTheReferenceAndTheMethodicalCommandTheNote)
{
    EXPECT_EQ(Action("N2")->shortcut(), QKeySequence(Qt::Key_F1));

    TShown reference = Run("N2");
    EXPECT_TRUE(reference.Visible);
    EXPECT_EQ(reference.Title, QStringLiteral("Справочная информация"));
    EXPECT_EQ(reference.SelIndex, 0);
    EXPECT_EQ(reference.FirstLine, QStringLiteral("Назначение"));

    // Scrolls the note to its end, so that a position carried over to the next document would show
    // up there.
    TShown note = Run("N9", [this] { Scroll().setValue(Scroll().maximum()); });
    EXPECT_EQ(note.Title, QStringLiteral("Методические указания"));
    EXPECT_EQ(note.SelIndex, 1);
    EXPECT_EQ(note.FirstLine, QStringLiteral("О методических указаниях"));

    TShown again = Run("N2");
    EXPECT_EQ(again.Title, QStringLiteral("Справочная информация"));
    EXPECT_EQ(again.FirstLine, QStringLiteral("Назначение"));
    EXPECT_EQ(again.Scroll, 0) << "a newly selected document shows from its start";
    // Two of the three commands change the selection, from 0 to 1 and from 1 to 0; the first asks
    // for the document already selected.
    EXPECT_EQ(Help->Docs().DocList().History().size(), 2u);
}

TEST_F(HelpDialogTest, TheSameCommandTwiceKeepsTheScrollPosition)
{
    // Stays -1 if the ASSERT inside the callback fails, and the check after the second run then
    // fails too.
    int scrolled = -1;
    Run("N2", [&] {
        ASSERT_GT(Scroll().maximum(), 0) << "the reference text is longer than the view";
        Scroll().setValue(Scroll().maximum() / 2);
        scrolled = Scroll().value();
    });
    const TShown again = Run("N2");
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(again.Scroll, scrolled);
}

TEST_F(HelpDialogTest, TypingChangesNothingAndOnlyOkOrTheTitleBarClose)
{
    bool stillOpenAfterKeys = false;
    QString before;
    QString after;
    Run("N2", [&] {
        before = View().toPlainText();
        Key(&View(), Qt::Key_A, QStringLiteral("ф"));
        Key(&View(), Qt::Key_Backspace);
        Key(&View(), Qt::Key_Delete);
        Key(&View(), Qt::Key_Return, QStringLiteral("\r"));
        // A plain QDialog is rejected by Escape, so the dialog has to hold this key back itself.
        Key(Help.get(), Qt::Key_Escape);
        Key(Help.get(), Qt::Key_Enter, QStringLiteral("\r"));
        after = View().toPlainText();
        stillOpenAfterKeys = Help->isVisible();
    });
    EXPECT_EQ(after, before);
    EXPECT_TRUE(stillOpenAfterKeys) << "Enter and Escape leave the dialog open";

    bool closed = false;
    // Does without Run, whose click on the button would hide whether close() alone ends the
    // dialog. The command returns only once it does.
    QTimer::singleShot(0, Help.get(), [&] {
        Help->close();
        closed = !Help->isVisible();
    });
    Action("N9")->trigger();
    EXPECT_TRUE(closed) << "the title bar's close button closes it";
}

TEST_F(HelpDialogTest, NoSlotOfQtsClassesIsAPublishedMethodOfTheDialogOnlyItsOwn)
{
    const QStringList walked = ExpectNoQtSlotIsPublished(*Help, QDialog::staticMetaObject);
    // Slots of QDialog, QWidget and QObject are all among these names, which shows that the walk
    // reached each of those classes and did not pass on an empty list.
    for (const char* name : {"accept", "reject", "done", "exec", "open", "deleteLater", "close", "hide"})
        EXPECT_TRUE(walked.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(platform::FindPublishedMethod(Help.get(), u"lmdmmbutton1click").isValid());
}

TEST_F(HelpDialogTest, TheStoredFormFillsTheDocumentSetTheDialogMadeButASecondOneOfItsNameIsRefused)
{
    TRecordingMessageBox recorder;
    // In force before the dialog is constructed, so that messages raised while it reads its stored
    // form are recorded too.
    platform::TMessageBoxScope scope(recorder);
    TForm7 dialog;
    EXPECT_TRUE(recorder.Messages.isEmpty()) << recorder.Messages.join(u'\n').toStdString();
    ASSERT_EQ(dialog.Docs().Count(), 2);

    QByteArray text = platform::ObjectBinaryToText(TForm7::StoredForm());
    // The last "end" closes the outermost object, so text put in front of it becomes one more
    // child of the form.
    const qsizetype last = text.lastIndexOf("end");
    ASSERT_GT(last, 0);
    text.insert(last, "  object docs1: TDocs\n  end\n");
    TForm7 twice;
    // Drops whatever construction reported, so that the one message counted below comes from the
    // second reading.
    recorder.Messages.clear();
    twice.ReadStoredForm(platform::ObjectTextToBinary(QByteArrayView(text)));
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].contains(QStringLiteral("второй объект с именем «docs1»")))
        << recorder.Messages[0].toStdString();
    EXPECT_EQ(twice.Docs().Count(), 2) << "the first one keeps its documents";
}

TEST_F(HelpDialogTest, AStoredFormThatCannotBeReadIsShownAndCrashesNothing)
{
    TRecordingMessageBox recorder;
    platform::TMessageBoxScope scope(recorder);
    const QByteArray stored = TForm7::StoredForm();
    // Guards the next step: half of a nearly empty form would hardly be cut in the middle of its
    // objects.
    ASSERT_GT(stored.size(), 1000);

    // Built from the complete form first, which must give no message; the half form is then read
    // into this finished dialog.
    TForm7 cut;
    ASSERT_TRUE(recorder.Messages.isEmpty());
    cut.ReadStoredForm(stored.left(stored.size() / 2));
    // An ASSERT, because back() on an empty list is not allowed.
    ASSERT_FALSE(recorder.Messages.isEmpty());
    EXPECT_TRUE(recorder.Messages.back().contains(QStringLiteral("смещение")))
        << recorder.Messages.back().toStdString();
}

}  // namespace
}  // namespace ui
