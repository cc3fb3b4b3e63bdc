/*
 * Checks how a list of courseware documents is stored and loaded, both as the exact bytes of a
 * component stream and as lines of text. Small helpers assemble the expected bytes by hand, so the
 * tests compare the writer with literal bytes and feed the reader values that the writer would not
 * produce itself. A shared fixture owns a form, a document set on it and a message box that
 * records instead of showing, which lets a test tell faults that are shown from faults that are
 * thrown. The later tests edit the live text of a list and count how often that makes the list
 * read itself again. The last ones damage streams and pin down what is left in the list
 * afterwards.
 */
#include "CoursewareFixture.h"

#include "courseware/DocSet.h"
#include "courseware/DocStorage.h"
#include "courseware/Macro.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormTextLexer.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "common/Bytes.h"

#include <functional>
#include <initializer_list>
#include <memory>

using namespace courseware;
using platform::TReader;
using platform::TWriter;

namespace {

using testing_bytes::Bytes;
using testing_bytes::Counted;

// A name as a stream holds it: a length byte, then the bytes.
QByteArray Name(const QByteArray& name)
{
    // The length has one byte, so a name can be at most 255 bytes long. Name("RTF") gives 03 'R'
    // 'T' 'F', four bytes in all, and an empty name gives a single zero byte.
    return static_cast<char>(name.size()) + name;
}

// The four macros are written for a document even when they hold no steps, so this run of bytes
// turns up in nearly all the expected values below. 0x0E opens a collection and the 0 straight
// after it closes it.
const QByteArray EmptyMacros = Name("MacroBack") + Bytes({0x0E, 0}) + Name("MacroDemo") + Bytes({0x0E, 0})
                               + Name("MacroNext") + Bytes({0x0E, 0}) + Name("MacroPrev") + Bytes({0x0E, 0});

// A file that cannot be opened is recorded as a failure and gives an empty array. EXPECT is used
// because the ASSERT macros need a function that returns void.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString SourcePath(const char* relative)
{
    // PALTSEKHOD_SOURCE_DIR has to be defined by the build as a string literal, as the compiler
    // joins it with the "/" that follows.
    return QStringLiteral(PALTSEKHOD_SOURCE_DIR "/") + QLatin1String(relative);
}

// Keeps the texts in the order they were shown and drops their kind. An empty Messages at the end
// of a test therefore means that nothing was reported to the user.
class TRecordingMessageBox : public platform::IMessageBoxService {
public:
    void ShowMessage(const QString& text, platform::TMessageKind) override { Messages.append(text); }
    QStringList Messages;
};

// The members are initialised in the order they are declared and build on one another: Docs needs
// Form1, List refers into Docs, and Scope takes Messages. Keep that order when adding members.
class DocStorageTest : public ::testing::Test {
protected:
    // Gives the bare "List" value, from its 0x0E to its closing 0, without a stream header or
    // property name. A new writer on each call keeps earlier output out of the result.
    QByteArray WriteList(const TDocList& list)
    {
        TWriter writer;
        list.WriteList(writer);
        return writer.Data();
    }

    // Reads a "List" value into the list; the whole value must be taken.
    void ReadList(TDocList& list, const QByteArray& value)
    {
        TReader reader(value);
        list.ReadList(reader);
    }

    // Writes a whole component stream: the "TPF0" signature, the class and component names, the
    // properties and the end marks. Use it where "Selected" or the design position matters, as
    // WriteList leaves those out.
    QByteArray StoreCarrier(TDocsCompCont& carrier)
    {
        TWriter writer;
        writer.WriteRootComponent(&carrier);
        return writer.Data();
    }

    TTestForm Form1{QStringLiteral("Form1")};
    TDocs* Docs = new TDocs(&Form1);
    TDocList& List = Docs->DocList();
    TRecordingMessageBox Messages;
    // Declared after Messages, so it is also destroyed before it and the scope does not outlive
    // the box it refers to.
    platform::TMessageBoxScope Scope{Messages};
};

// The bytes

TEST_F(DocStorageTest, AnEmptyListIsAnEmptyCollectionWithoutSelected)
{
    TDocsCompCont carrier(nullptr);
    // Of the three zeros, the first closes the empty collection, the second ends the properties
    // and the third ends the child components.
    EXPECT_EQ(StoreCarrier(carrier), "TPF0" + Name("TDocsCompCont") + Name("") + Name("List") + Bytes({0x0E, 0, 0, 0}));
}

TEST_F(DocStorageTest, ADocumentStoresOnlyWhatDiffersFromTheDefaults)
{
    List.Add(0);
    List.Add(1);
    TDoc* doc = List.Add(2);
    doc->SetTitle(QStringLiteral("Глава"));
    doc->SetImageIndex(3);
    doc->SetVisible(false);
    doc->SetRTF("{\\rtf1 x}");

    // An item runs from 0x01 to its own 0, and one more 0 closes the collection. The first
    // document has level 0 and shows nothing but its macros. The third shows the order that must
    // hold: Title, ImageIndex, Level, the macros, RTF, Visible. The five letters of the title take
    // five bytes because text is stored as Windows-1251. Visible has no data after its kind, as
    // 0x08 itself means false.
    const QByteArray expected = Bytes({0x0E}) + Bytes({0x01}) + EmptyMacros + Bytes({0}) + Bytes({0x01}) + Name("Level")
                                + Bytes({0x02, 1}) + EmptyMacros + Bytes({0}) + Bytes({0x01}) + Name("Title")
                                + Bytes({0x06, 5, 0xC3, 0xEB, 0xE0, 0xE2, 0xE0}) + Name("ImageIndex") + Bytes({0x02, 3})
                                + Name("Level") + Bytes({0x02, 2}) + EmptyMacros + Name("RTF") + Bytes({0x06, 9})
                                + "{\\rtf1 x}" + Name("Visible") + Bytes({0x08}) + Bytes({0}) + Bytes({0});
    EXPECT_EQ(WriteList(List), expected);
}

TEST_F(DocStorageTest, TagAndStateIndexAreStoredLast)
{
    TDoc* doc = List.Add(0);
    doc->SetTag(-200);
    doc->SetStateIndex(70000);
    // Integers take the smallest kind that holds them, low byte first. 70000 is 0x00011170 and
    // needs four bytes, 70 11 01 00 after kind 0x04. -200 is 0xFF38 and fits in two, 38 FF after
    // kind 0x03.
    const QByteArray expected = Bytes({0x0E, 0x01}) + EmptyMacros + Name("StateIndex")
                                + Bytes({0x04, 0x70, 0x11, 0x01, 0x00}) + Name("Tag") + Bytes({0x03, 0x38, 0xFF})
                                + Bytes({0, 0});
    EXPECT_EQ(WriteList(List), expected);
}

// One body length and the bytes expected before the body itself: property name, kind and length.
// Stored is empty where the property is to be left out altogether.
struct TBodyCase {
    const char* Label;
    int Size;
    QByteArray Stored;
};

class BodySizeTest : public DocStorageTest, public ::testing::WithParamInterface<TBodyCase> {};

TEST_P(BodySizeTest, ShortBodiesAreShortStringsAndLongerOnesLongStrings)
{
    const QByteArray body(GetParam().Size, 'r');
    List.Add(0)->SetRTF(body);
    const QByteArray stored = WriteList(List);
    EXPECT_EQ(stored, Bytes({0x0E, 0x01}) + EmptyMacros + GetParam().Stored + body + Bytes({0, 0}));

    // Reading into a second list shows that both length forms are understood as well as written,
    // and that a body left out comes back empty.
    TDocList copy(Docs);
    ReadList(copy, stored);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0)->RTF(), body);
}

