/*
 * Covers the steps of a macro: their properties, their copies in flat filer form, the texts they
 * display and the range of their select index. A step keeps its names in containers that bind to
 * the owner form, whereas a filer step keeps plain names and flags that tell which of them to
 * store. Tests copy between the two kinds in both directions and then check the names, bindings
 * and flags. The order of writes matters throughout, since setting the command mcSelect resets the
 * select index.
 */
#include "CoursewareFixture.h"

#include "courseware/Macro.h"

#include <gtest/gtest.h>

#include <limits>

using namespace courseware;

namespace {

// One document on Form1 with a step in its MacroNext.
class MacroTest : public ::testing::Test {
protected:
    MacroTest()
    {
        Doc = Set->List().Add(0);
        Step = Doc->MacroNext().Add();
    }

    TTestForm Form1{QStringLiteral("Form1")};
    TRecordingSet* Set = new TRecordingSet(&Form1);
    TDoc* Doc;
    TMacroItem* Step;
};

// Both coordinates share one 32-bit number, Top in the upper 16 bits and Left in the lower, each
// with its own sign.
TEST(DesignPoint, LeftAndTopAreTheHalvesOfTheDesignPosition)
{
    TDesignPoint point;
    EXPECT_EQ(point.SleepPerPixel(), 5u);
    EXPECT_EQ(point.Left(), 0);
    EXPECT_EQ(point.Top(), 0);

    point.SetTop(300);
    // A negative Left sets all of the lower 16 bits; its sign must not spill into the half that
    // holds Top.
    point.SetLeft(-1);
    EXPECT_EQ(point.Top(), 300) << "writing Left leaves Top";
    EXPECT_EQ(point.Left(), -1);
    point.SetTop(-2);
    EXPECT_EQ(point.Left(), -1) << "writing Top leaves Left";
    // Top -2 is 0xFFFE and Left -1 is 0xFFFF, which together make 0xFFFEFFFF.
    EXPECT_EQ(point.DesignPosition(), static_cast<qint32>(0xFFFEFFFFu));

    point.SetDesignPosition((7 << 16) | 9);
    EXPECT_EQ(point.Left(), 9);
    EXPECT_EQ(point.Top(), 7);
}

TEST_F(MacroTest, ANewStepHasItsInitialValuesAndFourContainers)
{
    EXPECT_EQ(Step->Cmd(), mcNotify);
    EXPECT_EQ(Step->SelectDocIndex(), diNone);
    EXPECT_EQ(Step->mSeconds(), 0u);
    // The class limits what a container accepts: any widget for Control, only design points for
    // Point.
    EXPECT_EQ(Step->Control().ComponentClass(), &QWidget::staticMetaObject);
    EXPECT_EQ(Step->Point().ComponentClass(), &TDesignPoint::staticMetaObject);
    EXPECT_EQ(Step->Method().MethodType(), TMethodType::ObjectMethod);
    EXPECT_EQ(Step->Notify().MethodType(), TMethodType::NotifyEvent);
    // The four containers have different types, so each is cast to the common base to fit into one
    // list. Each must name the step as its owner, or its names could not be looked up on the
    // step's form.
    for (TPropContainer* container :
         {static_cast<TPropContainer*>(&Step->Control()), static_cast<TPropContainer*>(&Step->Method()),
          static_cast<TPropContainer*>(&Step->Point()), static_cast<TPropContainer*>(&Step->Notify())})
        EXPECT_EQ(container->GetOwner().Persistent(), Step);
}

TEST_F(MacroTest, WritingSelectResetsTheIndexEveryTime)
{
    Step->SetSelectDocIndex(3);
    // Setting mcSelect overwrites the index with -1, so callers have to write the command first
    // and the index after it.
    Step->SetCmd(mcSelect);
    EXPECT_EQ(Step->SelectDocIndex(), -1);
    Step->SetSelectDocIndex(3);
    Step->SetCmd(mcSelect);
    EXPECT_EQ(Step->SelectDocIndex(), -1) << "also when the command already was mcSelect";
    Step->SetSelectDocIndex(2);
    EXPECT_EQ(Step->SelectDocIndex(), 2);
    Step->SetCmd(mcSleep);
    EXPECT_EQ(Step->SelectDocIndex(), 2) << "other commands leave it";
}

// A copy has to write the command before the index; the other way round, mcSelect would reset the
// 2 just copied to -1.
TEST_F(MacroTest, ASelectIndexSurvivesEveryCopy)
{
    Step->SetCmd(mcSelect);
    Step->SetSelectDocIndex(2);

    TMacroItem* direct = Doc->MacroBack().Add();
    direct->Assign(Step);
    EXPECT_EQ(direct->Cmd(), mcSelect);
    EXPECT_EQ(direct->SelectDocIndex(), 2);

    // Takes the same index through a filer step and back, where a wrong order in either copy would
    // lose it.
    TFilerMacro filer;
    TFilerMacroItem* flat = filer.Add();
    flat->Assign(Step);
    TMacroItem* back = Doc->MacroDemo().Add();
    back->Assign(flat);
    EXPECT_EQ(back->SelectDocIndex(), 2);

    // Source and destination are one object here, so setting the command would wipe the index
    // before it was read, unless the copy guards against that.
    direct->Assign(direct);
    EXPECT_EQ(direct->SelectDocIndex(), 2) << "a step copied onto itself keeps its index";
}

TEST_F(MacroTest, AFilerStepReadWithoutAnIndexGivesZero)
{
    // The index is never written on this filer step, so the copy carries its initial 0 and not the
    // diNone of a new TMacroItem.
    TFilerMacro filer;
    TFilerMacroItem* flat = filer.Add();
    flat->SetCmd(mcExecute);
    flat->SetMethod("DoExecute");
    Step->Assign(flat);
    EXPECT_EQ(Step->Cmd(), mcExecute);
    EXPECT_EQ(Step->SelectDocIndex(), 0);
    EXPECT_EQ(Step->Method().Name(), "DoExecute");
    EXPECT_TRUE(Step->Method().Value().IsSet()) << "a method name binds at once";
}

TEST_F(MacroTest, AFilerStepTakesEveryNameButFlagsOnlyWhatItsCommandUses)
{
    // All fields are filled although mcSleep uses only mSeconds, to show that copying ignores the
    // command and only the flags follow it.
    Step->SetCmd(mcSleep);
    Step->SetmSeconds(250);
    Step->Control().SetName("Button1");
    Step->Method().SetName("DoExecute");
    Step->Point().SetName("DesignPoint1");
    Step->Notify().SetName("DocNotify");
    Step->SetSelectDocIndex(4);

    TFilerMacro filer;
    TFilerMacroItem* flat = filer.Add();
    flat->Assign(Step);
    EXPECT_EQ(flat->Control(), "Button1");
    EXPECT_EQ(flat->Method(), "DoExecute");
    EXPECT_EQ(flat->Point(), "DesignPoint1");
    EXPECT_EQ(flat->Notify(), "DocNotify");
    EXPECT_EQ(flat->mSeconds(), 250u);
    EXPECT_EQ(flat->SelectDocIndex(), 4);
    EXPECT_TRUE(flat->mSecondsStored());
    EXPECT_FALSE(flat->ControlStored() || flat->MethodStored() || flat->PointStored() || flat->SelectDocIndexStored()
                 || flat->NotifyStored());

    // A copy between two filer steps must also bring over the names whose flags are off, here the
    // point's.
    TFilerMacroItem* second = filer.Add();
    second->Assign(flat);
    EXPECT_EQ(second->Point(), "DesignPoint1");
    EXPECT_TRUE(second->mSecondsStored());
}

struct TFlagsCase {
    int Cmd;
    // Must list the letters in the order in which the test appends them, as the strings are
    // compared whole.
    const char* Stored;  // letters: C control, S mSeconds, M method, P point, I index, N notify
};

class FilerFlagsTest : public ::testing::TestWithParam<TFlagsCase> {};

TEST_P(FilerFlagsTest, CmdDecidesWhatIsStored)
{
    TFilerMacro filer;
    TFilerMacroItem* flat = filer.Add();
    // Raises the mSeconds flag first, so the write that follows has to clear old flags as well as
    // raise its own. With mcNotify the result must be "N", not "SN".
    flat->SetCmd(mcSleep);
    flat->SetCmd(static_cast<TMacroCmd>(GetParam().Cmd));
    std::string stored;
    if (flat->ControlStored())
        stored += 'C';
    if (flat->mSecondsStored())
        stored += 'S';
    if (flat->MethodStored())
        stored += 'M';
    if (flat->PointStored())
        stored += 'P';
    if (flat->SelectDocIndexStored())
        stored += 'I';
    if (flat->NotifyStored())
        stored += 'N';
    EXPECT_EQ(stored, GetParam().Stored);
}

// The value 9 stands for no command and must leave every flag off, including the one raised before
// it.
INSTANTIATE_TEST_SUITE_P(Commands, FilerFlagsTest,
                         ::testing::Values(TFlagsCase{mcNotify, "N"}, TFlagsCase{mcExecute, "M"},
                                           TFlagsCase{mcSelect, "I"}, TFlagsCase{mcMouseToControl, "C"},
                                           TFlagsCase{mcMouseToPoint, "P"}, TFlagsCase{mcMouseDown, "C"},
                                           TFlagsCase{mcMouseUp, "C"}, TFlagsCase{mcSleep, "S"},
                                           TFlagsCase{mcRepaint, "C"}, TFlagsCase{9, ""}),
                         [](const auto& info) { return "Cmd" + std::to_string(info.param.Cmd); });

// Lookup by identifier returns an empty optional for an unknown text, and the reverse lookup gives
// an empty byte array for a number outside the table.
TEST(MacroCommands, AStoredIdentifierNamesItsCommandWhateverItsCase)
{
    EXPECT_EQ(MacroCmdOf("mcMouseToControl"), mcMouseToControl);
    EXPECT_EQ(MacroCmdOf("MCMOUSETOCONTROL"), mcMouseToControl);
    EXPECT_EQ(MacroCmdOf("mcrepaint"), mcRepaint);
    EXPECT_EQ(MacroCmdOf("mcNotify"), mcNotify) << "the first row";
    EXPECT_EQ(MacroCmdOf("mcClick"), std::nullopt);
    EXPECT_EQ(MacroCmdOf("mcSleepy"), std::nullopt) << "an identifier is matched whole";
    EXPECT_EQ(MacroCmdOf("Sleep"), std::nullopt) << "a display name is no identifier";
    EXPECT_EQ(MacroCmdIdent(mcSleep), "mcSleep");
    EXPECT_EQ(MacroCmdIdent(static_cast<TMacroCmd>(9)), QByteArray());
}

// The initial command is mcNotify, yet its flag is off until Cmd is written for the first time.
// Right after construction the flags therefore do not match the command.
TEST(FilerMacroItem, ANewItemStoresNothing)
{
    TFilerMacro filer;
    TFilerMacroItem* flat = filer.Add();
    EXPECT_EQ(flat->Cmd(), mcNotify);
    EXPECT_EQ(flat->SelectDocIndex(), 0);
    EXPECT_FALSE(flat->NotifyStored()) << "flags follow the first write of Cmd";
    EXPECT_EQ(flat->GetDisplayName(), "TFilerMacroItem");
}

TEST_F(MacroTest, CopiesRebindNamesForTheDestination)
{
    TTestForm form2(QStringLiteral("Form2"));
    TRecordingSet* set2 = new TRecordingSet(&form2, "Docs2");
    TMacroItem* other = set2->List().Add(0)->MacroNext().Add();
    Step->SetCmd(mcMouseDown);
    Step->Control().SetName("Button1");
    other->Assign(Step);
    // Only the name was copied, so the button found is the one on form2, the destination's form.
    EXPECT_EQ(other->Control().Component(), form2.Button1);

    TMacroItem* third = Doc->MacroPrev().Add();
    // Passes form2's container to a step on Form1. The name comes back and is bound on Form1
    // again, and the step copies into its own container instead of adopting the one passed in.
    third->SetControl(other->Control());
    EXPECT_EQ(third->Control().Component(), Form1.Button1);
    EXPECT_NE(&third->Control(), &other->Control()) << "the item keeps its own container";
}

TEST_F(MacroTest, CopyingFromAStrangerFailsBeforeWritingAnything)
{
    Step->SetCmd(mcSleep);
    Step->SetmSeconds(9);
    // Catches the error by hand because the test needs its message; FAIL covers the case where
    // nothing is thrown.
    try {
        Step->Assign(Doc);
        FAIL() << "no error";
    } catch (const platform::EAssignError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TDoc to a TMacroItem");
    }
    // Unchanged values show that the source's type is rejected before the first field is written.
    EXPECT_EQ(Step->Cmd(), mcSleep);
    EXPECT_EQ(Step->mSeconds(), 9u);

    TFilerMacro filer;
    EXPECT_THROW(filer.Add()->Assign(Doc), platform::EAssignError);
    EXPECT_THROW(Doc->Assign(filer.Add()), platform::EAssignError);
}

TEST_F(MacroTest, MacrosCopyThroughAFilerMacroAndBack)
{
    TMacro& source = Doc->MacroNext();
    Step->SetCmd(mcMouseToControl);
    Step->Control().SetName("Button1");
    TMacroItem* second = source.Add();
    second->SetCmd(mcSleep);
    second->SetmSeconds(100);

    TFilerMacro filer;
    // This extra step must vanish: Assign replaces the contents, so the count afterwards is 2 and
    // not 3.
    filer.Add();
    filer.Assign(&source);
    ASSERT_EQ(filer.Count(), 2);
    EXPECT_EQ(filer.Items(0)->Control(), "Button1");
    EXPECT_TRUE(filer.Items(0)->ControlStored());

    TMacro& copy = Doc->MacroBack();
    copy.Assign(&filer);
    ASSERT_EQ(copy.Count(), 2);
    // The button's name went through the filer macro as plain text and is bound again on arrival.
    EXPECT_EQ(copy.Items(0)->Control().Component(), Form1.Button1);
    EXPECT_EQ(copy.Items(1)->mSeconds(), 100u);
}

TEST_F(MacroTest, StepChangesReachTheMacroOutsideAnUpdateBracket)
{
    // A macro that counts the per-step updates it hears.
    class TCountingMacro : public TCustomMacro {
    public:
        using TCustomMacro::TCustomMacro;
        int StepUpdates = 0;

    protected:
        // A change to one step arrives with that step as item. A null item stands for the
        // collection as a whole and is not counted.
        void Update(platform::TCollectionItem* item) override
        {
            if (item != nullptr)
                ++StepUpdates;
        }
    };
    TCountingMacro macro(static_cast<TPersistent*>(Doc));
    TMacroItem* step = macro.Add();
    step->SetmSeconds(1);
    step->SetControl(Step->Control());
    step->SetCmd(mcSelect);
    // One signal for the mSeconds, one for the control and two for mcSelect make 4.
    EXPECT_EQ(macro.StepUpdates, 4) << "mcSelect signals for its index and for the command";
    macro.BeginUpdate();
    // Inside the bracket the change is held back, and closing the bracket reports no single step,
    // so the count stays at 4.
    step->SetmSeconds(2);
    macro.EndUpdate();
    EXPECT_EQ(macro.StepUpdates, 4);
}

// Display texts

struct TDisplayCase {
    const char* Label;
    TMacroCmd Cmd;
    const char* Name;     // given to every container
    // Needs 64 bits, as one column holds both negative select indexes and 4294967295, the largest
    // unsigned 32-bit wait.
    std::int64_t Number;  // mSeconds for mcSleep, SelectDocIndex otherwise
    const char* Expected;
};

class DisplayTextTest : public MacroTest, public ::testing::WithParamInterface<TDisplayCase> {};

TEST_P(DisplayTextTest, ShowsTheCommandAndItsArgument)
{
    const TDisplayCase& c = GetParam();
    // The command has to come first: after the index, mcSelect would put -1 in its place and the
    // texts such as "Select(5)" would fail.
    Step->SetCmd(c.Cmd);
    // Every container gets the same name, so the command alone decides which argument shows up in
    // the text.
    for (TPropContainer* container :
         {static_cast<TPropContainer*>(&Step->Control()), static_cast<TPropContainer*>(&Step->Method()),
          static_cast<TPropContainer*>(&Step->Point()), static_cast<TPropContainer*>(&Step->Notify())})
        container->SetName(c.Name);
    if (c.Cmd == mcSleep)
        Step->SetmSeconds(static_cast<std::uint32_t>(c.Number));
    else
        Step->SetSelectDocIndex(static_cast<int>(c.Number));
    EXPECT_EQ(Step->GetDisplayName(), c.Expected);
}

// Indexes from -7 to -1 appear by name and others, such as -8 and 5, as plain numbers. An unbound
// control still shows the name given, whereas an unbound point shows "(,)", since its text is made
// of coordinates that only a bound point can supply.
INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayTextTest,
    ::testing::Values(TDisplayCase{"Notify", mcNotify, "DocNotify", 0, "Notify(DocNotify)"},
                      TDisplayCase{"ExecuteUnbound", mcExecute, "Missing", 0, "Execute(Missing)"},
                      TDisplayCase{"SelectUpNext", mcSelect, "", -7, "Select(diUpNext)"},
                      TDisplayCase{"SelectUp", mcSelect, "", -6, "Select(diUp)"},
                      TDisplayCase{"SelectDown", mcSelect, "", -5, "Select(diDown)"},
                      TDisplayCase{"SelectNext", mcSelect, "", -4, "Select(diNext)"},
                      TDisplayCase{"SelectPrev", mcSelect, "", -3, "Select(diPrev)"},
                      TDisplayCase{"SelectBack", mcSelect, "", -2, "Select(diBack)"},
                      TDisplayCase{"SelectNone", mcSelect, "", -1, "Select(diNone)"},
                      TDisplayCase{"SelectBelowTheNames", mcSelect, "", -8, "Select(-8)"},
                      TDisplayCase{"SelectIndex", mcSelect, "", 5, "Select(5)"},
                      TDisplayCase{"MouseToControl", mcMouseToControl, "Button1", 0, "MouseToControl(Button1)"},
                      TDisplayCase{"MouseToPointUnbound", mcMouseToPoint, "Nothing", 0, "MouseToPoint(,)"},
                      TDisplayCase{"MouseDownEmpty", mcMouseDown, "", 0, "MouseDown()"},
                      TDisplayCase{"MouseUp", mcMouseUp, "Form2.OkButton", 0, "MouseUp(Form2.OkButton)"},
                      TDisplayCase{"SleepLargest", mcSleep, "", 4294967295LL, "Sleep(4294967295)"},
                      TDisplayCase{"Repaint", mcRepaint, "Button1", 0, "Repaint(Button1)"},
                      TDisplayCase{"OutOfRange", static_cast<TMacroCmd>(9), "Button1", 0, ""}),
    [](const auto& info) { return std::string(info.param.Label); });

