/*
 * Exercises the binary form format from both ends: single values through TWriter and TReader, then
 * whole component trees read with ReadRootComponent or written with WriteRootComponent. Expected
 * streams are spelled out byte by byte, so a fault shared by writer and reader cannot cancel
 * itself out in those checks. TTestSet and its TStoredItem collection stand for a streamed
 * component and note down the state they see in the middle of loading. The ComponentStreams
 * fixture supplies a live form, a button and a class registry, which Form1Stream is laid out to
 * match. Malformed input has to end in an EReadError, whose offset is compared with a position
 * counted by hand.
 */
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "platform/Collection.h"
#include "platform/Components.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/Bytes.h"

#include <limits>
#include <memory>

using namespace platform;

namespace {

using testing_bytes::Bytes;
using testing_bytes::Counted;

// ---- value kinds ----

struct TIntegerCase {
    // Becomes the suffix of the generated test's name, so it has to be unique in the table and
    // made of letters and digits.
    const char* Name;
    qint32 Value;
    // The tag byte followed by the value in little-endian two's complement: 128 is 03 80 00, as
    // one signed byte stops at 127.
    QByteArray Stored;
};

class IntegerKinds : public ::testing::TestWithParam<TIntegerCase> {};

// Writes one number, compares the bytes, then reads them back. AtEnd proves that the reader took
// exactly the width its tag calls for and left no byte behind.
TEST_P(IntegerKinds, AreWrittenInTheSmallestKindAndReadBack)
{
    TWriter writer;
    writer.WriteInteger(GetParam().Value);
    EXPECT_EQ(writer.Data().toHex(' '), GetParam().Stored.toHex(' '));

    TReader reader(writer.Data());
    EXPECT_EQ(reader.ReadInteger(), GetParam().Value);
    EXPECT_TRUE(reader.AtEnd());
}

// Each limit of a width stands next to the first value beyond it, so a comparison that is off by
// one picks the wrong tag and fails. Tags 02, 03 and 04 carry 1, 2 and 4 bytes. Negative32 checks
// the byte order with four differing bytes: -100000 is FFFE7960 in hex, stored as 60 79 FE FF.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, IntegerKinds,
    ::testing::Values(TIntegerCase{"Zero", 0, Bytes({0x02, 0x00})}, TIntegerCase{"MinusOne", -1, Bytes({0x02, 0xFF})},
                      TIntegerCase{"Max8", 127, Bytes({0x02, 0x7F})},
                      TIntegerCase{"Above8", 128, Bytes({0x03, 0x80, 0x00})},
                      TIntegerCase{"Min8", -128, Bytes({0x02, 0x80})},
                      TIntegerCase{"Below8", -129, Bytes({0x03, 0x7F, 0xFF})},
                      TIntegerCase{"Max16", 32767, Bytes({0x03, 0xFF, 0x7F})},
                      TIntegerCase{"Above16", 32768, Bytes({0x04, 0x00, 0x80, 0x00, 0x00})},
                      TIntegerCase{"Min16", -32768, Bytes({0x03, 0x00, 0x80})},
                      TIntegerCase{"Below16", -32769, Bytes({0x04, 0xFF, 0x7F, 0xFF, 0xFF})},
                      TIntegerCase{"Max32", std::numeric_limits<qint32>::max(), Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F})},
                      TIntegerCase{"Min32", std::numeric_limits<qint32>::min(), Bytes({0x04, 0x00, 0x00, 0x00, 0x80})},
                      TIntegerCase{"Negative32", -100000, Bytes({0x04, 0x60, 0x79, 0xFE, 0xFF})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FormValues, StringsUpTo255BytesAreShortAndLongerOnesLong)
{
    // 255 and 256 lie on the two sides of the one-byte length; 70000 needs a third length byte.
    for (int size : {0, 1, 255, 256, 70000}) {
        const QByteArray text(size, 'x');
        TWriter writer;
        writer.WriteString(text);
        // Tag 06 has a one-byte length, tag 0C a four-byte little-endian one. For 70000, hex
        // 11170, the header is 0C 70 11 01 00. The top byte is a constant 0 because no size in the
        // list reaches 16 MiB.
        const QByteArray header =
            size <= 255 ? Bytes({0x06, size}) : Bytes({0x0C, size & 0xFF, (size >> 8) & 0xFF, (size >> 16) & 0xFF, 0});
        EXPECT_EQ(writer.Data(), header + text) << size;

        TReader reader(writer.Data());
        EXPECT_EQ(reader.ReadString(), text) << size;
        EXPECT_TRUE(reader.AtEnd()) << size;
    }
}