// The sizes sit on both sides of the border between the two kinds. 255 is the most a one-byte
// length can hold, giving 06 FF. 256 is 0x100 and moves to kind 0x0C with a four-byte length, 00
// 01 00 00. 70000 uses three of those four bytes, so a length cut to 16 bits would show.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BodySizeTest,
    ::testing::Values(TBodyCase{"Empty", 0, QByteArray()}, TBodyCase{"OneByte", 1, Name("RTF") + Bytes({0x06, 1})},
                      TBodyCase{"Short255", 255, Name("RTF") + Bytes({0x06, 0xFF})},
                      TBodyCase{"Long256", 256, Name("RTF") + Bytes({0x0C, 0x00, 0x01, 0x00, 0x00})},
                      TBodyCase{"Long70000", 70000, Name("RTF") + Bytes({0x0C, 0x70, 0x11, 0x01, 0x00})}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DocStorageTest, StepsStoreTheirCommandAndTheirFlaggedArgumentOnly)
{
    TDoc* doc = List.Add(0);
    TMacroItem* sleep = doc->MacroNext().Add();
    sleep->SetCmd(mcSleep);
    // Larger than 2147483647, the greatest signed 32-bit number, so the value must be treated as
    // unsigned on the way out and back. Its bytes are 00 5E D0 B2, low byte first, for 0xB2D05E00.
    sleep->SetmSeconds(3000000000u);
    // A sleeping step has no use for a control or a notification. Both are set here to prove that
    // they stay out of the bytes below.
    sleep->Control().SetName("Button1");
    sleep->Notify().SetName("DocNotify");
    TMacroItem* select = doc->MacroNext().Add();
    select->SetCmd(mcSelect);
    // Zero is also what a step returns when nobody set its index, yet it must be written for a
    // select step, as 02 00 after the name.
    select->SetSelectDocIndex(0);
    TMacroItem* click = doc->MacroBack().Add();
    click->SetCmd(mcMouseDown);

    // MacroBack now comes with a step, and its mcMouseDown has no control name, so the command
    // stands alone. In the run 02, 0, 0 after SelectDocIndex the first zero is the value and the
    // second ends the step. The next zero ends MacroNext.
    const QByteArray expected = Bytes({0x0E, 0x01}) + Name("MacroBack") + Bytes({0x0E, 0x01}) + Name("Cmd")
                                + Bytes({0x07}) + Name("mcMouseDown") + Bytes({0, 0}) + Name("MacroDemo")
                                + Bytes({0x0E, 0}) + Name("MacroNext") + Bytes({0x0E}) + Bytes({0x01}) + Name("Cmd")
                                + Bytes({0x07}) + Name("mcSleep") + Name("mSeconds")
                                + Bytes({0x04, 0x00, 0x5E, 0xD0, 0xB2}) + Bytes({0}) + Bytes({0x01}) + Name("Cmd")
                                + Bytes({0x07}) + Name("mcSelect") + Name("SelectDocIndex") + Bytes({0x02, 0, 0})
                                + Bytes({0}) + Name("MacroPrev") + Bytes({0x0E, 0}) + Bytes({0, 0});
    const QByteArray stored = WriteList(List);
    ASSERT_EQ(stored, expected);

    // A second set on the same form, so what is checked from here on can come from the stored
    // bytes alone.
    TDocs other(&Form1);
    ReadList(other.DocList(), stored);
    const TMacro& next = other.DocList().Items(0)->MacroNext();
    ASSERT_EQ(next.Count(), 2);
    EXPECT_EQ(next.Items(0)->mSeconds(), 3000000000u);
    EXPECT_EQ(next.Items(0)->GetDisplayName(), "Sleep(3000000000)");
    EXPECT_EQ(next.Items(0)->Control().Name(), "") << "only the flagged argument travels";
    EXPECT_EQ(next.Items(0)->SelectDocIndex(), 0) << "nothing set it";
    EXPECT_EQ(next.Items(1)->GetDisplayName(), "Select(0)");
    EXPECT_EQ(other.DocList().Items(0)->MacroBack().Items(0)->Cmd(), mcMouseDown);
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(DocStorageTest, AnItemMayBePrecededByItsPosition)
{
    // The integers 0 and 1 stand before the 0x01 of their items. The second is in the two-byte
    // kind, 03 01 00, to show that the position may have any integer width, and neither may be
    // taken for a property of the item.
    const QByteArray value = Bytes({0x0E, 0x02, 0x00, 0x01}) + Name("Title") + Bytes({0x06, 1, 'a'}) + Bytes({0})
                             + Bytes({0x03, 0x01, 0x00, 0x01}) + Name("Level") + Bytes({0x02, 1}) + Bytes({0})
                             + Bytes({0});
    ReadList(List, value);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items(0)->Title(), "a");
    EXPECT_EQ(List.Items(1)->Level(), 1);
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

// 0x0D as the value means there is no list to load, which differs from an empty collection: the
// present documents stay. A value that is neither, here the integer 1, raises instead of showing a
// message, and it too must not touch the list.
TEST_F(DocStorageTest, NilLeavesTheListAndAnyOtherKindIsARefusedValue)
{
    List.Add(0)->SetTitle("kept");
    ReadList(List, Bytes({0x0D}));
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Items(0)->Title(), "kept");

    EXPECT_THROW(ReadList(List, Bytes({0x02, 0x01})), platform::EReadError);
    EXPECT_EQ(List.Count(), 1);
}

