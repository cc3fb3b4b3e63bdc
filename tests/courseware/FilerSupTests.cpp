/*
 * Checks how courseware objects find the form they belong to and how containers bind component and
 * method names to it. A call to OwnerForm climbs from owner to owner until one of them answers
 * with a form, and a name written to a container is then looked up on that form. The tests read
 * back the name and the bound value separately, because a name can stay while nothing is bound.
 * Several tests take the form away from the set or leave out an owner to see which class in the
 * chain reports the error.
 */
#include "CoursewareFixture.h"

#include "courseware/FilerSup.h"
#include "courseware/Macro.h"
#include "platform/Components.h"

#include <gtest/gtest.h>

using namespace courseware;

namespace {

// Returns the text of a platform::Exception thrown by the action. The fallback "no error" makes a
// missing exception show up as a plain text mismatch, while exceptions of other types pass through
// and fail the test by themselves.
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Exception& e) {
        return e.Message().toStdString();
    }
    return "no error";
}

// Form1 holds the recording set Docs1 with one document whose MacroNext has one
// step; Form2 is a second form of the application with its own Button1 and an
// OkButton.
class CoursewareTest : public ::testing::Test {
protected:
    // The body runs after all member initialisers, so the set and both forms exist by the time a
    // document and a step are added.
    CoursewareTest()
    {
        OkButton->setObjectName("OkButton");
        Doc = Set.List().Add(0);
        Step = Doc->MacroNext().Add();
    }

    TTestForm Form1{QStringLiteral("Form1")};
    TTestForm Form2{QStringLiteral("Form2")};
    // Form2 is the Qt parent and deletes the button, so this member has to be declared after
    // Form2.
    QPushButton* OkButton = new QPushButton(&Form2);
    // Built on Form1, which therefore has to be declared first; Set below is a reference to the
    // same object and must come after this pointer.
    TRecordingSet* SetPtr = new TRecordingSet(&Form1);
    TRecordingSet& Set = *SetPtr;
    TDoc* Doc;
    TMacroItem* Step;
};

// Owner chains

TEST_F(CoursewareTest, AnObjectOwnedByAFormFindsItAtOnce)
{
    // The cast selects the constructor for a QObject owner. A later test casts to TPersistent
    // instead, to start a chain of the other kind.
    TOwnedObject owned(static_cast<QObject*>(&Form1));
    EXPECT_EQ(owned.OwnerForm(), &Form1);

    // A form embedded in another, as a course's stage is, is a form too.
    auto* stage = new QWidget(&Form1);
    // Without this mark the widget would be an ordinary child of Form1; with it the climb ends at
    // the stage and does not go on to the outer form.
    platform::SetForm(stage, true);
    TOwnedObject onStage(static_cast<QObject*>(stage));
    EXPECT_EQ(onStage.OwnerForm(), stage);
}

TEST_F(CoursewareTest, ADocumentClimbsThroughItsListToTheSetsForm)
{
    EXPECT_EQ(Doc->OwnerForm(), &Form1);
    EXPECT_EQ(Step->OwnerForm(), &Form1);
    EXPECT_EQ(Step->Control().OwnerForm(), &Form1) << "container, step, macro, document, list, set, form";
}

TEST_F(CoursewareTest, ChainErrorsNameTheLastClassThatClimbed)
{
    // The document has a null owner, so it is the last object able to climb. The second check
    // starts three levels lower, at a container in a step of MacroBack, and still reports TDoc,
    // not the class where the climb began.
    TDoc loose(nullptr);
    EXPECT_EQ(MessageOf([&] { loose.OwnerForm(); }), "Class TDoc: Object does not have an owner.");
    EXPECT_EQ(MessageOf([&] { loose.MacroBack().Add()->Notify().SetName("DoExecute"); }),
              "Class TDoc: Object does not have an owner.");

    // Taking the form away leaves the chain whole but without an answer. The list hands the null
    // on, while the document below it turns that null into an error under its own name.
    Set.SetForm(nullptr);
    EXPECT_EQ(Set.List().OwnerForm(), nullptr) << "a set may answer none without error";
    EXPECT_EQ(MessageOf([&] { Step->Control().OwnerForm(); }), "Class TDoc: Owner did not return any form.");

    TMacro orphan(nullptr);
    EXPECT_EQ(MessageOf([&] { orphan.Add()->OwnerForm(); }), "Class TMacro: Object does not have an owner.");

    TDocList unowned(nullptr);
    EXPECT_EQ(MessageOf([&] { unowned.Add(0)->OwnerForm(); }), "Class TDocList: Object does not have an owner.");
}

TEST_F(CoursewareTest, APersistentOwnerThatIsNoOwnerObjectEndsTheChain)
{
    // A filer macro can be an owner as a TPersistent but does not take part in the climb. The
    // owner therefore exists, and the message speaks of a missing form and not of a missing owner.
    TFilerMacro plain;
    TOwnedObject owned(static_cast<TPersistent*>(&plain));
    EXPECT_EQ(MessageOf([&] { owned.OwnerForm(); }), "Class TOwnedObject: Owner did not return any form.");
}