// Writes one value of each remaining kind in a row and reads them in the same order. The two
// letters of the text come out as CE CA, one byte a letter in Windows-1251, not as UTF-8.
TEST(FormValues, OtherKindsAreOneTagAndTheirData)
{
    TWriter writer;
    writer.WriteIdent("mcSleep");
    writer.WriteBoolean(false);
    writer.WriteBoolean(true);
    writer.WriteNil();
    writer.WriteText(QStringLiteral("ОК"));
    writer.WriteListBegin();
    writer.WriteListEnd();
    EXPECT_EQ(writer.Data(), Bytes({0x07, 7}) + "mcSleep" + Bytes({0x08, 0x09, 0x0D, 0x06, 2, 0xCE, 0xCA, 0x01, 0x00}));

    TReader reader(writer.Data());
    EXPECT_EQ(reader.ReadIdent(), "mcSleep");
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
    // Nil has no data, so checking the tag is the whole read; it also moves past the tag, or
    // ReadText would meet 0D instead of 06.
    reader.CheckValue(TValueType::Nil);
    EXPECT_EQ(reader.ReadText(), QStringLiteral("ОК"));
    reader.ReadListBegin();
    // EndOfList only looks at the closing 00; ReadListEnd is what consumes it, so both calls are
    // needed before AtEnd can hold.
    EXPECT_TRUE(reader.EndOfList());
    reader.ReadListEnd();
    EXPECT_TRUE(reader.AtEnd());
}

// The writer uses tag 0C only above 255 bytes, but the reader must go by the tag and not insist on
// the shortest form.
TEST(FormValues, ALongStringMayHoldFewBytesWhenAnotherWriterMadeIt)
{
    TReader reader(Bytes({0x0C, 2, 0, 0, 0}) + "ab");
    EXPECT_EQ(reader.ReadString(), "ab");
}

TEST(FormValues, WhatTheLayoutCannotHoldIsRefusedOnWriting)
{
    TWriter writer;
    // A name is stored as a length byte and its characters, and a 00 in its place ends the
    // property list. An empty name would therefore read as that end, while 256 characters do not
    // fit the length byte.
    EXPECT_THROW(writer.WritePropName(""), EWriteError);
    EXPECT_THROW(writer.WritePropName(QByteArray(256, 'a')), EWriteError);
    EXPECT_THROW(writer.WriteIdent(""), EWriteError);
    EXPECT_THROW(writer.WriteText(QStringLiteral("中")), EWriteError);
    // A refused write must leave no bytes behind, not even a tag; otherwise the output would be
    // broken for a caller that catches the error and writes on.
    EXPECT_TRUE(writer.Data().isEmpty());
}

// ---- errors of the reader ----

struct TBadStreamCase {
    const char* Name;
    QByteArray Data;
    // Counted from the first byte of Data. It points at the part that is wrong: the tag for a
    // wrong kind, the length for a length that does not fit.
    qint64 Offset;
    // A fragment of the message, not the whole of it, since the message also carries the offset.
    const char* Says;
};

class BadValues : public ::testing::TestWithParam<TBadStreamCase> {};

// Goes through SkipValue, which has to walk every kind without knowing what to expect, so one call
// reaches the checks of strings, words, numbers, lists and collections alike.
TEST_P(BadValues, EndInAReadErrorWithTheOffset)
{
    TReader reader(GetParam().Data);
    try {
        reader.SkipValue();
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Offset(), GetParam().Offset) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(GetParam().Says))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("смещение %1").arg(GetParam().Offset)));
        // An assertion, not an expectation, because the next line dereferences the pointer.
        ASSERT_NE(reader.LastError(), nullptr);
        EXPECT_EQ(reader.LastError()->Offset(), GetParam().Offset) << "the reader remembers what it raised";
    }
}

// Lengths are judged against the bytes that are left before they are used: FF FF FF FF must be
// reported as 4294967295, and 00 00 00 80 as 2147483648, not as a negative number. In ListNotEnded
// the list opens at 0 and its integer takes 1 and 2, so the missing value is reported at 3, the
// end of the data.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValues,
    ::testing::Values(
        TBadStreamCase{"Empty", {}, 0, "кончается там, где ожидалось: значение"},
        TBadStreamCase{"UnknownKind", Bytes({0x05}), 0, "неизвестный вид значения 0x05"},
        TBadStreamCase{"ShortStringLongerThanData", Bytes({0x06, 0x10, 'a', 'b', 'c'}), 1,
                       "в 16 байт длиннее, чем 3 байт, что остались"},
        TBadStreamCase{"ShortStringOneByteShort", Bytes({0x06, 0x04, 'a', 'b', 'c'}), 1,
                       "в 4 байт длиннее, чем 3 байт, что остались"},
        TBadStreamCase{"LongStringOf4GiB", Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), 1, "4294967295 байт"},
        TBadStreamCase{"LongStringSignBit", Bytes({0x0C, 0x00, 0x00, 0x00, 0x80}), 1, "2147483648 байт"},
        TBadStreamCase{"LongStringLengthCut", Bytes({0x0C, 0x01, 0x00}), 1, "занимает 4 байта"},
        TBadStreamCase{"IdentLongerThanData", Bytes({0x07, 0x05, 'a'}), 1,
                       "в 5 байт длиннее, чем 1 байт, что остались"},
        TBadStreamCase{"EmptyIdent", Bytes({0x07, 0x00}), 0, "не может быть пустым"},
        TBadStreamCase{"Int32Cut", Bytes({0x04, 0x01, 0x02}), 1, "занимает 4 байт, а осталось 2"},
        TBadStreamCase{"ListNotEnded", Bytes({0x01, 0x02, 0x05}), 3, "кончается там, где ожидалось"},
        TBadStreamCase{"BareEndOfList", Bytes({0x00}), 0, "а стоит конец списка"},
        TBadStreamCase{"ItemPropertyNameLongerThanData", Bytes({0x0E, 0x01, 0x09, 'a'}), 2, "имя в 9 байт"},
        TBadStreamCase{"ItemWithoutStart", Bytes({0x0E, 0x06, 0x00}), 1,
                       "ожидается начало списка, а стоит короткая строка"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Nested lists are skipped level by level, so the depth has to be bounded whatever the input
// holds.
TEST(FormValues, NestingBeyondTheLimitIsAnErrorNotAStackOverflow)
{
    QByteArray deep(100000, char(TValueType::List));
    TReader reader(deep);
    try {
        reader.SkipValue();
        FAIL() << "no error";
    } catch (const EReadError& error) {
        // The lists at offsets 0 to MaxFormNesting - 1 are accepted; the tag right after them is
        // the first one too deep.
        EXPECT_EQ(error.Offset(), MaxFormNesting);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("вложены глубже")));
    }

    // Exactly the permitted depth, with one closing 00 for each list, shows that the limit itself
    // is still allowed.
    QByteArray allowed = QByteArray(MaxFormNesting, char(TValueType::List)) + QByteArray(MaxFormNesting, 0);
    TReader ok(allowed);
    EXPECT_NO_THROW(ok.SkipValue());
    EXPECT_TRUE(ok.AtEnd());
}