// The help dialog's stored form

class HelpFormTest : public DocStorageTest {
protected:
    // The objects exist and carry their names before the read, because the test expects the
    // contents of the stream in these very objects. Form7 is a plain QWidget, so the class name
    // TForm7 is registered with the meta-object of QWidget.
    HelpFormTest()
    {
        Form7.setObjectName("Form7");
        RichEdit1->setObjectName("RichEdit1");
        Docs1->setObjectName("Docs1");
        Classes.RegisterClass("TForm7", QWidget::staticMetaObject);
        for (const char* property : {"Left", "Top", "Caption", "ClientHeight", "ClientWidth"})
            Classes.RegisterProperty(QWidget::staticMetaObject, property, [this, property](QObject*, TReader& reader) {
                Designed.push_back(property);
                // The handler has to take the value from the stream even though it is of no
                // interest. Otherwise the reader would look for the next property name in the
                // middle of this value.
                reader.SkipValue();
            });
    }

    // Stays first, as the initialisers of the two objects below take its address. As the parent
    // widget it also deletes RichEdit1.
    QWidget Form7;
    QTextEdit* RichEdit1 = new QTextEdit(&Form7);
    TDocs* Docs1 = new TDocs(&Form7);
    platform::TFormClassRegistry Classes;
    // Names of the form's own properties in the order the reader met them.
    std::vector<std::string> Designed;
};

TEST_F(HelpFormTest, ReadingTheHelpFormFillsTheSetInItsLoadingOrder)
{
    // The view points into the temporary that ReadFile returns, which lives until the end of this
    // statement, so the conversion must be done within it. The binary form is kept for the
    // comparison with the rewritten bytes at the end.
    const QByteArray binary =
        platform::ObjectTextToBinary(QByteArrayView(ReadFile(SourcePath("resources/forms/Form7.txt"))));
    std::vector<std::string> events;
    Docs1->OnGetData = [&](QObject*, TDoc* doc) { events.push_back("insert " + std::to_string(doc->Index())); };
    Docs1->OnChange = [&](QObject*, TDoc* doc) { events.push_back("change " + std::to_string(doc->Index())); };
    Docs1->OnSelection = [&](QObject*, TDoc* doc) {
        // Notes whether the set already has its view, since the moment of the selection relative
        // to the binding of the view is part of what is tested.
        events.push_back("select " + std::to_string(doc->Index())
                         + (Docs1->RichEdit() ? " with view" : " without view"));
    };
    // Gives the view a text that must disappear. A view that was bound but not filled would still
    // show it and fail the check of the first block.
    RichEdit1->setPlainText("the view's own text");

    TReader reader(binary, &Classes);
    reader.ReadRootComponent(&Form7);

    EXPECT_EQ(Designed, (std::vector<std::string>{"Left", "Top", "Caption", "ClientHeight", "ClientWidth"}));
    using L = std::vector<std::string>;
    // The first change comes before the document has a place in the list, when its index is still
    // -1. The insertion follows, and then six changes under the final index.
    const L perDocument0{"change -1", "insert 0", "change 0", "change 0",
                         "change 0",  "change 0", "change 0", "change 0"};
    const L perDocument1{"change -1", "insert 1", "change 1", "change 1",
                         "change 1",  "change 1", "change 1", "change 1"};
    L expected = perDocument0;
    expected.insert(expected.end(), perDocument1.begin(), perDocument1.end());
    // The selection comes after both documents are in, but before the reference to the view is
    // resolved. The view is nevertheless bound and shows the selected document once the read is
    // over.
    expected.push_back("select 0 without view");
    EXPECT_EQ(events, expected);

    const QByteArray bodies[] = {ReadFile(SourcePath("resources/help/reference.rtf")),
                                 ReadFile(SourcePath("resources/help/methodical.rtf"))};
    const TDocList& list = Docs1->DocList();
    ASSERT_EQ(list.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TDoc* doc = list.Items(i);
        EXPECT_EQ(doc->Level(), 0);
        EXPECT_EQ(doc->Title(), "");
        EXPECT_TRUE(doc->Visible());
        EXPECT_EQ(doc->ImageIndex(), -1);
        EXPECT_EQ(doc->StateIndex(), -1);
        EXPECT_EQ(doc->Tag(), 0);
        for (const TMacro* macro : {&doc->MacroBack(), &doc->MacroDemo(), &doc->MacroNext(), &doc->MacroPrev()})
            EXPECT_EQ(macro->Count(), 0);
        EXPECT_EQ(doc->RTF(), bodies[i]);
    }
    EXPECT_EQ(Docs1->SelIndex(), 0);
    // Restoring the stored selection does not count as moving between documents, so it leaves no
    // entry behind.
    EXPECT_TRUE(list.History().empty());
    EXPECT_EQ(Docs1->RichEdit(), RichEdit1);
    EXPECT_EQ(RichEdit1->document()->firstBlock().text(), QStringLiteral("Назначение"));
    EXPECT_TRUE(reader.UnresolvedReferences().isEmpty());
    EXPECT_TRUE(Messages.Messages.isEmpty());

    // Written back, the list and the selection are the bytes they were read from.
    EXPECT_TRUE(binary.contains(Name("List") + WriteList(list) + Name("Selected") + Bytes({0x02, 0})));
}

// Streams of other writers

QByteArray Str(const QByteArray& text)
{
    // The length is a single byte, so these texts may be at most 255 bytes long.
    return Bytes({0x06, static_cast<quint8>(text.size())}) + text;
}