TEST_F(CoursewareTest, AnOwnedItemRefusesACollectionOfAnotherKind)
{
    // The collection has the right item class but is itself the wrong kind. The count of 0
    // afterwards shows that the refused item is not left behind in it.
    platform::TCollection plain(platform::ItemClassOf<TMacroItem>());
    EXPECT_EQ(MessageOf([&] { plain.Add(); }), "TCollection is not TOwnedObjectCollection");
    EXPECT_EQ(plain.Count(), 0);
}

TEST_F(CoursewareTest, OwnerObjectsAnswerTheirInterface)
{
    TMacro& macro = Doc->MacroNext();
    // Owner() is compared as a persistent object and OwnerObject() as an interface. The casts
    // matter because an interface pointer may hold another address than the object that implements
    // it.
    EXPECT_EQ(Step->Owner().Persistent(), &macro);
    EXPECT_EQ(Step->OwnerObject(), static_cast<IOwnerObject*>(&macro));
    EXPECT_EQ(macro.OwnerObject(), static_cast<IOwnerObject*>(Doc));
    EXPECT_EQ(Doc->OwnerObject(), static_cast<IOwnerObject*>(&Set.List()));
    EXPECT_EQ(Set.List().OwnerObject(), static_cast<IOwnerObject*>(&Set));
    EXPECT_EQ(Step->Instance().Persistent(), Step);
}

// Binding component names

struct TPathCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* Label;
    const char* Path;
    const char* Expected;  // "Form1.X" or "Form2.X" for the component expected, "" for none
};

class ComponentPathTest : public CoursewareTest, public ::testing::WithParamInterface<TPathCase> {};

TEST_P(ComponentPathTest, BindsWhatThePathNames)
{
    TComponentContainer& control = Step->Control();
    control.SetName(GetParam().Path);
    // The name has to read back exactly as written, in the paths that bind nothing as well.
    EXPECT_EQ(control.Name(), GetParam().Path);
    const QString expected = GetParam().Expected;
    QObject* wanted = nullptr;
    if (!expected.isEmpty()) {
        QObject* form = expected.startsWith("Form1") ? static_cast<QObject*>(&Form1) : &Form2;
        // Takes what follows the first dot, so "Form2.OkButton" is looked up as "OkButton". The
        // assertion after it keeps a mistyped expectation from passing as a null match.
        wanted = platform::FindComponent(form, expected.section('.', 1));
        ASSERT_NE(wanted, nullptr);
    }
    EXPECT_EQ(control.Component(), wanted);
}