TEST(FormValues, AValueOfAnotherKindIsAnErrorAtItsTag)
{
    // Two values: the integer 5 at offsets 0 and 1, then an empty short string whose tag stands at
    // offset 2. The first read succeeds and must leave LastError null.
    TReader reader(Bytes({0x02, 0x05, 0x06, 0x00}));
    reader.ReadInteger();
    EXPECT_EQ(reader.LastError(), nullptr);
    try {
        reader.ReadInteger();
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Offset(), 2);
        // What is the bare text, so it can be compared whole; Message is the form that adds the
        // offset.
        EXPECT_EQ(error.What(), QStringLiteral("ожидается целое число, а стоит короткая строка"));
    }
}

}  // namespace

// ---- component streams ----

namespace formstreamtests {

// The item type of TTestSet's collection. Both properties are left out of the stream at their
// default, so an untouched item is stored as just a list start and a list end, 01 00.
class TStoredItem : public TCollectionItem, public IStreamedProperties {
public:
    using TCollectionItem::TCollectionItem;

    void WriteProperties(TWriter& writer) const override
    {
        if (!Title.isEmpty()) {
            writer.WritePropName("Title");
            writer.WriteString(Title);
        }
        if (Level != 0) {
            writer.WritePropName("Level");
            writer.WriteInteger(Level);
        }
    }

    // Must take the value when it knows the name and leave it alone when it returns false: false
    // tells the reader that the name is not one of the item's own. The comparison here minds case,
    // unlike the one in TTestSet.
    bool ReadProperty(QByteArrayView name, TReader& reader) override
    {
        if (name == "Title")
            Title = reader.ReadString();
        else if (name == "Level")
            Level = reader.ReadInteger();
        else
            return false;
        return true;
    }

    QByteArray Title;
    qint32 Level = 0;
};

// A component with a published flag and reference, and a list and a current
// index kept as defined properties, which records what it saw while loading.
class TTestSet : public QObject, public IStreamedComponent {
    Q_OBJECT
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(TShape Shape MEMBER Shape)

public:
    // Q_ENUM gives the meta-object the names of the values, which lets the stream store Shape as
    // the word stSquare.
    enum TShape { stCircle, stSquare };
    Q_ENUM(TShape)

    explicit TTestSet(QObject* parent = nullptr)
        : QObject(parent)
    {}

    // Writes only what differs from the default: a false Flag or an empty Link leaves no trace in
    // the stream. Width and Shape are not written here, though they can be read.
    void WriteProperties(TWriter& writer) const override
    {
        if (Flag) {
            writer.WritePropName("Flag");
            writer.WriteBoolean(Flag);
        }
        if (Link) {
            writer.WritePropName("Link");
            writer.WriteComponentReference(Link);
        }
    }

    // Width and Shape get false here and are still filled, since the reader goes on to the
    // properties declared with Q_PROPERTY. Link is handed over as a callback because its target
    // may come later in the stream; the callback holds this, so the set has to outlive the binding
    // of references.
    bool ReadProperty(QByteArrayView name, TReader& reader) override
    {
        if (name.compare("Flag", Qt::CaseInsensitive) == 0)
            Flag = reader.ReadBoolean();
        else if (name.compare("Link", Qt::CaseInsensitive) == 0)
            reader.ReadComponentReference([this](QObject* component) { Link = component; });
        else
            return false;
        return true;
    }