// Wraps ready-made properties as one item. Collection(Item(Name("Title") + Str("a"))) gives 0E 01,
// the name, 06 01 'a', then a 0 for the item and a 0 for the collection.
QByteArray Item(const QByteArray& properties)
{
    return Bytes({0x01}) + properties + Bytes({0});
}

// Takes items that are already wrapped and adds no marks between them, so a row can also place a
// bare integer before an item. It serves for document lists and macros alike.
QByteArray Collection(const QByteArray& items)
{
    return Bytes({0x0E}) + items + Bytes({0});
}

// The properties of one step without the item marks, so it must be passed through Item.
const QByteArray SleepSeven = Name("Cmd") + Bytes({0x07}) + Name("mcSleep") + Name("mSeconds") + Bytes({0x02, 7});

// A list as one line a document: level, title, tag, visible, image and state
// index, and the steps of MacroNext.
QStringList Describe(const TDocList& list)
{
    QStringList docs;
    for (int i = 0; i < list.Count(); ++i) {
        const TDoc* doc = list.Items(i);
        QStringList steps;
        for (int s = 0; s < doc->MacroNext().Count(); ++s)
            steps.append(doc->MacroNext().Items(s)->GetDisplayName());
        // Each arg() fills the lowest place marker still present, so the order of the calls must
        // match the numbers. A title with a marker such as %3 in it would upset the later ones,
        // and the titles used here have none. Visible comes out as 1 or 0.
        docs.append(QStringLiteral("%1 '%2' tag %3 visible %4 image %5 state %6 next %7")
                        .arg(doc->Level())
                        .arg(doc->Title())
                        .arg(doc->Tag())
                        .arg(doc->Visible())
                        .arg(doc->ImageIndex())
                        .arg(doc->StateIndex())
                        .arg(steps.join(QLatin1Char(','))));
    }
    return docs;
}

// Inside this struct the member Name hides the byte helper of the same name. The rows are written
// outside it and can still call the helper.
struct TOtherWriterCase {
    const char* Name;
    QByteArray Value;  // the "List" value
    QStringList Expected;
};

class OtherWritersTest : public DocStorageTest, public ::testing::WithParamInterface<TOtherWriterCase> {};

// What other writers of the format store reads as this project's own bytes
// would: each row must go on reading whatever the reader comes to refuse.
TEST_P(OtherWritersTest, ReadAsTheSameList)
{
    // The old document must be gone afterwards: reading a collection replaces the list and does
    // not append to it.
    List.Add(0)->SetTitle("old");
    ReadList(List, GetParam().Value);
    EXPECT_TRUE(Messages.Messages.isEmpty()) << Messages.Messages.join('\n').toStdString();
    EXPECT_EQ(Describe(List), GetParam().Expected);
}

// The first row stores small numbers in wide kinds, such as -1 as 03 FF FF and -2 as 04 FE FF FF
// FF. The second varies the case of property names and also of the command, MCSLEEP. In the third
// a step without Cmd acts as a notification, shown as Notify(DoNotify). The fourth writes out the
// defaults, with 02 FF for -1 and 09 for true. The last puts integers before items, both in the
// list and inside a macro.
INSTANTIATE_TEST_SUITE_P(
    Rows, OtherWritersTest,
    ::testing::Values(
        TOtherWriterCase{
            "IntegersInALargerKind",
            Collection(Item(Name("Title") + Str("a") + Name("ImageIndex") + Bytes({0x04, 3, 0, 0, 0}) + Name("Level")
                            + Bytes({0x03, 0, 0}) + EmptyMacros + Name("StateIndex") + Bytes({0x03, 0xFF, 0xFF})
                            + Name("Tag") + Bytes({0x04, 0xFE, 0xFF, 0xFF, 0xFF}))
                       + Item(Name("Level") + Bytes({0x04, 1, 0, 0, 0}) + Name("MacroNext")
                              + Collection(Item(Name("Cmd") + Bytes({0x07}) + Name("mcSleep") + Name("mSeconds")
                                                + Bytes({0x04, 7, 0, 0, 0}))))),
            {"0 'a' tag -2 visible 1 image 3 state -1 next ", "1 '' tag 0 visible 1 image -1 state -1 next Sleep(7)"}},
        TOtherWriterCase{"NamesInAnotherLetterCase",
                         Collection(Item(Name("TITLE") + Str("a") + Name("macronext")
                                         + Collection(Item(Name("CMD") + Bytes({0x07}) + Name("MCSLEEP")
                                                           + Name("MSeconds") + Bytes({0x02, 7})))
                                         + Name("visible") + Bytes({0x08}))),
                         {"0 'a' tag 0 visible 0 image -1 state -1 next Sleep(7)"}},
        TOtherWriterCase{
            "AStepWithoutCmd",
            Collection(Item(Name("MacroNext") + Collection(Item(Name("Notify") + Str("DoNotify")) + Item(SleepSeven)))),
            {"0 '' tag 0 visible 1 image -1 state -1 next Notify(DoNotify),Sleep(7)"}},
        TOtherWriterCase{
            "DefaultsStoredExplicitly",
            Collection(Item(Name("Title") + Str("") + Name("ImageIndex") + Bytes({0x02, 0xFF}) + Name("Level")
                            + Bytes({0x02, 0}) + EmptyMacros + Name("RTF") + Str("") + Name("StateIndex")
                            + Bytes({0x02, 0xFF}) + Name("Tag") + Bytes({0x02, 0}) + Name("Visible") + Bytes({0x09}))),
            {"0 '' tag 0 visible 1 image -1 state -1 next "}},
        TOtherWriterCase{
            "AnIntegerBeforeAnItem",
            Collection(Bytes({0x02, 0}) + Item(Name("Title") + Str("a")) + Bytes({0x03, 1, 0})
                       + Item(Name("Level") + Bytes({0x02, 1}) + Name("MacroNext")
                              + Collection(Bytes({0x02, 0}) + Item(SleepSeven)))),
            {"0 'a' tag 0 visible 1 image -1 state -1 next ", "1 '' tag 0 visible 1 image -1 state -1 next Sleep(7)"}}),
    [](const ::testing::TestParamInfo<TOtherWriterCase>& info) { return std::string(info.param.Name); });

// The design position