// The text comes from the bound point's Left and Top, in that order, and does not contain the
// point's name.
TEST_F(MacroTest, ABoundDesignPointShowsItsCoordinates)
{
    Form1.DesignPoint1->SetLeft(-5);
    Form1.DesignPoint1->SetTop(300);
    Step->SetCmd(mcMouseToPoint);
    Step->Point().SetName("DesignPoint1");
    EXPECT_EQ(Step->GetDisplayName(), "MouseToPoint(-5,300)");
}

// Owner document and index range

TEST_F(MacroTest, MaxSelectDocIndexFollowsTheDocumentsList)
{
    // The largest index is the count less one: 0 for one document, then 2 for three.
    EXPECT_EQ(Step->MaxSelectDocIndex(), 0);
    Set->List().Add(0);
    Set->List().Add(1);
    EXPECT_EQ(Step->MaxSelectDocIndex(), 2);

    TMacro orphan(nullptr);
    // Without a document there is no list to measure, so the largest int stands for no limit.
    EXPECT_EQ(orphan.Add()->MaxSelectDocIndex(), std::numeric_limits<int>::max());
    EXPECT_EQ(orphan.Items(0)->OwnerDoc(), nullptr);

    TDoc loose(nullptr);
    // A document that is in no list gives -1, which leaves no index from 0 up to choose.
    EXPECT_EQ(loose.MacroNext().Add()->MaxSelectDocIndex(), -1);
}