    // One declaration serves both directions: the reader calls the first function of a property,
    // the writer the second. The last argument matters to writing alone. Selected is still -1, so
    // that argument is false, when a fresh set is read, and its value is taken all the same.
    void DefineProperties(TFiler& filer) override
    {
        filer.DefineProperty(
            "List",
            [this](TReader& reader) {
                // Recorded before the early return, so it is known even when StopListEarly is set.
                // The root is asked, not the set, to show that the form as a whole is still
                // loading.
                LoadingWhileListRead = IsLoading(reader.Root());
                if (StopListEarly)
                    return;
                reader.ReadCollection(Items);
            },
            [this](TWriter& writer) { writer.WriteCollection(Items); }, true);
        filer.DefineProperty(
            "Selected",
            [this](TReader& reader) {
                // Selected follows Link in the streams, so a null LinkWhenSelectedRead shows that
                // the reference was put off and not bound on the spot.
                Selected = reader.ReadInteger();
                LinkWhenSelectedRead = Link;
            },
            [this](TWriter& writer) { writer.WriteInteger(Selected); }, Selected != -1);
    }

    // Runs after the references are bound and the loading mark is taken off; the three records let
    // a test check that order and that there was just one call.
    void Loaded() override
    {
        ++LoadedCalls;
        LinkWhenLoaded = Link;
        LoadingWhenLoaded = IsLoading(this);
    }

    // The collection makes its own items from this class, both in Add and while reading, which is
    // what lets ItemAt cast them.
    TCollection Items{ItemClassOf<TStoredItem>()};
    int Selected = -1;
    bool Flag = false;
    int Width = 0;
    TShape Shape = stCircle;
    QPointer<QObject> Link;

    bool StopListEarly = false;
    bool LoadingWhileListRead = false;
    QObject* LinkWhenSelectedRead = nullptr;
    QObject* LinkWhenLoaded = nullptr;
    // Starts as true, the opposite of what is expected, so the check fails if Loaded did not run.
    bool LoadingWhenLoaded = true;
    int LoadedCalls = 0;
};

}  // namespace formstreamtests

namespace {

using namespace formstreamtests;

// The cast is unchecked: it relies on Items having been set up with TStoredItem, and the index has
// to be below Items.Count().
TStoredItem& ItemAt(const TTestSet& set, int index)
{
    return *static_cast<TStoredItem*>(set.Items.Items(index));
}

// Form1 (made in code, with its Button1) holds Set1, which the stream creates
// through the registry. Set1 links Button1 before the stream reaches it.
QByteArray Form1Stream()
{
    // An object is its class, its name, its properties up to a 00, then its child objects up to
    // another 00. Width is 2C 01, that is 300. The collection opens with 0E; its first item is 01,
    // Title, 00. The second has the integer 5 ahead of its 01, a stored position that is read
    // past: the item still lands at index 1. The last 00 closes Form1's children.
    return QByteArray("TPF0") + Counted("TForm1") + Counted("Form1") + Bytes({0x00}) + Counted("TTestSet")
           + Counted("Set1") + Counted("Link") + Bytes({0x07}) + Counted("Button1") + Counted("Width")
           + Bytes({0x03, 0x2C, 0x01}) + Counted("Shape") + Bytes({0x07}) + Counted("stSquare") + Counted("List")
           + Bytes({0x0E, 0x01}) + Counted("Title") + Bytes({0x06}) + Counted("A") + Bytes({0x00})
           + Bytes({0x02, 0x05, 0x01}) + Counted("Level") + Bytes({0x02, 0x02, 0x00, 0x00}) + Counted("Selected")
           + Bytes({0x02, 0x01}) + Bytes({0x00, 0x00}) + Counted("TButton") + Counted("Button1") + Counted("text")
           + Bytes({0x06, 0x02, 0xCE, 0xCA}) + Bytes({0x00, 0x00}) + Bytes({0x00});
}

// Form1 is declared before Button1 because the button is created with the form as its parent; the
// form also deletes it, along with a Set1 the reader adds.
class ComponentStreams : public ::testing::Test {
protected:
    ComponentStreams()
    {
        Form1.setObjectName("Form1");
        Button1->setObjectName("Button1");
        Classes.RegisterClass("TForm1", QWidget::staticMetaObject);
        Classes.RegisterClass("TButton", QPushButton::staticMetaObject);
        // The factory lets the reader create a TTestSet the form does not have yet. The other two
        // classes are registered without one, as their objects already exist here.
        Classes.RegisterClass("TTestSet", TTestSet::staticMetaObject,
                              [](QObject* parent) { return new TTestSet(parent); });
    }

    // Looked up on each call, since Set1 appears only during reading; null until then.
    TTestSet* Set1() const { return Form1.findChild<TTestSet*>("Set1"); }