QByteArray StoredCarrier(const QByteArray& beforeList)
{
    // One document titled "a", which is also selected. The caller's bytes land between the header
    // and "List", where the position belongs, so with empty bytes there the stream would have no
    // position at all.
    return "TPF0" + Name("TDocsCompCont") + Name("") + beforeList + Name("List") + Bytes({0x0E, 0x01}) + Name("Title")
           + Bytes({0x06, 1, 'a'}) + EmptyMacros + Bytes({0, 0}) + Name("Selected") + Bytes({0x02, 0}) + Bytes({0, 0});
}

// The expected coordinates have the 16 bits in which the set keeps them. One that the stream does
// not mention is expected as 0.
struct TPositionCase {
    const char* Name;
    QByteArray Stored;  // what comes before "List"
    qint16 Left;
    qint16 Top;
};

class DesignPositionTest : public DocStorageTest, public ::testing::WithParamInterface<TPositionCase> {};

TEST_P(DesignPositionTest, IsReadWhereTheSetKeepsItAndTheListReadsInFull)
{
    TDocsCompCont back(&Form1);
    TReader reader(StoredCarrier(GetParam().Stored));
    reader.ReadRootComponent(&back);
    EXPECT_EQ(back.DesignPosition().Left(), GetParam().Left);
    EXPECT_EQ(back.DesignPosition().Top(), GetParam().Top);
    // The list after the position must still load in full. A position value read with the wrong
    // width would shift all that follows it.
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.DocList().Items(0)->Title(), "a");
    EXPECT_EQ(back.SelIndex(), 0);
}

// 300 is 0x012C, stored as 2C 01, and -5 in four bytes is FB FF FF FF. In the last row one
// four-byte integer carries both coordinates: the low half, 28 00, is Left = 40 and the high half,
// 10 00, is Top = 16.
INSTANTIATE_TEST_SUITE_P(
    Stored, DesignPositionTest,
    ::testing::Values(
        TPositionCase{"LeftThenTop", Name("Left") + Bytes({0x02, 40}) + Name("Top") + Bytes({0x02, 16}), 40, 16},
        TPositionCase{"TopThenLeft", Name("Top") + Bytes({0x02, 16}) + Name("Left") + Bytes({0x02, 40}), 40, 16},
        TPositionCase{"OnlyTop", Name("Top") + Bytes({0x03, 0x2C, 0x01}), 0, 300},
        TPositionCase{"NegativeAndInALargerKind",
                      Name("left") + Bytes({0x04, 0xFB, 0xFF, 0xFF, 0xFF}) + Name("TOP") + Bytes({0x02, 0}), -5, 0},
        TPositionCase{"AsThisSetStoredItBefore", Name("DesignPosition") + Bytes({0x04, 40, 0, 16, 0}), 40, 16}),
    [](const ::testing::TestParamInfo<TPositionCase>& info) { return std::string(info.param.Name); });

TEST_F(DocStorageTest, TheDesignPositionIsWrittenLeftThenTopEachWhenItIsNotZero)
{
    TDocsCompCont carrier(&Form1);
    carrier.DocList().Add(0)->SetTitle("a");
    carrier.SetSelIndex(0);
    carrier.DesignPosition().SetLeft(40);
    carrier.DesignPosition().SetTop(16);
    EXPECT_EQ(StoreCarrier(carrier), StoredCarrier(Name("Left") + Bytes({0x02, 40}) + Name("Top") + Bytes({0x02, 16})));

    // The same carrier is stored again after each change. A coordinate of 0 disappears together
    // with its name, so Top may stand alone. -300 is 0xFED4 and needs the two-byte kind, D4 FE.
    carrier.DesignPosition().SetLeft(0);
    EXPECT_EQ(StoreCarrier(carrier), StoredCarrier(Name("Top") + Bytes({0x02, 16})));
    carrier.DesignPosition().SetLeft(-300);
    carrier.DesignPosition().SetTop(0);
    EXPECT_EQ(StoreCarrier(carrier), StoredCarrier(Name("Left") + Bytes({0x03, 0xD4, 0xFE})));
}

TEST_F(DocStorageTest, ADesignCoordinateOutside16BitsIsRefused)
{
    TDocsCompCont back(&Form1);
    // 40000 is 0x9C40, above the 32767 that 16 signed bits can hold. Cut to 16 bits it would
    // silently become -25536, so the reader has to refuse it.
    TReader reader(StoredCarrier(Name("Left") + Bytes({0x04, 0x40, 0x9C, 0, 0})));
    try {
        reader.ReadRootComponent(&back);
        ADD_FAILURE() << "Left = 40000";
    } catch (const platform::EReadError& error) {
        EXPECT_TRUE(error.What().contains("Left = 40000 does not fit in 16 bits")) << error.What().toStdString();
    }
}

// The text form

TEST_F(DocStorageTest, LinesReadAndWrittenBackGiveAnEqualList)
{
    for (int level : {0, 1, 2, 1, 0})
        List.Add(level)->SetTitle(QStringLiteral("Глава %1").arg(List.Count()));
    // Hard on the text form on purpose: more than 255 bytes, a line break, quotes and a control
    // character, all of which must come back byte for byte.
    List.Items(1)->SetRTF(QByteArray(300, 'x') + "\r\n'quoted'\x01");
    List.Items(2)->SetVisible(false);
    List.Items(3)->SetTag(-5);
    TMacroItem* step = List.Items(0)->MacroDemo().Add();
    step->SetCmd(mcExecute);
    step->Method().SetName("DoExecute");
    // Document 0 is current first and then document 3. The copy is to take over the 3 but nothing
    // of the way that led there.
    Docs->SetSelIndex(0);
    Docs->SetSelIndex(3);

    // Copied into a plain string list, so it is a fixed snapshot and does not follow later changes
    // of the live lines.
    const QStringList lines = List.Lines();
    EXPECT_EQ(lines.front(), "object TDocsCompCont");
    EXPECT_EQ(lines.back(), "end");
    EXPECT_TRUE(lines.contains("  Selected = 3"));

    TDocs other(&Form1);
    // The set starts with a document of its own, which SetLines must replace. If it survived, the
    // counts below would differ.
    other.DocList().Add(0);
    other.DocList().SetLines(lines);
    const TDocList& copy = other.DocList();
    ASSERT_EQ(copy.Count(), List.Count());
    for (int i = 0; i < List.Count(); ++i) {
        EXPECT_EQ(copy.EntryText(i), List.EntryText(i));
        EXPECT_EQ(copy.Items(i)->RTF(), List.Items(i)->RTF());
        EXPECT_EQ(copy.Items(i)->Visible(), List.Items(i)->Visible());
        EXPECT_EQ(copy.Items(i)->Tag(), List.Items(i)->Tag());
    }
    ASSERT_EQ(copy.Items(0)->MacroDemo().Count(), 1);
    EXPECT_EQ(copy.Items(0)->MacroDemo().Items(0)->GetDisplayName(), "Execute(DoExecute)");
    EXPECT_TRUE(copy.Items(0)->MacroDemo().Items(0)->Method().Value().IsSet()) << "bound against the form";
    EXPECT_EQ(other.SelIndex(), 3);
    EXPECT_TRUE(copy.History().empty());
    EXPECT_EQ(other.DocList().Lines().Strings(), lines);
}