TEST_F(MacroTest, OwnerDocRejectsAnOwnerOfAnotherClass)
{
    EXPECT_EQ(Step->OwnerDoc(), Doc);
    // The macro has an owner, but it is a form and not a document. That must raise a cast error,
    // unlike a missing owner, which gives null.
    TCustomMacro onForm(static_cast<QObject*>(&Form1));
    TMacroItem* step = onForm.Add();
    EXPECT_THROW(step->OwnerDoc(), platform::ECastError);
}

TEST_F(MacroTest, UsesQueries)
{
    // mcNotify and mcExecute expect an empty text because the queries tried below ask nothing
    // about methods.
    const std::vector<std::pair<TMacroCmd, std::string>> cases{
        {mcNotify, ""},     {mcExecute, ""},  {mcSelect, "I"}, {mcMouseToControl, "C"}, {mcMouseToPoint, "P"},
        {mcMouseDown, "C"}, {mcMouseUp, "C"}, {mcSleep, "S"},  {mcRepaint, "C"}};
    for (const auto& [cmd, expected] : cases) {
        Step->SetCmd(cmd);
        std::string uses;
        if (Step->UsesControl())
            uses += 'C';
        if (Step->UsesmSeconds())
            uses += 'S';
        if (Step->UsesPoint())
            uses += 'P';
        if (Step->UsesSelectDocIndex())
            uses += 'I';
        EXPECT_EQ(uses, expected) << "command " << int(cmd);
    }
}

}  // namespace