    QWidget Form1;
    QPushButton* Button1 = new QPushButton(&Form1);
    TFormClassRegistry Classes;
};

// Form1 and Button1 are filled in place, found by name, while Set1 is created with the form as its
// parent.
TEST_F(ComponentStreams, AFormIsReadOntoItsComponentsAndTheOnesTheRegistryMakes)
{
    TReader reader(Form1Stream(), &Classes);
    reader.ReadRootComponent(&Form1);

    TTestSet* set = Set1();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->parent(), &Form1);
    EXPECT_EQ(set->Width, 300);
    EXPECT_EQ(set->Shape, TTestSet::stSquare);
    ASSERT_EQ(set->Items.Count(), 2);
    EXPECT_EQ(ItemAt(*set, 0).Title, "A");
    EXPECT_EQ(ItemAt(*set, 1).Level, 2) << "an item preceded by its position";
    EXPECT_EQ(set->Selected, 1);
    EXPECT_EQ(Button1->text(), QStringLiteral("ОК"));
    EXPECT_TRUE(reader.UnresolvedReferences().isEmpty());
}

TEST_F(ComponentStreams, ReferencesAreBoundAfterTheWholeFormWhileItIsStillLoadingThenLoadedRuns)
{
    TReader reader(Form1Stream(), &Classes);
    reader.ReadRootComponent(&Form1);

    TTestSet* set = Set1();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->LoadingWhileListRead);
    // Button1 already exists at this point, so a reference bound at once would show up here as
    // non-null.
    EXPECT_EQ(set->LinkWhenSelectedRead, nullptr);
    EXPECT_EQ(set->Link, Button1);
    EXPECT_EQ(set->LoadedCalls, 1);
    EXPECT_EQ(set->LinkWhenLoaded, Button1);
    EXPECT_FALSE(set->LoadingWhenLoaded);
    EXPECT_FALSE(IsLoading(&Form1));
    EXPECT_FALSE(IsLoading(Button1));
}

// Cuts the stream at each length from 0 up to one byte short of the whole. The loading marks must
// be cleared on the error path too, and Loaded must not run for a form that was read only in part.
TEST_F(ComponentStreams, EveryTruncationEndsInAReadErrorAndLeavesNothingLoading)
{
    const QByteArray stream = Form1Stream();
    for (qsizetype size = 0; size < stream.size(); ++size) {
        // A fresh form for each length: a failed read may leave a Set1 behind, which would turn up
        // in the next round.
        QWidget form;
        form.setObjectName("Form1");
        (new QPushButton(&form))->setObjectName("Button1");
        TReader reader(stream.left(size), &Classes);
        try {
            reader.ReadRootComponent(&form);
            ADD_FAILURE() << "no error at size " << size;
        } catch (const EReadError& error) {
            // Equality is allowed, because data that simply ends is reported at its end.
            EXPECT_LE(error.Offset(), size);
        }
        EXPECT_FALSE(IsLoading(&form)) << size;
        for (auto* set : form.findChildren<TTestSet*>())
            EXPECT_EQ(set->LoadedCalls, 0) << size;
    }
}

// Overwrites each position with bytes that act as tags, as the end marker or as extreme lengths.
// Some changes still give a readable form, so success and EReadError both pass; another exception
// would escape the catch and fail the test.
TEST_F(ComponentStreams, AnyOneByteChangedIsReadOrRefusedWithAReadErrorNeverACrash)
{
    const QByteArray stream = Form1Stream();
    for (qsizetype at = 0; at < stream.size(); ++at) {
        for (int value : {0x00, 0x01, 0x07, 0x0E, 0x7F, 0x80, 0xFF}) {
            QByteArray changed = stream;
            changed[at] = static_cast<char>(value);
            QWidget form;
            form.setObjectName("Form1");
            (new QPushButton(&form))->setObjectName("Button1");
            TReader reader(changed, &Classes);
            try {
                reader.ReadRootComponent(&form);
            } catch (const EReadError& error) {
                EXPECT_LE(error.Offset(), changed.size());
            }
            EXPECT_FALSE(IsLoading(&form));
        }
    }
}

TEST_F(ComponentStreams, FaultsOfTheObjectLayoutAreReportedWithTheirOffset)
{
    // 4 bytes of signature, 7 for the class and 6 for the name, 17 in all: the first property
    // name, or the 00 that ends the properties, stands at offset 17.
    const QByteArray header = QByteArray("TPF0") + Counted("TForm1") + Counted("Form1");
    struct TCase {
        const char* Name;
        QByteArray Data;
        qint64 Offset;
        const char* Says;
    };
    // An unknown property is reported at its name, 17, but a value of the wrong kind at the value:
    // 17 plus the 8 bytes of the counted name "enabled" gives 25. In UnknownClass the 00 at 17
    // ends the properties, so the class name is at 18. In TrailingData the two closing zeros take
    // 17 and 18, leaving the extra byte at 19.
    const TCase cases[] = {
        {"NoSignature", QByteArray("TPF1") + Counted("TForm1"), 0, "не начинается с TPF0"},
        {"ClassNameLongerThanData", QByteArray("TPF0") + Bytes({0x40}) + "TForm1", 4, "имя в 64 байт"},
        {"UnknownProperty", header + Counted("Bogus") + Bytes({0x02, 0x01, 0x00, 0x00}), 17,
         "у TForm1 нет свойства «Bogus»"},
        {"UnknownClass", header + Bytes({0x00}) + Counted("TNothing") + Counted("X") + Bytes({0x00, 0x00, 0x00, 0x00}),
         18, "класса «TNothing» нет"},
        {"WrongRootClass", QByteArray("TPF0") + Counted("TButton") + Counted("Form1") + Bytes({0x00, 0x00}), 4,
         "в потоке TButton"},
        {"TrailingData", header + Bytes({0x00, 0x00, 0x07}), 19, "ещё есть данные"},
        {"QtPropertyGivenACollection", header + Counted("enabled") + Bytes({0x0E, 0x00}) + Bytes({0x00, 0x00}), 25,
         "свойство «enabled» принимает True или False, а стоит коллекция"},
    };
    for (const TCase& c : cases) {
        QWidget form;
        TReader reader(c.Data, &Classes);
        try {
            reader.ReadRootComponent(&form);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Offset(), c.Offset) << c.Name << ": " << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.Says)))
                << c.Name << ": " << error.Message().toStdString();
        }
    }
}