TEST_F(DocStorageTest, AListWithoutCurrentDocumentHasNoSelectedLine)
{
    // A document is present but none was made current. That state is stored by leaving "Selected"
    // out, so the word must not occur in the text at all.
    List.Add(0);
    const QStringList lines = List.Lines();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("Selected"));
}

TEST_F(DocStorageTest, WritingLinesFailsWithTheListUnchanged)
{
    List.Add(0)->SetTitle("kept");
    // A failed ASSERT returns from the lambda alone and not from the test, so later calls still
    // run.
    auto unchanged = [this] {
        ASSERT_EQ(List.Count(), 1);
        EXPECT_EQ(List.Items(0)->Title(), "kept");
    };

    // Text that breaks off, like text with no lines, is refused by the parser with EParserError.
    // Text that parses but describes another class gets past it and is refused with EDocList
    // instead.
    EXPECT_THROW(List.SetLines({"object TDocsCompCont", "  List = <"}), platform::EParserError);
    unchanged();
    EXPECT_THROW(List.SetLines({}), platform::EParserError);
    unchanged();

    try {
        List.SetLines({"object TOther", "end"});
        ADD_FAILURE() << "a carrier of another class";
    } catch (const EDocList& error) {
        EXPECT_EQ(error.Message(), "Could not read internal TDocs component from stream.");
    }
    unchanged();

    // The lines passed in are valid, so the missing form is the one reason left for the refusal.
    TDocList formless(nullptr);
    try {
        formless.SetLines(List.Lines());
        ADD_FAILURE() << "a list without form";
    } catch (const EDocList& error) {
        EXPECT_EQ(error.Message(), "Could not create an internal TDocs component.");
    }
}

// A step whose control name has no Windows-1251 byte: nothing refuses the
// name, as it may name a control yet to come, but no stream can hold it.
void AddUnwritableStep(TDoc* doc)
{
    TMacroItem* step = doc->MacroDemo().Add();
    // The command matters here: a step stores just the argument its command uses. With a command
    // such as mcSleep the control name would stay out of the stream and writing would succeed.
    step->SetCmd(mcMouseDown);
    step->Control().SetName(QStringLiteral("漢"));
}

TEST_F(DocStorageTest, ATitleWithoutAWindows1251ByteIsRefusedWhenSet)
{
    // The error message names the document through its set, as in Docs1.DocList[1], so the set
    // needs a name.
    Docs->setObjectName("Docs1");
    List.Add(0);
    TDoc* doc = List.Add(1);
    doc->SetTitle(QStringLiteral("Глава"));
    try {
        doc->SetTitle(QStringLiteral("Глава ☺"));
        ADD_FAILURE() << "a title no stream can hold";
    } catch (const EInvalidArgument& error) {
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("The title of Docs1.DocList[1] cannot hold '☺' (U+263A): it has no Windows-1251 byte"));
    }
    EXPECT_EQ(doc->Title(), QStringLiteral("Глава"));
}

// When the list cannot be written, its text carries "List = nil" in place of the documents.
// Reading that text back, by an edit or through SetLines, must then leave the documents alone. If
// nil were taken for an empty list, any edit would wipe out documents that merely could not be
// written.
TEST_F(DocStorageTest, LinesThatHoldNoListLeaveTheListAsItWas)
{
    List.Add(0)->SetTitle("A");
    AddUnwritableStep(List.Add(1));
    TDocLines& lines = List.Lines();
    EXPECT_EQ(Messages.Messages, QStringList{"Could not write DocList resource."});
    ASSERT_TRUE(lines.Strings().contains("  List = nil"));

    // Puts back the line that is already there, which changes no text but still sends the lines
    // through a re-read.
    lines.Put(0, lines[0]);
    List.SetLines(lines);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items(0)->Title(), "A");
    EXPECT_EQ(List.Items(1)->MacroDemo().Count(), 1);
}

// The live lines

// A list of two documents, A and B, whose re-reads are counted: a re-read
// builds the list anew and so inserts a document at index 0 once.
class LiveLinesTest : public DocStorageTest {
protected:
    LiveLinesTest()
    {
        List.Add(0)->SetTitle("A");
        List.Add(1)->SetTitle("B");
        // Installed after the two documents are added, so their own insertion is not counted and
        // Rereads starts at 0.
        Docs->OnGetData = [this](QObject*, TDoc* doc) { Rereads += doc->Index() == 0 ? 1 : 0; };
        Before = List.Lines().Strings();
    }

public:
    // Finds the first line that equals the text as a whole, so "    end" does not match "
    // end>". It searches the original lines, so an index holds only until an edit adds or removes
    // a line above it. A text that is not found records a failure and gives -1.
    int Line(const QString& text) const
    {
        const int index = static_cast<int>(Before.indexOf(text));
        EXPECT_GE(index, 0) << text.toStdString();
        return index;
    }

    // Taken from the documents and not from the lines, so it shows whether an edit really reached
    // the list.
    QStringList Titles() const
    {
        QStringList titles;
        for (int i = 0; i < List.Count(); ++i)
            titles.append(List.Items(i)->Title());
        return titles;
    }

    int Rereads = 0;
    QStringList Before;
};