// A bare name is sought on the owner form Form1 alone, so "OkButton" finds nothing there. Before a
// dot only a form's name counts: "Button1.OkButton" fails although Button1 exists. An empty first
// part, as in ".Button1", means the owner form again.
INSTANTIATE_TEST_SUITE_P(Paths, ComponentPathTest,
                         ::testing::Values(TPathCase{"BareName", "Button1", "Form1.Button1"},
                                           TPathCase{"AnyCase", "bUTTON1", "Form1.Button1"},
                                           TPathCase{"OtherForm", "Form2.Button1", "Form2.Button1"},
                                           TPathCase{"OtherFormAnyCase", "form2.okbutton", "Form2.OkButton"},
                                           TPathCase{"OwnFormByName", "Form1.Timer1", "Form1.Timer1"},
                                           TPathCase{"UnknownFirstPart", "NoSuchForm.Button1", ""},
                                           TPathCase{"UnknownSecondPart", "Form2.NoSuchButton", ""},
                                           TPathCase{"FirstPartIsAComponentOfTheForm", "Button1.OkButton", ""},
                                           TPathCase{"OtherFormsButtonAlone", "OkButton", ""},
                                           TPathCase{"LeadingDot", ".Button1", "Form1.Button1"},
                                           TPathCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(CoursewareTest, NothingBindsWhileTheFormLoads)
{
    TComponentContainer& control = Step->Control();
    {
        // The scope marks Form1 as loading until the block closes. The same name written after
        // that does bind, so it was the loading state and not the name that held it back.
        platform::TLoadingScope loading(&Form1);
        control.SetName("Button1");
        EXPECT_EQ(control.Name(), "Button1");
        EXPECT_EQ(control.Component(), nullptr);
        control.SetName("Form2.OkButton");
        EXPECT_EQ(control.Component(), nullptr) << "no path binds while the owner form loads";
    }
    control.SetName("Button1");
    EXPECT_EQ(control.Component(), Form1.Button1);
}

TEST_F(CoursewareTest, ComponentSetValueTakesOnlyTheRightClass)
{
    TComponentContainer& control = Step->Control();
    // Here the name is derived from the component: one on another form gets that form's name in
    // front, one on the owner form stays bare.
    control.SetValue(OkButton);
    EXPECT_EQ(control.Name(), "Form2.OkButton");
    EXPECT_EQ(control.Component(), OkButton);

    control.SetValue(Form1.Button1);
    EXPECT_EQ(control.Name(), "Button1");

    for (QObject* wrong : {static_cast<QObject*>(Form1.Timer1), static_cast<QObject*>(nullptr)}) {
        // Binds a valid button first, so that the empty name afterwards proves the refused value
        // cleared it and was not merely ignored.
        control.SetValue(Form1.Button1);
        control.SetValue(wrong);
        EXPECT_EQ(control.Name(), "");
        EXPECT_EQ(control.Component(), nullptr);
    }

    TComponentContainer& point = Step->Point();
    point.SetValue(Form1.Button1);
    EXPECT_EQ(point.Name(), "") << "a design point container takes design points only";
    point.SetValue(Form1.DesignPoint1);
    EXPECT_EQ(point.Name(), "DesignPoint1");
}

TEST_F(CoursewareTest, AFreedComponentLeavesTheContainerUnboundNotDangling)
{
    auto* extra = new QPushButton(&Form1);
    extra->setObjectName("Extra");
    TComponentContainer& control = Step->Control();
    control.SetName("Extra");
    ASSERT_EQ(control.Component(), extra);
    // Deleting the button must reset the container's pointer. The name stays, so a later lookup
    // can still use it.
    delete extra;
    EXPECT_EQ(control.Component(), nullptr);
    EXPECT_EQ(control.Name(), "Extra");
}

// Binding method names

TEST_F(CoursewareTest, MethodNamesBindToPublishedMethods)
{
    TNotifyContainer& notify = Step->Notify();
    // Lookup ignores case, yet the container keeps the spelling it was given; only a name derived
    // from a value takes the form's spelling.
    notify.SetName("docnotify");
    EXPECT_EQ(notify.Name(), "docnotify");
    ASSERT_TRUE(notify.Value().IsSet());

    TExecuteContainer& method = Step->Method();
    method.SetValue(notify.Value());
    EXPECT_EQ(method.Name(), "DocNotify") << "the value is named by the form's own spelling";
    EXPECT_TRUE(method.Value().IsSet());

    const QMetaObject* meta = Form1.metaObject();
    // A refused method does not leave the previous DocNotify in place: name and value are both
    // emptied.
    method.SetValue(meta->method(meta->indexOfMethod("Secret()")));
    EXPECT_EQ(method.Name(), "");
    EXPECT_FALSE(method.Value().IsSet());

    // Unlike a refused value, an unknown name written directly is kept, with no method bound to
    // it.
    method.SetName("NoSuchMethod");
    EXPECT_EQ(method.Name(), "NoSuchMethod");
    EXPECT_FALSE(method.Value().IsSet());

    method.SetValue(TPropValue(Form1.Button1));
    EXPECT_EQ(method.Name(), "") << "a component is no method";
}

TEST_F(CoursewareTest, WithoutAFormAMethodKeepsItsOldNameAComponentTakesTheNew)
{
    Step->Method().SetName("DoExecute");
    Step->Control().SetName("Button1");
    // With no form to search, both writes throw, but they leave different states behind. The
    // method container still has its old name, whereas the component container has already taken
    // the new one.
    Set.SetForm(nullptr);
    EXPECT_THROW(Step->Method().SetName("DocNotify"), EOwnedObject);
    EXPECT_THROW(Step->Control().SetName("Timer1"), EOwnedObject);
    EXPECT_EQ(Step->Method().Name(), "DoExecute");
    EXPECT_EQ(Step->Control().Name(), "Timer1");
}

TEST_F(CoursewareTest, GetMethodRunsOnTheOwnerForm)
{
    Step->Method().SetName("DoExecute");
    // The result pairs the method with the object it runs on, so Call() needs no further argument
    // to reach Form1.
    const platform::TMethod method = Step->Method().GetMethod();
    EXPECT_EQ(method.Data(), &Form1);
    method.Call();
    EXPECT_EQ(Form1.ExecuteCalls, 1);
}

// Copying containers

TEST_F(CoursewareTest, AssignCopiesTheNameAndBindsItForTheDestination)
{
    Step->Control().SetName("Button1");
    TComponentContainer onForm2(static_cast<QObject*>(&Form2));
    // What travels is the name, not the pointer: "Button1" is looked up afresh and gives the
    // button of Form2.
    onForm2.Assign(&Step->Control());
    EXPECT_EQ(onForm2.Name(), "Button1");
    EXPECT_EQ(onForm2.Component(), Form2.Button1);

    Step->Control().SetName("OkButton");
    onForm2.Assign(&Step->Control());
    EXPECT_EQ(onForm2.Component(), OkButton) << "bound on Form2 although the source found nothing";
    EXPECT_EQ(Step->Control().Component(), nullptr);

    TNotifyContainer notify(static_cast<QObject*>(&Form2));
    notify.Assign(&Step->Control());
    EXPECT_EQ(notify.Name(), "OkButton") << "any kind of container takes the name";
}

// Both directions are refused, and the message names the source first and the destination second.
TEST_F(CoursewareTest, AssignToAnObjectThatIsNoContainerFails)
{
    EXPECT_EQ(MessageOf([&] { Doc->Assign(&Step->Control()); }), "Cannot assign a TComponentContainer to a TDoc");
    EXPECT_EQ(MessageOf([&] { Step->Control().Assign(Doc); }), "Cannot assign a TDoc to a TComponentContainer");
}

}  // namespace