TEST_F(ComponentStreams, AReaderThatKeepsGoingPassesOverRefusedValuesAndObjectsAndKeepsEveryPlace)
{
    // An unknown property, a boolean given a word, an object of an unknown
    // class with a child, then a value that is read.
    const QByteArray data = QByteArray("TPF0") + Counted("TForm1") + Counted("Form1") + Counted("Bogus")
                            + Bytes({0x02, 0x01}) + Counted("enabled") + Bytes({0x07}) + Counted("Flase")
                            + Bytes({0x00}) + Counted("TNothing") + Counted("X") + Counted("Tag")
                            + Bytes({0x02, 0x05, 0x00}) + Counted("TNothing") + Counted("Y") + Bytes({0x00, 0x00})
                            + Bytes({0x00}) + Bytes({0x00});
    QWidget form;
    form.setEnabled(true);
    TReader reader(data, &Classes);
    // Faults are now collected in Faults() and the reading goes on behind the refused value or
    // object instead of throwing.
    reader.SetKeepGoing(true);
    ASSERT_NO_THROW(reader.ReadRootComponent(&form));
    QStringList faults;
    for (const EReadError& fault : reader.Faults())
        faults << QStringLiteral("%1 %2").arg(fault.Offset()).arg(fault.What());
    // Bogus is named at 17 and its value takes 23 and 24, so "enabled" starts at 25 and its word
    // at 33. That word takes 7 bytes and a 00 follows at 40, which puts the unknown object at 41.
    EXPECT_EQ(faults,
              (QStringList{QStringLiteral("17 у TForm1 нет свойства «Bogus»"),
                           QStringLiteral("33 свойство «enabled» принимает True или False, а стоит слово «Flase»"),
                           QStringLiteral("41 класса «TNothing» нет")}));
    EXPECT_TRUE(form.isEnabled()) << "nothing silently changed";
    QStringList places;
    for (const TValuePlace& place : reader.Places())
        places << QStringLiteral("%1 %2..%3%4")
                      .arg(place.Path)
                      .arg(place.Begin)
                      .arg(place.End)
                      .arg(place.Refused ? " refused" : "");
    // A place runs from the first byte of a value to the one after its last, so Bogus is 23..25
    // although its fault is at the name. The unknown object is a single place from its class name
    // to the end of its child Y; neither Tag nor Y is listed on its own.
    EXPECT_EQ(places, (QStringList{QStringLiteral("Bogus 23..25 refused"), QStringLiteral("enabled 33..40 refused"),
                                   QStringLiteral("X 41..73 refused")}));

    // Without keeping going the first fault ends the reading.
    QWidget other;
    TReader strict(data, &Classes);
    EXPECT_THROW(strict.ReadRootComponent(&other), EReadError);
}

