/*
 * Reads a form stream into a bare stage widget and writes it back, to check the set and design
 * point classes registered for form files. The stream text is turned into binary, the reader
 * creates each component through the class registry, and the writer's bytes are compared with the
 * original ones. Classes have to be registered before anything is read, which the fixture does in
 * its constructor.
 */
#include "CoursewareFixture.h"

#include "courseware/DocSet.h"
#include "courseware/FormClasses.h"
#include "courseware/Macro.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace courseware;

// A plain form class with nothing of its own, so that it writes its own name.
class TStage : public QWidget {
    Q_OBJECT
};

namespace {

// A plain form whose stream makes every component itself: a set with one
// document whose demo glides to a design point, and two design points, one
// at the default speed. SleepPerPixel is unsigned: -1 is 4294967295 stored.
const char* const StageText = R"(object Stage1: TStage
  object Docs1: TDocs
    UpWhenBack = True
    List = <
      item
        Title = 'Домашний ряд'
        MacroBack = <>
        MacroDemo = <
          item
            Cmd = mcMouseToPoint
            Point = 'DesignPoint1'
          end>
        MacroNext = <>
        MacroPrev = <>
      end>
    Selected = 0
  end
  object DesignPoint1: TDesignPoint
    Top = 300
    Left = -5
    SleepPerPixel = -1
  end
  object DesignPoint2: TDesignPoint
    Top = 0
    Left = 0
  end
end
)";

class FormClassesTest : public ::testing::Test {
protected:
    FormClassesTest() { RegisterClasses(Classes); }

    // Reads onto the present Stage without clearing it, so a test that reads twice has to replace
    // Stage first.
    void Read(const QByteArray& binary)
    {
        platform::TReader reader(binary, &Classes);
        reader.ReadRootComponent(Stage.get());
    }

    QByteArray Write() const
    {
        platform::TWriter writer;
        writer.WriteRootComponent(Stage.get());
        return writer.Data();
    }

    platform::TFormClassRegistry Classes;
    std::unique_ptr<TStage> Stage = std::make_unique<TStage>();
};

TEST_F(FormClassesTest, AFormStreamMakesTheSetAndTheDesignPointsWithTheirProperties)
{
    Read(platform::ObjectTextToBinary(QByteArrayView(StageText)));

    auto* docs = Stage->findChild<TDocs*>("Docs1", Qt::FindDirectChildrenOnly);
    ASSERT_NE(docs, nullptr);
    EXPECT_TRUE(docs->UpWhenBack());
    ASSERT_EQ(docs->Count(), 1);
    EXPECT_EQ(docs->DocList().Items(0)->Title(), QStringLiteral("Домашний ряд"));
    EXPECT_EQ(docs->SelIndex(), 0);

    auto* point = Stage->findChild<TDesignPoint*>("DesignPoint1", Qt::FindDirectChildrenOnly);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Left(), -5);
    EXPECT_EQ(point->Top(), 300);
    // The stream's -1 lands in an unsigned 32-bit property as 4294967296 - 1 = 4294967295.
    EXPECT_EQ(point->SleepPerPixel(), 4294967295u);
    auto* second = Stage->findChild<TDesignPoint*>("DesignPoint2", Qt::FindDirectChildrenOnly);
    ASSERT_NE(second, nullptr);
    // The stream has no SleepPerPixel for this point, so the value set at construction must
    // remain.
    EXPECT_EQ(second->SleepPerPixel(), TDesignPoint::DefaultSleepPerPixel);

    // The demo's step binds to the point the stream made.
    TMacroItem* step = docs->DocList().Items(0)->MacroDemo().Items(0);
    // The set stands before the design points in the stream, so the step was read when its point
    // did not exist yet. Writing the name to itself repeats the lookup now that it does.
    step->Point().SetName(step->Point().Name());
    EXPECT_EQ(step->Point().Value().Component(), point);
    EXPECT_EQ(step->GetDisplayName(), "MouseToPoint(-5,300)");
}

TEST_F(FormClassesTest, DesignPointsAreWrittenBackByteForByteAndAsTheSameText)
{
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(StageText));
    Read(binary);

    const QByteArray written = Write();
    // Equal bytes also require the writer to leave out a default speed, as DesignPoint2 has none
    // in the text, but to write its Top and Left of 0.
    EXPECT_EQ(written, binary);
    EXPECT_EQ(platform::ObjectBinaryToText(written), QByteArray(StageText));

    // And read again onto a fresh form, the same bytes once more.
    Stage = std::make_unique<TStage>();
    Read(written);
    EXPECT_EQ(Write(), binary);
}

TEST_F(FormClassesTest, ACoordinateOutside16BitsIsRefused)
{
    // These are the nearest values beyond the signed 16-bit range of -32768 to 32767.
    for (const char* value : {"32768", "-32769"}) {
        const QByteArray text =
            QByteArray("object Stage1: TStage\n  object P: TDesignPoint\n    Left = ") + value + "\n  end\nend\n";
        // A new stage for each value, so that nothing a failed read may have left there affects
        // the next one.
        Stage = std::make_unique<TStage>();
        EXPECT_THROW(Read(platform::ObjectTextToBinary(QByteArrayView(text))), platform::EReadError) << value;
    }
}

TEST_F(FormClassesTest, RegisteringAgainKeepsTheFirstFactory)
{
    platform::TFormClassRegistry classes;
    int made = 0;
    // Counts its calls, which tells this factory apart from the one RegisterClasses would add
    // under the same name.
    classes.RegisterClass("TDesignPoint", TDesignPoint::staticMetaObject, [&made](QObject* parent) -> QObject* {
        ++made;
        return new TDesignPoint(parent);
    });
    // Called twice: the first call meets a name that is already taken, the second meets every name
    // it registers.
    RegisterClasses(classes);
    RegisterClasses(classes);
    ASSERT_NE(classes.FindFactory("TDocs"), nullptr);
    (*classes.FindFactory("TDesignPoint"))(Stage.get());
    // A count of 1 means the factory found under the name is still the counting one.
    EXPECT_EQ(made, 1);
}

}  // namespace

#include "FormClassesTests.moc"