// An edit of the lines with the number of re-reads and the titles expected after it. Edit receives
// the fixture so that it can look up lines and check the count midway, which is why the fixture's
// helpers are public.
struct TLinesCase {
    const char* Name;
    std::function<void(LiveLinesTest&, TDocLines&)> Edit;
    int Rereads;
    QStringList Titles;
};

class LiveLinesEditTest : public LiveLinesTest, public ::testing::WithParamInterface<TLinesCase> {};

TEST_P(LiveLinesEditTest, ReReadsTheListAsOftenAsItShould)
{
    // Has to be a reference to the live lines. Edits on a copied string list would not reach the
    // documents.
    TDocLines& lines = List.Lines();
    GetParam().Edit(*this, lines);
    EXPECT_EQ(lines.UpdateCount(), 0);
    EXPECT_EQ(Rereads, GetParam().Rereads);
    EXPECT_EQ(Titles(), GetParam().Titles);
}

INSTANTIATE_TEST_SUITE_P(Edits, LiveLinesEditTest,
                         ::testing::Values(TLinesCase{"OneEditOutsideABracketReReadsAtOnce",
                                                      [](LiveLinesTest& t, TDocLines& lines) {
                                                          lines.Put(t.Line("      Title = 'A'"), "      Title = 'C'");
                                                      },
                                                      1,
                                                      {"C", "B"}},
                                           TLinesCase{"EditsInABracketReReadOnceAtItsEnd",
                                                      [](LiveLinesTest& t, TDocLines& lines) {
                                                          // Inside the bracket the edits change only the text.
                                                          // The closing EndUpdate reads it once for both of
                                                          // them.
                                                          lines.BeginUpdate();
                                                          lines.Put(t.Line("      Title = 'A'"), "      Title = 'X'");
                                                          lines.Put(t.Line("      Title = 'B'"), "      Title = 'Y'");
                                                          EXPECT_EQ(t.Rereads, 0) << "not inside the bracket";
                                                          lines.EndUpdate();
                                                      },
                                                      1,
                                                      {"X", "Y"}},
                                           TLinesCase{"HalfEditedTextInsideABracketIsNoFault",
                                                      [](LiveLinesTest& t, TDocLines& lines) {
                                                          // The second item goes line by line; only the end is valid text.
                                                          const int first =
                                                              static_cast<int>(t.Before.lastIndexOf("    item"));
                                                          // The last item's end also carries the ">" that
                                                          // closes the collection.
                                                          const int last =
                                                              static_cast<int>(t.Before.lastIndexOf("    end>"));
                                                          lines.BeginUpdate();
                                                          // Deletes at the same index each time, as the
                                                          // following lines move up by one. The loop counter
                                                          // just makes sure that last - first + 1 lines go.
                                                          for (int i = first; i <= last; ++i)
                                                              lines.Delete(first);
                                                          // The line before the deleted item is the plain "
                                                          // end" of the first item. It must now close the
                                                          // collection as well, or the text would be invalid
                                                          // when the bracket ends.
                                                          lines.Put(first - 1, "    end>");
                                                          lines.EndUpdate();
                                                      },
                                                      1,
                                                      {"A"}},
                                           TLinesCase{"NestedBracketsReReadAtTheOutermostEnd",
                                                      [](LiveLinesTest& t, TDocLines& lines) {
                                                          lines.BeginUpdate();
                                                          lines.BeginUpdate();
                                                          lines.Put(t.Line("      Title = 'B'"), "      Title = 'Z'");
                                                          // Closes the inner bracket only. The count is still
                                                          // above zero, so nothing may be read yet.
                                                          lines.EndUpdate();
                                                          EXPECT_EQ(t.Rereads, 0);
                                                          lines.EndUpdate();
                                                      },
                                                      1,
                                                      {"A", "Z"}},
                                           TLinesCase{"ABracketWithoutEditsReadsNothing",
                                                      [](LiveLinesTest&, TDocLines& lines) {
                                                          lines.BeginUpdate();
                                                          lines.EndUpdate();
                                                      },
                                                      0,
                                                      {"A", "B"}}),
                         [](const ::testing::TestParamInfo<TLinesCase>& info) { return std::string(info.param.Name); });

TEST_F(LiveLinesTest, ABrokenTextRaisesAndLeavesTheListAndTheLinesAsTheyWere)
{
    TDocLines& lines = List.Lines();
    // The end of the first item. Without this line the text no longer parses.
    const int itemEnd = Line("    end");
    EXPECT_THROW(lines.Delete(itemEnd), platform::EParserError) << "outside a bracket";
    EXPECT_EQ(lines.Strings(), Before);

    // A valid edit and a breaking one in the same bracket: both must be undone, so the title "C"
    // may not remain either. Put comes before Delete and moves no lines, so itemEnd is still
    // correct.
    lines.BeginUpdate();
    lines.Put(Line("      Title = 'A'"), "      Title = 'C'");
    lines.Delete(itemEnd);
    EXPECT_THROW(lines.EndUpdate(), platform::EParserError) << "at the bracket's end";
    // The bracket counts as closed even though EndUpdate threw. A count left at 1 would hold back
    // the re-read of all later edits.
    EXPECT_EQ(lines.UpdateCount(), 0);
    EXPECT_EQ(lines.Strings(), Before);

    EXPECT_EQ(Rereads, 0);
    EXPECT_EQ(Titles(), (QStringList{"A", "B"}));

    // The lines still work after the faults.
    lines.Put(Line("      Title = 'A'"), "      Title = 'C'");
    EXPECT_EQ(Titles(), (QStringList{"C", "B"}));
}

TEST_F(LiveLinesTest, AFaultInsideTheDocumentsComesWithTheReadersMessage)
{
    TDocLines& lines = List.Lines();
    try {
        // The text stays well formed, so the parser accepts it, and the fault shows only when a
        // string is read where Level needs a number. Hence EDocList here and not EParserError.
        lines.Insert(Line("      Title = 'B'"), "      Level = 'deep'");
        ADD_FAILURE() << "a level that is no number";
    } catch (const EDocList& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("строка"))) << error.Message().toStdString();
    }
    // ReadList shows a fault inside the items in a message box. An edit of the lines has a caller
    // to tell, so the same kind of fault is thrown.
    EXPECT_TRUE(Messages.Messages.isEmpty()) << "raised, not shown";
    EXPECT_EQ(lines.Strings(), Before);
    EXPECT_EQ(Rereads, 0);
    EXPECT_EQ(Titles(), (QStringList{"A", "B"}));
}