TEST_F(ComponentStreams, ANameGivenToASecondObjectIsRefusedThereWithoutRegardToCase)
{
    // Button1 is made by the form and filled by the first object; Set1 is
    // made by the registry for the first object.
    const QByteArray header = QByteArray("TPF0") + Counted("TForm1") + Counted("Form1") + Bytes({0x00});
    struct TCase {
        const char* ClassName;
        const char* Property;
        const char* First;
        const char* Second;
    };
    // Covers both ways an object comes about. The second name differs only in case, so a
    // comparison that minds case would miss the clash.
    for (const TCase& c :
         {TCase{"TButton", "minimumWidth", "Button1", "BUTTON1"}, TCase{"TTestSet", "Width", "Set1", "set1"}}) {
        auto object = [&c](const char* name, int width) {
            // A whole object with one integer property and no children; width has to stay within
            // 127 to fit the one-byte integer.
            return Counted(c.ClassName) + Counted(name) + Counted(c.Property) + Bytes({0x02, width, 0x00, 0x00});
        };
        QWidget form;
        form.setObjectName("Form1");
        auto* button = new QPushButton(&form);
        button->setObjectName("Button1");
        const QByteArray first = object(c.First, 7);
        TReader reader(header + first + object(c.Second, 9) + Bytes({0x00}), &Classes);
        try {
            reader.ReadRootComponent(&form);
            ADD_FAILURE() << c.Second << ": no error";
        } catch (const EReadError& error) {
            // The fault stands at the start of the second object. For the buttons that is 18 + 33
            // = 51, for the sets 18 + 24 = 42.
            EXPECT_EQ(error.Offset(), header.size() + first.size()) << c.Second;
            EXPECT_EQ(error.What(), QStringLiteral("второй объект с именем «%1»").arg(QLatin1String(c.Second)));
        }
        EXPECT_EQ(form.findChildren<QPushButton*>().size(), 1) << c.Second;
        const QList<TTestSet*> sets = form.findChildren<TTestSet*>();
        // Tells the two cases apart: no set exists in the button case. Either way the width must
        // be 7 from the first object, not 9 from the second.
        if (sets.isEmpty()) {
            EXPECT_EQ(button->minimumWidth(), 7) << "the first object keeps what it was given";
        } else {
            ASSERT_EQ(sets.size(), 1) << c.Second;
            EXPECT_EQ(sets[0]->Width, 7) << "the first object keeps what it was given";
        }
        EXPECT_FALSE(IsLoading(&form));
    }
}

TEST_F(ComponentStreams, AFaultAValueReaderCatchesIsStillTracedToItsOffset)
{
    // As the document list does: the fault is caught and the form read on.
    Classes.RegisterProperty(QWidget::staticMetaObject, "Caught", [](QObject*, TReader& reader) {
        try {
            reader.ReadInteger();
        } catch (const EReadError&) {}
    });
    // A reader that takes nothing leaves the value to the skip that follows.
    Classes.RegisterProperty(QWidget::staticMetaObject, "Untaken", [](QObject*, TReader&) {});
    const QByteArray header = QByteArray("TPF0") + Counted("TForm1") + Counted("Form1");
    const QByteArray caught = header + Counted("Caught") + Bytes({0x06, 0x01, 'x'}) + Bytes({0x00, 0x00});
    TReader reader(caught, &Classes);
    reader.ReadRootComponent(&Form1);
    ASSERT_NE(reader.LastError(), nullptr);
    // The value follows 17 bytes of header and 7 of the counted name, so the string that was met
    // instead of an integer is at 24. ReadRootComponent does not throw, yet LastError still knows
    // the fault.
    EXPECT_EQ(reader.LastError()->Offset(), 24);

    const QByteArray untaken = header + Counted("Untaken") + Bytes({0x01, 0x05}) + Bytes({0x00, 0x00});
    TReader skipping(untaken, &Classes);
    EXPECT_THROW(skipping.ReadRootComponent(&Form1), EReadError);
    ASSERT_NE(skipping.LastError(), nullptr);
    EXPECT_EQ(skipping.LastError()->What(), QStringLiteral("неизвестный вид значения 0x05"));
    // The list starts at 25 and its unknown tag 05 is at 26, so the fault comes from inside the
    // value while it is skipped.
    EXPECT_EQ(skipping.LastError()->Offset(), 26);
}

TEST_F(ComponentStreams, AComponentWritesItselfAndReadsBackTheSame)
{
    TTestSet set;
    set.setObjectName("Set1");
    set.Flag = true;
    // Zero is a real value here; only -1 counts as no selection, so Selected must appear in the
    // stream.
    set.Selected = 0;
    static_cast<TStoredItem*>(set.Items.Add())->Title = QByteArray(256, 'r');
    set.Items.Add();

    TWriter writer;
    writer.WriteRootComponent(&set);
    // The 256-byte title needs the long string, length 00 01 00 00. The four bytes after it close
    // the first item, open and close the empty second one and close the collection.
    const QByteArray expected =
        QByteArray("TPF0") + Counted("TTestSet") + Counted("Set1") + Counted("Flag") + Bytes({0x09}) + Counted("List")
        + Bytes({0x0E, 0x01}) + Counted("Title") + Bytes({0x0C, 0x00, 0x01, 0x00, 0x00}) + QByteArray(256, 'r')
        + Bytes({0x00, 0x01, 0x00, 0x00}) + Counted("Selected") + Bytes({0x02, 0x00}) + Bytes({0x00, 0x00});
    EXPECT_EQ(writer.Data().toHex(' '), expected.toHex(' '));

    TTestSet copy;
    // No registry is needed, as the root is given by the caller and has no children to create.
    TReader reader(writer.Data());
    reader.ReadRootComponent(&copy);
    EXPECT_EQ(copy.objectName(), "Set1");
    EXPECT_TRUE(copy.Flag);
    EXPECT_EQ(copy.Selected, 0);
    ASSERT_EQ(copy.Items.Count(), 2);
    EXPECT_EQ(ItemAt(copy, 0).Title, QByteArray(256, 'r'));
}

// Selected is -1 and is left out, while List is declared as having data and so is written even
// when empty, as 0E 00. Button1 belongs to another form than the root being written, hence the
// name "Form1.Button1".
TEST_F(ComponentStreams, DefinedPropertiesWithoutDataAreLeftOutAndReferencesToOtherFormsAreQualified)
{
    TTestSet set;
    set.setObjectName("Set1");
    set.Link = Button1;
    TWriter writer;
    writer.WriteRootComponent(&set);
    EXPECT_EQ(writer.Data(), QByteArray("TPF0") + Counted("TTestSet") + Counted("Set1") + Counted("Link")
                                 + Bytes({0x07}) + Counted("Form1.Button1") + Counted("List") + Bytes({0x0E, 0x00})
                                 + Bytes({0x00, 0x00}));
}

TEST_F(ComponentStreams, AReaderThatStopsEarlyInADefinedPropertyLeavesTheStreamOnTheNextProperty)
{
    // The document set swallows errors in its list and must not derail the form.
    auto set = std::make_unique<TTestSet>(&Form1);
    set->setObjectName("Set1");
    // The list function returns without touching its value; the reader itself must then move past
    // the whole collection, or Selected would be read from the middle of it.
    set->StopListEarly = true;
    TReader reader(Form1Stream(), &Classes);
    reader.ReadRootComponent(&Form1);
    EXPECT_EQ(set->Items.Count(), 0);
    EXPECT_EQ(set->Selected, 1);
    EXPECT_EQ(Button1->text(), QStringLiteral("ОК"));
}

TEST_F(ComponentStreams, RegisteredSettersTakeStoredNamesAndReferencesReachOtherForms)
{
    // Registered for QWidget, it gives the form a property under a stored name that Qt does not
    // have. ReadText decodes the four bytes D1 EF F0 E0 as Windows-1251.
    Classes.RegisterProperty(QWidget::staticMetaObject, "Caption", [](QObject* component, TReader& reader) {
        static_cast<QWidget*>(component)->setWindowTitle(reader.ReadText());
    });
    QWidget form2;
    form2.setObjectName("Form2");
    auto* button2 = new QPushButton(&form2);
    button2->setObjectName("Button2");

    // The reference is stored in lower case although the objects are Form2 and Button2: both parts
    // of a qualified name are matched without regard to case.
    const QByteArray stream = QByteArray("TPF0") + Counted("TForm1") + Counted("Form1") + Counted("Caption")
                              + Bytes({0x06, 0x04, 0xD1, 0xEF, 0xF0, 0xE0}) + Bytes({0x00}) + Counted("TTestSet")
                              + Counted("Set1") + Counted("Link") + Bytes({0x07}) + Counted("form2.button2")
                              + Bytes({0x00, 0x00}) + Bytes({0x00});
    TReader reader(stream, &Classes);
    reader.ReadRootComponent(&Form1);
    EXPECT_EQ(Form1.windowTitle(), QStringLiteral("Спра"));
    ASSERT_NE(Set1(), nullptr);
    EXPECT_EQ(Set1()->Link, button2);
}

// A missing target is not an error: the callback leaves Link null, reading succeeds, and the
// caller learns of it from UnresolvedReferences.
TEST_F(ComponentStreams, AReferenceToNothingStaysUnboundAndIsListed)
{
    const QByteArray stream = QByteArray("TPF0") + Counted("TTestSet") + Counted("Set1") + Counted("Link")
                              + Bytes({0x07}) + Counted("Missing") + Bytes({0x00, 0x00});
    TTestSet set;
    TReader reader(stream);
    reader.ReadRootComponent(&set);
    EXPECT_EQ(set.Link, nullptr);
    EXPECT_EQ(reader.UnresolvedReferences(), QList<QByteArray>{"Missing"});
}

}  // namespace

#include "FormStreamTests.moc"

TEST(FormValues, CollectionsBeyondTheirItemLimitAreRefusedWithTheLimitNamed)
{
    // Each empty item is two bytes: List, Null.
    auto collectionOf = [](int items) {
        QByteArray stream(1, char(TValueType::Collection));
        for (int i = 0; i < items; ++i)
            stream += Bytes({0x01, 0x00});
        return stream + Bytes({0x00});
    };
    const QByteArray atLimit = collectionOf(MaxCollectionItems);
    const QByteArray beyond = collectionOf(MaxCollectionItems + 1);

    TCollection items{ItemClassOf<formstreamtests::TStoredItem>()};
    TReader fits(atLimit);
    fits.ReadCollection(items);
    EXPECT_EQ(items.Count(), MaxCollectionItems);

    // Skipping must keep to the same limit as reading, even though it creates no items.
    TReader skipped(beyond);
    EXPECT_THROW(skipped.SkipValue(), EReadError);
    TReader read(beyond);
    try {
        // The caller can set a lower limit and supply the word that the message uses for the
        // items.
        read.ReadCollection(items, 3, QStringLiteral("документов"));
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.What(), "в одной коллекции больше 3 документов");
        // One byte of collection tag and three items of two bytes put the fourth item, the first
        // one refused, at offset 7.
        EXPECT_EQ(error.Offset(), 1 + 3 * 2);
    }
}