// Faults while reading and writing

TEST_F(DocStorageTest, AFaultWhileWritingIsShownAndLeavesAReadableStream)
{
    AddUnwritableStep(List.Add(0));
    TDocsCompCont carrier(&Form1);
    // The copied documents include the step that cannot be written, so it is the carrier that
    // fails when it is stored.
    carrier.DocList().Assign(&List);
    carrier.SetSelIndex(0);
    const QByteArray stored = StoreCarrier(carrier);
    EXPECT_EQ(Messages.Messages, QStringList{"Could not write DocList resource."});
    // The value is a bare nil directly followed by the next property, with nothing left of the
    // items begun before the fault. That keeps the stream readable, and "Selected" = 0 must cause
    // no error on reading although there is no document 0.
    EXPECT_TRUE(stored.contains(Name("List") + Bytes({0x0D}) + Name("Selected")));

    TDocsCompCont back(&Form1);
    TReader reader(stored);
    reader.ReadRootComponent(&back);
    EXPECT_EQ(back.Count(), 0);
}

TEST_F(DocStorageTest, ItemsThatCannotBeReadLeaveTheListEmpty)
{
    List.Add(0)->SetTitle("old");
    // The first item is sound and the second has a property that no document knows. Neither the
    // old document nor the sound item may remain, and the one message must name the property.
    const QByteArray value = Bytes({0x0E, 0x01}) + Name("Title") + Bytes({0x06, 1, 'a'}) + Bytes({0}) + Bytes({0x01})
                             + Name("Colour") + Bytes({0x02, 1}) + Bytes({0, 0});
    ReadList(List, value);
    EXPECT_EQ(List.Count(), 0);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Messages.Messages[0].contains("Colour")) << Messages.Messages[0].toStdString();
}

TEST_F(DocStorageTest, AFaultWhileBuildingKeepsTheDocumentsBuiltBefore)
{
    // Steps bind their names against a form; a carrier without one cannot.
    TDocsCompCont formless(nullptr);
    // Three documents: one titled "a", one with an mcExecute step and an empty one. The stream
    // itself is readable, so the fault arises only when the second document is built. Two
    // documents stay, whereas a fault in reading the items leaves none.
    const QByteArray value = Bytes({0x0E, 0x01}) + Name("Title") + Bytes({0x06, 1, 'a'}) + EmptyMacros + Bytes({0})
                             + Bytes({0x01}) + Name("MacroNext") + Bytes({0x0E, 0x01}) + Name("Cmd") + Bytes({0x07})
                             + Name("mcExecute") + Bytes({0, 0}) + Bytes({0}) + Bytes({0x01}) + Bytes({0}) + Bytes({0});
    ReadList(formless.DocList(), value);
    EXPECT_EQ(Messages.Messages, QStringList{"Class TDoc: Owner did not return any form."});
    ASSERT_EQ(formless.Count(), 2) << "the document whose macro failed stays too; nothing after it is built";
    EXPECT_EQ(formless.DocList().Items(0)->Title(), "a");
}

TEST_F(DocStorageTest, EveryCutOfAStoredSetIsARefusedStream)
{
    // Filled so that the cuts fall into many kinds of value: a short and a long string, an
    // identifier, one-byte and four-byte integers, nested collections and the closing zeros.
    TDocsCompCont carrier(&Form1);
    TDoc* doc = carrier.DocList().Add(0);
    doc->SetTitle("T");
    doc->SetRTF(QByteArray(300, 'b'));
    TMacroItem* step = doc->MacroPrev().Add();
    step->SetCmd(mcSleep);
    step->SetmSeconds(70000);
    carrier.DocList().Add(1)->SetTag(9);
    carrier.SetSelIndex(1);
    const QByteArray stored = StoreCarrier(carrier);

    // Tries each length from 0 up to one byte short of the whole, so even a missing final end mark
    // has to be noticed. A new carrier for each cut keeps one failed read from affecting the next.
    for (qsizetype size = 0; size < stored.size(); ++size) {
        TDocsCompCont back(&Form1);
        TReader reader(stored.left(size));
        EXPECT_THROW(reader.ReadRootComponent(&back), platform::EReadError) << "cut at " << size;
    }
    // The uncut stream must load, which shows that the refusals above come from the cuts and not
    // from the stream itself.
    TDocsCompCont whole(&Form1);
    TReader reader(stored);
    reader.ReadRootComponent(&whole);
    EXPECT_EQ(whole.Count(), 2);
    EXPECT_EQ(whole.SelIndex(), 1);
}

TEST_F(DocStorageTest, ALengthBeyondTheDataIsRefused)
{
    List.Add(0)->SetRTF(QByteArray(300, 'b'));
    QByteArray stored = WriteList(List);
    // Name("RTF") takes four bytes and the kind one more, so the length field begins 5 bytes after
    // the match. The next check confirms it: 300 is 0x012C, stored as 2C 01 00 00.
    const qsizetype length = stored.indexOf(Name("RTF")) + 5;
    ASSERT_EQ(stored.mid(length, 4), Bytes({0x2C, 0x01, 0, 0}));
    // After the length come 300 bytes of body and two end marks, 302 in all, so 0x012F = 303 is
    // the smallest length that runs past the data. The others are the largest signed 32-bit number
    // and all bits set, which is -1 when read as signed.
    for (QByteArray field :
         {Bytes({0x2F, 0x01, 0, 0}), Bytes({0xFF, 0xFF, 0xFF, 0x7F}), Bytes({0xFF, 0xFF, 0xFF, 0xFF})}) {
        stored.replace(length, 4, field);
        // The recorded texts pile up from round to round, so without this the count of one message
        // would fail from the second round on.
        Messages.Messages.clear();
        TDocList list(Docs);
        ReadList(list, stored);
        EXPECT_EQ(list.Count(), 0);
        ASSERT_EQ(Messages.Messages.size(), 1);
        EXPECT_TRUE(Messages.Messages[0].contains(QStringLiteral("длиннее, чем")))
            << Messages.Messages[0].toStdString();
    }
}

}  // namespace
